#pragma once
// The one place where the font names of report definitions become installed families,
// and text measurement in millimetres for growing fields.
#include "RptDocument.h"
#include <QFont>
#include <QFontMetricsF>
#include <memory>
#include <vector>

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

private:
    const QFontMetricsF& Metrics(int font);
    const TRptDocument& m_doc;
    std::vector<std::unique_ptr<QFontMetricsF>> m_metrics;
};
