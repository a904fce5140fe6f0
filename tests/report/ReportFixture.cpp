/*
 * Builds the sample report the tests print, fills its data, and reads exported documents back into
 * a form that can be compared. The constructor lays out the bands; Add() and AddGroup() append the
 * rows they show. FindText() and PageTexts() look into a finished document, while the readers for
 * workbook, RTF and PDF take the exported result apart. CompareThroughWriter() joins the steps: it
 * exports each document as PDF and RTF, has soffice turn the RTF into a PDF, and compares the two
 * PDFs by word position and by grey level.
 */
#include "ReportFixture.h"
#include "RptDevices.h"
#include "TestCommon.h"
#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrl>
#include <QXmlStreamReader>
#include <cmath>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

// A fixed moment makes the printed date the same in every run; the one-digit month, day, minute
// and second show whether zeros are filled in.
const QDateTime ReportFixture::kPrinted(QDate(2024, 3, 5), QTime(14, 7, 9));

namespace {
QImage Picture(QColor color, int w, int h) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(color);
    QPainter p(&img);
    // The white middle starts at a quarter and takes half of each side: from 4 to 12 in a picture
    // of 16 by 16. A shifted or cropped picture can thus be told from a whole one.
    p.fillRect(w / 4, h / 4, w / 2, h / 2, Qt::white);
    return img;
}
} // namespace

