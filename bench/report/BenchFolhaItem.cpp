// The item sheet of a "TODOS" code search on the large catalogue (every application of every
// item), through its real window: generation of every page, and generation with PDF export,
// beside the baseline that draws the same rows straight onto a QPdfWriter with as many pages;
// and the time from "Imprimir" (the window made and shown) to the first page in the preview.
#include "BenchJanela.h"
#include "CatalogoGrande.h"
#include "Pesquisa.h"
#include "RelVisualizaItem.h"
#include "TRptViewer.h"
#include <QApplication>

using namespace Qt::StringLiterals;
using namespace benchjanela;

namespace {

// The large catalogue after the search, and the sheet shown once with every page laid out.
struct Folha {
    CatalogoGrande cat;
    std::unique_ptr<TRelVisualizaItemForm> form;
    int paginas = 0;

    Folha() {
        if (!cat.ok)
            return;
        dm = cat.modulo.get();
        TVar::Lingua = u"Português"_s;
        cat.modulo->CDS->CreateDataSet();
        TListasPrincipais listas;
        CarregaListas(*cat.modulo, listas, false);
        TPesquisa pesquisa(*cat.modulo);
        if (!pesquisa.PesquisaCodigo(pesquisa.ArgumentosItem(Todos), {listas.Linha, listas.Mercado}))
            return;
        form = Abre();
        form->CompletaGeracao();
        paginas = form->Visualiza->PageCount();
    }
    // "Imprimir": the window made and shown, as the main window opens it.
    static std::unique_ptr<TRelVisualizaItemForm> Abre() {
        auto f = std::make_unique<TRelVisualizaItemForm>();
        f->Parametro = u"Código QAV"_s;
        f->resize(1024, 768);
        f->show();
        return f;
    }
};

Folha& F() {
    static Folha f;
    return f;
}

bool Pronta(benchmark::State& state) {
    if (F().form)
        return true;
    state.SkipWithError("the large catalogue is not there (target catalogo_large_db)");
    return false;
}

void Gera(benchmark::State& state) {
    if (Pronta(state))
        benchjanela::Gera(state, F().form->Relatorio, false);
}

void GeraEPdf(benchmark::State& state) {
    if (Pronta(state))
        benchjanela::Gera(state, F().form->Relatorio, true);
}

void PdfBaseline(benchmark::State& state) {
    if (!Pronta(state))
        return;
    TDesenho d;
    d.campos = {u"veiculo_descricao"_s, u"ano"_s, u"eixo"_s, u"produto"_s, u"tipo"_s, u"iditem"_s};
    d.esquerdas = {16.933, 76.465, 98.690, 121.444, 152.929, 177.800};
    d.grupo = u"montadora_descricao"_s;
    d.titulo = u"Impressão de Aplicações"_s;
    PdfDireto(state, *dm->Query, d, F().paginas);
}

// From "Imprimir" to the first page in the preview; the rest is laid out between the window's
// events, and closing the window stops it.
void PrimeiraPagina(benchmark::State& state) {
    if (!Pronta(state))
        return;
    int prontas = 0;
    for (auto _ : state) {
        auto f = Folha::Abre();
        prontas = f->Visualiza->PageCount();
        state.PauseTiming();
        f.reset();
        state.ResumeTiming();
    }
    state.counters["pages_ready"] = prontas;
}

} // namespace

BENCHMARK(Gera)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(PdfBaseline)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(GeraEPdf)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(PrimeiraPagina)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    Razao razao({{"razão geração e PDF / PDF direto: %.2f (meta <= 1.5)", "GeraEPdf", "PdfBaseline"},
                 {"primeira página desde \"Imprimir\": %.0f ms (meta < 300 ms)", "PrimeiraPagina", ""}});
    benchmark::RunSpecifiedBenchmarks(&razao);
    benchmark::Shutdown();
    F().form.reset();
    dm = nullptr;
    return 0;
}
