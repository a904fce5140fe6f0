// Generation: pagination, groups kept together, growing bands, page numbers, handlers,
// check marks, pictures, events, and the definition's small services.
#include "ReportFixture.h"
#include "RptError.h"
#include "RptFonts.h"
#include <QFontInfo>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Lays out small reports and checks the resulting document item by item: page, position, size and
// text. The report tests add rows to a ReportFixture, adjust its report, call Generate and look
// texts up with FindText, whose page numbers start at 0 while OnPage and the printed labels start
// at 1. Later tests drive the same report through TRptGeneration in steps and compare it with a
// single run. Handlers and options have to be set before the generation that should see them.
qint32 BodyTop() {
    return RptUm(6.35 + 38.894);
}
// On an A4 page of 297 mm, the bottom margin and the footer band leave 284.565 mm, so the body is
// 239.321 mm high.
qint32 FooterTop() {
    return RptUm(297 - 6.35 - 6.085);
}

// Gives the 0-based page of the first match, or -1 when the text was not printed, which fails the
// comparisons made with it.
int PageOf(const TRptDocument& doc, const QString& text) {
    const auto f = FindText(doc, text);
    return f.empty() ? -1 : f.front().page;
}

} // namespace

// The two row counts decide whether the second group fits under the first. At 3.969 mm a row, 50
// rows take about 198 mm of the 239 mm body, so 15 more (about 60 mm) do not fit, while 30 and 15
// together (about 179 mm) do.
struct KeepCase {
    const char* name;
    int before; // rows of the first group
    int rows;   // rows of the second
    bool keep;
    int headerPage; // where the second group's heading lands
};

class KeepTogether : public testing::TestWithParam<KeepCase> {};

TEST_P(KeepTogether, GroupHeadingLandsWhereTheGroupFits) {
    const KeepCase& c = GetParam();
    ReportFixture fx;
    fx.group->KeepTogether = c.keep;
    fx.AddGroup(u"ALFA"_s, c.before);
    fx.AddGroup(u"BETA"_s, c.rows);
    const auto doc = fx.Generate();
    const auto header = FindText(*doc, u"BETA"_s);
    ASSERT_EQ(header.size(), 1u);
    EXPECT_EQ(header.front().page, c.headerPage);
    if (c.keep && c.headerPage == 1) {
        EXPECT_EQ(header.front().item->y, BodyTop()); // first thing on the new page
    }
    // Rows follow their heading, never before it.
    EXPECT_GE(PageOf(*doc, u"BETA 1"_s), c.headerPage);
    // Nothing runs into the footer.
    for (int p = 0; p < doc->PageCount(); ++p)
        for (const TRptItem& item : doc->Page(p).items)
            if (item.kind == TRptKind::Text && item.y >= BodyTop() && item.y < FooterTop()) {
                EXPECT_LE(item.y + item.h, FooterTop() + RptUm(0.5));
            }
}

// 100 rows need about 397 mm, more than a whole page body, so moving that group would not help and
// it starts right after the first 10 rows.
INSTANTIATE_TEST_SUITE_P(Report, KeepTogether,
                         testing::Values(KeepCase{"MovesToNextPage", 50, 15, true, 1},
                                         KeepCase{"SplitsWithoutKeep", 50, 15, false, 0},
                                         KeepCase{"FitsOnSamePage", 30, 15, true, 0},
                                         KeepCase{"TallerThanAPageStaysPut", 10, 100, true, 0}),
                         [](const auto& row) { return std::string(row.param.name); });

// 150 rows at 3.969 mm need about 595 mm, which takes three bodies of 239 mm. Page 1 can only read
// "de 3" if the total is filled in once the layout has ended.
TEST(Report, PageNofMOnEveryPageWithTheCountKnownOnPageOne) {
    ReportFixture fx;
    fx.AddGroup(u"ALFA"_s, 150); // three pages
    std::vector<int> pagesStarted;
    fx.report.OnPage = [&](int page) { pagesStarted.push_back(page); };
    const auto doc = fx.Generate();
    ASSERT_EQ(doc->PageCount(), 3);
    EXPECT_EQ(pagesStarted, (std::vector<int>{1, 2, 3}));
    for (int p = 0; p < 3; ++p) {
        const auto found = FindText(*doc, u"Página %1 de 3"_s.arg(p + 1));
        ASSERT_EQ(found.size(), 1u) << "page " << p + 1;
        EXPECT_EQ(found.front().page, p);
        // Right-aligned with its right edge where the definition puts it.
        EXPECT_NEAR(RptMm(found.front().item->x + found.front().item->w), 6.35 + 197.644, 0.01);
        EXPECT_TRUE(PageTexts(*doc, p).contains(u"05/03/2024 14:07"_s));
        EXPECT_TRUE(PageTexts(*doc, p).contains(u"QAV - Catálogo de produtos"_s));
    }
}

