#include "RptPrintDialog.h"
#include "RptDevices.h"
#include "RptError.h"
#include <QPageRanges>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintEngine>
#include <QPrinter>
#include <QPrinterInfo>

using namespace Qt::StringLiterals;

namespace {
// The CUPS job options Qt's print dialog gives a printer (PPK_CupsOptions of Qt's CUPS support):
// name and value pairs.
constexpr auto kCupsOptions = QPrintEngine::PrintEnginePropertyKey(0xfe00);

bool SystemPicksPages(QPrinter& printer) {
    const QStringList options = printer.printEngine()->property(kCupsOptions).toStringList();
    for (qsizetype i = 0; i + 1 < options.size(); i += 2)
        if (options[i] == u"page-ranges"_s && !options[i + 1].isEmpty())
            return true;
    return false;
}
} // namespace

void RptPrint(const TRptDocument& doc, QPrinter& printer) {
    printer.setFullPage(true);
    printer.setPageSize(RptPageSize(doc));
    printer.setPageOrientation(doc.Landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    printer.setDocName(doc.DocumentName);
    // The dialog's range may be several ("1-2,5"): pages print in the document's order. A range
    // typed as pages also goes to the print system, which picks those pages from the job: the
    // job then holds every page, or the system would pick from the pages already picked.
    const QPageRanges ranges = printer.printRange() == QPrinter::PageRange && !SystemPicksPages(printer)
                                   ? printer.pageRanges()
                                   : QPageRanges();
    std::vector<int> pages;
    for (int i = 0; i < doc.PageCount(); ++i)
        if (ranges.isEmpty() || ranges.contains(i + 1))
            pages.push_back(i);
    if (pages.empty())
        return;
    QPainter painter;
    if (!painter.begin(&printer))
        throw ERptError(u"Não foi possível imprimir na impressora \"%1\"."_s.arg(printer.printerName()));
    RptPaintPages(painter, printer, doc, pages);
    painter.end();
}

bool RptPrintWithDialog(const TRptDocument& doc, QWidget* parent) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(doc.DocumentName);
    printer.setFromTo(1, doc.PageCount());
    QPrintDialog dialog(&printer, parent);
    dialog.setMinMax(1, doc.PageCount());
    if (dialog.exec() != QDialog::Accepted)
        return false;
    RptPrint(doc, printer);
    return true;
}

QString RptPrinterDisplayName(const QString& printerName) {
    if (printerName.compare(u"Default"_s, Qt::CaseInsensitive) != 0)
        return printerName;
    const QString system = QPrinterInfo::defaultPrinterName();
    return system.isEmpty() ? printerName : system;
}