ReportFixture::ReportFixture() {
    logo = Picture(QColor(114, 126, 124), 120, 110);
    QBuffer buffer(&fotoPng);
    buffer.open(QIODevice::WriteOnly);
    Picture(Qt::darkRed, 16, 16).save(&buffer, "PNG");

    for (const char* name : {"montadora", "veiculo", "ano", "produto", "lancamento"})
        data.AddField({QString::fromLatin1(name), TFieldType::String, 60});
    data.AddField({u"obs"_s, TFieldType::Memo});
    data.AddField({u"foto"_s, TFieldType::Blob});
    data.CreateDataSet();

    report.Pipeline = &pipeline;
    report.PrintDateTime = kPrinted;
    report.PageSetup.DocumentName = u"Teste"_s;

    // Page header: logo, title, date-time, page label, the heading bar with its headings.
    TRptBand& h = report.Header;
    // The heading bar ends exactly at the band's lower edge: 32.544 + 6.35 = 38.894.
    h.Height = 38.894;
    auto* img = h.Add<TRptImage>(u"ppImage1"_s);
    img->SetBounds(3.969, 0.529, 28.840, 26.723);
    img->Picture = logo;
    auto* title = h.Add<TRptLabel>(u"NomeRelppLabel"_s);
    title->SetBounds(0, 17.727, 197.3, 5.3);
    title->Caption = u"Relatório de teste"_s;
    title->Font.Size = 12;
    title->Font.Bold = true;
    title->Alignment = TRptAlign::Center;
    auto* when = h.Add<TRptSystemVariable>(u"DataHorappLabel"_s);
    when->SetBounds(157.644, 8.996, 40, 3.5);
    when->Font.Size = 8;
    when->Alignment = TRptAlign::Right;
    when->AutoSize = true;
    auto* page = h.Add<TRptSystemVariable>(u"PaginappLabel"_s);
    page->SetBounds(157.644, 12.171, 40, 3.5);
    page->VarType = TRptVarType::PageSetDesc;
    page->Font.Size = 8;
    page->Alignment = TRptAlign::Right;
    page->AutoSize = true;
    // Turns "Page 1 of 3" into "Página 1 de 3". The + 1 steps over the blank before "of", so only
    // the word is replaced; the handler counts on both words being in the text.
    page->OnGetText = [](QString& text) {
        text.replace(text.indexOf(u"Page"_s), 4, u"Página"_s);
        text.replace(text.indexOf(u" of "_s) + 1, 2, u"de"_s);
    };
    auto* bar = h.Add<TRptShape>(u"ShapeCima"_s);
    bar->SetBounds(1.852, 32.544, 196.057 - 1.852, 6.35);
    bar->Brush = QColor(114, 126, 124);
    bar->Pen = QColor(192, 192, 192);
    // The same left edges as the detail texts veiculo, ano and produto below, so headings and
    // columns line up.
    const std::pair<const char16_t*, double> headings[] = {
        {u"Veículo", 16.933}, {u"Ano", 76.465}, {u"Produto", 121.444}};
    for (const auto& [text, left] : headings) {
        auto* l = h.Add<TRptLabel>(QString::fromUtf16(text));
        l->SetBounds(left, 33.602, 25, 4);
        l->Caption = QString::fromUtf16(text);
        l->Font = {u"MS Sans Serif"_s, 9, true, false, false, Qt::white};
    }

    // Group by automaker: its name between two frame lines.
    group = &report.AddGroup(u"montadora"_s);
    group->KeepTogether = true;
    TRptBand& gh = group->Header;
    gh.Height = 4.233;
    auto* name = gh.Add<TRptDBText>(u"ppDBText1"_s);
    name->SetBounds(3.704, 0, 40, 4.2);
    name->DataField = u"montadora"_s;
    name->AutoSize = true;
    name->Font.Bold = true;
    // Reads band.Height when called, so the height has to be set first; StretchWithParent is there
    // for a band that grows. The position in the name keeps the two lines apart: linha1.852 and
    // linha196.056.
    const auto frame = [](TRptBand& band, const QString& prefix) {
        for (double x : {1.852, 196.056}) {
            auto* line = band.Add<TRptLine>(prefix + QString::number(x));
            line->SetBounds(x, 0, 0.3, band.Height);
            line->Vertical = true;
            line->StretchWithParent = true;
            line->Color = Qt::gray;
        }
    };
    frame(gh, u"grupoLinha"_s);

    // Detail: check mark, texts (one with a handler, one growing), a picture from a blob.
    TRptBand& d = report.Detail;
    d.Height = 3.969;
    d.Grows = true;
    auto* check = d.Add<TRptDBCheckBox>(u"myDBCheckBox1"_s);
    check->SetBounds(7.938, 0.529, 3.704, 3.704);
    check->DataField = u"lancamento"_s;
    const std::tuple<const char*, double, double> texts[] = {
        {"veiculo", 16.933, 56.621}, {"ano", 76.465, 21.167}, {"produto", 121.444, 29.898}};
    for (const auto& [field, left, width] : texts) {
        auto* t = d.Add<TRptDBText>(u"db_"_s + QString::fromLatin1(field));
        t->SetBounds(left, 0.265, width, 3.5);
        t->DataField = QString::fromLatin1(field);
        t->Font.Size = 9;
    }
    // Looks the object up under the name the loop above gave it. Each row made by AddGroup() has
    // this product and so prints as Brake disc; other texts pass unchanged.
    report.FindAs<TRptDBText>(u"db_produto"_s)->OnGetText = [](QString& text) {
        if (text == u"Disco de Freio"_s)
            text = u"Brake disc"_s;
    };
    auto* obs = d.Add<TRptDBText>(u"db_obs"_s);
    obs->SetBounds(153, 0.265, 40, 3.5);
    obs->DataField = u"obs"_s;
    obs->Font.Size = 9;
    obs->WordWrap = true;
    auto* foto = d.Add<TRptImage>(u"db_foto"_s);
    foto->SetBounds(110, 0.3, 3.4, 3.4);
    foto->DataField = u"foto"_s;
    frame(d, u"linha"_s);

    // Footer: a bar over its height and the catalogue's name.
    TRptBand& f = report.Footer;
    f.Height = 6.085;
    auto* fbar = f.Add<TRptShape>(u"ppShape1"_s);
    fbar->SetBounds(1.852, 0, 196.057 - 1.852, f.Height);
    fbar->Brush = QColor(192, 192, 192);
    fbar->Pen = Qt::transparent;
    auto* nos = f.Add<TRptLabel>(u"ppLabel2"_s);
    nos->SetBounds(4.498, 1.323, 60, 3.5);
    nos->Caption = u"QAV - Catálogo de produtos"_s;
    nos->Font.Size = 8;
}

void ReportFixture::Add(const FixtureRow& row) {
    data.Append();
    data.FieldByName(u"montadora"_s)->SetAsString(row.montadora);
    data.FieldByName(u"veiculo"_s)->SetAsString(row.veiculo);
    data.FieldByName(u"ano"_s)->SetAsString(row.ano);
    data.FieldByName(u"produto"_s)->SetAsString(row.produto);
    data.FieldByName(u"lancamento"_s)->SetAsString(row.lancamento);
    data.FieldByName(u"obs"_s)->SetAsString(row.obs);
    if (row.foto)
        data.FieldByName(u"foto"_s)->SetAsBytes(fotoPng);
    data.Post();
}

