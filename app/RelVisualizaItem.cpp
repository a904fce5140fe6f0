#include "RelVisualizaItem.h"
#include "TDataSource.h"
#include "TRptViewer.h"
#include "module.h"
#include <QToolBar>

using namespace Qt::StringLiterals;

TRelVisualizaItemForm::TRelVisualizaItemForm(QWidget* parent)
    : TBaseRelatorioForm(parent)
    , Folha(Relatorio, &TBaseRelatorioForm::Lingua) {
    setObjectName(u"RelVisualizaItemForm"_s);
    PeriodoToolbar->hide();
    DataSource->SetDataSet(dm->Query);
    // The frame gives the title the parameter text; the language's title replaces it as it prints.
    NomeRelppLabel->OnGetText = [](QString& t) { t = TFolhaItem::Titulo(Lingua(), t); };
}

void TRelVisualizaItemForm::FormShow() {
    TBaseRelatorioForm::FormShow();
    // No search yet leaves Query closed: the blank page of a report without rows all the same.
    if (!Visualiza->Document())
        Gera();
}
