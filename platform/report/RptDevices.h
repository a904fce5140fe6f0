#pragma once
// Devices over generated pages. Every writer raises ERptError when it cannot write its file.
#include "RptDocument.h"
#include <QPointF>
#include <memory>

class QPageSize;
class QPagedPaintDevice;
class QPainter;

enum class TRptFormat { Xlsx, Html, Rtf, Pdf, Text, Archive };

// Paints one page with its top-left corner at `origin`, `pixelsPerMm` device pixels per mm.
void RptPaintPage(QPainter& painter, const TRptDocument& doc, int page, double pixelsPerMm,
                  QPointF origin = {});

// The document's paper, for a PDF writer or a printer.
QPageSize RptPageSize(const TRptDocument& doc);
// Paints pages `from` to `to` (0-based, inclusive) on an open painter, a new device page between them.
void RptPaintPages(QPainter& painter, QPagedPaintDevice& device, const TRptDocument& doc, int from, int to);

void RptExportPdf(const TRptDocument& doc, const QString& path);
// One row per printed line, its texts in columns lined up across the workbook.
void RptExportXlsx(const TRptDocument& doc, const QString& path);
// One section per page, elements positioned in mm, pictures embedded once as data.
void RptExportHtml(const TRptDocument& doc, const QString& path);
// Texts in positioned frames, shapes as drawing objects, one page per page.
void RptExportRtf(const TRptDocument& doc, const QString& path);
// Texts on a character grid, one line per printed line; pages end with a form feed.
void RptExportText(const TRptDocument& doc, const QString& path);
QString RptTextGrid(const TRptDocument& doc, int page);

// The report archive: the pages, fonts and pictures, read back whole.
void RptWriteArchive(const TRptDocument& doc, const QString& path);
// Raises ERptError for a file that is not an archive, of another version, or damaged.
std::shared_ptr<TRptDocument> RptReadArchive(const QString& path);

void RptExport(const TRptDocument& doc, TRptFormat format, const QString& path);

// Lines of a page as printed: texts whose vertical middles fall in one line, left to right.
std::vector<std::vector<const TRptItem*>> RptPrintedLines(const TRptPage& page);
