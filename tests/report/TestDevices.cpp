// Every device's output read back: PDF text and fonts, workbook cells, HTML and RTF texts,
// the text grid, and the archive round trip.
#include "ReportFixture.h"
#include "RptDevices.h"
#include "RptError.h"
#include "TestCommon.h"
#include <QCryptographicHash>
#include <QFile>
#include <QPainter>
#include <QRegularExpression>
#include <clocale>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {

class Devices : public testing::Test {
protected:
    static void SetUpTestSuite() {
        fx = new ReportFixture;
        fx->AddGroup(u"ALFA"_s, 50);
        fx->Add({u"ALFA"_s, u"Código <&> ção"_s, u"...2005"_s, u"Disco de Freio"_s, u"S"_s, {}, true});
        fx->AddGroup(u"BETA"_s, 15); // kept together: moves to page 2
        doc = fx->Generate();
    }
    static void TearDownTestSuite() {
        doc.reset();
        delete fx;
    }
    QString Path(const QString& name) const { return dir.filePath(name); }

    static inline ReportFixture* fx = nullptr;
    static inline std::shared_ptr<TRptDocument> doc;
    QTemporaryDir dir;
};

QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The texts a reader must find on page 1 and page 2 of the fixture.
const QStringList kPage1 = {
    u"Relatório de teste"_s, u"Página 1 de 2"_s, u"05/03/2024 14:07"_s,          u"Veículo"_s, u"ALFA 50"_s,
    u"Código <&> ção"_s,     u"Brake disc"_s,    u"QAV - Catálogo de produtos"_s};
const QStringList kPage2 = {u"Página 2 de 2"_s, u"BETA"_s, u"BETA 15"_s};

} // namespace

TEST_F(Devices, FixtureHasTwoPages) {
    ASSERT_EQ(doc->PageCount(), 2);
    EXPECT_EQ(FindText(*doc, u"BETA"_s).front().page, 1);
}

TEST_F(Devices, PdfTextIsSelectableAndFontsEmbedded) {
    const QString pdf = Path(u"r.pdf"_s);
    RptExportPdf(*doc, pdf);
    if (!qEnvironmentVariableIsEmpty("CATALOGO_PDF")) // to look at it
        RptExportPdf(*doc, qEnvironmentVariable("CATALOGO_PDF"));
    const QStringList pages = RunTool(u"pdftotext"_s, {u"-layout"_s, pdf, u"-"_s}).split(u'\f');
    ASSERT_GE(pages.size(), 2);
    for (const QString& t : kPage1)
        EXPECT_TRUE(pages[0].contains(t)) << t.toStdString();
    for (const QString& t : kPage2)
        EXPECT_TRUE(pages[1].contains(t)) << t.toStdString();
    EXPECT_TRUE(RunTool(u"pdfinfo"_s, {pdf}).contains(QRegularExpression(u"Pages:\\s+2\\b"_s)));
    EXPECT_TRUE(
        RunTool(u"pdfinfo"_s, {pdf}).contains(QRegularExpression(u"Page size:\\s+595 x 842 pts \\(A4\\)"_s)));
    // Every font is embedded (column "emb" says yes).
    const QStringList fonts = RunTool(u"pdffonts"_s, {pdf}).split(u'\n', Qt::SkipEmptyParts).mid(2);
    ASSERT_FALSE(fonts.isEmpty());
    for (const QString& line : fonts)
        EXPECT_TRUE(line.contains(QRegularExpression(u"\\byes\\s+(yes|no)\\s+(yes|no)\\s+\\d+"_s)))
            << line.toStdString();
    EXPECT_TRUE(RunTool(u"pdffonts"_s, {pdf}).contains(u"LiberationSans"_s));
}

