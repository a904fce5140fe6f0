#include "RptPrintDialog.h"
#include "RptDevices.h"
#include <QPrintDialog>
#include <QPrinter>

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
