// A long listing (60 lines a page): PDF and workbook export, laid out page by page straight
// into the file, each beside a baseline that walks the same rows and draws the same texts
// straight onto a QPdfWriter or writes the same cells with libxlsxwriter; how much memory the
// export, the preview's generation and the preview of a saved archive add per 1 000 pages; and
// how soon an opened archive's first page is there.
#include "Metas.h"
#include "RptDevices.h"
#include "RptFonts.h"
#include "RptReport.h"
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <xlsxwriter.h>

using namespace Qt::StringLiterals;

namespace {

constexpr int kRowsPerPage = 60;
constexpr double kRow = 3.969;

struct Listing {
    TRptMemoryPipeline pipeline{{u"codigo"_s, u"veiculo"_s, u"ano"_s}};
    TRptReport report;
    int pages;

    explicit Listing(int pageCount)
        : pages(pageCount) {
        for (int i = 0; i < pages * kRowsPerPage; ++i)
            pipeline.AddRow({u"QAV%1"_s.arg(i, 6, 10, QChar(u'0')), u"Veículo de teste %1"_s.arg(i % 977),
                             u"1998...2005"_s});
        report.Pipeline = &pipeline;
        TRptBand& h = report.Header;
        h.Height = 38.894;
        auto* title = h.Add<TRptLabel>(u"titulo"_s);
        title->SetBounds(0, 17.727, 197.3, 5);
        title->Caption = u"Aplicações por produto"_s;
        title->Font.Bold = true;
        title->Font.Size = 12;
        title->Alignment = TRptAlign::Center;
        auto* page = h.Add<TRptSystemVariable>(u"pagina"_s);
        page->VarType = TRptVarType::PageSetDesc;
        page->SetBounds(157.644, 12.171, 40, 3.5);
        page->Font.Size = 8;
        page->Alignment = TRptAlign::Right;
        for (auto [name, left] : {std::pair{u"Código"_s, 3.44}, {u"Veículo"_s, 50.0}, {u"Ano"_s, 130.0}}) {
            auto* l = h.Add<TRptLabel>(name);
            l->SetBounds(left, 34.131, 40, 4);
            l->Caption = name;
            l->Font.Bold = true;
            l->Font.Size = 9;
        }
        report.Detail.Height = kRow;
        for (auto [field, left] : {std::pair{u"codigo"_s, 3.44}, {u"veiculo"_s, 50.0}, {u"ano"_s, 130.0}}) {
            auto* t = report.Detail.Add<TRptDBText>(field);
            t->SetBounds(left, 0.265, 45, 3.5);
            t->DataField = field;
            t->Font.Size = 9;
        }
        report.Footer.Height = 6.085;
        auto* nos = report.Footer.Add<TRptLabel>(u"nos"_s);
        nos->SetBounds(4.498, 1.323, 60, 3.5);
        nos->Caption = u"QAV - Catálogo de produtos"_s;
        nos->Font.Size = 8;
    }
};

const QString kHeadings[] = {u"Código"_s, u"Veículo"_s, u"Ano"_s};

// Walks the listing as a hand-written pager would: `page(n)` before the first row of page n,
// then `row(pipeline, line on the page)`.
template <class Page, class Row> void WalkListing(Listing& listing, Page page, Row row) {
    TRptMemoryPipeline& p = listing.pipeline;
    int i = 0;
    for (p.First(); !p.Eof(); p.Next(), ++i) {
        if (i % kRowsPerPage == 0)
            page(i / kRowsPerPage + 1);
        row(p, i % kRowsPerPage);
    }
}

// The same texts at the same places, drawn directly.
void PdfBaseline(Listing& listing, const QString& path) {
    {
        QPdfWriter w(path);
        w.setResolution(720);
        w.setPageSize(QPageSize(QPageSize::A4));
        w.setPageMargins({0, 0, 0, 0});
        QPainter painter(&w);
        const double s = 720 / 25.4;
        const QFont body = RptDeviceFont({u"Liberation Sans"_s, 9}, s, &w);
        const QFont bold = RptDeviceFont({u"Liberation Sans"_s, 9, true}, s, &w);
        const QFont small = RptDeviceFont({u"Liberation Sans"_s, 8}, s, &w);
        const QFont title = RptDeviceFont({u"Liberation Sans"_s, 12, true}, s, &w);
        const double left[] = {3.44, 50, 130};
        WalkListing(
            listing,
            [&](int page) {
                if (page > 1)
                    w.newPage();
                painter.setFont(title);
                painter.drawText(QPointF(80 * s, 27 * s), u"Aplicações por produto"_s);
                painter.setFont(small);
                painter.drawText(QPointF(180 * s, 21 * s), u"Page %1 of %2"_s.arg(page).arg(listing.pages));
                painter.drawText(QPointF(10 * s, 294 * s), u"QAV - Catálogo de produtos"_s);
                painter.setFont(bold);
                for (int f = 0; f < 3; ++f)
                    painter.drawText(QPointF((6.35 + left[f]) * s, 44 * s), kHeadings[f]);
                painter.setFont(body);
            },
            [&](const TRptPipeline& p, int line) {
                const double y = (6.35 + 38.894 + 0.265 + line * kRow + 3) * s;
                for (int f = 0; f < 3; ++f)
                    painter.drawText(QPointF((6.35 + left[f]) * s, y), p.FieldText(f));
            });
    }
}

// The same cells, row by row, in constant-memory mode.
void XlsxBaseline(Listing& listing, const QString& file) {
    const QByteArray path = file.toUtf8(), tmp = QDir::tempPath().toUtf8();
    const QByteArray footer = u"QAV - Catálogo de produtos"_s.toUtf8();
    lxw_workbook_options o{};
    o.constant_memory = LXW_TRUE;
    o.tmpdir = const_cast<char*>(tmp.constData());
    lxw_workbook* book = workbook_new_opt(path.constData(), &o);
    lxw_worksheet* sheet = workbook_add_worksheet(book, nullptr);
    lxw_format* bold = workbook_add_format(book);
    format_set_bold(bold);
    lxw_row_t r = 0;
    WalkListing(
        listing,
        [&](int page) {
            if (page > 1)
                worksheet_write_string(sheet, r++, 0, footer.constData(), nullptr);
            worksheet_write_string(
                sheet, r++, 4, u"Page %1 of %2"_s.arg(page).arg(listing.pages).toUtf8().constData(), nullptr);
            worksheet_write_string(sheet, r++, 1, u"Aplicações por produto"_s.toUtf8().constData(), bold);
            for (int f = 0; f < 3; ++f)
                worksheet_write_string(sheet, r, lxw_col_t(f), kHeadings[f].toUtf8().constData(), bold);
            ++r;
        },
        [&](const TRptPipeline& p, int) {
            for (int f = 0; f < 3; ++f)
                worksheet_write_string(sheet, r, lxw_col_t(f), p.FieldText(f).toUtf8().constData(), nullptr);
            ++r;
        });
    worksheet_write_string(sheet, r, 0, footer.constData(), nullptr);
    workbook_close(book);
}

} // namespace

