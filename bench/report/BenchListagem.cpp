// The applications-by-product listing of the whole large catalogue (every application of every
// item), through its real window: the list's statement, generation of every page, and
// generation with PDF export, beside a baseline that draws the same rows' texts at the same
// places straight onto a QPdfWriter, with as many pages. Memory per page as counters.
#include "BenchJanela.h"
#include "CatalogoGrande.h"
#include "RelCodigoAplicacao.h"
#include "TRptViewer.h"
#include "uCheckCombo.h"
#include <QApplication>

using namespace Qt::StringLiterals;
using namespace benchjanela;

namespace {

// The window shown on the large catalogue, with the statement of a list run over everything.
struct Listagem {
    CatalogoGrande cat;
    std::unique_ptr<TRelCodigoAplicacaoForm> form;
    QString sql;
    int paginas = 0;

    Listagem() {
        if (!cat.ok)
            return;
        dm = cat.modulo.get();
        TVar::Lingua = u"Português"_s;
        form = std::make_unique<TRelCodigoAplicacaoForm>();
        form->Parametro = listagem::Definicao(listagem::TTipo::Aplicacoes).parametro;
        form->resize(1024, 768);
        form->show();
        QApplication::processEvents();
        TCaixa produtos; // nothing ticked: every product
        produtos.Items = form->ProdutoCheck->Items();
        sql = listagem::MontaSql(*form->Query, listagem::TTipo::Aplicacoes, {}, produtos);
    }
    TDataSet& Dados() { return *form->Query; }
    // The rows open before timing starts, for the benchmarks that do not time the statement.
    bool Abre() {
        if (!form)
            return false;
        form->BDEPipeline.SetDataSet(form->Query);
        for (TRptLine* l : {form->ppLine2pai, form->ppLine1pai})
            l->Height = form->Relatorio.Detail.Height;
        return form->Query->Active() || form->Query->Executa(sql);
    }
};

Listagem& L() {
    static Listagem l;
    return l;
}

bool Pronta(benchmark::State& state) {
    if (L().Abre())
        return true;
    state.SkipWithError("the large catalogue is not there (target catalogo_large_db)");
    return false;
}

// The list's statement: the rows of the whole catalogue read into the query.
void Consulta(benchmark::State& state) {
    if (!Pronta(state))
        return;
    for (auto _ : state)
        benchmark::DoNotOptimize(L().form->Query->Executa(L().sql));
    state.counters["rows"] = L().Dados().RecordCount();
}

void Gera(benchmark::State& state) {
    if (Pronta(state))
        L().paginas = benchjanela::Gera(state, L().form->Relatorio, false)->PageCount();
}

void GeraEPdf(benchmark::State& state) {
    if (Pronta(state))
        L().paginas = benchjanela::Gera(state, L().form->Relatorio, true)->PageCount();
}

// What any listing must do at least, with as many pages as the listing has.
void PdfBaseline(benchmark::State& state) {
    if (!Pronta(state))
        return;
    if (L().paginas == 0)
        L().paginas = L().form->Relatorio.Generate()->PageCount();
    TDesenho d;
    d.campos = {u"montadora_descricao"_s, u"veiculo_modelo"_s, u"ano"_s, u"eixo"_s, u"produto"_s, u"tipo"_s};
    d.esquerdas = {3.440, 50.006, 99.748, 132.292, 153.723, 178.065};
    d.grupo = u"iditem"_s;
    d.grupoEsquerda = 6.085;
    d.linha = 3.704;
    d.fonte = u"MS Sans Serif"_s;
    d.pontos = 8;
    d.titulo = u"Aplicações por produto"_s;
    d.topoTitulo = 19.579;
    PdfDireto(state, L().Dados(), d, L().paginas);
}

// The window opened as the print panel opens it: the item list filled, the product list read.
void Abertura(benchmark::State& state) {
    if (!Pronta(state))
        return;
    for (auto _ : state) {
        TRelCodigoAplicacaoForm f;
        f.Parametro = listagem::Definicao(listagem::TTipo::Aplicacoes).parametro;
        f.show();
        QApplication::processEvents();
    }
}

// From the rows read to the first page in the preview: the generation then goes on between the
// window's events.
void PrimeiraPaginaGera(benchmark::State& state) {
    if (!Pronta(state))
        return;
    for (auto _ : state)
        L().form->Gera();
    state.counters["pages_ready"] = L().form->Visualiza->PageCount();
}

// "&Listar" pressed: the statement run over the whole catalogue, then the first page.
void PrimeiraPaginaListar(benchmark::State& state) {
    if (!Pronta(state))
        return;
    for (auto _ : state)
        L().form->AtualizaButtonClick();
    state.counters["pages_ready"] = L().form->Visualiza->PageCount();
}

} // namespace

BENCHMARK(Abertura)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(Consulta)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(Gera)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(PdfBaseline)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(GeraEPdf)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(PrimeiraPaginaGera)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(PrimeiraPaginaListar)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    Razao razao(
        {{"razão geração e PDF / PDF direto: %.2f (meta <= 1.5)", "GeraEPdf", "PdfBaseline"},
         {"primeira página depois da consulta: %.0f ms (meta < 300 ms)", "PrimeiraPaginaGera", ""},
         {"primeira página desde \"Listar\", consulta incluída: %.0f ms", "PrimeiraPaginaListar", ""}});
    benchmark::RunSpecifiedBenchmarks(&razao);
    benchmark::Shutdown();
    L().form.reset();
    dm = nullptr;
    return 0;
}
