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
