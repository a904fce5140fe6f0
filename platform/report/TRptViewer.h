#pragma once
// The preview: one page at a time, white on grey, paged and zoomed. Only the page shown is
// painted, so a report of thousands of pages opens at once.
#include "RptDocument.h"
#include <QAbstractScrollArea>
#include <memory>

enum class TRptZoomMode { Percent, ActualSize, PageWidth, WholePage };

class TRptViewer : public QAbstractScrollArea {
    Q_OBJECT
public:
    static constexpr int kMinZoom = 50, kMaxZoom = 250;

    explicit TRptViewer(QWidget* parent = nullptr);

    // Shows page 1. A document still being generated shows its first `ready` pages; -1: all.
    void SetDocument(std::shared_ptr<const TRptDocument> doc, int ready = -1);
    void Reset(); // drops the pages
    const std::shared_ptr<const TRptDocument>& Document() const { return m_doc; }
    // More pages of the document are ready (-1: all, and the page counts written in, so the
    // page shown is painted again).
    void SetPagesReady(int ready);

    int CurrentPage() const { return PageCount() ? m_page + 1 : 0; } // 1-based
    int PageCount() const;
    void FirstPage() { GotoPage(1); }
    void PriorPage() { GotoPage(CurrentPage() - 1); }
    void NextPage() { GotoPage(CurrentPage() + 1); }
    void LastPage() { GotoPage(PageCount()); }
    void GotoPage(int page); // outside the document: stays where it is

    void SetZoomPercent(int percent); // clamped to 50..250
    void SetZoomMode(TRptZoomMode mode);
    TRptZoomMode ZoomMode() const { return m_mode; }
    int ZoomPercent() const; // the zoom in effect, also in the fitting modes
    double PixelsPerMm() const { return m_scale; }
    QRect PageRect() const; // where the page stands in the viewport

    // The page as the preview paints it.
    static QImage RenderPage(const TRptDocument& doc, int page, double pixelsPerMm);

signals:
    void PageChanged(int page, int count);
    void ZoomChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    double ScreenPixelsPerMm() const;
    QSize PagePixels() const;
    void UpdateLayout();

    static constexpr int kMargin = 12;
    std::shared_ptr<const TRptDocument> m_doc;
    int m_page = 0;
    int m_ready = -1;
    TRptZoomMode m_mode = TRptZoomMode::PageWidth;
    int m_percent = 100;
    double m_scale = 1;
    QImage m_cache; // the page shown, at m_scale
    int m_cachePage = -1;
};
