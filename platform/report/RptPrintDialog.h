#pragma once
// Printing: to a printer, through the print dialog, and the printer's name as the user knows it.
// Printing needs Qt's print support, which brings the widgets; the engine and its file devices
// stay without them.
#include "RptDocument.h"

class QPrinter;
class QWidget;

// Prints every page, or the pages of the printer's page ranges when it has them, in as many
// copies as the printer is set to make (the print system makes them). No dialog.
void RptPrint(const TRptDocument& doc, QPrinter& printer);

// Shows the print dialog for the document's pages; prints when the user accepts.
// Answers false when the user cancels. Raises ERptError when printing fails.
bool RptPrintWithDialog(const TRptDocument& doc, QWidget* parent);

// The printer a page setup names, as the user knows it ("Default": the system's default).
QString RptPrinterDisplayName(const QString& printerName);
