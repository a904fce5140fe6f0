#pragma once
// Generated pages: each a flat list of positioned primitives. Positions are integer
// micrometres from the paper's top-left corner; texts live in one buffer per page and
// fonts and pictures in tables of the document, so a page of a long listing stays small.
#include <QImage>
#include <QRgb>
#include <QSizeF>
#include <QString>
#include <QStringView>
#include <vector>

enum class TRptKind : quint8 { Text, Line, Rect, Image };
enum class TRptAlign : quint8 { Left, Right, Center };

// Micrometres <-> millimetres.
constexpr qint32 RptUm(double mm) {
    return qint32(mm * 1000.0 + (mm >= 0 ? 0.5 : -0.5));
}
constexpr double RptMm(qint32 um) {
    return um / 1000.0;
}

struct TRptFontSpec {
    QString family;   // an installed family (see RptFonts.h)
    double size = 10; // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool operator==(const TRptFontSpec&) const = default;
};

struct TRptItem {
    qint32 x = 0, y = 0, w = 0, h = 0; // box; for a line: start point and extent
    QRgb color = 0xff000000;           // text or pen colour; alpha 0 = no outline
    quint32 extra = 0;                 // text: length; rect: fill colour (alpha 0 = none)
    quint32 ref = 0;                   // text: offset in the page's text; image: picture index
    quint16 style = 0;                 // text: font index; line and rect: pen width in 1/100 pt
    TRptKind kind = TRptKind::Text;
    TRptAlign align = TRptAlign::Left;

    double PenPoints() const { return style / 100.0; }
};
static_assert(sizeof(TRptItem) == 32, "pages of long reports rely on compact items");

class TRptPage {
public:
    std::vector<TRptItem> items;
    QString text;

    QStringView Text(const TRptItem& item) const { return QStringView(text).mid(item.ref, item.extra); }
    // Appends a text item; the text goes into the page's buffer.
    TRptItem& AddText(const TRptItem& box, QStringView value);
    size_t MemoryBytes() const;
};

class TRptDocument {
public:
    QString DocumentName;
    QString PaperName;
    QSizeF PageSizeMm{210, 297}; // as printed, orientation applied
    bool Landscape = false;
    std::vector<TRptFontSpec> Fonts;
    std::vector<QImage> Images; // shared by every page that shows them
    std::vector<TRptPage> Pages;

    int PageCount() const { return int(Pages.size()); }
    int FontIndex(const TRptFontSpec& font); // adds the font when new
    size_t MemoryBytes() const;              // pages and picture pixels, for the benchmark
};