TEST_F(Devices, WorkbookHasOneRowPerLineWithTextsInColumns) {
    const QString xlsx = Path(u"r.xlsx"_s);
    const std::string before = std::setlocale(LC_NUMERIC, nullptr);
    RptExportXlsx(*doc, xlsx);
    EXPECT_EQ(std::setlocale(LC_NUMERIC, nullptr), before); // the locale is given back
    const auto cells = WorkbookCells(xlsx);
    // Find the rows by their vehicle text; a row holds the line's texts left to right.
    int alfa1 = -1, accented = -1, beta15 = -1, heading = -1;
    for (auto r = cells.cbegin(); r != cells.cend(); ++r) {
        const QStringList texts = r->values();
        if (texts.contains(u"ALFA 1"_s))
            alfa1 = r.key();
        if (texts.contains(u"Código <&> ção"_s))
            accented = r.key();
        if (texts.contains(u"BETA 15"_s))
            beta15 = r.key();
        if (texts.contains(u"Veículo"_s) && heading < 0)
            heading = r.key();
    }
    ASSERT_GE(alfa1, 0);
    ASSERT_GE(accented, 0);
    ASSERT_GE(beta15, 0);
    ASSERT_GE(heading, 0);
    const auto& row = cells[accented];
    EXPECT_EQ(row.values(), (QStringList{u"\u2713"_s, u"Código <&> ção"_s, u"...2005"_s, u"Brake disc"_s}));
    // Columns line up: the same field falls in the same column on every row.
    EXPECT_EQ(cells[alfa1].key(u"ALFA 1"_s), row.key(u"Código <&> ção"_s));
    EXPECT_EQ(cells[beta15].key(u"BETA 15"_s), row.key(u"Código <&> ção"_s));
    EXPECT_EQ(cells[heading].key(u"Veículo"_s), row.key(u"Código <&> ção"_s));
    // Every printed line is one row, none lost or merged.
    int lines = 0;
    for (const TRptPage& page : doc->Pages)
        lines += int(RptPrintedLines(page).size());
    EXPECT_EQ(cells.size(), lines);
    EXPECT_EQ(cells.lastKey(), lines - 1);
}

TEST_F(Devices, HtmlHasOneSectionPerPageAndEmbedsEachPictureOnce) {
    RptExportHtml(*doc, Path(u"r.html"_s));
    const QString html = QString::fromUtf8(ReadAll(Path(u"r.html"_s)));
    EXPECT_EQ(html.count(u"<section class=\"page\""_s), 2);
    EXPECT_EQ(html.count(u"data:image/png;base64,"_s), 2); // the logo and the blob picture
    EXPECT_TRUE(html.contains(u"Código &lt;&amp;&gt; ção"_s));
    const qsizetype second = html.indexOf(u"id=\"p2\""_s);
    ASSERT_GT(second, 0);
    for (const QString& t : kPage1)
        EXPECT_LT(html.indexOf(t.toHtmlEscaped()), second) << t.toStdString();
    for (const QString& t : kPage2)
        EXPECT_GT(html.indexOf(t, second), second) << t.toStdString();
    // Positions are in millimetres from the page: the title's box starts at the left margin.
    EXPECT_TRUE(
        html.contains(u"left:6.35mm;top:24.08mm;width:197.30mm;text-align:center\">Relatório de teste"_s));
}

TEST_F(Devices, RtfTextsWithAccentsInPlace) {
    RptExportRtf(*doc, Path(u"r.rtf"_s));
    const QByteArray rtf = ReadAll(Path(u"r.rtf"_s));
    ASSERT_TRUE(rtf.startsWith("{\\rtf1"));
    EXPECT_EQ(rtf.count('{') - rtf.count("\\{"), rtf.count('}') - rtf.count("\\}"));
    for (char c : rtf)
        ASSERT_LT(uchar(c), 128u) << "RTF must be 7-bit";
    EXPECT_TRUE(rtf.contains("C\\u243?digo <&> \\u231?\\u227?o"));
    const QStringList pages = RtfText(rtf).split(u'\f');
    ASSERT_EQ(pages.size(), 2);
    for (const QString& t : kPage1)
        EXPECT_TRUE(pages[0].contains(t)) << t.toStdString();
    for (const QString& t : kPage2)
        EXPECT_TRUE(pages[1].contains(t)) << t.toStdString();
}

