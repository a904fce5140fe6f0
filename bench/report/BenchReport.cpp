// A 5 000-page listing (60 lines a page): generation, PDF and workbook export, each beside a
// baseline that draws the same texts straight onto a QPdfWriter or writes the same cells
// with libxlsxwriter. Memory per page is reported as a counter.
#include "RptDevices.h"
#include "RptFonts.h"
#include "RptReport.h"
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <xlsxwriter.h>

using namespace Qt::StringLiterals;

namespace {

constexpr int kPages = 5000;
constexpr int kRowsPerPage = 60;
constexpr double kRow = 3.969;

struct Listing {
    TRptMemoryPipeline pipeline{{u"codigo"_s, u"veiculo"_s, u"ano"_s}};
    TRptReport report;

    Listing() {
        for (int i = 0; i < kPages * kRowsPerPage; ++i)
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

Listing& TheListing() {
    static Listing listing;
    return listing;
}

const TRptDocument& TheDocument() {
    static const std::shared_ptr<TRptDocument> doc = TheListing().report.Generate();
    return *doc;
}

long MaxRssKb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

void Generate(benchmark::State& state) {
    const long before = MaxRssKb();
    size_t bytes = 0;
    int pages = 0;
    for (auto _ : state) {
        const auto doc = TheListing().report.Generate();
        bytes = doc->MemoryBytes();
        pages = doc->PageCount();
    }
    state.counters["pages"] = pages;
    state.counters["bytes_per_page"] = double(bytes) / pages;
    state.counters["rss_growth_kb"] = double(MaxRssKb() - before);
}

using Writer = void (*)(const TRptDocument&, const QString&);

// The export alone, over pages generated before timing starts.
void ExportOnly(benchmark::State& state, Writer write) {
    QTemporaryDir dir;
    const TRptDocument& doc = TheDocument();
    for (auto _ : state)
        write(doc, dir.filePath(u"r"_s));
}

void GenerateAndExport(benchmark::State& state, Writer write) {
    QTemporaryDir dir;
    for (auto _ : state)
        write(*TheListing().report.Generate(), dir.filePath(u"r"_s));
}

const QString kHeadings[] = {u"Código"_s, u"Veículo"_s, u"Ano"_s};

// Walks the listing as a hand-written pager would: `page(n)` before the first row of page n,
// then `row(pipeline, line on the page)`.
template <class Page, class Row> void WalkListing(Page page, Row row) {
    TRptMemoryPipeline& p = TheListing().pipeline;
    int i = 0;
    for (p.First(); !p.Eof(); p.Next(), ++i) {
        if (i % kRowsPerPage == 0)
            page(i / kRowsPerPage + 1);
        row(p, i % kRowsPerPage);
    }
}

// What any pager must do at least: walk the rows and keep each page's texts and positions.
void GenerateBaseline(benchmark::State& state) {
    struct Text {
        QString text;
        float x, y;
    };
    for (auto _ : state) {
        std::vector<std::vector<Text>> pages;
        WalkListing(
            [&](int page) {
                pages.emplace_back().reserve(kRowsPerPage * 3 + 6);
                pages.back().push_back({u"Aplicações por produto"_s, 100, 24});
                pages.back().push_back({u"Page %1 of %2"_s.arg(page).arg(kPages), 190, 18});
            },
            [&](const TRptPipeline& p, int line) {
                const float y = float(45 + line * kRow);
                for (int f = 0; f < 3; ++f)
                    pages.back().push_back({p.FieldText(f), float(10 + 50 * f), y});
            });
        benchmark::DoNotOptimize(pages.data());
    }
}

// The same texts at the same places, drawn directly.
void PdfBaseline(benchmark::State& state) {
    QTemporaryDir dir;
    for (auto _ : state) {
        QPdfWriter w(dir.filePath(u"b.pdf"_s));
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
            [&](int page) {
                if (page > 1)
                    w.newPage();
                painter.setFont(title);
                painter.drawText(QPointF(80 * s, 27 * s), u"Aplicações por produto"_s);
                painter.setFont(small);
                painter.drawText(QPointF(180 * s, 21 * s), u"Page %1 of %2"_s.arg(page).arg(kPages));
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
void XlsxBaseline(benchmark::State& state) {
    QTemporaryDir dir;
    const QByteArray path = dir.filePath(u"b.xlsx"_s).toUtf8(), tmp = dir.path().toUtf8();
    const QByteArray footer = u"QAV - Catálogo de produtos"_s.toUtf8();
    for (auto _ : state) {
        lxw_workbook_options o{};
        o.constant_memory = LXW_TRUE;
        o.tmpdir = const_cast<char*>(tmp.constData());
        lxw_workbook* book = workbook_new_opt(path.constData(), &o);
        lxw_worksheet* sheet = workbook_add_worksheet(book, nullptr);
        lxw_format* bold = workbook_add_format(book);
        format_set_bold(bold);
        lxw_row_t r = 0;
        WalkListing(
            [&](int page) {
                if (page > 1)
                    worksheet_write_string(sheet, r++, 0, footer.constData(), nullptr);
                worksheet_write_string(
                    sheet, r++, 4, u"Page %1 of %2"_s.arg(page).arg(kPages).toUtf8().constData(), nullptr);
                worksheet_write_string(sheet, r++, 1, u"Aplicações por produto"_s.toUtf8().constData(), bold);
                for (int f = 0; f < 3; ++f)
                    worksheet_write_string(sheet, r, lxw_col_t(f), kHeadings[f].toUtf8().constData(), bold);
                ++r;
            },
            [&](const TRptPipeline& p, int) {
                for (int f = 0; f < 3; ++f)
                    worksheet_write_string(sheet, r, lxw_col_t(f), p.FieldText(f).toUtf8().constData(),
                                           nullptr);
                ++r;
            });
        worksheet_write_string(sheet, r, 0, footer.constData(), nullptr);
        workbook_close(book);
    }
}

} // namespace

BENCHMARK(GenerateBaseline)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(Generate)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(PdfBaseline)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(XlsxBaseline)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    TheDocument(); // the rows and one generated document exist before timing starts
    for (auto [name, write] : {std::pair{"Pdf", &RptExportPdf}, {"Xlsx", &RptExportXlsx}}) {
        benchmark::RegisterBenchmark((std::string(name) + "Export").c_str(), ExportOnly, write)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
        benchmark::RegisterBenchmark((std::string(name) + "GenerateAndExport").c_str(), GenerateAndExport,
                                     write)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
