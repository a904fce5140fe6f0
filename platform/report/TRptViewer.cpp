/*
 * Draws one report page in a scrolling viewport and keeps its rendered image for later repaints.
 * Everything hangs on m_scale, in pixels per millimetre: UpdateLayout derives it from the zoom
 * mode and viewport size, then sets the scroll ranges from it. paintEvent renders again only when
 * m_cachePage differs from m_page, so code that changes what the page looks like must set
 * m_cachePage to -1. Navigation goes through GotoPage, which keeps m_page inside the pages that
 * are ready.
 */
#include "TRptViewer.h"
#include "RptDevices.h"
#include "RptError.h"
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <cmath>

TRptViewer::TRptViewer(QWidget* parent)
    : QAbstractScrollArea(parent) {
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent); // paintEvent covers it all
    UpdateLayout();
}

void TRptViewer::SetDocument(std::shared_ptr<const TRptDocument> doc, int ready) {
    m_doc = std::move(doc);
    m_ready = ready;
    m_page = 0;
    // UpdateLayout drops the cached image only when the scale changes; a new document at the same
    // scale would otherwise show the old page 1.
    m_cachePage = -1;
    UpdateLayout();
    emit PageChanged(CurrentPage(), PageCount());
}

void TRptViewer::SetPagesReady(int ready) {
    m_ready = ready;
    if (ready < 0) {
        m_cachePage = -1;
        viewport()->update();
    }
    emit PageChanged(CurrentPage(), PageCount());
}

int TRptViewer::PageCount() const {
    const int all = m_doc ? m_doc->PageCount() : 0;
    // With 10 pages in the document and 3 ready the count is 3, so paging cannot reach a page
    // still being generated.
    return m_ready < 0 ? all : std::min(m_ready, all);
}

void TRptViewer::Reset() {
    SetDocument(nullptr);
}

void TRptViewer::GotoPage(int page) {
    // PriorPage on page 1 asks for 0 and NextPage on the last asks for one too many; both stop
    // here. With no pages the count is 0 and every request is refused.
    if (page < 1 || page > PageCount() || page == CurrentPage())
        return;
    m_page = page - 1;
    verticalScrollBar()->setValue(0);
    viewport()->update();
    emit PageChanged(CurrentPage(), PageCount());
}

void TRptViewer::SetZoomPercent(int percent) {
    m_percent = std::clamp(percent, kMinZoom, kMaxZoom);
    m_mode = TRptZoomMode::Percent;
    UpdateLayout();
}

void TRptViewer::SetZoomMode(TRptZoomMode mode) {
    m_mode = mode;
    UpdateLayout();
}

int TRptViewer::ZoomPercent() const {
    // Worked back from the scale, so it holds in the fitting modes too: at 96 dpi, 100% is 3.78
    // pixels per mm, and a fitted scale of 3.81 reads as 101.
    return int(std::lround(m_scale / ScreenPixelsPerMm() * 100));
}

double TRptViewer::ScreenPixelsPerMm() const {
    return logicalDpiX() / 25.4;
}

QSize TRptViewer::PagePixels() const {
    const QSizeF mm = m_doc ? m_doc->PageSizeMm : QSizeF(210, 297);
    return QSize(int(std::lround(mm.width() * m_scale)), int(std::lround(mm.height() * m_scale)));
}

