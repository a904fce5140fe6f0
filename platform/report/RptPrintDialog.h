#pragma once
// Printing with the print dialog. The dialog call is kept here, apart from the printing.
#include "RptDocument.h"

class QWidget;

// Shows the print dialog for the document's pages; prints when the user accepts.
// Answers false when the user cancels. Raises ERptError when printing fails.
bool RptPrintWithDialog(const TRptDocument& doc, QWidget* parent);
