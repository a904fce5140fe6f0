// Printing to a PDF printer: every page, and the printer's page range.
#include "ReportFixture.h"
#include "RptPrintDialog.h"
#include <QPrinter>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

// Prints one two-page report to PDF files through two printers, first whole and then with a page
// range, and reads the files back with pdftotext and pdfinfo. The range is set on the printer
// before RptPrint, which has to take it from there.
TEST(Print, PrinterToPdfFileAndPageRange) {
    ReportFixture fx;
    fx.AddGroup(u"ALFA"_s, 50);
    fx.AddGroup(u"BETA"_s, 15); // kept together: moves to page 2
    const auto doc = fx.Generate();
    ASSERT_EQ(doc->PageCount(), 2);
    QTemporaryDir dir;

    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(u"all.pdf"_s));
    RptPrint(*doc, printer);
    EXPECT_TRUE(RunTool(u"pdftotext"_s, {dir.filePath(u"all.pdf"_s), u"-"_s}).contains(u"Página 2 de 2"_s));

    QPrinter second(QPrinter::HighResolution);
    second.setOutputFormat(QPrinter::PdfFormat);
    second.setOutputFileName(dir.filePath(u"p2.pdf"_s));
    second.setPrintRange(QPrinter::PageRange);
    // Pages count from 1 and both ends are included, so 2 to 2 prints the second page alone.
    second.setFromTo(2, 2);
    RptPrint(*doc, second);
    const QString text = RunTool(u"pdftotext"_s, {dir.filePath(u"p2.pdf"_s), u"-"_s});
    EXPECT_TRUE(text.contains(u"BETA 15"_s));
    EXPECT_FALSE(text.contains(u"ALFA 1\n"_s));
    EXPECT_TRUE(
        RunTool(u"pdfinfo"_s, {dir.filePath(u"p2.pdf"_s)}).contains(QRegularExpression(u"Pages:\\s+1\\b"_s)));
}