TEST(Report, GrowingDetailPushesTheNextRowAndStretchesItsFrame) {
    ReportFixture fx;
    const QString longText = u"pastilha "_s.repeated(12).trimmed();
    fx.Add({u"ALFA"_s, u"Gol"_s, u"2000"_s, u"Polia"_s, u"N"_s, longText});
    fx.Add({u"ALFA"_s, u"Uno"_s, u"2001"_s, u"Polia"_s, u"N"_s, {}});
    const auto doc = fx.Generate();
    const auto gol = FindText(*doc, u"Gol"_s), uno = FindText(*doc, u"Uno"_s);
    ASSERT_EQ(gol.size(), 1u);
    ASSERT_EQ(uno.size(), 1u);
    const auto lines = FindText(*doc, u"pastilha"_s, true);
    ASSERT_GE(lines.size(), 3u); // wrapped in its 40 mm
    QString joined;
    // Each wrapped line is an item of its own without the blank it was broken at, so one blank put
    // back between lines must rebuild the source text.
    for (const Found& f : lines)
        joined += (joined.isEmpty() ? u""_s : u" "_s) + doc->Page(0).Text(*f.item).toString();
    EXPECT_EQ(joined, longText);
    const qint32 rowTop = gol.front().item->y - RptUm(0.265);
    const qint32 grown = lines.back().item->y + lines.back().item->h - rowTop;
    ASSERT_GT(grown, RptUm(3.969));
    // Both vehicle texts have the same offset in their rows, so the distance between them is the
    // height of the first row, which ends at its last wrapped line.
    EXPECT_EQ(uno.front().item->y - gol.front().item->y, grown);
    // The row's frame lines cover its grown height.
    int frames = 0;
    // A line of zero width is vertical. Matching its y with rowTop picks this row's two side lines
    // and passes over those of the next row.
    for (const TRptItem& item : doc->Page(0).items)
        if (item.kind == TRptKind::Line && item.w == 0 && item.y == rowTop) {
            ++frames;
            EXPECT_EQ(item.h, grown);
        }
    EXPECT_EQ(frames, 2);
}

TEST(Report, DetailTallerThanAPageContinuesWithItsFrameReprinted) {
    ReportFixture fx;
    QStringList words;
    for (int i = 0; i < 500; ++i)
        words << u"w%1"_s.arg(i);
    fx.Add({u"ALFA"_s, u"Gol"_s, u"2000"_s, u"Polia"_s, u"N"_s, words.join(u' ')});
    fx.Add({u"ALFA"_s, u"Uno"_s, u"2001"_s, u"Polia"_s, u"N"_s, {}});
    const auto doc = fx.Generate();
    ASSERT_GE(doc->PageCount(), 2);
    // Every word printed once, in order, none into the footer.
    QStringList printed;
    // One item holds a wrapped line of several words, so it is split again; the comparison also
    // needs the lookup to return items in page order.
    for (const Found& f : FindText(*doc, u"w"_s, true)) {
        printed << doc->Page(f.page).Text(*f.item).toString().split(u' ');
        EXPECT_LE(f.item->y + f.item->h, FooterTop());
    }
    EXPECT_EQ(printed, words);
    // Page 2 starts with the continued row, framed from the top of the body.
    int frames = 0;
    // Page(1) is the second page. Side lines starting exactly at the body top show that the frame
    // is drawn again for the continued part, not only where the row began.
    for (const TRptItem& item : doc->Page(1).items)
        if (item.kind == TRptKind::Line && item.w == 0 && item.y == BodyTop())
            ++frames;
    EXPECT_EQ(frames, 2);
    EXPECT_EQ(PageOf(*doc, u"Uno"_s), doc->PageCount() - 1);
}