// Numbers the vehicles from 1, so each row of a group can be found by its text, as in Fiat 1 and
// Fiat 2; a count of 0 adds nothing.
void ReportFixture::AddGroup(const QString& montadora, int count) {
    for (int i = 1; i <= count; ++i)
        Add({montadora, u"%1 %2"_s.arg(montadora).arg(i), u"1998...2005"_s, u"Disco de Freio"_s, u"N"_s, {}});
}

// The results point into doc's pages, so doc has to outlive them unchanged. They come in page
// order, with pages counted from 0.
std::vector<Found> FindText(const TRptDocument& doc, const QString& text, bool part) {
    std::vector<Found> found;
    for (int p = 0; p < doc.PageCount(); ++p) {
        const TRptPage& page = doc.Page(p);
        for (const TRptItem& item : page.items)
            if (item.kind == TRptKind::Text &&
                (part ? page.Text(item).contains(text) : page.Text(item) == text))
                found.push_back({p, &item});
    }
    return found;
}

QStringList PageTexts(const TRptDocument& doc, int page) {
    QStringList out;
    const TRptPage& p = doc.Page(page);
    for (const TRptItem& item : p.items)
        if (item.kind == TRptKind::Text)
            out << p.Text(item).toString();
    return out;
}

QString RunTool(const QString& program, const QStringList& args) {
    QProcess proc;
    proc.start(program, args);
    if (!proc.waitForFinished(60000) || proc.exitCode() != 0) {
        ADD_FAILURE() << program.toStdString() << " failed: " << proc.readAllStandardError().toStdString();
        return {};
    }
    return QString::fromUtf8(proc.readAllStandardOutput());
}

namespace {
// "AB12" -> column 27, row 11 (0-based).
std::pair<int, int> CellRef(QStringView ref) {
    // Letters count from A = 1, or A and AA would both be 0. For AB12: 1, then 1 * 26 + 2 = 28,
    // less 1 is column 27; the rest, 12, is row 11. The row comes first in the pair.
    int col = 0;
    qsizetype i = 0;
    for (; i < ref.size() && ref[i].isLetter(); ++i)
        col = col * 26 + (ref[i].unicode() - u'A' + 1);
    return {ref.mid(i).toInt() - 1, col - 1};
}
} // namespace

QMap<int, QMap<int, QString>> WorkbookCells(const QString& path) {
    // The position in this list is what a cell of type s stores, so entries with an empty text
    // must be kept too. IncludeChildElements joins the runs of a formatted text.
    QStringList shared;
    QXmlStreamReader ss(testcommon::ZipEntry(path, u"xl/sharedStrings.xml"_s));
    while (!ss.atEnd())
        if (ss.readNext() == QXmlStreamReader::StartElement && ss.name() == u"si"_s)
            shared << ss.readElementText(QXmlStreamReader::IncludeChildElements);
    QMap<int, QMap<int, QString>> cells;
    QXmlStreamReader x(testcommon::ZipEntry(path, u"xl/worksheets/sheet1.xml"_s));
    std::pair<int, int> at{-1, -1};
    QString type;
    while (!x.atEnd()) {
        x.readNext();
        if (!x.isStartElement())
            continue;
        // The reference and the type stand on c, the value in an element inside it, so both are
        // kept until v or is comes.
        if (x.name() == u"c"_s) {
            at = CellRef(x.attributes().value(u"r"_s));
            type = x.attributes().value(u"t"_s).toString();
        } else if (x.name() == u"v"_s) {
            const QString v = x.readElementText();
            // For type s the value is an index: 3 means the fourth shared text. An index beyond
            // the list gives an empty text.
            cells[at.first][at.second] = type == u"s"_s ? shared.value(v.toInt()) : v;
        } else if (x.name() == u"is"_s) {
            cells[at.first][at.second] = x.readElementText(QXmlStreamReader::IncludeChildElements);
        }
    }
    EXPECT_FALSE(x.hasError()) << x.errorString().toStdString();
    return cells;
}

