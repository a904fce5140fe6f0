#pragma once
// A report over a small client dataset that uses every element kind and a group, and
// readers for what the devices write.
#include "RptReport.h"
#include "TClientDataSet.h"
#include "TDataSetPipeline.h"
#include <QMap>
#include <QTemporaryDir>

struct FixtureRow {
    QString montadora, veiculo, ano, produto, lancamento, obs;
    bool foto = false;
};

class ReportFixture {
public:
    ReportFixture();
    void Add(const FixtureRow& row);
    // `count` rows of one automaker, vehicles numbered from 1.
    void AddGroup(const QString& montadora, int count);
    std::shared_ptr<TRptDocument> Generate() { return report.Generate(); }

    TClientDataSet data;
    TDataSetPipeline pipeline{&data};
    TRptReport report;
    TRptGroup* group = nullptr;
    QImage logo;
    QByteArray fotoPng;
    static const QDateTime kPrinted;
};

struct Found {
    int page;
    const TRptItem* item;
};
// Text items equal to `text` (or containing it, when `part`), in page order.
std::vector<Found> FindText(const TRptDocument& doc, const QString& text, bool part = false);
QStringList PageTexts(const TRptDocument& doc, int page);

// Standard output of a program (pdftotext, pdffonts); fails the test when it cannot run.
QString RunTool(const QString& program, const QStringList& args);
// Cells of the first sheet of a workbook: row -> column -> text (both 0-based).
QMap<int, QMap<int, QString>> WorkbookCells(const QString& path);
// The visible text of an RTF file: control words and destinations dropped, \uN decoded,
// paragraphs as line breaks.
QString RtfText(const QByteArray& rtf);

// A word of a PDF as pdftotext places it: page (0-based), box in mm from the page's top-left.
struct PdfWord {
    int page;
    QString text;
    double left, top, right, bottom;
};
std::vector<PdfWord> PdfWords(const QString& pdf);
int PdfPageCount(const QString& pdf);
// Turns the RTF files into PDF files of the same names in `outDir` with LibreOffice Writer, in
// one run of its own profile. Answers why it could not (empty when it did).
QString ConvertWithWriter(const QStringList& rtfFiles, const QString& outDir);
// What differs between two PDFs: page counts, and each word of one without the same word within
// `tolerance` mm on the same page of the other. With the document the expected PDF was written
// from, a word it draws past the right edge of its text's box may be cut short in the other.
QStringList WordsApart(const QString& expectedPdf, const QString& actualPdf, double tolerance,
                       const TRptDocument* doc = nullptr);
// Where two PDFs' pages look different: 5 mm squares whose shades of grey differ much (a
// picture cut off, a bar hidden, a white patch), rendered into `workDir`.
QStringList PagesApart(const QString& expectedPdf, const QString& actualPdf, const QString& workDir);

// Each document written as PDF and as RTF into `folder` (files named after it), the RTF files
// converted by Writer in one run and compared with the PDF files, words (within 2 mm) and looks.
// `skipped` tells why Writer could not run; `apart` what differs, each line led by the name.
struct WriterComparison {
    QString skipped;
    QStringList apart;
};
WriterComparison CompareThroughWriter(const QString& folder,
                                      const std::vector<std::pair<QString, const TRptDocument*>>& documents);
