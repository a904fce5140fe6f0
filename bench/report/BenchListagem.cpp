// The applications-by-product listing of the whole large catalogue (every application of every
// item), through its real window: the list's statement, every page generated and written to a
// PDF beside a baseline that draws the same rows' texts at the same places straight onto a
// QPdfWriter with as many pages, and the first page in the preview after "&Listar".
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
    QString sql;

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
    }
    TDataSet& Dados() { return *form->Query; }
    // The rows open before timing starts, for the benchmarks that do not time the statement.
    bool Abre() {
        if (!form)
            return false;
        form->BDEPipeline.SetDataSet(form->Query);
        for (TRptLine* l : {form->ppLine2pai, form->ppLine1pai})
            l->Height = form->Relatorio.Detail.Height;
        if (!form->Query->Active() && !form->Query->Executa(sql))
            return false;
        form->Query->FetchAll();
        return true;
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
    for (auto _ : state) {
        benchmark::DoNotOptimize(L().form->Query->Executa(L().sql));
        L().form->Query->FetchAll();
    }
    state.counters["rows"] = L().Dados().RecordCount();
}

// The window opened as the print panel opens it: the item list filled, the product list read.
void Abertura(benchmark::State& state) {
    if (!Pronta(state))
        return;
    for (auto _ : state) {
        TRelCodigoAplicacaoForm f(*L().cat.modulo);
        f.Parametro = listagem::Definicao(listagem::TTipo::Aplicacoes).parametro;
        f.show();
        QApplication::processEvents();
    }
}

// "&Listar" pressed: the statement run over the whole catalogue, then the first page.
void PrimeiraPaginaListar(benchmark::State& state) {
    if (!Pronta(state))
        return;
    for (auto _ : state)
        L().form->AtualizaButtonClick();
    state.counters["pages_ready"] = L().form->Visualiza->PageCount();
    L().form->CompletaGeracao();
}

} // namespace

BENCHMARK(Abertura)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(Consulta)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(PrimeiraPaginaListar)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (L().Abre()) {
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
        benchjanela::Metas("applications by product", L().form->Relatorio, L().Dados(), d, [] {
            QElapsedTimer relogio;
            relogio.start();
            L().form->AtualizaButtonClick();
            const double ms = double(relogio.nsecsElapsed()) / 1e6;
            L().form->CompletaGeracao(); // one generation at a time over the report
            return ms;
        });
    }
    const int r = metas::Roda(argc, argv);
    L().form.reset();
    return r;
}
