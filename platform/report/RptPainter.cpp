#include "RptError.h"
#include "RptFonts.h"
#include "RptWriters.h"
#include <QFileInfo>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <array>

using namespace Qt::StringLiterals;

namespace {

// Fonts and pens change rarely between items: set them only when they do.
class PagePainter {
public:
    PagePainter(QPainter& p, const TRptDocument& doc, double scale)
        : m_p(p)
        , m_doc(doc)
        , m_scale(scale)
        , m_fonts(doc.Fonts.size()) {}

    void Paint(const TRptPage& page, QPointF origin) {
        const auto X = [&](qint32 um) { return origin.x() + um / 1000.0 * m_scale; };
        const auto Y = [&](qint32 um) { return origin.y() + um / 1000.0 * m_scale; };
        const auto L = [&](qint32 um) { return um / 1000.0 * m_scale; };
        for (const TRptItem& item : page.items) {
            switch (item.kind) {
            case TRptKind::Text: {
                Font& f = FontFor(item.style);
                if (m_currentFont != item.style) {
                    m_p.setFont(f.font);
                    m_currentFont = item.style;
                }
                SetPen(item.color, 0);
                const QString text = page.Text(item).toString();
                const double box = L(item.w);
                // Most left-aligned texts fit, as their letters' advances added up tell without
                // laying the text out.
                const double gap = item.align == TRptAlign::Left && Fits(f, text, box)
                                       ? 0
                                       : box - f.metrics->horizontalAdvance(text);
                double x = X(item.x);
                if (item.align != TRptAlign::Left)
                    x += item.align == TRptAlign::Right ? gap : gap / 2;
                const QPointF at(x, Y(item.y) + f.metrics->ascent());
                if (gap < -RptFitTolerance * m_scale)
                    m_cut.push_back({&item, text, at});
                else
                    m_p.drawText(at, text);
                break;
            }
            case TRptKind::Line:
                SetPen(item.color, item.PenPoints());
                m_p.drawLine(QPointF(X(item.x), Y(item.y)), QPointF(X(item.x + item.w), Y(item.y + item.h)));
                break;
            case TRptKind::Rect:
                SetPen(item.color, item.PenPoints());
                m_p.setBrush(qAlpha(item.extra) ? QBrush(QColor::fromRgba(item.extra)) : QBrush(Qt::NoBrush));
                m_p.drawRect(QRectF(X(item.x), Y(item.y), L(item.w), L(item.h)));
                break;
            case TRptKind::Image:
                m_p.drawImage(QRectF(X(item.x), Y(item.y), L(item.w), L(item.h)), m_doc.Images[item.ref]);
                break;
            }
        }
        PaintCut(origin);
    }

    // Texts wider than their boxes, cut at the boxes' edges. They come last, a column at a time:
    // one clip serves every text of the same box (only the sides are cut), and in a PDF each
    // change of clip costs a saved graphics state. The strings stay whole, so the PDF's text
    // can still be selected and searched.
    void PaintCut(QPointF origin) {
        if (m_cut.empty())
            return;
        std::ranges::stable_sort(m_cut, {}, [](const Cut& c) { return std::pair(c.item->x, c.item->w); });
        const double height = m_doc.PageSizeMm.height() * m_scale;
        m_p.save(); // pen and font come back as they were, as the other items left them
        for (size_t i = 0; i < m_cut.size(); ++i) {
            const TRptItem& item = *m_cut[i].item;
            if (i == 0 || item.x != m_cut[i - 1].item->x || item.w != m_cut[i - 1].item->w) {
                m_p.restore();
                m_p.save();
                m_p.setClipRect(
                    QRectF(origin.x() + RptMm(item.x) * m_scale, origin.y(), RptMm(item.w) * m_scale, height),
                    Qt::IntersectClip);
            }
            m_p.setFont(FontFor(item.style).font);
            m_p.setPen(QColor::fromRgba(item.color));
            m_p.drawText(m_cut[i].at, m_cut[i].text);
        }
        m_p.restore();
        m_cut.clear();
    }