void TRptViewer::UpdateLayout() {
    const QSizeF mm = m_doc ? m_doc->PageSizeMm : QSizeF(210, 297);
    const QSize room = viewport()->size() - QSize(2 * kMargin, 2 * kMargin);
    // A viewport 824 pixels wide leaves 800 between the margins, or 3.81 pixels per mm for a 210
    // mm page. The floor of 1 keeps the scale positive in a tiny window.
    const double width = std::max(1, room.width()) / mm.width();
    const double old = m_scale;
    switch (m_mode) {
    case TRptZoomMode::Percent:
        m_scale = ScreenPixelsPerMm() * m_percent / 100.0;
        break;
    case TRptZoomMode::ActualSize:
        m_scale = ScreenPixelsPerMm();
        break;
    case TRptZoomMode::PageWidth:
        m_scale = width;
        break;
    case TRptZoomMode::WholePage:
        m_scale = std::min(width, std::max(1, room.height()) / mm.height());
        break;
    }
    // The image is tied to its scale. In the Percent and ActualSize modes a resize normally leaves
    // the scale alone, so the image survives it.
    if (m_scale != old)
        m_cachePage = -1;
    const QSize page = PagePixels();
    // The range is what does not fit: a page of 794 pixels plus two margins of 12 in a viewport of
    // 600 gives 0 to 218.
    horizontalScrollBar()->setRange(0, std::max(0, page.width() + 2 * kMargin - viewport()->width()));
    horizontalScrollBar()->setPageStep(viewport()->width());
    verticalScrollBar()->setRange(0, std::max(0, page.height() + 2 * kMargin - viewport()->height()));
    verticalScrollBar()->setPageStep(viewport()->height());
    verticalScrollBar()->setSingleStep(20);
    horizontalScrollBar()->setSingleStep(20);
    viewport()->update();
    if (m_scale != old)
        emit ZoomChanged();
}

QRect TRptViewer::PageRect() const {
    const QSize page = PagePixels();
    // A page of 794 pixels in a viewport of 1000 is centred at 103; one too wide to centre starts
    // at the margin, less the scroll offset.
    const int x =
        std::max(kMargin, (viewport()->width() - page.width()) / 2) - horizontalScrollBar()->value();
    return QRect(QPoint(x, kMargin - verticalScrollBar()->value()), page);
}

QImage TRptViewer::RenderPage(const TRptDocument& doc, int page, double pixelsPerMm) {
    QImage image(int(std::lround(doc.PageSizeMm.width() * pixelsPerMm)),
                 int(std::lround(doc.PageSizeMm.height() * pixelsPerMm)),
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    RptPaintPage(p, doc, page, pixelsPerMm);
    return image;
}

void TRptViewer::paintEvent(QPaintEvent*) {
    QPainter p(viewport());
    p.fillRect(viewport()->rect(), QColor(128, 128, 128));
    const QRect page = PageRect();
    p.fillRect(page.translated(4, 4), QColor(64, 64, 64)); // shadow
    if (PageCount() == 0) {
        p.fillRect(page, Qt::white);
    } else {
        if (m_cachePage != m_page) {
            try {
                m_cache = RenderPage(*m_doc, m_page, m_scale);
            } catch (const ERptError&) {
                // A spool that cannot be read back (the disk failed) shows a blank page.
                m_cache = QImage(page.size(), QImage::Format_ARGB32_Premultiplied);
                m_cache.fill(Qt::white);
            }
            // Set after a failed read as well, so the blank page is kept instead of the spool
            // being read again at each repaint.
            m_cachePage = m_page;
        }
        p.drawImage(page.topLeft(), m_cache);
    }
    // The keys page the preview while it has the focus: a frame in the highlight colour says so.
    if (hasFocus()) {
        p.setPen(QPen(palette().color(QPalette::Highlight), 2));
        p.drawRect(viewport()->rect().adjusted(1, 1, -1, -1));
    }
}

void TRptViewer::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    viewport()->update();
}

void TRptViewer::focusOutEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
}

void TRptViewer::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    UpdateLayout();
}

void TRptViewer::scrollContentsBy(int, int) {
    // The whole viewport is repainted rather than shifted, because the focus frame stays put while
    // the page moves under it.
    viewport()->update();
}

void TRptViewer::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_PageDown:
        NextPage();
        break;
    case Qt::Key_PageUp:
        PriorPage();
        break;
    case Qt::Key_Home:
        FirstPage();
        break;
    case Qt::Key_End:
        LastPage();
        break;
    default:
        // Other keys, such as the arrows, go to the base class, which scrolls within the page.
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    event->accept();
}
