#pragma once
// Generated pages: each a flat list of positioned primitives. Positions are integer
// micrometres from the paper's top-left corner; texts live in one buffer per page and
// fonts and pictures in tables of the document, so a page of a long listing stays small.
#include <QImage>
#include <QRgb>
#include <QSizeF>
#include <QString>
#include <QStringView>
#include <memory>
#include <vector>

class TRptSpool;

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
    bool operator==(const TRptItem&) const = default;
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
    TRptDocument();
    ~TRptDocument();
    TRptDocument(const TRptDocument&) = delete;
    TRptDocument& operator=(const TRptDocument&) = delete;

    QString DocumentName;
    QString PaperName;
    QSizeF PageSizeMm{210, 297}; // as printed, orientation applied
    bool Landscape = false;
    std::vector<TRptFontSpec> Fonts;
    std::vector<QImage> Images; // shared by every page that shows them
    // The pages held in memory: every page, or once spooling, the last one (being laid out).
    std::vector<TRptPage> Pages;

    int PageCount() const { return Spooled() + int(Pages.size()); }
    // A page by its index (0-based), read back from the spool when it went there; the
    // reference holds until the next call.
    const TRptPage& Page(int index) const;
    int FontIndex(const TRptFontSpec& font); // adds the font when new
    size_t MemoryBytes() const;              // pages and picture pixels, for the benchmark

    // From now on finished pages go to a temporary file in the report archive's page format, so
    // a long report keeps about one page in memory. False when no file can be made: the pages
    // then stay in memory.
    bool SpoolPages();
    int Spooled() const; // pages in the spool, the first ones
    // Moves every page held but the last to the spool (when spooling).
    void SpoolFinished();
    // Writes a text into page `page`'s item `item`, whose box it takes, whether the page is
    // spooled or held (page counts known only at the end).
    void SetLateText(int page, size_t item, const TRptItem& box, QStringView text);

private:
    std::unique_ptr<TRptSpool> m_spool;
};

// Pages that come a slice at a time, for a preview that shows the first ones while the later
// ones are still being made: a report's generation, or an archive being read.
class TRptPageSource {
public:
    virtual ~TRptPageSource() = default;
    // Some more (`amount` rows of a report, pages of an archive); true when all are there.
    virtual bool Step(qint64 amount) = 0;
    virtual bool Done() const = 0;
    // Pages that will not change any more (but for a report's page counts, written at its end).
    virtual int PagesReady() const = 0;
    virtual const std::shared_ptr<TRptDocument>& Document() const = 0;
};