TEST(Report, TextHandlersReplaceTextsJustBeforePrinting) {
    ReportFixture fx;
    fx.Add({u"ALFA"_s, u"Gol"_s, u"2000"_s, u"Disco de Freio"_s, u"N"_s, {}});
    fx.Add({u"ALFA"_s, u"Uno"_s, u"2000"_s, u"Polia"_s, u"N"_s, {}});
    QStringList seen;
    fx.report.FindAs<TRptLabel>(u"NomeRelppLabel"_s)->OnGetText = [&](QString& text) {
        seen << text;
        text = u"Impressão de Aplicações"_s;
    };
    fx.report.FindAs<TRptDBText>(u"db_ano"_s)->OnGetText = [](QString& text) { text.clear(); };
    const auto doc = fx.Generate();
    EXPECT_EQ(seen, QStringList{u"Relatório de teste"_s}); // once per printed header
    EXPECT_EQ(FindText(*doc, u"Impressão de Aplicações"_s).size(), 1u);
    EXPECT_TRUE(FindText(*doc, u"Relatório de teste"_s).empty());
    // The row holds "Disco de Freio" but prints in English, while "Polia" comes out as stored;
    // this test sets no handler for that column.
    EXPECT_EQ(FindText(*doc, u"Brake disc"_s).size(), 1u);
    EXPECT_EQ(FindText(*doc, u"Polia"_s).size(), 1u);
    EXPECT_TRUE(FindText(*doc, u"2000"_s).empty()); // emptied texts print nothing
}

struct CheckCase {
    const char* name;
    QString value;
    bool marked;
};

class CheckMark : public testing::TestWithParam<CheckCase> {};

TEST_P(CheckMark, OnlyTheExactTrueTextPrintsAMark) {
    ReportFixture fx;
    fx.Add({u"ALFA"_s, u"Gol"_s, u"2000"_s, u"Polia"_s, GetParam().value, {}});
    const auto doc = fx.Generate();
    EXPECT_EQ(FindText(*doc, u"\u2713"_s).size(), GetParam().marked ? 1u : 0u);
}

