#include "RptPrintDialog.h"
#include "RptDevices.h"
#include "RptError.h"
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

using namespace Qt::StringLiterals;

void RptPrint(const TRptDocument& doc, QPrinter& printer) {
    printer.setFullPage(true);
    printer.setPageSize(RptPageSize(doc));
    printer.setPageOrientation(doc.Landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    printer.setDocName(doc.DocumentName);
    int from = 0, to = doc.PageCount() - 1;
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        from = std::max(from, printer.fromPage() - 1);
        to = std::min(to, printer.toPage() > 0 ? printer.toPage() - 1 : to);
    }
    if (from > to)
        return;
    QPainter painter;
    if (!painter.begin(&printer))
        throw ERptError(u"Não foi possível imprimir na impressora \"%1\"."_s.arg(printer.printerName()));
    RptPaintPages(painter, printer, doc, from, to);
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