// Walks through the bytes once, keeping a stack with one state for each open group. A destination
// without document text sets skip for its group; paragraphs become line feeds, page and section
// breaks form feeds.
QString RtfText(const QByteArray& rtf) {
    struct State {
        bool skip = false;
        int uc = 1;
    };
    std::vector<State> stack{State{}};
    QString out;
    int pendingSkip = 0; // fallback characters after \uN
    for (qsizetype i = 0; i < rtf.size(); ++i) {
        const char c = rtf[i];
        if (c == '{') {
            // An inner group starts with a copy, so it inherits skip and uc; its own changes end
            // with the closing brace.
            stack.push_back(stack.back());
        } else if (c == '}') {
            // The bottom state stays even with one closing brace too many, so stack.back() is
            // always valid.
            if (stack.size() > 1)
                stack.pop_back();
        } else if (c == '\\' && i + 1 < rtf.size()) {
            const char n = rtf[++i];
            if (n == '\\' || n == '{' || n == '}') {
                if (!stack.back().skip)
                    out += QLatin1Char(n);
            } else if (n == '*') {
                // The drawing objects' texts are read; every other optional destination is not.
                if (!rtf.mid(i + 1).startsWith("\\shpinst"))
                    stack.back().skip = true;
            } else if (n == '\'') {
                // Two hexadecimal digits give the character's code: e9 becomes é. The digits are
                // passed over below even in a skipped group.
                if (!stack.back().skip)
                    out += QChar(ushort(rtf.mid(i + 1, 2).toInt(nullptr, 16)));
                i += 2;
            } else if (std::isalpha(uchar(n))) {
                qsizetype j = i;
                while (j < rtf.size() && std::isalpha(uchar(rtf[j])))
                    ++j;
                const QByteArray word = rtf.mid(i, j - i);
                qsizetype k = j;
                if (k < rtf.size() && (rtf[k] == '-' || std::isdigit(uchar(rtf[k]))))
                    ++k;
                while (k < rtf.size() && std::isdigit(uchar(rtf[k])))
                    ++k;
                const int param = rtf.mid(j, k - j).toInt();
                // One blank after a control word ends it and is not text; a second one would be.
                // The k - 1 below makes up for the loop's ++i.
                if (k < rtf.size() && rtf[k] == ' ')
                    ++k;
                i = k - 1;
                State& st = stack.back();
                if (word == "fonttbl" || word == "colortbl" || word == "info" || word == "pict" ||
                    word == "sp")
                    st.skip = true;
                else if (st.skip)
                    continue;
                else if (word == "u") {
                    // The number is a signed 16-bit one, so codes above 32767 are written
                    // negative: -3913 is 61623, U+F0B7.
                    out += QChar(char16_t(qint16(param)));
                    pendingSkip = st.uc;
                    continue;
                } else if (word == "uc")
                    st.uc = param;
                else if (word == "par")
                    out += u'\n';
                else if (word == "page" || word == "sect")
                    out += u'\f';
                else if (word == "tab")
                    out += u'\t';
            }
        } else if (c != '\r' && c != '\n' && !stack.back().skip) {
            if (pendingSkip > 0) {
                --pendingSkip;
                continue;
            }
            out += QLatin1Char(c);
        }
    }
    return out;
}