// Case and blanks count: "s" and "S " are not "S", so the value must not be trimmed or case-folded
// before it is compared.
INSTANTIATE_TEST_SUITE_P(Report, CheckMark,
                         testing::Values(CheckCase{"UpperS", u"S"_s, true},
                                         CheckCase{"LowerS", u"s"_s, false}, CheckCase{"Empty", u""_s, false},
                                         CheckCase{"N", u"N"_s, false},
                                         CheckCase{"SWithBlank", u"S "_s, false}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(Report, PicturesAreSharedNotCopiedPerPageOrRow) {
    ReportFixture fx;
    for (int i = 0; i < 130; ++i)
        fx.Add({u"ALFA"_s, u"V%1"_s.arg(i), u"2000"_s, u"Polia"_s, u"N"_s, {}, true});
    fx.Add({u"ALFA"_s, u"sem foto"_s, u"2000"_s, u"Polia"_s, u"N"_s, {}, false});
    const auto doc = fx.Generate();
    ASSERT_EQ(doc->PageCount(), 3);
    ASSERT_EQ(doc->Images.size(), 2u); // the logo and the one blob picture
    int shown = 0;
    for (const TRptPage& page : doc->Pages)
        for (const TRptItem& item : page.items)
            shown += item.kind == TRptKind::Image;
    // One logo on each of the 3 pages plus one picture for each of 130 rows: 133 items drawn from
    // two stored images. The row without a photo adds none.
    EXPECT_EQ(shown, 3 + 130);
}

TEST(Report, NoDataGivesOneBlankPageAndTheEventsInOrder) {
    ReportFixture fx;
    QStringList events;
    fx.report.OnNoData = [&] { events << u"NoData"_s; };
    fx.report.OnEndFirstPass = [&] { events << u"EndFirstPass"_s; };
    fx.report.OnAfterPrint = [&] { events << u"AfterPrint"_s; };
    // With no rows the layout still yields one page, without even the headers, and the two closing
    // events still follow OnNoData.
    auto doc = fx.Generate();
    ASSERT_EQ(doc->PageCount(), 1);
    EXPECT_TRUE(doc->Page(0).items.empty());
    EXPECT_EQ(events, (QStringList{u"NoData"_s, u"EndFirstPass"_s, u"AfterPrint"_s}));

    events.clear();
    fx.AddGroup(u"ALFA"_s, 2);
    doc = fx.Generate();
    EXPECT_EQ(events, (QStringList{u"EndFirstPass"_s, u"AfterPrint"_s}));
    // A closed dataset is no data too.
    fx.data.Close();
    events.clear();
    EXPECT_EQ(fx.Generate()->PageCount(), 1);
    EXPECT_EQ(events.value(0), u"NoData"_s);
    // So is a closed query that has no fields yet: no "field not found".
    TClientDataSet never;
    fx.pipeline.SetDataSet(&never);
    events.clear();
    EXPECT_EQ(fx.Generate()->PageCount(), 1);
    EXPECT_EQ(events.value(0), u"NoData"_s);
}

TEST(Report, UnknownFieldIsAClearErrorAndTheDatasetIsGivenBack) {
    ReportFixture fx;
    fx.AddGroup(u"ALFA"_s, 3);
    // RecNo counts from 0, so this is the second row. Starting away from the first one shows that
    // the position is put back after the error.
    fx.data.SetRecNo(1);
    fx.report.FindAs<TRptDBText>(u"db_ano"_s)->DataField = u"anos"_s;
    try {
        fx.Generate();
        FAIL() << "no error";
    } catch (const ERptError& e) {
        EXPECT_TRUE(e.Message().contains(u"\"anos\""_s)) << e.what();
    }
    // Controls are disabled while the report reads; an exception must enable them again too, or
    // bound grids would stop following the dataset.
    EXPECT_FALSE(fx.data.ControlsDisabled());
    EXPECT_EQ(fx.data.RecNo(), 1);
}

TEST(Report, DataSetPipelineKeepsGridsQuietAndTheCurrentRow) {
    ReportFixture fx;
    fx.AddGroup(u"ALFA"_s, 5);
    fx.data.SetRecNo(3);
    int scrolls = 0;
    QObject::connect(&fx.data, &TDataSet::Scrolled, [&] { ++scrolls; });
    bool disabledWhilePrinting = false;
    fx.report.OnPage = [&](int) { disabledWhilePrinting = fx.data.ControlsDisabled(); };
    fx.Generate();
    EXPECT_TRUE(disabledWhilePrinting);
    EXPECT_FALSE(fx.data.ControlsDisabled());
    EXPECT_EQ(fx.data.RecNo(), 3);
    EXPECT_EQ(fx.data.FieldByName(u"veiculo"_s)->AsString(), u"ALFA 4"_s);
}

TEST(Report, GroupHeadingPrintsOnEachChangeOfValue) {
    ReportFixture fx;
    // The first two rows share a heading, FORD breaks the group and the last FIAT breaks it again:
    // three headings. Rows are taken as they come, not sorted or merged by value.
    for (const char* m : {"FIAT", "FIAT", "FORD", "FIAT"})
        fx.Add({QString::fromLatin1(m), u"x"_s, {}, {}, {}, {}});
    const auto doc = fx.Generate();
    EXPECT_EQ(FindText(*doc, u"FIAT"_s).size(), 2u); // consecutive rows only
    EXPECT_EQ(FindText(*doc, u"FORD"_s).size(), 1u);
}

namespace {
// The fixture's rows copied into a memory pipeline, field for field.
std::unique_ptr<TRptMemoryPipeline> MemoryCopy(TDataSet& data) {
    QStringList names;
    for (const auto& f : data.Fields())
        names << f->FieldName();
    auto copy = std::make_unique<TRptMemoryPipeline>(names);
    // Moves the dataset's own cursor and leaves it past the last row. Texts are added in the order
    // of names, so FieldIndex finds the matching column.
    for (data.First(); !data.Eof(); data.Next()) {
        QStringList texts;
        for (const auto& f : data.Fields())
            texts << f->AsString();
        copy->AddRow(texts);
    }
    return copy;
}
} // namespace

class GroupFooter : public testing::TestWithParam<bool> {}; // over a memory pipeline or not

// A change of group shows only when the next row is reached, yet the footer has to show the row
// before it: ALFA's footer must read "ALFA 3", not "BETA 1". GAMA covers a group closed by the end
// of the data.
TEST_P(GroupFooter, PrintsTheLastRowOfItsOwnGroup) {
    ReportFixture fx;
    fx.AddGroup(u"ALFA"_s, 3);
    fx.AddGroup(u"BETA"_s, 1);
    fx.AddGroup(u"GAMA"_s, 2); // ends the data
    std::unique_ptr<TRptMemoryPipeline> memory;
    // Reads the current row straight from the data source, not through a report field, so it shows
    // where the source stands while the footer prints.
    std::function<QString()> vehicle = [&] { return fx.data.FieldByName(u"veiculo"_s)->AsString(); };
    if (GetParam()) {
        memory = MemoryCopy(fx.data);
        fx.report.Pipeline = memory.get();
        vehicle = [&, field = memory->FieldIndex(u"veiculo"_s)] { return memory->FieldText(field); };
    }
    TRptBand& footer = fx.group->Footer;
    footer.Height = 4.233;
    // The group heading's name, the vehicle column, then the footer's texts where no band prints.
    const double lefts[] = {3.704, 16.933, 100, 135, 170};
    for (const auto& [field, left] : {std::pair{u"montadora"_s, lefts[2]}, {u"veiculo"_s, lefts[3]}}) {
        auto* t = footer.Add<TRptDBText>(u"rodape_"_s + field);
        t->SetBounds(left, 0, 30, 4);
        t->DataField = field;
    }
    auto* last = footer.Add<TRptLabel>(u"rodape_ultimo"_s);
    last->SetBounds(lefts[4], 0, 30, 4);
    last->OnGetText = [&](QString& text) { text = u"fim "_s + vehicle(); };

    const auto doc = fx.Generate();
    QStringList printed;
    // Keeps the texts at those five left edges, each shifted by the 6.35 mm margin. Items stay in
    // document order, so the joined list shows where each footer falls among the rows.
    for (int p = 0; p < doc->PageCount(); ++p)
        for (const TRptItem& item : doc->Page(p).items)
            if (item.kind == TRptKind::Text &&
                std::ranges::any_of(lefts, [&](double l) { return item.x == RptUm(6.35 + l); }))
                printed << doc->Page(p).Text(item).toString();
    // "Veículo" is the column title above the vehicles. Each footer gives three texts: group, last
    // vehicle and the handler's "fim" text. Both sides become std::string so that a failure prints
    // as text.
    EXPECT_EQ(printed.join(u'|').toStdString(), u"Veículo|ALFA|ALFA 1|ALFA 2|ALFA 3|ALFA|ALFA 3|fim ALFA 3|"
                                                u"BETA|BETA 1|BETA|BETA 1|fim BETA 1|"
                                                u"GAMA|GAMA 1|GAMA 2|GAMA|GAMA 2|fim GAMA 2"_s.toStdString());
}

INSTANTIATE_TEST_SUITE_P(Report, GroupFooter, testing::Values(false, true), [](const auto& row) {
    return std::string(row.param ? "MemoryPipeline" : "DataSetPipeline");
});

struct DateCase {
    const char* format;
    const char16_t* expected;
};

class DateFormat : public testing::TestWithParam<DateCase> {};

TEST_P(DateFormat, PrintDateTimeFollowsTheDisplayFormat) {
    TRptSystemVariable v(u"v"_s);
    v.DisplayFormat = QString::fromLatin1(GetParam().format);
    EXPECT_EQ(v.Value(ReportFixture::kPrinted, 1, 1), QString::fromUtf16(GetParam().expected));
}

// The meaning of mm depends on its place: in "dd/mm" it is the month 03, after "hh" the minutes
// 07. nn also gives minutes, single d and m drop the leading zero, and quoted text is copied, so
// "hh'h'mm" gives 14h07.
INSTANTIATE_TEST_SUITE_P(Report, DateFormat,
                         testing::Values(DateCase{"dd/mm/yyyy hh:mm", u"05/03/2024 14:07"},
                                         DateCase{"d/m/yy h:nn:ss", u"5/3/24 14:07:09"},
                                         DateCase{"yyyy-mm-dd", u"2024-03-05"},
                                         DateCase{"hh'h'mm", u"14h07"}));

TEST(Report, PaperByNameAndOrientation) {
    struct Case {
        const char* name;
        bool known;
        double w, h;
    };
    for (const Case& c : {Case{"A4", true, 210, 297}, Case{"letter", true, 215.9, 279.4},
                          Case{"A3", true, 297, 420}, Case{"Papel", false, 210, 297}}) {
        // A new setup for each case, so that "Papel" shows the default size and not the A3 set
        // before it. An unknown name returns false and leaves 210 x 297.
        TRptPageSetup s;
        EXPECT_EQ(s.SetPaper(QString::fromLatin1(c.name)), c.known) << c.name;
        EXPECT_NEAR(s.PageSizeMm().width(), c.w, 0.1) << c.name;
        EXPECT_NEAR(s.PageSizeMm().height(), c.h, 0.1) << c.name;
        s.Orientation = TRptOrientation::Landscape;
        EXPECT_NEAR(s.PageSizeMm().width(), c.h, 0.1) << c.name;
    }
}

TEST(Report, FontNamesOfDefinitionsMapToInstalledFamilies) {
    const std::pair<const char*, const char*> cases[] = {{"MS Sans Serif", "Liberation Sans"},
                                                         {"Arial", "Liberation Sans"},
                                                         {"tahoma", "Liberation Sans"},
                                                         {"Verdana", "DejaVu Sans"},
                                                         {"DejaVu Sans", "DejaVu Sans"}};
    for (const auto& [from, to] : cases) {
        const QString family = RptInstalledFamily(QString::fromLatin1(from));
        EXPECT_EQ(family, QString::fromLatin1(to)) << from;
        // Qt quietly substitutes another font for a missing family, so the resolved family equals
        // the one asked for only where that font is installed.
        EXPECT_EQ(QFontInfo(QFont(family)).family(), family) << to << " is not installed";
    }
}

namespace {
// Every item of every page with its text, for comparing two generations.
QStringList Dump(const TRptDocument& doc) {
    QStringList out;
    // Goes through Page(p) and not Pages, which does not hold the spooled pages of a stepped
    // generation. The text is filled in last, so a percent sign in it cannot be taken for a
    // marker.
    for (int p = 0; p < doc.PageCount(); ++p)
        for (const TRptItem& i : doc.Page(p).items)
            out << u"%1 %2 %3 %4 %5 %6 %7"_s.arg(p)
                       .arg(int(i.kind))
                       .arg(i.x)
                       .arg(i.y)
                       .arg(i.w)
                       .arg(i.h)
                       .arg(i.kind == TRptKind::Text ? doc.Page(p).Text(i).toString() : QString());
    return out;
}
} // namespace

// Slices of any size give the pages of one run, page counts included, with a group kept
// together moving to the next page and one taller than a page running on.
class Slices : public testing::TestWithParam<qint64> {};

TEST_P(Slices, SteppedGenerationGivesThePagesOfOneRun) {
    ReportFixture fx;
    // ALFA leaves too little room on page 1, so BETA moves as a whole; GAMA's 130 rows exceed a
    // page and run on, with DELTA behind them.
    fx.group->KeepTogether = true;
    fx.AddGroup(u"ALFA"_s, 50);
    fx.AddGroup(u"BETA"_s, 15);
    fx.AddGroup(u"GAMA"_s, 130);
    fx.AddGroup(u"DELTA"_s, 3);
    const QStringList whole = Dump(*fx.Generate());

    TRptGeneration g(fx.report);
    int ready = 0;
    // Step returns true once the report is complete, so the body checks only the states in between
    // and may not run at all with a large slice.
    while (!g.Step(GetParam())) {
        EXPECT_GE(g.PagesReady(), ready); // pages once ready stay ready
        ready = g.PagesReady();
        EXPECT_LT(ready, g.Document()->PageCount()); // the page being filled is not ready
    }
    EXPECT_TRUE(g.Done());
    EXPECT_EQ(g.PagesReady(), g.Document()->PageCount());
    EXPECT_EQ(Dump(*g.Document()), whole);
}

INSTANTIATE_TEST_SUITE_P(Report, Slices, testing::Values(1, 7, 64, 100000));

TEST(Report, FirstPageIsReadyLongBeforeTheLastRowAndGetsItsCountAtTheEnd) {
    ReportFixture fx;
    fx.group->KeepTogether = true; // one group of a dozen pages: cannot be kept together
    fx.AddGroup(u"ALFA"_s, 600);
    TRptGeneration g(fx.report);
    int rows = 0;
    while (g.PagesReady() == 0) {
        // Small steps measure how much is read before a page is ready. A report that ended without
        // one would fail here instead of looping on.
        ASSERT_FALSE(g.Step(1));
        ++rows;
    }
    EXPECT_LT(rows, 100); // about a page of rows, not the whole group
    // The count is not known yet: the page label waits.
    EXPECT_TRUE(FindText(*g.Document(), u"Página 1 de"_s, true).empty());
    while (!g.Step(50)) {
    }
    const int pages = g.Document()->PageCount();
    EXPECT_GE(pages, 10);
    EXPECT_EQ(FindText(*g.Document(), u"Página 1 de %1"_s.arg(pages)).size(), 1u);
}

TEST(Report, AGenerationHoldsThePageBeingLaidOutAndReadsTheOthersBackAsGenerated) {
    ReportFixture fx;
    fx.AddGroup(u"ALFA"_s, 600); // a dozen pages, each with "Página N de M"
    const auto whole = fx.Generate();
    TRptGeneration g(fx.report);
    // Between steps only the page being filled may be in memory, and each ready page must already
    // be spooled.
    while (!g.Step(7)) {
        EXPECT_LE(g.Document()->Pages.size(), 1u);
        EXPECT_EQ(g.Document()->Spooled(), g.PagesReady());
    }
    const TRptDocument& doc = *g.Document();
    ASSERT_EQ(doc.PageCount(), whole->PageCount());
    // The last page stays in memory when the report ends, so a report of 10 pages has 9 in the
    // file.
    EXPECT_EQ(doc.Spooled(), doc.PageCount() - 1);
    for (int p = doc.PageCount(); p-- > 0;) { // backwards, so every page is read from the file
        EXPECT_EQ(doc.Page(p).items, whole->Page(p).items) << "page " << p;
        EXPECT_EQ(doc.Page(p).text, whole->Page(p).text) << "page " << p;
    }
    // Page 3 was spooled before the total was known, so its label shows that the count also
    // reaches pages read back.
    EXPECT_EQ(FindText(doc, u"Página 3 de %1"_s.arg(doc.PageCount())).size(), 1u);
}

TEST(Report, DroppingAGenerationStopsReadingAndGivesTheDatasetBack) {
    ReportFixture fx;
    fx.AddGroup(u"ALFA"_s, 300);
    fx.data.SetRecNo(2);
    QStringList events;
    fx.report.OnEndFirstPass = [&] { events << u"EndFirstPass"_s; };
    {
        // The inner scope destroys g with rows still unread; its destructor has to restore the
        // dataset, as no further Step will.
        TRptGeneration g(fx.report);
        EXPECT_FALSE(g.Step(100));
        EXPECT_TRUE(fx.data.ControlsDisabled());
    }
    EXPECT_FALSE(fx.data.ControlsDisabled());
    EXPECT_EQ(fx.data.RecNo(), 2);
    EXPECT_TRUE(events.isEmpty()); // an unfinished report never ends its first pass
}

TEST(Report, AnErrorEndsTheGenerationAndGivesTheDatasetBack) {
    ReportFixture fx;
    fx.AddGroup(u"ALFA"_s, 3);
    fx.report.FindAs<TRptDBText>(u"db_ano"_s)->DataField = u"anos"_s;
    TRptGeneration g(fx.report);
    EXPECT_THROW(g.Step(1), ERptError);
    EXPECT_TRUE(g.Done());
    EXPECT_TRUE(g.Step(1)); // spent: nothing more is read
    // g is still alive here, so the error itself released the dataset, not the destructor.
    EXPECT_FALSE(fx.data.ControlsDisabled());
}