int main(int argc, char** argv) {
    metas::TMetas metas;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTemporaryDir dir;
    const QString ours = dir.filePath(u"r"_s), base = dir.filePath(u"b"_s);
    Listing listing(2000);
    metas.Razao(
        "PDF export, streamed / raw QPdfWriter", 1.5,
        [&] { RptExportReport(listing.report, TRptFormat::Pdf, ours); }, [&] { PdfBaseline(listing, base); },
        5);
    metas.Razao(
        "workbook export, streamed / raw libxlsxwriter", 1.5,
        [&] { RptExportReport(listing.report, TRptFormat::Xlsx, ours); },
        [&] { XlsxBaseline(listing, base); }, 5);
    // The preview's own pages written out: export only, over pages generated beforehand.
    const auto doc = listing.report.Generate();
    metas.Razao(
        "PDF export of generated pages / raw QPdfWriter", 1.5,
        [&] { RptExport(*doc, TRptFormat::Pdf, ours); }, [&] { PdfBaseline(listing, base); }, 5);
    // Memory the streamed export adds, per 1 000 pages: the peaks of a short and a long listing.
    Listing curta(1000), longa(5000);
    const auto porMilPaginas = [&](const std::function<void()>& curto, const std::function<void()>& longo) {
        const double a = metas::PicoMb(curto);
        return (metas::PicoMb(longo) - a) / ((longa.pages - curta.pages) / 1000.0);
    };
    for (auto [nome, formato] : {std::pair{"PDF", TRptFormat::Pdf},
                                 {"workbook", TRptFormat::Xlsx},
                                 {"HTML", TRptFormat::Html},
                                 {"RTF", TRptFormat::Rtf},
                                 {"text", TRptFormat::Text},
                                 {"archive", TRptFormat::Archive}}) {
        const TRptFormat f = formato;
        metas.Valor(
            std::string(nome) + " export: memory per 1000 pages", 1, "MB",
            [&, f] {
                return porMilPaginas([&] { RptExportReport(curta.report, f, ours); },
                                     [&] { RptExportReport(longa.report, f, ours); });
            },
            3);
    }
    // The same listings laid out for the preview, whose finished pages go to its spool.
    const auto preview = [](Listing& l) { benchmark::DoNotOptimize(l.report.Generate(true)->Page(0)); };
    metas.Valor(
        "preview generation: memory per 1000 pages", 1, "MB",
        [&] { return porMilPaginas([&] { preview(curta); }, [&] { preview(longa); }); }, 3);
    // The same listings saved as archives and opened in the preview, every page shown in turn.
    const QString arquivoCurto = dir.filePath(u"curta.rpt"_s), arquivoLongo = dir.filePath(u"longa.rpt"_s);
    RptWriteArchive(*curta.report.Generate(), arquivoCurto);
    RptWriteArchive(*longa.report.Generate(), arquivoLongo);
    const auto percorre = [](const QString& arquivo) {
        const auto aberto = RptReadArchive(arquivo);
        QImage pagina(QSize(210, 297), QImage::Format_RGB32);
        for (int p = 0; p < aberto->PageCount(); ++p) {
            pagina.fill(Qt::white);
            QPainter painter(&pagina);
            RptPaintPage(painter, *aberto, p, 1);
        }
    };
    percorre(arquivoCurto); // the painter's first use sets up what every later one shares
    metas.Valor(
        "opened archive: memory per 1000 pages", 1, "MB",
        [&] { return porMilPaginas([&] { percorre(arquivoCurto); }, [&] { percorre(arquivoLongo); }); }, 3);
    // Read as the preview reads it, the first page is there before the rest is read.
    metas.Valor(
        "opened archive: first page of 5000", 300, "ms",
        [&] {
            QElapsedTimer relogio;
            relogio.start();
            TRptArchiveReader leitura(arquivoLongo);
            leitura.Step(1);
            return double(relogio.nsecsElapsed()) / 1e6;
        },
        5);
    return metas.Roda(argc, argv);
}