    bool SameDocument(const TRptDocument& doc) const {
        return &doc == &m_doc && doc.Fonts.size() == m_fonts.size();
    }

private:
    struct Font {
        QFont font;
        std::unique_ptr<QFontMetricsF> metrics;
        std::array<float, 256> advances; // of Latin-1 letters, measured as they come; < 0 not yet
    };
    // Whether the letters' advances add up to no more than `box`; kerning only narrows a text.
    static bool Fits(Font& f, const QString& text, double box) {
        double width = 0;
        for (QChar c : text) {
            if (c.unicode() >= f.advances.size())
                return false;
            float& advance = f.advances[c.unicode()];
            if (advance < 0)
                advance = float(f.metrics->horizontalAdvance(c));
            width += advance;
        }
        return width <= box;
    }
    Font& FontFor(quint16 index) {
        Font& f = m_fonts[index];
        if (!f.metrics) {
            f.font = RptDeviceFont(m_doc.Fonts[index], m_scale, m_p.device());
            f.metrics = std::make_unique<QFontMetricsF>(f.font, m_p.device());
            f.advances.fill(-1);
        }
        return f;
    }
    void SetPen(QRgb color, double points) {
        if (color == m_penColor && points == m_penPoints)
            return;
        m_penColor = color;
        m_penPoints = points;
        if (!qAlpha(color))
            m_p.setPen(Qt::NoPen);
        else
            m_p.setPen(
                QPen(QColor::fromRgba(color), points * 25.4 / 72.0 * m_scale, Qt::SolidLine, Qt::FlatCap));
    }

    struct Cut {
        const TRptItem* item;
        QString text;
        QPointF at;
    };
    QPainter& m_p;
    const TRptDocument& m_doc;
    std::vector<Cut> m_cut; // of the page being painted
    double m_scale;
    std::vector<Font> m_fonts;
    int m_currentFont = -1;
    QRgb m_penColor = 1; // no colour matches: the first item sets the pen
    double m_penPoints = -1;
};

// Written through a saved file, so an export stopped half-way leaves any earlier file as it was.
class PdfWriter : public TRptSavedFile {
public:
    explicit PdfWriter(const QString& path)
        : TRptSavedFile(path)
        , m_writer(&m_file) {}

    void Begin(const TRptDocument& doc) override {
        m_writer.setResolution(720);
        m_writer.setPageSize(RptPageSize(doc));
        m_writer.setPageOrientation(doc.Landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
        m_writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        m_writer.setTitle(doc.DocumentName);
        m_writer.setCreator(u"Catalogo"_s);
        if (!m_painter.begin(&m_writer))
            Fail();
        m_painter.setRenderHint(QPainter::LosslessImageRendering);
    }
    void Page(const TRptDocument& doc, const TRptPage& page) override {
        if (m_pages) {
            if (!m_pages->SameDocument(doc))
                m_pages.reset();
            m_writer.newPage();
        }
        if (!m_pages)
            m_pages = std::make_unique<PagePainter>(m_painter, doc, m_writer.resolution() / 25.4);
        m_pages->Paint(page, {});
    }
    void End() override {
        if (!m_painter.isActive()) // a report without pages still gives a file
            Begin(TRptDocument());
        m_painter.end();
        Commit();
    }

private:
    QPdfWriter m_writer;
    QPainter m_painter;
    std::unique_ptr<PagePainter> m_pages;
};

} // namespace

void RptPaintPage(QPainter& painter, const TRptDocument& doc, int page, double pixelsPerMm, QPointF origin) {
    if (page < 0 || page >= doc.PageCount())
        return;
    PagePainter(painter, doc, pixelsPerMm).Paint(doc.Page(page), origin);
}

QPageSize RptPageSize(const TRptDocument& doc) {
    const QSizeF mm = doc.PageSizeMm;
    return QPageSize(doc.Landscape ? mm.transposed() : mm, QPageSize::Millimeter, doc.PaperName,
                     QPageSize::FuzzyMatch);
}

void RptPaintPages(QPainter& painter, QPagedPaintDevice& device, const TRptDocument& doc,
                   const std::vector<int>& pages) {
    painter.setRenderHint(QPainter::LosslessImageRendering);
    PagePainter painted(painter, doc, device.logicalDpiX() / 25.4);
    for (size_t i = 0; i < pages.size(); ++i) {
        if (i > 0)
            device.newPage();
        painted.Paint(doc.Page(pages[i]), {});
    }
}

std::unique_ptr<TRptWriter> RptPdfWriter(const QString& path) {
    return std::make_unique<PdfWriter>(path);
}

void RptExportPdf(const TRptDocument& doc, const QString& path) {
    RptExport(doc, TRptFormat::Pdf, path);
}
