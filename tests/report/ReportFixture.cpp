#include "ReportFixture.h"
#include "TestCommon.h"
#include <QBuffer>
#include <QPainter>
#include <QProcess>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

const QDateTime ReportFixture::kPrinted(QDate(2024, 3, 5), QTime(14, 7, 9));

namespace {
QImage Picture(QColor color, int w, int h) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(color);
    QPainter p(&img);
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
    page->OnGetText = [](QString& text) {
        text.replace(text.indexOf(u"Page"_s), 4, u"Página"_s);
        text.replace(text.indexOf(u" of "_s) + 1, 2, u"de"_s);
    };
    auto* bar = h.Add<TRptShape>(u"ShapeCima"_s);
    bar->SetBounds(1.852, 32.544, 196.057 - 1.852, 6.35);
    bar->Brush = QColor(114, 126, 124);
    bar->Pen = QColor(192, 192, 192);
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

void ReportFixture::AddGroup(const QString& montadora, int count) {
    for (int i = 1; i <= count; ++i)
        Add({montadora, u"%1 %2"_s.arg(montadora).arg(i), u"1998...2005"_s, u"Disco de Freio"_s, u"N"_s, {}});
}

std::vector<Found> FindText(const TRptDocument& doc, const QString& text, bool part) {
    std::vector<Found> found;
    for (int p = 0; p < doc.PageCount(); ++p) {
        const TRptPage& page = doc.Pages[size_t(p)];
        for (const TRptItem& item : page.items)
            if (item.kind == TRptKind::Text &&
                (part ? page.Text(item).contains(text) : page.Text(item) == text))
                found.push_back({p, &item});
    }
    return found;
}

QStringList PageTexts(const TRptDocument& doc, int page) {
    QStringList out;
    const TRptPage& p = doc.Pages[size_t(page)];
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
    int col = 0;
    qsizetype i = 0;
    for (; i < ref.size() && ref[i].isLetter(); ++i)
        col = col * 26 + (ref[i].unicode() - u'A' + 1);
    return {ref.mid(i).toInt() - 1, col - 1};
}
} // namespace

QMap<int, QMap<int, QString>> WorkbookCells(const QString& path) {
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
        if (x.name() == u"c"_s) {
            at = CellRef(x.attributes().value(u"r"_s));
            type = x.attributes().value(u"t"_s).toString();
        } else if (x.name() == u"v"_s) {
            const QString v = x.readElementText();
            cells[at.first][at.second] = type == u"s"_s ? shared.value(v.toInt()) : v;
        } else if (x.name() == u"is"_s) {
            cells[at.first][at.second] = x.readElementText(QXmlStreamReader::IncludeChildElements);
        }
    }
    EXPECT_FALSE(x.hasError()) << x.errorString().toStdString();
    return cells;
}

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
            stack.push_back(stack.back());
        } else if (c == '}') {
            if (stack.size() > 1)
                stack.pop_back();
        } else if (c == '\\' && i + 1 < rtf.size()) {
            const char n = rtf[++i];
            if (n == '\\' || n == '{' || n == '}') {
                if (!stack.back().skip)
                    out += QLatin1Char(n);
            } else if (n == '*') {
                stack.back().skip = true;
            } else if (n == '\'') {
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
                if (k < rtf.size() && rtf[k] == ' ')
                    ++k;
                i = k - 1;
                State& st = stack.back();
                if (word == "fonttbl" || word == "colortbl" || word == "info" || word == "pict" ||
                    word == "shp")
                    st.skip = true;
                else if (st.skip)
                    continue;
                else if (word == "u") {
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
