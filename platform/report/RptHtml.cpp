/*
 * Turns a report document into one HTML file that needs no others: fonts and pictures become
 * numbered style classes in the heading, and each page becomes a section of absolutely placed
 * boxes. The writer is driven in the order Begin, Page for each page, End. Begin builds the
 * heading and the text measure that Page relies on, so no page can come before it. Output gathers
 * in one buffer that Page empties into the saved file when it grows large, and End writes the rest
 * and commits.
 */
#include "RptError.h"
#include "RptFonts.h"
#include "RptWriters.h"
#include <QBuffer>
#include <QSaveFile>

using namespace Qt::StringLiterals;

namespace {

// Micrometres to a CSS length, so 25400 gives "25.40mm". The number always has a point for
// decimals, whatever the locale, as CSS requires.
QByteArray Mm(qint32 um) {
    return QByteArray::number(um / 1000.0, 'f', 2) + "mm"_ba;
}
// The mask drops the alpha byte and the padding keeps leading zeros: pure blue is "#0000ff", where
// a bare "#ff" would be no valid colour.
QByteArray Color(QRgb c) {
    return '#' + QByteArray::number(c & 0xffffff, 16).rightJustified(6, '0');
}
QByteArray Pt(double points) {
    return QByteArray::number(points, 'f', 2) + "pt"_ba;
}

QByteArray Style(const TRptDocument& doc) {
    QByteArray css = "body{background:#808080;margin:0;padding:4mm 0}"
                     "section.page{position:relative;background:#fff;margin:0 auto 4mm;overflow:hidden;"
                     "page-break-after:always}"
                     "section.page>div{position:absolute;white-space:pre;line-height:1.15;"
                     "box-sizing:border-box}"_ba;
    css += "section.page{width:" + Mm(RptUm(doc.PageSizeMm.width())) +
           ";height:" + Mm(RptUm(doc.PageSizeMm.height())) + "}\n";
    // The class number is the font's place in the document's list, which is what a text item
    // carries in its style: style 2 is drawn with class f2.
    for (size_t i = 0; i < doc.Fonts.size(); ++i) {
        const TRptFontSpec& f = doc.Fonts[i];
        css += ".f" + QByteArray::number(i) + "{font-family:'" + f.family.toUtf8() +
               "',sans-serif;font-size:" + Pt(f.size) + (f.bold ? ";font-weight:bold"_ba : ""_ba) +
               (f.italic ? ";font-style:italic"_ba : ""_ba) +
               (f.underline ? ";text-decoration:underline"_ba : ""_ba) + "}\n";
    }
    // Each picture once, however many pages show it.
    for (size_t i = 0; i < doc.Images.size(); ++i) {
        // The picture is encoded in memory and embedded as base64. It is stretched to the whole
        // box, so any keeping of proportions must already be in the item's width and height.
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        doc.Images[i].save(&buffer, "PNG");
        css += ".i" + QByteArray::number(i) + "{background:url(data:image/png;base64," + png.toBase64() +
               ") 0 0/100% 100% no-repeat}\n";
    }
    return css;
}

void Page(QByteArray& out, TRptMeasure& measure, const TRptPage& page, int number) {
    out += "<section class=\"page\" id=\"p" + QByteArray::number(number) + "\">\n";
    for (const TRptItem& item : page.items) {
        const QByteArray box = "left:" + Mm(item.x) + ";top:" + Mm(item.y);
        switch (item.kind) {
        case TRptKind::Text:
            out += "<div class=\"f" + QByteArray::number(item.style) + "\" style=\"" + box +
                   ";width:" + Mm(item.w);
            if (item.align != TRptAlign::Left)
                out += item.align == TRptAlign::Right ? ";text-align:right"_ba : ";text-align:center"_ba;
            // Black is left out because it is what the browser uses anyway, which keeps the common
            // text short.
            if ((item.color & 0xffffff) != 0)
                out += ";color:" + Color(item.color);
            // Only a text wider than its box is cut there: a browser measures a hair apart from
            // us, and would cut the last letter of a box made as wide as its text.
            if (measure.Overflows(item, page.Text(item)))
                out += ";overflow:hidden"_ba;
            // Escaping keeps characters such as < and & in the text from being read as markup.
            out += "\">" + page.Text(item).toString().toHtmlEscaped().toUtf8() + "</div>\n";
            break;
        // A line is an empty box with one visible border. Zero width marks a vertical line, drawn
        // by the left border; otherwise the top border draws a horizontal one.
        case TRptKind::Line: {
            const QByteArray pen = Pt(item.PenPoints()) + " solid " + Color(item.color);
            out += "<div style=\"" + box +
                   (item.w == 0 ? ";height:" + Mm(item.h) + ";border-left:" + pen
                                : ";width:" + Mm(item.w) + ";border-top:" + pen) +
                   "\"></div>\n";
            break;
        }
        case TRptKind::Rect:
            out += "<div style=\"" + box + ";width:" + Mm(item.w) + ";height:" + Mm(item.h);
            // Zero alpha means no fill here, and no outline below. With border-box sizing the
            // outline lies inside the given width and height.
            if (qAlpha(item.extra))
                out += ";background:" + Color(item.extra);
            if (qAlpha(item.color))
                out += ";border:" + Pt(item.PenPoints()) + " solid " + Color(item.color);
            out += "\"></div>\n";
            break;
        case TRptKind::Image:
            out += "<div class=\"i" + QByteArray::number(item.ref) + "\" style=\"" + box +
                   ";width:" + Mm(item.w) + ";height:" + Mm(item.h) + "\"></div>\n";
            break;
        }
    }
    out += "</section>\n";
}

// Pictures go into the heading, each once: they are surveyed with the pages first.
class HtmlWriter : public TRptSavedFile {
public:
    explicit HtmlWriter(const QString& path)
        : TRptSavedFile(path) {}
    bool Surveys() const override { return true; }
    void Begin(const TRptDocument& doc) override {
        m_out = "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>" +
                doc.DocumentName.toHtmlEscaped().toUtf8() + "</title>\n<style>\n" + Style(doc) +
                "</style></head>\n<body>\n";
        m_measure.emplace(doc); // that document has every font
    }
    void Page(const TRptDocument&, const TRptPage& page) override {
        ::Page(m_out, *m_measure, page, ++m_pages);
        // Past 1 MiB the buffer goes to the file, so memory does not grow with the number of
        // pages.
        if (m_out.size() > (1 << 20)) {
            m_file.write(m_out);
            m_out.clear();
        }
    }
    void End() override {
        m_out += "</body></html>\n";
        m_file.write(m_out);
        Commit();
    }

private:
    QByteArray m_out;
    std::optional<TRptMeasure> m_measure;
    // Raised before each page is written, so the section ids start at p1.
    int m_pages = 0;
};

} // namespace

std::unique_ptr<TRptWriter> RptHtmlWriter(const QString& path) {
    return std::make_unique<HtmlWriter>(path);
}

void RptExportHtml(const TRptDocument& doc, const QString& path) {
    RptExport(doc, TRptFormat::Html, path);
}