std::vector<PdfWord> PdfWords(const QString& pdf) {
    std::vector<PdfWord> words;
    QXmlStreamReader x(RunTool(u"pdftotext"_s, {u"-bbox"_s, pdf, u"-"_s}));
    int page = -1;
    // pdftotext measures in points, 72 to the inch: 144 points are 50.8 mm.
    const auto mm = [&](const QString& name) { return x.attributes().value(name).toDouble() * 25.4 / 72; };
    while (!x.atEnd()) {
        if (x.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (x.name() == u"page"_s) {
            ++page;
        } else if (x.name() == u"word"_s) {
            // The attributes have to be read first, as readElementText() moves the reader on to
            // the end tag.
            PdfWord w{page, {}, mm(u"xMin"_s), mm(u"yMin"_s), mm(u"xMax"_s), mm(u"yMax"_s)};
            w.text = x.readElementText();
            words.push_back(w);
        }
    }
    return words;
}

int PdfPageCount(const QString& pdf) {
    const auto m = QRegularExpression(u"Pages:\\s+(\\d+)"_s).match(RunTool(u"pdfinfo"_s, {pdf}));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

QString ConvertWithWriter(const QStringList& rtfFiles, const QString& outDir) {
    const QString soffice = QStandardPaths::findExecutable(u"soffice"_s);
    if (soffice.isEmpty())
        return u"no soffice (libreoffice-writer-nogui)"_s;
    // A profile of its own keeps the user's settings and an soffice already running out of the
    // conversion.
    QTemporaryDir profile;
    QProcess proc;
    proc.start(soffice,
               QStringList{u"-env:UserInstallation="_s + QUrl::fromLocalFile(profile.path()).toString(),
                           u"--headless"_s, u"--convert-to"_s, u"pdf"_s, u"--outdir"_s, outDir} +
                   rtfFiles);
    if (!proc.waitForFinished(180000) || proc.exitCode() != 0)
        return u"soffice failed: "_s + QString::fromUtf8(proc.readAllStandardError());
    // A zero exit code does not prove that each file was converted, so the results are looked for:
    // a.rtf must have given a.pdf.
    for (const QString& rtf : rtfFiles)
        if (!QFileInfo::exists(QDir(outDir).filePath(QFileInfo(rtf).completeBaseName() + u".pdf"_s)))
            return u"soffice wrote no PDF for "_s + rtf;
    return {};
}

QStringList WordsApart(const QString& expectedPdf, const QString& actualPdf, double tolerance,
                       const TRptDocument* doc) {
    QStringList apart;
    const int pages = PdfPageCount(expectedPdf), actualPages = PdfPageCount(actualPdf);
    if (pages != actualPages)
        apart << u"%1 pages, not %2"_s.arg(actualPages).arg(pages);
    const std::vector<PdfWord> expected = PdfWords(expectedPdf), actual = PdfWords(actualPdf);
    // A word the PDF draws past the right edge of its text's box, where the drawing is cut.
    const auto pastItsBox = [&](const PdfWord& w) {
        if (!doc || w.page >= doc->PageCount())
            return false;
        return std::ranges::any_of(doc->Page(w.page).items, [&](const TRptItem& i) {
            // A word belongs to a box when it begins inside it and their middles lie at the same
            // height, within the tolerance; it must also end more than 0.2 mm past the right edge,
            // so a word that fits its box is not excused for being shortened.
            const double top = RptMm(i.y), left = RptMm(i.x), right = RptMm(i.x + i.w);
            return i.kind == TRptKind::Text && w.left >= left - tolerance && w.left < right &&
                   std::abs((w.top + w.bottom) / 2 - (top + RptMm(i.h) / 2)) <= tolerance &&
                   w.right > right + 0.2;
        });
    };
    // `w` of the exported PDF shown as `o`: the same word, or its beginning when it is cut.
    const auto near = [&](const PdfWord& w, const PdfWord& o) {
        // Left edges and vertical middles are compared, not widths. Words from 10 to 14 mm and
        // from 11 to 14 mm have middles 12 and 12.5: |24 - 25| / 2 = 0.5.
        return w.page == o.page && std::abs(w.left - o.left) <= tolerance &&
               std::abs((w.top + w.bottom) - (o.top + o.bottom)) / 2 <= tolerance &&
               (w.text == o.text ||
                (o.text.size() < w.text.size() && w.text.startsWith(o.text) && pastItsBox(w)));
    };
    const auto missing = [&](const std::vector<PdfWord>& from, const std::vector<PdfWord>& in, bool forth,
                             const QString& what) {
        // near() is not symmetric: its first word must be from the exported PDF, the only one that
        // may be longer. Hence the swap when forth is false.
        for (const PdfWord& w : from)
            if (std::ranges::none_of(in, [&](const PdfWord& o) { return forth ? near(w, o) : near(o, w); }))
                apart << u"%1 \"%2\" page %3 at %4, %5 mm"_s.arg(what, w.text)
                             .arg(w.page + 1)
                             .arg(w.left, 0, 'f', 1)
                             .arg(w.top, 0, 'f', 1);
    };
    missing(expected, actual, true, u"missing"_s);
    missing(actual, expected, false, u"extra"_s);
    return apart;
}

QStringList PagesApart(const QString& expectedPdf, const QString& actualPdf, const QString& workDir) {
    constexpr int kDpi = 30;
    constexpr double kCellMm = 5, kMaxGreyDifference = 40;
    QStringList apart;
    const auto pages = [&](const QString& pdf, const QString& prefix) {
        const QString root = QDir(workDir).filePath(prefix);
        RunTool(u"pdftoppm"_s, {u"-gray"_s, u"-r"_s, QString::number(kDpi), pdf, root});
        QList<QImage> images;
        // pdftoppm pads the page numbers of one run to the same width, so the order of names is
        // the order of pages.
        for (const QString& f : QDir(workDir).entryList({prefix + u"-*.pgm"_s}, QDir::Files, QDir::Name))
            images << QImage(QDir(workDir).filePath(f)).convertToFormat(QImage::Format_Grayscale8);
        return images;
    };
    const QString name = QFileInfo(expectedPdf).completeBaseName();
    const QList<QImage> expected = pages(expectedPdf, name + u"-esperado"_s),
                        actual = pages(actualPdf, name + u"-obtido"_s);
    // 5 * 30 / 25.4 = 5.9, so a cell is 6 pixels wide and high.
    const int cell = int(std::lround(kCellMm * kDpi / 25.4));
    // Only pages both have are compared; a different count is reported by WordsApart().
    for (qsizetype p = 0; p < std::min(expected.size(), actual.size()); ++p) {
        const QImage &a = expected[p], &b = actual[p];
        const auto mean = [&](const QImage& img, int x0, int y0) {
            double sum = 0;
            int n = 0;
            for (int y = y0; y < std::min(y0 + cell, img.height()); ++y)
                for (int x = x0; x < std::min(x0 + cell, img.width()); ++x, ++n)
                    sum += img.constScanLine(y)[x];
            return n ? sum / n : 255.0;
        };
        // Averages over a cell hide small shifts of letters. Of 36 pixels, 5 turned from white to
        // black change the mean by 35.4 and pass, 6 change it by 42.5 and are reported.
        for (int y = 0; y < std::min(a.height(), b.height()); y += cell)
            for (int x = 0; x < std::min(a.width(), b.width()); x += cell)
                if (std::abs(mean(a, x, y) - mean(b, x, y)) > kMaxGreyDifference)
                    apart << u"page %1 at %2, %3 mm"_s.arg(p + 1)
                                 .arg(x * 25.4 / kDpi, 0, 'f', 0)
                                 .arg(y * 25.4 / kDpi, 0, 'f', 0);
    }
    return apart;
}

WriterComparison CompareThroughWriter(const QString& folder,
                                      const std::vector<std::pair<QString, const TRptDocument*>>& documents) {
    const QDir dir(folder), converted(dir.filePath(u"writer"_s));
    // Writer's PDFs get the same file names as the exported ones, so they need a folder of their
    // own.
    dir.mkpath(u"writer"_s);
    QStringList rtfs;
    for (const auto& [name, doc] : documents) {
        RptExport(*doc, TRptFormat::Pdf, dir.filePath(name + u".pdf"_s));
        RptExport(*doc, TRptFormat::Rtf, rtfs.emplace_back(dir.filePath(name + u".rtf"_s)));
    }
    WriterComparison result;
    // With a reason in skipped, apart is empty because nothing was compared; a caller has to look
    // at skipped first.
    result.skipped = ConvertWithWriter(rtfs, converted.path());
    if (!result.skipped.isEmpty())
        return result;
    const QString keep = qEnvironmentVariable("CATALOGO_RTF"); // a folder to look at them in
    for (const auto& [name, doc] : documents) {
        const QString pdf = dir.filePath(name + u".pdf"_s), theirs = converted.filePath(name + u".pdf"_s);
        for (const QString& line :
             WordsApart(pdf, theirs, 2.0, doc) + PagesApart(pdf, theirs, converted.path()))
            result.apart << name + u": "_s + line;
        // QFile::copy() does not overwrite, so files from an earlier run stay as they are.
        if (!keep.isEmpty()) {
            QFile::copy(pdf, keep + u'/' + name + u".pdf"_s);
            QFile::copy(theirs, keep + u"/writer-"_s + name + u".pdf"_s);
        }
    }
    return result;
}
