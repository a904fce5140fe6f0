#pragma once
// The one place where the font names of report definitions become installed families,
// and text measurement in millimetres for growing fields.
#include "RptDocument.h"
#include <QFont>
#include <QFontMetricsF>
#include <memory>
#include <vector>

// How far (mm) a text may pass its box before it is cut: the box of a field whose width
// follows its text is that text's own width, which another device measures a hair apart.
constexpr double RptFitTolerance = 0.05;

// "MS Sans Serif", "Arial", "Tahoma" -> Liberation Sans; "Verdana" -> DejaVu Sans; ...
QString RptInstalledFamily(const QString& family);

// A font at `pixelsPerMm` device pixels per millimetre on `device` (null: the default).
QFont RptDeviceFont(const TRptFontSpec& spec, double pixelsPerMm, QPaintDevice* device = nullptr);

// Measures texts of the document's fonts in millimetres; metrics are made once per font.
class TRptMeasure {
public:
    explicit TRptMeasure(const TRptDocument& doc)
        : m_doc(doc) {}
    double Width(int font, QStringView text);
    double LineHeight(int font);
    // Splits `text` into lines no wider than `width` mm, breaking at blanks (and inside
    // a word longer than a line); explicit line breaks are kept.
    std::vector<QString> Wrap(int font, const QString& text, double width);
    // Whether a text item is wider than its box, past the tolerance.
    bool Overflows(const TRptItem& item, QStringView text);
    // The characters of a text item that stand wholly inside its box as its alignment places
    // them, with where they start (mm from the box's left) and their width: for devices that
    // cannot clip a drawing nor align a text as we measure it.
    struct Placed {
        QStringView text;
        double left = 0, width = 0;
    };
    Placed Inside(const TRptItem& item, QStringView text);

private:
    const QFontMetricsF& Metrics(int font);
    const TRptDocument& m_doc;
    std::vector<std::unique_ptr<QFontMetricsF>> m_metrics;
};
