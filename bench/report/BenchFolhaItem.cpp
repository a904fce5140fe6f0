// The item sheet of a "TODOS" code search on the large catalogue (every application of every
// item), through its real window: every page generated and written to a PDF, against the
// baseline that draws the same rows straight onto a QPdfWriter with as many pages; and the time
// from "Imprimir" (the window made and shown) to the first page in the preview; the memory its
// pages add per 1 000 (a search of a third of the items beside "TODOS"); the same first page for
// the dimension sheet of every disc.
#include "BenchJanela.h"
#include "CatalogoGrande.h"
#include "Pesquisa.h"
#include "RelVisualizaDimensoes.h"
#include "RelVisualizaItem.h"
#include "TRptViewer.h"
#include <QApplication>
#include <QElapsedTimer>

using namespace Qt::StringLiterals;

namespace {

// "Imprimir": the window made and shown, as the main window opens it.
std::unique_ptr<TRelVisualizaItemForm> Imprimir(Tdm& modulo) {
    auto f = std::make_unique<TRelVisualizaItemForm>(modulo);
    f->Parametro = u"Código QAV"_s;
    f->resize(1024, 768);
    f->show();
    return f;
}

} // namespace

int main(int argc, char** argv) {
    metas::TMetas metas;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    CatalogoGrande cat;
    if (!cat.ok) {
        std::fprintf(stderr, "the large catalogue is not there (target catalogo_large_db)\n");
        return 1;
    }
    cat.modulo->DefineLingua(u"Português"_s);
    cat.modulo->CDS->CreateDataSet();
    TListasPrincipais listas;
    CarregaListas(*cat.modulo, listas, false);
    TPesquisa pesquisa(*cat.modulo);
    const TFiltros filtros{listas.Linha, listas.Mercado};
    if (!pesquisa.PesquisaCodigo(pesquisa.ArgumentosItem(Todos), filtros))
        return 1;

    // The sheet shown once, so its report is set up as the window sets it.
    auto folha = Imprimir(*cat.modulo);
    benchjanela::TDesenho desenho;
    desenho.campos = {u"veiculo_descricao"_s, u"ano"_s, u"eixo"_s, u"produto"_s, u"tipo"_s, u"iditem"_s};
    desenho.esquerdas = {16.933, 76.465, 98.690, 121.444, 152.929, 177.800};
    desenho.grupo = u"montadora_descricao"_s;
    desenho.titulo = u"Impressão de Aplicações"_s;
    benchjanela::Metas(metas, "item sheet of TODOS", *folha, *cat.modulo->Query, desenho, [&cat] {
        QElapsedTimer relogio;
        relogio.start();
        const auto f = Imprimir(*cat.modulo);
        const double ms = double(relogio.nsecsElapsed()) / 1e6;
        return f->Visualiza->PageCount() > 0 ? ms : 1e9;
    });
    // The items whose codes start with B or C hold about a third of the applications.
    benchjanela::MemoriaPorMilPaginas(metas, "item sheet", *folha, [&](bool todos) {
        const ArgumentosCodigo terco{u"select iditem from item where iditem < 'D'"_s, {}};
        pesquisa.PesquisaCodigo(todos ? pesquisa.ArgumentosItem(Todos) : terco, filtros);
    });
    // The dimension sheet of every disc, from a dimension search with only the product chosen.
    EntradaDimensoes discos;
    discos.Produto = u"Disco de Freio"_s;
    discos.Lingua = cat.modulo->Lingua();
    if (!pesquisa.PesquisaDimensoes(discos, {listas.Linha, listas.Mercado}).aberto)
        return 1;
    metas.Valor(
        "dimension sheet of every disc: first page in the preview", 300, "ms",
        [&cat] {
            QElapsedTimer relogio;
            relogio.start();
            TRelVisualizaDimensoesForm f(*cat.modulo);
            f.Parametro = u"1"_s;
            f.resize(1024, 768);
            f.show();
            const double ms = double(relogio.nsecsElapsed()) / 1e6;
            return f.Visualiza->PageCount() > 0 ? ms : 1e9;
        },
        5);
    const int r = metas.Roda(argc, argv);
    folha.reset();
    return r;
}
