#include "RptDevices.h"
#include "RptError.h"
#include "RptFonts.h"
#include <QFileInfo>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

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
                const Font& f = FontFor(item.style);
                if (m_currentFont != item.style) {
                    m_p.setFont(f.font);
                    m_currentFont = item.style;
                }
                SetPen(item.color, 0);
                const QString text = page.Text(item).toString();
                double x = X(item.x);
                if (item.align != TRptAlign::Left) {
                    const double gap = L(item.w) - f.metrics->horizontalAdvance(text);
                    x += item.align == TRptAlign::Right ? gap : gap / 2;
                }
                m_p.drawText(QPointF(x, Y(item.y) + f.metrics->ascent()), text);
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
    }

private:
    struct Font {
        QFont font;
        std::unique_ptr<QFontMetricsF> metrics;
    };
    const Font& FontFor(quint16 index) {
        Font& f = m_fonts[index];
        if (!f.metrics) {
            f.font = RptDeviceFont(m_doc.Fonts[index], m_scale, m_p.device());
            f.metrics = std::make_unique<QFontMetricsF>(f.font, m_p.device());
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

    QPainter& m_p;
    const TRptDocument& m_doc;
    double m_scale;
    std::vector<Font> m_fonts;
    int m_currentFont = -1;
    QRgb m_penColor = 1; // no colour matches: the first item sets the pen
    double m_penPoints = -1;
};

} // namespace

void RptPaintPage(QPainter& painter, const TRptDocument& doc, int page, double pixelsPerMm, QPointF origin) {
    if (page < 0 || page >= doc.PageCount())
        return;
    PagePainter(painter, doc, pixelsPerMm).Paint(doc.Pages[size_t(page)], origin);
}

QPageSize RptPageSize(const TRptDocument& doc) {
    const QSizeF mm = doc.PageSizeMm;
    return QPageSize(doc.Landscape ? mm.transposed() : mm, QPageSize::Millimeter, doc.PaperName,
                     QPageSize::FuzzyMatch);
}

void RptPaintPages(QPainter& painter, QPagedPaintDevice& device, const TRptDocument& doc, int from, int to) {
    painter.setRenderHint(QPainter::LosslessImageRendering);
    PagePainter pages(painter, doc, device.logicalDpiX() / 25.4);
    for (int i = from; i <= to; ++i) {
        if (i > from)
            device.newPage();
        pages.Paint(doc.Pages[size_t(i)], {});
    }
}

void RptExportPdf(const TRptDocument& doc, const QString& path) {
    QPdfWriter writer(path);
    writer.setResolution(720);
    writer.setPageSize(RptPageSize(doc));
    writer.setPageOrientation(doc.Landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setTitle(doc.DocumentName);
    writer.setCreator(u"Catalogo"_s);
    QPainter painter;
    if (!painter.begin(&writer))
        throw ERptError(u"Não foi possível gravar o arquivo \"%1\"."_s.arg(path));
    RptPaintPages(painter, writer, doc, 0, doc.PageCount() - 1);
    painter.end();
    if (!QFileInfo(path).isFile())
        throw ERptError(u"Não foi possível gravar o arquivo \"%1\"."_s.arg(path));
}
