#pragma once
// Devices over generated pages. Every writer raises ERptError when it cannot write its file.
#include "RptDocument.h"
#include <QPointF>
#include <memory>

class QPainter;
class QPrinter;

enum class TRptFormat { Xlsx, Html, Rtf, Pdf, Text, Archive };

// Paints one page with its top-left corner at `origin`, `pixelsPerMm` device pixels per mm.
void RptPaintPage(QPainter& painter, const TRptDocument& doc, int page, double pixelsPerMm,
                  QPointF origin = {});

// Prints every page, or the printer's page range when it has one. No dialog.
void RptPrint(const TRptDocument& doc, QPrinter& printer);
// The printer a page setup names, as the user knows it ("Default": the system's default).
QString RptPrinterDisplayName(const QString& printerName);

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
