#pragma once
// What the benchmarks of the report windows on the large catalogue share: the baseline that draws
// a report's rows straight onto a QPdfWriter with as many pages, and the goals every report
// window has (generation with PDF export against that baseline, the first page in the preview,
// the memory the pages add).
#include "BaseRelatorio.h"
#include "Metas.h"
#include "RptDevices.h"
#include "RptFonts.h"
#include "RptReport.h"
#include "TDataSet.h"
#include "TRptViewer.h"
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

namespace benchjanela {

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
// the page frame's texts and bar, spread over `paginas` pages, into `caminho`.
inline void PdfDireto(TDataSet& d, const TDesenho& r, int paginas, const QString& caminho) {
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
    {
        QPdfWriter w(caminho);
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
        int feitas = 0;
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
}

// What "Imprimir" and the PDF export do in the window: the report generated into the preview,
// every page laid out, and the preview's pages written to `caminho`.
inline void GeraPdf(TBaseRelatorioForm& janela, const QString& caminho) {
    janela.Gera();
    janela.CompletaGeracao();
    janela.Exporta(TRptFormat::Pdf, caminho);
}

// The goals of a report window whose report reads `dados`: every page generated and written to
// a PDF at most 1.5 times the baseline with as many pages, and `primeiraPagina` (milliseconds
// to the first page in the preview) under 300 ms.
inline void Metas(metas::TMetas& metas, const std::string& nome, TBaseRelatorioForm& janela, TDataSet& dados,
                  const TDesenho& desenho, std::function<double()> primeiraPagina) {
    // The goals' own folder, as long as they live.
    const auto pasta = std::make_shared<QTemporaryDir>();
    GeraPdf(janela, pasta->filePath(QStringLiteral("r.pdf")));
    const int paginas = janela.Visualiza->PageCount();
    metas.Razao(
        nome + ": generation and PDF / raw QPdfWriter, " + std::to_string(paginas) + " pages", 1.5,
        [&janela, pasta] { GeraPdf(janela, pasta->filePath(QStringLiteral("r.pdf"))); },
        [&dados, desenho, paginas, pasta] {
            PdfDireto(dados, desenho, paginas, pasta->filePath(QStringLiteral("b.pdf")));
        },
        3);
    metas.Valor(nome + ": first page in the preview", 300, "ms", std::move(primeiraPagina), 5);
}

// Goal: the pages the window makes add under 1 MB per 1 000 pages, from the peaks of generation
// and PDF export over a part of the rows and over all of them. `le(todos)` reads the rows the
// report prints, outside the measure: they are the data's cost, whatever the pages.
inline void MemoriaPorMilPaginas(metas::TMetas& metas, const std::string& nome, TBaseRelatorioForm& janela,
                                 std::function<void(bool todos)> le) {
    const auto pasta = std::make_shared<QTemporaryDir>();
    metas.Valor(
        nome + ": preview and PDF, memory per 1000 pages", 1, "MB",
        [&janela, le = std::move(le), pasta] {
            const QString pdf = pasta->filePath(QStringLiteral("m.pdf"));
            double pico[2];
            int paginas[2];
            for (const bool todos : {false, true}) {
                le(todos);
                pico[todos] = metas::PicoMb([&] { GeraPdf(janela, pdf); });
                paginas[todos] = janela.Visualiza->PageCount();
            }
            return (pico[1] - pico[0]) / ((paginas[1] - paginas[0]) / 1000.0);
        },
        3);
}

} // namespace benchjanela
