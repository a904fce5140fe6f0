// The applications-by-product listing of the whole large catalogue (every application of every
// item), through its real window: the list's statement, generation of every page, and
// generation with PDF export, beside a baseline that draws the same rows' texts at the same
// places straight onto a QPdfWriter, with as many pages. Memory per page as counters.
#include "CatalogoGrande.h"
#include "RelCodigoAplicacao.h"
#include "RptDevices.h"
#include "RptFonts.h"
#include "TField.h"
#include "TRptViewer.h"
#include "uCheckCombo.h"
#include <QApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

using namespace Qt::StringLiterals;

namespace {

long MaxRssKb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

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

void Contadores(benchmark::State& state, const TRptDocument& doc, long rssAntes) {
    state.counters["pages"] = doc.PageCount();
    state.counters["bytes_per_page"] = double(doc.MemoryBytes()) / std::max(1, doc.PageCount());
    state.counters["rss_growth_kb"] = double(MaxRssKb() - rssAntes);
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
    if (!Pronta(state))
        return;
    const long antes = MaxRssKb();
    std::shared_ptr<TRptDocument> doc;
    for (auto _ : state) {
        doc.reset();
        doc = L().form->Relatorio.Generate();
    }
    L().paginas = doc->PageCount();
    Contadores(state, *doc, antes);
}

void GeraEPdf(benchmark::State& state) {
    if (!Pronta(state))
        return;
    QTemporaryDir pasta;
    const long antes = MaxRssKb();
    std::shared_ptr<TRptDocument> doc;
    for (auto _ : state) {
        doc.reset();
        doc = L().form->Relatorio.Generate();
        RptExportPdf(*doc, pasta.filePath(u"l.pdf"_s));
    }
    L().paginas = doc->PageCount();
    Contadores(state, *doc, antes);
}

// What any listing must do at least: walk the rows and draw their texts, the group headings and
// the page frame's texts, with as many pages as the listing has.
void PdfBaseline(benchmark::State& state) {
    if (!Pronta(state))
        return;
    if (L().paginas == 0)
        L().paginas = L().form->Relatorio.Generate()->PageCount();
    TDataSet& d = L().Dados();
    const QStringList campos = {
        u"montadora_descricao"_s, u"veiculo_modelo"_s, u"ano"_s, u"eixo"_s, u"produto"_s, u"tipo"_s};
    const double esquerda[] = {3.440, 50.006, 99.748, 132.292, 153.723, 178.065};
    std::vector<const TField*> f;
    for (const QString& c : campos)
        f.push_back(d.FieldByName(c));
    const TField* item = d.FieldByName(u"iditem"_s);
    // Group headings take a line each; the lines are spread over the listing's page count.
    int grupos = 0;
    QString anterior;
    for (d.First(); !d.Eof(); d.Next())
        if (const QString i = item->AsString(); i != anterior) {
            ++grupos;
            anterior = i;
        }
    const qint64 linhas = d.RecordCount() + grupos;
    const qint64 total = L().paginas;
    QTemporaryDir pasta;
    int paginas = 0;
    for (auto _ : state) {
        QPdfWriter w(pasta.filePath(u"b.pdf"_s));
        w.setResolution(720);
        w.setPageSize(QPageSize(QPageSize::A4));
        w.setPageMargins({0, 0, 0, 0});
        QPainter p(&w);
        const double s = 720 / 25.4;
        const QFont corpo = RptDeviceFont({RptInstalledFamily(u"MS Sans Serif"_s), 8}, s, &w);
        const QFont grupo = RptDeviceFont({RptInstalledFamily(u"MS Sans Serif"_s), 10, true}, s, &w);
        const QFont titulo = RptDeviceFont({RptInstalledFamily(u"Arial"_s), 12, true}, s, &w);
        const QPen cinza(QColor(128, 128, 128), 0.75 / 72 * 720);
        qint64 linha = 0;    // of the whole listing
        qint64 primeira = 0; // the first line of the page being drawn
        paginas = 0;
        anterior.clear();
        const auto texto = [&](double x, double y, const QString& t) {
            p.drawText(QPointF((6.35 + x) * s, (y + 3) * s), t);
        };
        // The top of the next line, on a new page when the line belongs to the next one.
        const auto topo = [&] {
            if (paginas == 0 || linha * total / linhas >= paginas) {
                if (paginas++ > 0)
                    w.newPage();
                primeira = linha;
                p.setFont(titulo);
                texto(75.671, 6.35 + 19.579, u"Aplicações por produto"_s);
                p.fillRect(QRectF(8.2 * s, 38.9 * s, 194.2 * s, 6.35 * s), QColor(114, 126, 124));
                texto(150, 6.35 + 12.171, u"Página %1 de %2"_s.arg(paginas).arg(total));
            }
            return 6.35 + 38.894 + double(linha++ - primeira) * 3.704;
        };
        for (d.First(); !d.Eof(); d.Next()) {
            if (const QString i = item->AsString(); i != anterior) {
                const double y = topo();
                anterior = i;
                p.setFont(grupo);
                texto(6.085, y, i);
            }
            const double y = topo();
            p.setFont(corpo);
            for (size_t c = 0; c < f.size(); ++c)
                texto(esquerda[c], y, f[c]->AsString());
            p.setPen(cinza);
            for (double x : {1.852, 196.057})
                p.drawLine(QPointF((6.35 + x) * s, y * s), QPointF((6.35 + x) * s, (y + 3.704) * s));
            p.setPen(Qt::black);
        }
    }
    state.counters["pages"] = paginas;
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

// Prints the console report, then the listing's time against the baseline's.
class Razao : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs)
            if (!r.error_occurred && (r.run_type == Run::RT_Iteration || r.aggregate_name == "median"))
                m_tempos[r.run_name.function_name] = r.GetAdjustedRealTime();
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        if (m_tempos.count("GeraEPdf") && m_tempos["PdfBaseline"] > 0)
            std::printf("razão geração e PDF / PDF direto: %.2f (meta <= 1.5)\n",
                        m_tempos["GeraEPdf"] / m_tempos["PdfBaseline"]);
        if (m_tempos.count("PrimeiraPaginaGera"))
            std::printf("primeira página depois da consulta: %.0f ms (meta < 300 ms)\n",
                        m_tempos["PrimeiraPaginaGera"]);
        if (m_tempos.count("PrimeiraPaginaListar"))
            std::printf("primeira página desde \"Listar\", consulta incluída: %.0f ms\n",
                        m_tempos["PrimeiraPaginaListar"]);
    }

private:
    std::map<std::string, double> m_tempos;
};

} // namespace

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
    Razao razao;
    benchmark::RunSpecifiedBenchmarks(&razao);
    benchmark::Shutdown();
    L().form.reset();
    dm = nullptr;
    return 0;
}
