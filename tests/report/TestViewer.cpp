// The preview: paging at both ends, zoom by percent and the fitting modes, and what it paints.
#include "ReportFixture.h"
#include "TRptViewer.h"
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Runs a shown preview widget on a three-page report and checks its page number, signals, zoom
// geometry and painted pixels. SetUp fills the fixture's dataset, sizes and shows the viewer, then
// hands it the generated document; each test gets a fresh pair, so zoom and page never carry over.
// The last test builds its own viewer to show a document while it is still being generated.
class Viewer : public testing::Test {
protected:
    void SetUp() override {
        fx.AddGroup(u"ALFA"_s, 150); // three pages
        viewer.resize(700, 600);
        viewer.show();
        viewer.SetDocument(fx.Generate());
    }
    ReportFixture fx;
    TRptViewer viewer;
};

} // namespace

TEST_F(Viewer, PagingStopsAtBothEnds) {
    QSignalSpy changed(&viewer, &TRptViewer::PageChanged);
    struct Step {
        void (TRptViewer::*action)();
        int page;
        bool signalled;
    };
    // Each step starts on the page the one before it left, so the order matters. A move that hits
    // an end keeps the page and must send no signal.
    const Step steps[] = {{&TRptViewer::PriorPage, 1, false}, {&TRptViewer::NextPage, 2, true},
                          {&TRptViewer::LastPage, 3, true},   {&TRptViewer::NextPage, 3, false},
                          {&TRptViewer::PriorPage, 2, true},  {&TRptViewer::FirstPage, 1, true},
                          {&TRptViewer::FirstPage, 1, false}};
    for (const Step& s : steps) {
        const qsizetype before = changed.size();
        (viewer.*s.action)();
        EXPECT_EQ(viewer.CurrentPage(), s.page);
        EXPECT_EQ(changed.size() - before, s.signalled ? 1 : 0);
    }
    EXPECT_EQ(viewer.PageCount(), 3);
    QTest::keyClick(&viewer, Qt::Key_PageDown);
    EXPECT_EQ(viewer.CurrentPage(), 2);
    QTest::keyClick(&viewer, Qt::Key_End);
    EXPECT_EQ(viewer.CurrentPage(), 3);
}

TEST_F(Viewer, ZoomByPercentClampedAndFittingModes) {
    // Pixels per millimetre at 100 percent. At 96 dpi that is about 3.78, so an A4 page 210 mm
    // wide measures about 397 pixels at 50 percent.
    const double screen = viewer.logicalDpiX() / 25.4;
    // Requests outside 50 to 250 are clamped: 10 gives 50 and 400 gives 250.
    const std::pair<int, int> percents[] = {{50, 50}, {150, 150}, {250, 250}, {10, 50}, {400, 250}};
    for (const auto& [asked, got] : percents) {
        viewer.SetZoomPercent(asked);
        EXPECT_EQ(viewer.ZoomMode(), TRptZoomMode::Percent);
        EXPECT_EQ(viewer.ZoomPercent(), got);
        EXPECT_NEAR(viewer.PageRect().width(), 210 * screen * got / 100.0, 1.0);
    }
    viewer.SetZoomMode(TRptZoomMode::ActualSize);
    EXPECT_EQ(viewer.ZoomPercent(), 100);

    const QSize room = viewer.viewport()->size();
    viewer.SetZoomMode(TRptZoomMode::WholePage);
    QRect page = viewer.PageRect();
    EXPECT_TRUE(QRect(QPoint(0, 0), room).contains(page)) << page.width() << "x" << page.height();
    // The page must fill the room to within 30 pixels in at least one direction; its proportions
    // decide which one.
    EXPECT_TRUE(page.height() >= room.height() - 30 || page.width() >= room.width() - 30);

    viewer.SetZoomMode(TRptZoomMode::PageWidth);
    page = viewer.PageRect();
    EXPECT_NEAR(page.width(), room.width() - 24, 2);
    EXPECT_GE(page.left(), 0);
    // Page width follows the window.
    viewer.resize(900, 600);
    EXPECT_NEAR(viewer.PageRect().width(), viewer.viewport()->width() - 24, 2);
}

TEST_F(Viewer, PaintsAWhitePageOnGreyWithItsContent) {
    viewer.SetZoomMode(TRptZoomMode::WholePage);
    const QImage shot = viewer.viewport()->grab().toImage();
    if (!qEnvironmentVariableIsEmpty("CATALOGO_SHOT"))
        shot.save(qEnvironmentVariable("CATALOGO_SHOT"));
    const QRect page = viewer.PageRect();
    EXPECT_EQ(shot.pixelColor(2, 2), QColor(128, 128, 128));
    // The heading bar is painted in its colour across the page.
    const double s = viewer.PixelsPerMm();
    // A point 100 mm across and 41.894 mm down the page, turned into pixels with the viewer's
    // current scale.
    const QPoint bar = page.topLeft() + QPoint(int(100 * s), int((6.35 + 32.544 + 3) * s));
    const QColor c = shot.pixelColor(bar);
    EXPECT_NEAR(c.red(), 114, 12);
    EXPECT_NEAR(c.green(), 126, 12);
    // The margin stays white.
    EXPECT_EQ(shot.pixelColor(page.topLeft() + QPoint(int(2 * s), int(150 * s))), QColor(Qt::white));
}

TEST_F(Viewer, ResetLeavesNoPages) {
    viewer.Reset();
    EXPECT_EQ(viewer.PageCount(), 0);
    EXPECT_EQ(viewer.CurrentPage(), 0);
    // With no pages the current page is 0, and moving on must not turn it into 1.
    viewer.NextPage();
    EXPECT_EQ(viewer.CurrentPage(), 0);
    viewer.viewport()->grab(); // paints without pages
}

TEST(ViewerGenerating, ShowsTheReadyPagesAndPaintsAgainWhenTheCountIsKnown) {
    ReportFixture fx;
    fx.AddGroup(u"ALFA"_s, 150); // three pages
    TRptViewer viewer;
    viewer.resize(700, 600);
    viewer.show();
    TRptGeneration g(fx.report);
    while (g.PagesReady() < 2)
        ASSERT_FALSE(g.Step(1));
    // The second argument limits the viewer to the pages ready so far, while g goes on filling the
    // same document.
    viewer.SetDocument(g.Document(), g.PagesReady());
    EXPECT_EQ(viewer.PageCount(), 2);
    viewer.LastPage();
    viewer.NextPage(); // the page being laid out is not shown
    EXPECT_EQ(viewer.CurrentPage(), 2);
    const QImage before = viewer.viewport()->grab().toImage();

    std::vector<std::pair<int, int>> signalled;
    QObject::connect(&viewer, &TRptViewer::PageChanged,
                     [&](int page, int count) { signalled.emplace_back(page, count); });
    while (!g.Step(10)) {
    }
    // -1 lifts the limit, so all pages of the document count.
    viewer.SetPagesReady(-1);
    EXPECT_EQ(viewer.PageCount(), 3);
    // The shown page is still 2, yet one signal is due because the count went from 2 to 3.
    EXPECT_EQ(signalled, (std::vector<std::pair<int, int>>{{2, 3}}));
    // Page 2 now carries "Página 2 de 3": the page shown is painted anew.
    EXPECT_NE(viewer.viewport()->grab().toImage(), before);
    viewer.NextPage();
    EXPECT_EQ(viewer.CurrentPage(), 3);
}
