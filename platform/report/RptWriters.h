#pragma once
// The writers of each file format, for RptWriter.
#include "RptDevices.h"
#include <QSaveFile>

class QDataStream;

// A writer whose file appears only once it is complete.
class TRptSavedFile : public TRptWriter {
protected:
    explicit TRptSavedFile(const QString& path); // raises ERptError
    [[noreturn]] void Fail() const;
    void Commit();
    QSaveFile m_file;
};

std::unique_ptr<TRptWriter> RptPdfWriter(const QString& path);
std::unique_ptr<TRptWriter> RptXlsxWriter(const QString& path);
std::unique_ptr<TRptWriter> RptHtmlWriter(const QString& path);
std::unique_ptr<TRptWriter> RptRtfWriter(const QString& path);
std::unique_ptr<TRptWriter> RptTextWriter(const QString& path);

// A page as the report archive and the preview's spool keep it.
void RptWritePage(QDataStream& s, const TRptPage& page);
// False when what is read is no page of `doc` (an index beyond its fonts, pictures or text, or a
// count beyond the `left` bytes still in the stream).
bool RptReadPage(QDataStream& s, TRptPage& page, const TRptDocument& doc, qint64 left);
