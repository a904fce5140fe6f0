/*
 * Drives a format writer over a report, either from a document already laid out or straight from
 * the generator as pages come. In both cases the writer sees any survey pages first, then Begin,
 * the pages in order, and End, which completes the file. Exporting straight from a report lays it
 * out twice when the writer surveys or a page count is printed, since neither can be known before
 * the last row.
 */
#include "RptError.h"
#include "RptGenerator.h"
#include "RptWriters.h"

using namespace Qt::StringLiterals;

void TRptWriter::Survey(const TRptDocument&, const TRptPage&) {}

TRptSavedFile::TRptSavedFile(const QString& path)
    : m_file(path) {
    if (!m_file.open(QIODevice::WriteOnly))
        Fail();
}

void TRptSavedFile::Fail() const {
    throw ERptError(u"Não foi possível gravar o arquivo \"%1\"."_s.arg(m_file.fileName()));
}

// QSaveFile remembers a failed write and refuses the commit, so the writers need not check each
// write themselves.
void TRptSavedFile::Commit() {
    if (!m_file.commit())
        Fail();
}

namespace {

// Tells whether the page total is needed before the first page is written. Hidden elements and
// bands that print nothing don't count, which spares the extra pass.
bool PrintsPageCount(const TRptReport& report) {
    std::vector<const TRptBand*> bands{&report.Header, &report.Detail, &report.Footer};
    for (const auto& g : report.Groups())
        bands.insert(bands.end(), {&g->Header, &g->Footer});
    for (const TRptBand* band : bands)
        if (band->Prints())
            for (const auto& e : band->Elements())
                if (const auto* v = dynamic_cast<const TRptSystemVariable*>(e.get());
                    v && v->Visible &&
                    (v->VarType == TRptVarType::PageCount || v->VarType == TRptVarType::PageSetDesc))
                    return true;
    return false;
}

} // namespace

std::unique_ptr<TRptWriter> RptWriter(TRptFormat format, const QString& path) {
    switch (format) {
    case TRptFormat::Xlsx:
        return RptXlsxWriter(path);
    case TRptFormat::Html:
        return RptHtmlWriter(path);
    case TRptFormat::Rtf:
        return RptRtfWriter(path);
    case TRptFormat::Pdf:
    case TRptFormat::Archive:
        break;
    case TRptFormat::Text:
        return RptTextWriter(path);
    }
    return RptPdfWriter(path);
}

// `progress` is called after each page with the pages written so far, from 1, and the total.
// Answering false stops the export, even on the last page, and the result is then false.
bool RptExport(const TRptDocument& doc, TRptFormat format, const QString& path,
               const TRptProgress& progress) {
    if (format == TRptFormat::Archive)
        return RptWriteArchive(doc, path, progress);
    const auto writer = RptWriter(format, path);
    if (writer->Surveys())
        for (int p = 0; p < doc.PageCount(); ++p)
            writer->Survey(doc, doc.Page(p));
    writer->Begin(doc);
    int written = 0;
    for (int p = 0; p < doc.PageCount(); ++p) {
        writer->Page(doc, doc.Page(p));
        // A writer that does not end writes no file.
        if (progress && !progress(++written, doc.PageCount()))
            return false;
    }
    writer->End();
    return true;
}

void RptExportReport(TRptReport& report, TRptFormat format, const QString& path) {
    if (format == TRptFormat::Archive) {
        RptWriteArchive(*report.Generate(true), path);
        return;
    }
    const auto writer = RptWriter(format, path);
    // Declared ahead of the first pass, which counts the pages into it, so the total stands before
    // the second pass starts.
    TRptStream second;
    std::shared_ptr<TRptDocument> surveyed; // fonts and pictures of the first pass, all of them
    if (writer->Surveys() || PrintsPageCount(report)) {
        TRptStream first;
        first.page = [&](const TRptDocument& doc, const TRptPage& page) {
            ++second.pageCount;
            if (writer->Surveys())
                writer->Survey(doc, page);
        };
        // Texts that come late can bring colours or fonts of their own, so they are surveyed like
        // the pages.
        first.late = [&](const TRptDocument& doc, const TRptPage& late) {
            if (writer->Surveys())
                writer->Survey(doc, late);
        };
        surveyed = std::make_shared<TRptDocument>();
        // The row limit is the largest there is, so one Step runs the whole report.
        TRptGenerator(report, surveyed, &first).Step(std::numeric_limits<qint64>::max());
    }
    // Both passes meet fonts and pictures in the same order, so their indexes agree.
    bool begun = false;
    second.page = [&](const TRptDocument& doc, const TRptPage& page) {
        // Begin waits for the first page because the document is handed over only with it. After a
        // first pass the surveyed document is used instead, as it already has all the fonts and
        // pictures, while the second one is still gathering them.
        if (!begun)
            writer->Begin(surveyed ? *surveyed : doc);
        begun = true;
        writer->Page(doc, page);
    };
    TRptGenerator(report, std::make_shared<TRptDocument>(), &second).Step(std::numeric_limits<qint64>::max());
    writer->End();
}