// A product wider than its box is cut at the box's edge on the page, in the preview as in the
// PDF, while the PDF's text keeps it whole; HTML hides the overflow of that text alone, RTF keeps
// what the page shows; the workbook and the text keep the whole value.
TEST(Clipping, AFieldWiderThanItsBoxIsCutThereAndItsTextStaysWhole) {
    ReportFixture fx;
    const QString longo = u"Encanelado C/ Rolamento Striated With Bearing"_s;
    fx.Add({u"ALFA"_s, u"ALFA 1"_s, u"1998...2005"_s, longo, u"N"_s, {}});
    const auto doc = fx.Generate();
    const auto found = FindText(*doc, longo);
    ASSERT_EQ(found.size(), 1u);
    const TRptItem& box = *found[0].item;
    const double right = RptMm(box.x + box.w), top = RptMm(box.y), bottom = RptMm(box.y + box.h);

    // Dark pixels of the row inside the box's last millimetre and beyond its edge (up to the
    // frame line), on a page image of `perMm` pixels a millimetre.
    const auto ink = [&](const QImage& page, double perMm, double from, double to) {
        int dark = 0;
        for (int y = int(top * perMm); y < int(bottom * perMm); ++y)
            for (int x = int(from * perMm); x < int(to * perMm); ++x)
                dark += qGray(page.pixel(x, y)) < 128;
        return dark;
    };
    constexpr double kPerMm = 8;
    QImage preview(int(210 * kPerMm), int(297 * kPerMm), QImage::Format_RGB32);
    preview.fill(Qt::white);
    {
        QPainter painter(&preview);
        RptPaintPage(painter, *doc, 0, kPerMm);
    }
    QTemporaryDir dir;
    const QString pdf = dir.filePath(u"r.pdf"_s);
    RptExportPdf(*doc, pdf);
    RunTool(u"pdftoppm"_s, {u"-r"_s, QString::number(kPerMm * 25.4), u"-png"_s, u"-singlefile"_s, pdf,
                            dir.filePath(u"r"_s)});
    const QImage printed(dir.filePath(u"r.png"_s));
    ASSERT_FALSE(printed.isNull());
    for (const auto& [name, page] :
         {std::pair<const char*, const QImage*>{"preview", &preview}, {"PDF", &printed}}) {
        EXPECT_GT(ink(*page, kPerMm, right - 1, right), 0) << name << ": the text reaches the edge";
        EXPECT_EQ(ink(*page, kPerMm, right + 0.2, 195), 0) << name << ": nothing past the edge";
    }
    EXPECT_TRUE(RunTool(u"pdftotext"_s, {pdf, u"-"_s}).contains(longo));

    RptExportHtml(*doc, dir.filePath(u"r.html"_s));
    QFile html(dir.filePath(u"r.html"_s));
    ASSERT_TRUE(html.open(QIODevice::ReadOnly));
    const QStringList divs = QString::fromUtf8(html.readAll()).split(u"<div"_s);
    const QStringList hidden = divs.mid(1).filter(u"overflow:hidden"_s); // past the style sheet
    ASSERT_EQ(hidden.size(), 1);
    EXPECT_TRUE(hidden[0].contains(longo));

    RptExportRtf(*doc, dir.filePath(u"r.rtf"_s));
    QFile rtf(dir.filePath(u"r.rtf"_s));
    ASSERT_TRUE(rtf.open(QIODevice::ReadOnly));
    const QString rtfText = RtfText(rtf.readAll());
    EXPECT_TRUE(rtfText.contains(u"Encanelado C/"_s));
    EXPECT_FALSE(rtfText.contains(u"Bearing"_s));

    RptExportText(*doc, dir.filePath(u"r.txt"_s));
    EXPECT_TRUE(testcommon::ReadTextFile(dir.filePath(u"r.txt"_s)).contains(longo));
    RptExportXlsx(*doc, dir.filePath(u"r.xlsx"_s));
    QStringList cells;
    for (const auto& row : WorkbookCells(dir.filePath(u"r.xlsx"_s)))
        cells << row.values();
    EXPECT_TRUE(cells.contains(longo));
}

// Two pages in a word processor: each page's texts, bars, frame lines and pictures on its own page.
TEST_F(Devices, RtfOfTwoPagesReadsInAWordProcessorAsThePdf) {
    const WriterComparison c = CompareThroughWriter(dir.path(), {{u"r"_s, doc.get()}});
    if (!c.skipped.isEmpty())
        GTEST_SKIP() << c.skipped.toStdString();
    EXPECT_EQ(c.apart, QStringList());
}

