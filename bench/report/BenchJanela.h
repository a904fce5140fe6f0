#pragma once
// What the benchmarks of the report windows on the large catalogue share: memory counters, the
// baseline that draws a report's rows straight onto a QPdfWriter with as many pages, and the
// console report that ends with the ratio to that baseline and the time to the first page.
#include "RptDevices.h"
#include "RptFonts.h"
#include "RptReport.h"
#include "TDataSet.h"
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <map>
#include <sys/resource.h>

namespace benchjanela {

inline long MaxRssKb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

inline void Contadores(benchmark::State& state, const TRptDocument& doc, long rssAntes) {
    state.counters["pages"] = doc.PageCount();
    state.counters["bytes_per_page"] = double(doc.MemoryBytes()) / std::max(1, doc.PageCount());
    state.counters["rss_growth_kb"] = double(MaxRssKb() - rssAntes);
}

// Every page generated, and with `pdf` also written to a PDF file, per iteration.
inline std::shared_ptr<TRptDocument> Gera(benchmark::State& state, TRptReport& relatorio, bool pdf) {
    QTemporaryDir pasta;
    const long antes = MaxRssKb();
    std::shared_ptr<TRptDocument> doc;
    for (auto _ : state) {
        doc.reset();
        doc = relatorio.Generate();
        if (pdf)
            RptExportPdf(*doc, pasta.filePath(QStringLiteral("r.pdf")));
    }
    Contadores(state, *doc, antes);
    return doc;
}

// A report as the baseline draws it: the fields of each row at their left edges, a heading line
// at each change of `grupo`, the title, the heading bar and the page label on every page.
struct TDesenho {
    QStringList campos;
    std::vector<double> esquerdas;
    QString grupo;
    double grupoEsquerda = 3.704;
    double linha = 3.969; // mm per row
    QString fonte = QStringLiteral("Arial");
    double pontos = 9;
    QString titulo;
    double topoTitulo = 17.727;
};

// What any report must do at least: walk the rows and draw their texts, the group headings and
// the page frame's texts and bar, spread over `paginas` pages. Answers the pages drawn.
inline int PdfDireto(benchmark::State& state, TDataSet& d, const TDesenho& r, int paginas) {
    using namespace Qt::StringLiterals;
    std::vector<const TField*> f;
    for (const QString& c : r.campos)
        f.push_back(d.FieldByName(c));
    const TField* grupo = d.FieldByName(r.grupo);
    // Group headings take a line each; the lines are spread over the report's page count.
    qint64 grupos = 0;
    QString anterior;
    for (d.First(); !d.Eof(); d.Next())
        if (const QString g = grupo->AsString(); g != anterior) {
            ++grupos;
            anterior = g;
        }
    const qint64 linhas = d.RecordCount() + grupos;
    const qint64 total = paginas;
    QTemporaryDir pasta;
    int feitas = 0;
    for (auto _ : state) {
        QPdfWriter w(pasta.filePath(u"b.pdf"_s));
        w.setResolution(720);
        w.setPageSize(QPageSize(QPageSize::A4));
        w.setPageMargins({0, 0, 0, 0});
        QPainter p(&w);
        const double s = 720 / 25.4;
        const QFont corpo = RptDeviceFont({RptInstalledFamily(r.fonte), r.pontos}, s, &w);
        const QFont cabeca = RptDeviceFont({RptInstalledFamily(r.fonte), 10, true}, s, &w);
        const QFont titulo = RptDeviceFont({RptInstalledFamily(u"Arial"_s), 12, true}, s, &w);
        const QPen cinza(QColor(128, 128, 128), 0.75 / 72 * 720);
        qint64 linha = 0;    // of the whole report
        qint64 primeira = 0; // the first line of the page being drawn
        feitas = 0;
        anterior.clear();
        const auto texto = [&](double x, double y, const QString& t) {
            p.drawText(QPointF((6.35 + x) * s, (y + 3) * s), t);
        };
        // The top of the next line, on a new page when the line belongs to the next one.
        const auto topo = [&] {
            if (feitas == 0 || linha * total / linhas >= feitas) {
                if (feitas++ > 0)
                    w.newPage();
                primeira = linha;
                p.setFont(titulo);
                texto(75.671, 6.35 + r.topoTitulo, r.titulo);
                p.fillRect(QRectF(8.2 * s, 38.9 * s, 194.2 * s, 6.35 * s), QColor(114, 126, 124));
                texto(150, 6.35 + 12.171, u"Página %1 de %2"_s.arg(feitas).arg(total));
            }
            return 6.35 + 38.894 + double(linha++ - primeira) * r.linha;
        };
        for (d.First(); !d.Eof(); d.Next()) {
            if (const QString g = grupo->AsString(); g != anterior) {
                const double y = topo();
                anterior = g;
                p.setFont(cabeca);
                texto(r.grupoEsquerda, y, g);
            }
            const double y = topo();
            p.setFont(corpo);
            for (size_t c = 0; c < f.size(); ++c)
                texto(r.esquerdas[c], y, f[c]->AsString());
            p.setPen(cinza);
            for (double x : {1.852, 196.057})
                p.drawLine(QPointF((6.35 + x) * s, y * s), QPointF((6.35 + x) * s, (y + r.linha) * s));
            p.setPen(Qt::black);
        }
    }
    state.counters["pages"] = feitas;
    return feitas;
}

// Prints the console report, then the report's time against the baseline's and the times to
// the first page, by the benchmarks' names.
class Razao : public benchmark::ConsoleReporter {
public:
    struct TLinha {
        std::string texto;   // printf format with one %.2f or %.0f
        std::string de, por; // the benchmark, and the one it is divided by (empty: none)
    };
    explicit Razao(std::vector<TLinha> linhas)
        : m_linhas(std::move(linhas)) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs)
            if (!r.error_occurred && (r.run_type == Run::RT_Iteration || r.aggregate_name == "median"))
                m_tempos[r.run_name.function_name] = r.GetAdjustedRealTime();
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        for (const TLinha& l : m_linhas) {
            if (!m_tempos.count(l.de) || (!l.por.empty() && !(m_tempos[l.por] > 0)))
                continue;
            std::printf(l.texto.c_str(), l.por.empty() ? m_tempos[l.de] : m_tempos[l.de] / m_tempos[l.por]);
            std::printf("\n");
        }
    }

private:
    std::vector<TLinha> m_linhas;
    std::map<std::string, double> m_tempos;
};

} // namespace benchjanela
