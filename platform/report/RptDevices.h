#pragma once
// Devices over generated pages. Every writer raises ERptError when it cannot write its file.
#include "RptDocument.h"
#include <QPointF>
#include <functional>
#include <memory>

class QPageSize;
class QPagedPaintDevice;
class QPainter;
class TRptReport;

enum class TRptFormat { Xlsx, Html, Rtf, Pdf, Text, Archive };

// A file written page by page. Writers whose heading needs every page (workbook columns, the
// RTF colour table, HTML pictures) survey them first; the pages then come again to be written.
class TRptWriter {
public:
    virtual ~TRptWriter() = default;
    virtual bool Surveys() const { return false; }
    virtual void Survey(const TRptDocument& doc, const TRptPage& page);
    // Before the first page; `doc` has its page setup, fonts and (after a survey) every picture.
    virtual void Begin(const TRptDocument& doc) = 0;
    virtual void Page(const TRptDocument& doc, const TRptPage& page) = 0;
    virtual void End() = 0;
};
// A writer for any format but the archive, which keeps whole documents.
std::unique_ptr<TRptWriter> RptWriter(TRptFormat format, const QString& path);

// Lays the report out straight into the file, page by page, holding about one page: a first
// pass counts the pages when a page count is printed or surveys them for the writer, the second
// writes. The report's events are not raised. The archive is written from a generation whose
// finished pages go to its spool.
// It reads the pipeline from the start: not while a generation of the same report is under way.
void RptExportReport(TRptReport& report, TRptFormat format, const QString& path);

// Paints one page with its top-left corner at `origin`, `pixelsPerMm` device pixels per mm.
void RptPaintPage(QPainter& painter, const TRptDocument& doc, int page, double pixelsPerMm,
                  QPointF origin = {});

// The document's paper, for a PDF writer or a printer.
QPageSize RptPageSize(const TRptDocument& doc);
// Paints the given pages (0-based, in that order) on an open painter, a new device page between them.
void RptPaintPages(QPainter& painter, QPagedPaintDevice& device, const TRptDocument& doc,
                   const std::vector<int>& pages);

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

// Told after each page written (1-based) with the page count; answering false stops the export,
// which then leaves no file and answers false.
using TRptProgress = std::function<bool(int page, int pageCount)>;

// The report archive: the pages, fonts and pictures, written a slice at a time (raises ERptError
// when it cannot write). Read back, its pages go to the document's spool as a generated report's.
bool RptWriteArchive(const TRptDocument& doc, const QString& path, const TRptProgress& progress = {});
// Raises ERptError for a file that is not an archive, of another version, or damaged.
std::shared_ptr<TRptDocument> RptReadArchive(const QString& path);
// The same a slice of pages at a time: the file's heading, hash, fonts and pictures are checked
// and read when it is made, the pages by Step; both raise ERptError as RptReadArchive does.
class TRptArchiveReader final : public TRptPageSource {
public:
    explicit TRptArchiveReader(const QString& path);
    ~TRptArchiveReader() override;
    TRptArchiveReader(const TRptArchiveReader&) = delete;
    TRptArchiveReader& operator=(const TRptArchiveReader&) = delete;

    bool Step(qint64 pages) override; // true when every page is read and the file ends there
    bool Done() const override;
    int PagesReady() const override;
    const std::shared_ptr<TRptDocument>& Document() const override;

private:
    struct State;
    std::unique_ptr<State> m;
};

bool RptExport(const TRptDocument& doc, TRptFormat format, const QString& path,
               const TRptProgress& progress = {});

// Lines of a page as printed: texts whose vertical middles fall in one line, left to right.
std::vector<std::vector<const TRptItem*>> RptPrintedLines(const TRptPage& page);