TEST(TextGrid, TextsLandInTheirColumnsWithoutOverwriting) {
    TRptDocument doc;
    doc.Fonts.push_back({u"Liberation Sans"_s, 9});
    TRptPage& page = doc.Pages.emplace_back();
    const double col = 25.4 / 12;
    auto text = [&](double xCols, double yMm, const QString& t, TRptAlign align = TRptAlign::Left,
                    double wCols = 0) {
        TRptItem box;
        box.x = RptUm(xCols * col);
        box.y = RptUm(yMm);
        box.w = RptUm(wCols * col);
        box.h = RptUm(3.5);
        box.align = align;
        page.AddText(box, t);
    };
    text(2, 10, u"Código"_s);
    text(20, 10.3, u"fim"_s, TRptAlign::Right, 10); // same line (middles overlap), ends at column 30
    text(4, 20, u"abcdefghij"_s);
    text(6, 20.1, u"xyz"_s); // would overwrite: moves right
    text(0, 30, u"meio"_s, TRptAlign::Center, 10);
    // "fim" ends at column 30; "xyz" would start inside "abcdefghij"; "meio" is centred on column 5.
    EXPECT_EQ(RptTextGrid(doc, 0), u"  Código"_s + QString(19, u' ') + u"fim\n    abcdefghij xyz\n   meio"_s);
    QTemporaryDir dir;
    doc.Pages.push_back(page);
    RptExportText(doc, dir.filePath(u"r.txt"_s));
    const QString all = QString::fromUtf8(ReadAll(dir.filePath(u"r.txt"_s)));
    EXPECT_EQ(all.split(u'\f').size(), 2);
    EXPECT_TRUE(all.startsWith(u"  Código"_s));
}

TEST_F(Devices, TextExportHasTheFixtureTexts) {
    RptExportText(*doc, Path(u"r.txt"_s));
    const QStringList pages = QString::fromUtf8(ReadAll(Path(u"r.txt"_s))).split(u'\f');
    ASSERT_EQ(pages.size(), 2);
    for (const QString& t : kPage1)
        EXPECT_TRUE(pages[0].contains(t)) << t.toStdString();
    for (const QString& t : kPage2)
        EXPECT_TRUE(pages[1].contains(t)) << t.toStdString();
}

TEST_F(Devices, ArchiveRoundTripPageByPageWithPictures) {
    const QString rpt = Path(u"r.rpt"_s);
    RptWriteArchive(*doc, rpt);
    const auto back = RptReadArchive(rpt);
    EXPECT_EQ(back->DocumentName, doc->DocumentName);
    EXPECT_EQ(back->PageSizeMm, doc->PageSizeMm);
    EXPECT_EQ(back->Fonts, doc->Fonts);
    ASSERT_EQ(back->Images.size(), doc->Images.size());
    for (size_t i = 0; i < doc->Images.size(); ++i)
        EXPECT_EQ(back->Images[i].convertToFormat(QImage::Format_RGB32),
                  doc->Images[i].convertToFormat(QImage::Format_RGB32));
    ASSERT_EQ(back->PageCount(), doc->PageCount());
    for (int p = 0; p < doc->PageCount(); ++p) {
        const TRptPage &a = doc->Page(p), &b = back->Page(p);
        ASSERT_EQ(a.items.size(), b.items.size()) << "page " << p;
        for (size_t i = 0; i < a.items.size(); ++i) {
            EXPECT_EQ(std::memcmp(&a.items[i], &b.items[i], sizeof(TRptItem)), 0)
                << "page " << p << " item " << i;
            if (a.items[i].kind == TRptKind::Text) {
                EXPECT_EQ(a.Text(a.items[i]), b.Text(b.items[i]));
            }
        }
    }
}

