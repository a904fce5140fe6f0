#include "RptError.h"
#include "RptFonts.h"
#include "RptWriters.h"
#include <QBuffer>
#include <QSaveFile>
#include <cmath>
#include <map>

using namespace Qt::StringLiterals;

namespace {

QByteArray N(qint64 v) {
    return QByteArray::number(v);
}
qint64 Twips(qint32 um) {
    return qint64(um) * 1440 / 25400;
}

// Plain ASCII as is; everything else as \uN (signed 16-bit units) with "?" for old readers.
QByteArray Escaped(QStringView text) {
    QByteArray out;
    out.reserve(text.size());
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u'\\' || u == u'{' || u == u'}') {
            out += '\\';
            out += char(u);
        } else if (u == u'\t')
            out += "\\tab "_ba;
        else if (u >= 32 && u < 128)
            out += char(u);
        else if (u >= 128)
            out += "\\u" + N(qint16(u)) + '?';
    }
    return out;
}

class RtfWriter : public TRptSavedFile {
public:
    explicit RtfWriter(const QString& path)
        : TRptSavedFile(path) {}

    // The colour table comes before the pages: every text's colour is collected first.
    bool Surveys() const override { return true; }
    void Survey(const TRptDocument&, const TRptPage& page) override {
        for (const TRptItem& item : page.items)
            if (item.kind == TRptKind::Text)
                ColorIndex(item.color);
    }
    void Begin(const TRptDocument& doc) override {
        m_doc = &doc;
        m_measure.emplace(doc); // that document has every font
        m_file.write(Head());
    }
    // A page's closing depends on whether another follows: each waits for the next.
    void Page(const TRptDocument&, const TRptPage& page) override {
        if (!m_pending.isEmpty())
            m_file.write(m_pending + "\\pard\\plain\\par\\sect\\sectd\n"_ba);
        m_pending = Body(page);
    }
    void End() override {
        if (!m_doc)
            Begin(m_empty);
        m_file.write(m_pending.isEmpty() ? "}\n"_ba : m_pending + "\\pard\\plain\\par}\n"_ba);
        Commit();
    }

private:
    QByteArray Head() {
        QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n{\\fonttbl";
        for (size_t i = 0; i < m_doc->Fonts.size(); ++i)
            out += "{\\f" + N(qint64(i)) + "\\fswiss " + Escaped(m_doc->Fonts[i].family) + ";}";
        out += "}\n{\\colortbl;";
        for (QRgb rgb : m_colorList)
            out += "\\red" + N(qRed(rgb)) + "\\green" + N(qGreen(rgb)) + "\\blue" + N(qBlue(rgb)) + ';';
        out += "}\n{\\info{\\title " + Escaped(m_doc->DocumentName) + "}}\n";
        const qint32 w = RptUm(m_doc->PageSizeMm.width()), h = RptUm(m_doc->PageSizeMm.height());
        out += "\\paperw" + N(Twips(w)) + "\\paperh" + N(Twips(h)) +
               (m_doc->Landscape ? "\\landscape"_ba : ""_ba) + "\\margl0\\margr0\\margt0\\margb0\n";
        return out;
    }

    // Every element is a drawing object placed on the page: word processors keep those where
    // they are put and see through a text box, while positioned paragraphs turn into opaque
    // frames. Texts stand in front of the shapes, so headings on a filled bar stay readable.
    QByteArray Body(const TRptPage& page) {
        QByteArray out;
        int z = 0;
        for (const TRptItem& item : page.items) {
            switch (item.kind) {
            case TRptKind::Text:
                out += Text(item, page.Text(item), ++z);
                break;
            case TRptKind::Line:
            case TRptKind::Rect:
                out += Shape(item, ++z);
                break;
            case TRptKind::Image:
                out += Picture(item, ++z);
                break;
            }
        }
        // Pages end with a section break, not \\page: word processors keep page-anchored objects
        // on the page of their own section, while after a plain page break they stack them all
        // on the first.
        return out;
    }

private:
    int ColorIndex(QRgb rgb) {
        rgb &= 0xffffff;
        auto it = m_colors.find(rgb);
        if (it == m_colors.end()) {
            m_colorList.push_back(rgb);
            it = m_colors.emplace(rgb, int(m_colorList.size())).first;
        }
        return it->second;
    }

    static QByteArray Sp(const char* name, qint64 value) {
        return "{\\sp{\\sn "_ba + name + "}{\\sv " + N(value) + "}}";
    }
    static qint64 Bgr(QRgb c) { return qRed(c) | (qGreen(c) << 8) | (qBlue(c) << 16); }

    // A drawing object at a place on the page, without wrapping; behind the texts or in front.
    static QByteArray Placed(qint32 x, qint32 y, qint32 w, qint32 h, int z, int type, bool behind) {
        return "{\\shp{\\*\\shpinst\\shpleft" + N(Twips(x)) + "\\shptop" + N(Twips(y)) + "\\shpright" +
               N(Twips(x + w)) + "\\shpbottom" + N(Twips(y + h)) +
               "\\shpfhdr0\\shpbxpage\\shpbxignore\\shpbypage\\shpbyignore\\shpwr3\\shpwrk0\\shpfblwtxt" +
               (behind ? "1"_ba : "0"_ba) + "\\shpz" + N(z) + Sp("shapeType", type) +
               Sp("fBehindDocument", behind ? 1 : 0);
    }

    // A transparent text box as wide as the text with room to spare, the text at its left edge
    // where our alignment puts it: a word processor measures a hair apart from us and would
    // wrap a text in a box only just wide enough. A text wider than its box keeps the
    // characters that stand inside it, as the printed page shows them.
    QByteArray Text(const TRptItem& item, QStringView text, int z) {
        const TRptMeasure::Placed shown = m_measure->Inside(item, text);
        if (shown.text.isEmpty())
            return {};
        const TRptFontSpec& f = m_doc->Fonts[item.style];
        const qint32 width = RptUm(shown.width * 1.2 + 2);
        const qint32 height = std::max(item.h, RptUm(m_measure->LineHeight(item.style)));
        return Placed(item.x + RptUm(shown.left), item.y, width, height, z, 202, false) + Sp("fFilled", 0) +
               Sp("fLine", 0) + Sp("dxTextLeft", 0) + Sp("dxTextRight", 0) + Sp("dyTextTop", 0) +
               Sp("dyTextBottom", 0) + Sp("fFitShapeToText", 0) + "{\\shptxt\\pard\\plain\\ql\\f" +
               N(item.style) + "\\fs" + N(std::lround(f.size * 2)) + (f.bold ? "\\b"_ba : ""_ba) +
               (f.italic ? "\\i"_ba : ""_ba) + (f.underline ? "\\ul"_ba : ""_ba) + "\\cf" +
               N(ColorIndex(item.color)) + ' ' + Escaped(shown.text) + "\\par}}}\n";
    }

    // Lines and shapes sit behind the texts.
    QByteArray Shape(const TRptItem& item, int z) {
        const bool line = item.kind == TRptKind::Line;
        QByteArray out = Placed(item.x, item.y, item.w, item.h, z, line ? 20 : 1, true);
        const bool pen = qAlpha(item.color) != 0;
        out += Sp("fLine", pen ? 1 : 0);
        if (pen)
            out += Sp("lineColor", Bgr(item.color)) + Sp("lineWidth", qint64(item.PenPoints() * 12700));
        if (!line) {
            out += Sp("fFilled", qAlpha(item.extra) ? 1 : 0);
            if (qAlpha(item.extra))
                out += Sp("fillColor", Bgr(item.extra));
        }
        return out + "}}\n";
    }

    QByteArray Picture(const TRptItem& item, int z) {
        QByteArray& hex = m_pictures[item.ref];
        if (hex.isEmpty()) {
            QByteArray png;
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            m_doc->Images[item.ref].save(&buffer, "PNG");
            hex = png.toHex();
        }
        const QImage& img = m_doc->Images[item.ref];
        return Placed(item.x, item.y, item.w, item.h, z, 75, false) + Sp("fLine", 0) +
               "{\\sp{\\sn pib}{\\sv {\\pict\\pngblip\\picw" + N(img.width()) + "\\pich" + N(img.height()) +
               "\\picwgoal" + N(Twips(item.w)) + "\\pichgoal" + N(Twips(item.h)) + '\n' + hex + "}}}}}\n";
    }

    const TRptDocument* m_doc = nullptr;
    std::optional<TRptMeasure> m_measure;
    const TRptDocument m_empty; // the heading of a report that never gave a page
    QByteArray m_pending;       // the last page, until it is known whether another follows
    std::map<QRgb, int> m_colors;
    std::vector<QRgb> m_colorList; // in the colour table's order
    std::map<quint32, QByteArray> m_pictures;
};

} // namespace

std::unique_ptr<TRptWriter> RptRtfWriter(const QString& path) {
    return std::make_unique<RtfWriter>(path);
}

void RptExportRtf(const TRptDocument& doc, const QString& path) {
    RptExport(doc, TRptFormat::Rtf, path);
}
