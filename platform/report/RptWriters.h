#pragma once
// The writers of each file format, for RptWriter.
#include "RptDevices.h"
#include <QSaveFile>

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