// Several pages more than the preview keeps at once, with pictures: each page of the opened
// archive paints as the original's, visited out of order as a user pages back and forth, while
// only about one page is held in memory.
TEST_F(Devices, AnOpenedArchivePaintsEveryPageAsTheOriginalHoldingAboutOne) {
    ReportFixture many;
    for (const QString& m : {u"ALFA"_s, u"BETA"_s, u"GAMA"_s, u"DELTA"_s})
        many.AddGroup(m, 90);
    many.Add({u"DELTA"_s, u"Última"_s, u"2010..."_s, u"Tambor de Freio"_s, u"N"_s, {}, true});
    const auto original = many.Generate();
    ASSERT_GT(original->PageCount(), 6);
    const QString rpt = Path(u"r.rpt"_s);
    RptWriteArchive(*original, rpt);
    const auto back = RptReadArchive(rpt);
    ASSERT_EQ(back->PageCount(), original->PageCount());
    EXPECT_LE(back->Pages.size(), 1u);
    // Packed a slice at a time, the body is byte for byte what packing it whole gave, so files
    // of earlier versions read the same and earlier versions read these.
    const QByteArray packed = ReadAll(rpt).mid(8 + 4 + 32);
    EXPECT_EQ(qCompress(qUncompress(packed), 6), packed);
    const auto paint = [](const TRptDocument& d, int page) {
        QImage image(QSize(210, 297) * 2, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        RptPaintPage(painter, d, page, 2);
        return image;
    };
    const int n = original->PageCount();
    std::vector<int> visits{n - 1, 0, n / 2, n / 2, 1};
    for (int p = n - 2; p >= 2; --p)
        visits.push_back(p);
    for (int p : visits)
        EXPECT_EQ(paint(*back, p), paint(*original, p)) << "page " << p;
    EXPECT_LE(back->Pages.size(), 1u);
}

struct DamageCase {
    const char* name;
    std::function<void(QByteArray&)> damage;
    const char16_t* message;
};

class DamagedArchive : public Devices, public testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedArchive, IsRefusedWithAClearError) {
    const QString rpt = Path(u"r.rpt"_s);
    RptWriteArchive(*doc, rpt);
    QByteArray bytes = ReadAll(rpt);
    GetParam().damage(bytes);
    QFile f(rpt);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
    f.close();
    try {
        RptReadArchive(rpt);
        FAIL() << "read a damaged archive";
    } catch (const ERptError& e) {
        EXPECT_TRUE(e.Message().contains(QString::fromUtf16(GetParam().message))) << e.what();
    }
}

namespace {

// The body of an archive changed and packed again under a fresh hash, as no accident would: what
// the reader then meets inside must still be refused. Heading: magic (8), version (4), hash (32).
void Repacked(QByteArray& file, const std::function<void(QByteArray& body, QByteArray& packed)>& change) {
    constexpr int kBody = 8 + 4 + 32;
    QByteArray body = qUncompress(file.mid(kBody)), packed;
    change(body, packed);
    if (packed.isEmpty())
        packed = qCompress(body, 6);
    file = file.left(kBody - 32) + QCryptographicHash::hash(packed, QCryptographicHash::Sha256) + packed;
}

} // namespace

