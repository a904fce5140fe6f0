// The applications-by-product listing of the whole large catalogue (every application of every
// item), through its real window: the list's statement, every page generated and written to a
// PDF beside a baseline that draws the same rows' texts at the same places straight onto a
// QPdfWriter with as many pages, the first page in the preview after "&Listar", and the memory
// its pages add per 1 000 (the discs' listing, about a quarter of the rows, beside the whole).
#include "BenchJanela.h"
#include "CatalogoGrande.h"
#include "RelCodigoAplicacao.h"
#include "TRptViewer.h"
#include "uCheckCombo.h"
#include <QApplication>
#include <QElapsedTimer>
#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;
using namespace benchjanela;

namespace {

// The window shown on the large catalogue, with the statement of a list run over everything.
struct Listagem {
    CatalogoGrande cat;
    std::unique_ptr<TRelCodigoAplicacaoForm> form;
    QString sql, sqlDiscos;

    Listagem() {
        if (!cat.ok)
            return;
        cat.modulo->DefineLingua(u"Português"_s);
        form = std::make_unique<TRelCodigoAplicacaoForm>(*cat.modulo);
        form->Parametro = listagem::Definicao(listagem::TTipo::Aplicacoes).parametro;
        form->resize(1024, 768);
        form->show();
        QApplication::processEvents();
        TCaixa produtos; // nothing ticked: every product
        produtos.Items = form->ProdutoCheck->Items();
        sql = listagem::MontaSql(*form->Query, listagem::TTipo::Aplicacoes, {}, produtos);
        produtos.Marcados.assign(size_t(produtos.Items.size()), false);
        if (const qsizetype disco = produtos.Items.indexOf(u"Disco de Freio"_s); disco >= 0)
            produtos.Marcados[size_t(disco)] = true;
        sqlDiscos = listagem::MontaSql(*form->Query, listagem::TTipo::Aplicacoes, {}, produtos);
    }
    TDataSet& Dados() { return *form->Query; }
    // The rows open before timing starts, for the benchmarks that do not time the statement.
    bool Abre() {
        if (!form)
            return false;
        form->BDEPipeline.SetDataSet(form->Query);
        for (TRptLine* l : {form->ppLine2pai, form->ppLine1pai})
            l->Height = form->Relatorio.Detail.Height;
        if (!form->Query->Active())
            return Le(sql);
        form->Query->FetchAll();
        return true;
    }
    // The rows of a list run read whole.
    bool Le(const QString& texto) {
        if (!form->Query->Executa(texto))
            return false;
        form->Query->FetchAll();
        return true;
    }
};

bool Pronta(benchmark::State& state, Listagem& l) {
    if (l.Abre())
        return true;
    state.SkipWithError("the large catalogue is not there (target catalogo_large_db)");
    return false;
}

// The list's statement: the rows of the whole catalogue read into the query.
void Consulta(benchmark::State& state, Listagem& l) {
    if (!Pronta(state, l))
        return;
    for (auto _ : state) {
        benchmark::DoNotOptimize(l.form->Query->Executa(l.sql));
        l.form->Query->FetchAll();
    }
    state.counters["rows"] = l.Dados().RecordCount();
}

// The window opened as the print panel opens it: the item list filled, the product list read.
void Abertura(benchmark::State& state, Listagem& l) {
    if (!Pronta(state, l))
        return;
    for (auto _ : state) {
        TRelCodigoAplicacaoForm f(*l.cat.modulo);
        f.Parametro = listagem::Definicao(listagem::TTipo::Aplicacoes).parametro;
        f.show();
        QApplication::processEvents();
    }
}

// "&Listar" pressed: the statement run over the whole catalogue, then the first page.
void PrimeiraPaginaListar(benchmark::State& state, Listagem& l) {
    if (!Pronta(state, l))
        return;
    for (auto _ : state)
        l.form->AtualizaButtonClick();
    state.counters["pages_ready"] = l.form->Visualiza->PageCount();
    l.form->CompletaGeracao();
}

} // namespace

int main(int argc, char** argv) {
    metas::TMetas metas;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Listagem l;
    for (const auto& bm : {std::pair{"Abertura", &Abertura}, std::pair{"Consulta", &Consulta},
                           std::pair{"PrimeiraPaginaListar", &PrimeiraPaginaListar}})
        benchmark::RegisterBenchmark(bm.first, [&l, f = bm.second](benchmark::State& state) { f(state, l); })
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3);
    if (l.Abre()) {
        TDesenho d;
        d.campos = {
            u"montadora_descricao"_s, u"veiculo_modelo"_s, u"ano"_s, u"eixo"_s, u"produto"_s, u"tipo"_s};
        d.esquerdas = {3.440, 50.006, 99.748, 132.292, 153.723, 178.065};
        d.grupo = u"iditem"_s;
        d.grupoEsquerda = 6.085;
        d.linha = 3.704;
        d.fonte = u"MS Sans Serif"_s;
        d.pontos = 8;
        d.titulo = u"Aplicações por produto"_s;
        d.topoTitulo = 19.579;
        // From "&Listar" pressed to the first page: the generation then goes on between the
        // window's events, reading the rest of the rows as it needs them.
        benchjanela::Metas(metas, "applications by product", *l.form, l.Dados(), d, [&l] {
            QElapsedTimer relogio;
            relogio.start();
            l.form->AtualizaButtonClick();
            const double ms = double(relogio.nsecsElapsed()) / 1e6;
            l.form->CompletaGeracao(); // one generation at a time over the report
            return ms;
        });
        benchjanela::MemoriaPorMilPaginas(metas, "applications by product", *l.form,
                                          [&l](bool todos) { l.Le(todos ? l.sql : l.sqlDiscos); });
    }
    return metas.Roda(argc, argv);
}
