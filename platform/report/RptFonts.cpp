/*
 * Turns font specs into QFonts at a device's scale and measures texts in millimetres, wrapping
 * them or cutting them to a box. Measurements go through Metrics, which takes fonts at one fixed
 * large scale; results are divided by that scale, so widths do not depend on the output device.
 * Font arguments are indexes into the document's font table, and a text item carries its own in
 * style.
 */
#include "RptFonts.h"
#include <QPaintDevice>
#include <cmath>

using namespace Qt::StringLiterals;

QString RptInstalledFamily(const QString& family) {
    static const std::pair<QString, QString> map[] = {
        {u"ms sans serif"_s, u"Liberation Sans"_s}, {u"arial"_s, u"Liberation Sans"_s},
        {u"tahoma"_s, u"Liberation Sans"_s},        {u"helvetica"_s, u"Liberation Sans"_s},
        {u"verdana"_s, u"DejaVu Sans"_s},           {u"times new roman"_s, u"Liberation Serif"_s},
        {u"courier new"_s, u"Liberation Mono"_s},
    };
    const QString key = family.trimmed().toLower();
    for (const auto& [from, to] : map)
        if (key == from)
            return to;
    return family.isEmpty() ? u"Liberation Sans"_s : family;
}

QFont RptDeviceFont(const TRptFontSpec& spec, double pixelsPerMm, QPaintDevice* device) {
    QFont f(spec.family);
    f.setBold(spec.bold);
    f.setItalic(spec.italic);
    f.setUnderline(spec.underline);
    f.setHintingPreference(QFont::PreferNoHinting);
    // A point is 1/72 inch: 10 pt at 100 pixels per mm gives 10 * 25.4 / 72 * 100, about 352.8,
    // set as 353 without a device.
    const double pixels = spec.size * 25.4 / 72.0 * pixelsPerMm;
    if (device && device->logicalDpiY() > 0)
        f.setPointSizeF(pixels * 72.0 / device->logicalDpiY()); // point sizes are in device dpi
    else
        f.setPixelSize(std::max(1, int(std::lround(pixels))));
    return f;
}

namespace {
// Measured at a large pixel size, so hinting and rounding do not distort widths.
constexpr double kMeasurePixelsPerMm = 100.0;
} // namespace

// Fills a font's slot at its first use. Slots hold pointers, so the reference handed out survives
// a later resize.
const QFontMetricsF& TRptMeasure::Metrics(int font) {
    if (size_t(font) >= m_metrics.size())
        m_metrics.resize(size_t(font) + 1);
    auto& m = m_metrics[size_t(font)];
    if (!m)
        m = std::make_unique<QFontMetricsF>(RptDeviceFont(m_doc.Fonts[size_t(font)], kMeasurePixelsPerMm));
    return *m;
}

double TRptMeasure::Width(int font, QStringView text) {
    return Metrics(font).horizontalAdvance(text.toString()) / kMeasurePixelsPerMm;
}

double TRptMeasure::LineHeight(int font) {
    return Metrics(font).height() / kMeasurePixelsPerMm;
}

std::vector<QString> TRptMeasure::Wrap(int font, const QString& text, double width) {
    std::vector<QString> lines;
    const QFontMetricsF& m = Metrics(font);
    const double limit = width * kMeasurePixelsPerMm;
    for (const QString& para : text.split(u'\n')) {
        QString line;
        QString chopped = para;
        chopped.remove(u'\r');
        // Words are taken greedily. An empty line accepts any word, so blanks at a paragraph's
        // start are dropped, and an empty paragraph still yields one empty line.
        for (const QString& word : chopped.split(u' ')) {
            QString candidate = line.isEmpty() ? word : line + u' ' + word;
            if (line.isEmpty() || m.horizontalAdvance(candidate) <= limit) {
                line = candidate;
            } else {
                lines.push_back(line);
                line = word;
            }
            // A word wider than the box is cut where it overflows.
            while (line.size() > 1 && m.horizontalAdvance(line) > limit) {
                // Stops at one character even if that is too wide, so each round shortens the line
                // and the loop ends.
                qsizetype cut = line.size() - 1;
                while (cut > 1 && m.horizontalAdvance(line.left(cut)) > limit)
                    --cut;
                lines.push_back(line.left(cut));
                line = line.mid(cut);
            }
        }
        lines.push_back(line);
    }
    return lines;
}

bool TRptMeasure::Overflows(const TRptItem& item, QStringView text) {
    return Width(item.style, text) > RptMm(item.w) + RptFitTolerance;
}

TRptMeasure::Placed TRptMeasure::Inside(const TRptItem& item, QStringView text) {
    const double box = RptMm(item.w), width = Width(item.style, text);
    // Negative when the text is wider than its box: 12 mm in a 10 mm box starts at -2 aligned
    // right and at -1 centred, which drops characters on the left.
    const double start = item.align == TRptAlign::Left    ? 0
                         : item.align == TRptAlign::Right ? box - width
                                                          : (box - width) / 2;
    if (width <= box + RptFitTolerance)
        return {text, start, width};
    qsizetype from = -1, to = 0;
    double left = 0, right = 0, x = start;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Measures the whole prefix instead of adding up characters, so kerning counts as in the
        // full width.
        const double next = start + Width(item.style, text.left(i + 1));
        if (x >= -RptFitTolerance && next <= box + RptFitTolerance) {
            if (from < 0) {
                from = i;
                left = x;
            }
            to = i + 1;
            right = next;
        }
        x = next;
    }
    if (from < 0)
        return {{}, 0, 0};
    return {text.mid(from, to - from), left, right - left};
}