INSTANTIATE_TEST_SUITE_P(
    Report, DamagedArchive,
    testing::Values(
        DamageCase{"ByteFlipped", [](QByteArray& b) { b[b.size() / 2] = char(b[b.size() / 2] ^ 0x5a); },
                   u"danificado"},
        DamageCase{"Truncated", [](QByteArray& b) { b.chop(b.size() / 3); }, u"danificado"},
        DamageCase{"OtherFile", [](QByteArray& b) { b = "%PDF-1.4 not a report"_ba; },
                   u"não é um arquivo de relatório"},
        DamageCase{"Empty", [](QByteArray& b) { b.clear(); }, u"não é um arquivo de relatório"},
        DamageCase{"OtherVersion", [](QByteArray& b) { b[11] = 2; }, u"versão 2"},
        DamageCase{"HeadingOnly", [](QByteArray& b) { b.truncate(8 + 4 + 32); }, u"danificado"},
        // The last item's kind, the body's last but one byte, names no kind.
        DamageCase{"HashedBadItem",
                   [](QByteArray& b) {
                       Repacked(b, [](QByteArray& body, QByteArray&) { body[body.size() - 2] = 9; });
                   },
                   u"danificado"},
        DamageCase{"HashedBodyCutShort",
                   [](QByteArray& b) { Repacked(b, [](QByteArray& body, QByteArray&) { body.chop(40); }); },
                   u"danificado"},
        DamageCase{"HashedBytesAfterTheBody",
                   [](QByteArray& b) {
                       Repacked(b, [](QByteArray& body, QByteArray& packed) {
                           packed = qCompress(body, 6) + "tail"_ba;
                       });
                   },
                   u"danificado"},
        // The unpacked length in the heading, one less and one more than the body.
        DamageCase{"HashedLengthShort",
                   [](QByteArray& b) {
                       Repacked(b, [](QByteArray& body, QByteArray& packed) {
                           packed = qCompress(body, 6);
                           packed[3] = char(packed[3] - 1);
                       });
                   },
                   u"danificado"},
        DamageCase{"HashedLengthLong",
                   [](QByteArray& b) {
                       Repacked(b, [](QByteArray& body, QByteArray& packed) {
                           packed = qCompress(body, 6);
                           packed[3] = char(packed[3] + 1);
                       });
                   },
                   u"danificado"},
        DamageCase{"HashedStreamFlipped",
                   [](QByteArray& b) {
                       Repacked(b, [](QByteArray& body, QByteArray& packed) {
                           packed = qCompress(body, 6);
                           packed[packed.size() / 2] = char(packed[packed.size() / 2] ^ 0x5a);
                       });
                   },
                   u"danificado"}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(Devices, EveryFormatThroughOneCallAndUnwritablePathsRaise) {
    for (TRptFormat f : {TRptFormat::Xlsx, TRptFormat::Html, TRptFormat::Rtf, TRptFormat::Pdf,
                         TRptFormat::Text, TRptFormat::Archive}) {
        const QString path = Path(u"out%1"_s.arg(int(f)));
        RptExport(*doc, f, path);
        EXPECT_GT(QFileInfo(path).size(), 100) << int(f);
        EXPECT_THROW(RptExport(*doc, f, Path(u"no/such/folder/x"_s)), ERptError) << int(f);
    }
}

// An export is a file like any program's output: a new one follows the umask, one written over
// an earlier file keeps that file's mode (others sharing the folder may need to read it).
TEST_F(Devices, ExportFollowsTheUmaskAndKeepsTheModeOfTheFileItReplaces) {
    const auto modo = [](const QString& path) {
        struct stat s {};
        return ::stat(QFile::encodeName(path).constData(), &s) == 0 ? s.st_mode & 0777 : 0u;
    };
    for (const mode_t mascara : {mode_t(022), mode_t(027)}) {
        const mode_t antes = ::umask(mascara);
        for (TRptFormat f : {TRptFormat::Xlsx, TRptFormat::Html, TRptFormat::Rtf, TRptFormat::Pdf,
                             TRptFormat::Text, TRptFormat::Archive}) {
            const QString novo = Path(u"novo%1-%2"_s.arg(int(f)).arg(mascara));
            RptExport(*doc, f, novo);
            EXPECT_EQ(modo(novo), 0666u & ~mascara) << int(f) << " umask " << mascara;
            const QString antigo = Path(u"antigo%1-%2"_s.arg(int(f)).arg(mascara));
            ASSERT_TRUE(QFile(antigo).open(QIODevice::WriteOnly));
            ASSERT_EQ(::chmod(QFile::encodeName(antigo).constData(), 0604), 0);
            RptExport(*doc, f, antigo);
            EXPECT_EQ(modo(antigo), 0604u) << int(f);
            EXPECT_GT(QFileInfo(antigo).size(), 100) << int(f);
        }
        ::umask(antes);
    }
}

TEST_F(Devices, ExportTellsEachPageAndStoppingLeavesNoFile) {
    for (TRptFormat f : {TRptFormat::Xlsx, TRptFormat::Html, TRptFormat::Rtf, TRptFormat::Pdf,
                         TRptFormat::Text, TRptFormat::Archive}) {
        QList<QPair<int, int>> told;
        const QString path = Path(u"p%1"_s.arg(int(f)));
        EXPECT_TRUE(RptExport(*doc, f, path, [&](int page, int count) {
            told.append({page, count});
            return true;
        }));
        EXPECT_EQ(told, (QList<QPair<int, int>>{{1, 2}, {2, 2}})) << int(f);
        EXPECT_TRUE(QFileInfo(path).isFile()) << int(f);

        // Stopped after the first page: no file, and an earlier one of that name as it was.
        const QByteArray antes = ReadAll(path);
        EXPECT_FALSE(RptExport(*doc, f, path, [](int, int) { return false; })) << int(f);
        EXPECT_EQ(ReadAll(path), antes) << int(f);
        const QString novo = Path(u"novo%1"_s.arg(int(f)));
        EXPECT_FALSE(RptExport(*doc, f, novo, [](int, int) { return false; })) << int(f);
        EXPECT_FALSE(QFileInfo::exists(novo)) << int(f);
    }
}

namespace {

// What each format's file says, read back as a user's program would.
QString Contents(TRptFormat format, const QString& path) {
    switch (format) {
    case TRptFormat::Pdf:
        return RunTool(u"pdftotext"_s, {u"-layout"_s, path, u"-"_s}) +
               RunTool(u"pdfinfo"_s, {path}).section(u"Pages:"_s, 1, 1);
    case TRptFormat::Xlsx: {
        QString all;
        const auto cells = WorkbookCells(path);
        for (auto r = cells.cbegin(); r != cells.cend(); ++r)
            for (auto c = r->cbegin(); c != r->cend(); ++c)
                all += u"%1,%2=%3\n"_s.arg(r.key()).arg(c.key()).arg(*c);
        return all;
    }
    default:
        return QString::fromUtf8(ReadAll(path));
    }
}

class Streamed : public testing::TestWithParam<TRptFormat> {};

TEST_P(Streamed, ExportPageByPageWritesWhatTheWholeDocumentGives) {
    // Several pages, groups kept together, pictures from the rows, the page count on every page.
    ReportFixture fx;
    fx.AddGroup(u"ALFA"_s, 50);
    fx.Add({u"ALFA"_s, u"Código <&> ção"_s, u"...2005"_s, u"Disco de Freio"_s, u"S"_s, {}, true});
    fx.AddGroup(u"BETA"_s, 15);
    fx.AddGroup(u"GAMA"_s, 130);
    fx.Add({u"GAMA"_s, u"Última"_s, u"2010..."_s, u"Tambor de Freio"_s, u"N"_s, {}, true});
    int events = 0;
    fx.report.OnPage = [&](int) { ++events; };
    const auto whole = fx.Generate();
    ASSERT_GT(whole->PageCount(), 3);
    events = 0;
    fx.report.OnAfterPrint = fx.report.OnEndFirstPass = [&] { ++events; };
    QTemporaryDir dir;
    const QString a = dir.filePath(u"whole"_s), b = dir.filePath(u"streamed"_s);
    RptExport(*whole, GetParam(), a);
    RptExportReport(fx.report, GetParam(), b);
    const QString expected = Contents(GetParam(), a);
    EXPECT_FALSE(expected.isEmpty());
    EXPECT_EQ(Contents(GetParam(), b), expected);
    EXPECT_EQ(events, 0); // the preview's events belong to the preview's generation
}

TEST_P(Streamed, ReportWithoutRowsGivesOneBlankPage) {
    ReportFixture fx;
    bool noData = false;
    fx.report.OnNoData = [&] { noData = true; };
    QTemporaryDir dir;
    const QString a = dir.filePath(u"whole"_s), b = dir.filePath(u"streamed"_s);
    RptExport(*fx.Generate(), GetParam(), a);
    noData = false;
    RptExportReport(fx.report, GetParam(), b);
    EXPECT_EQ(Contents(GetParam(), b), Contents(GetParam(), a));
    EXPECT_FALSE(noData);
}

std::string FormatName(const testing::TestParamInfo<TRptFormat>& info) {
    const char* names[] = {"Xlsx", "Html", "Rtf", "Pdf", "Text", "Archive"};
    return names[size_t(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Formats, Streamed,
                         testing::Values(TRptFormat::Pdf, TRptFormat::Xlsx, TRptFormat::Html, TRptFormat::Rtf,
                                         TRptFormat::Text),
                         FormatName);

} // namespace
