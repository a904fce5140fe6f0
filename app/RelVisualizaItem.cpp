#include "RelVisualizaItem.h"
#include "TDataSource.h"
#include "TRptViewer.h"
#include "module.h"
#include <QToolBar>

using namespace Qt::StringLiterals;

TRelVisualizaItemForm::TRelVisualizaItemForm(Tdm& modulo, QWidget* parent)
    : TBaseRelatorioForm(&modulo, parent)
    , Folha(Relatorio, [this] { return Lingua(); }) {
    setObjectName(u"RelVisualizaItemForm"_s);
    PeriodoToolbar->hide();
    DataSource->SetDataSet(modulo.Query);
    // The frame gives the title the parameter text; the language's title replaces it as it prints.
    NomeRelppLabel->OnGetText = [this](QString& t) { t = TFolhaItem::Titulo(Lingua(), t); };
}

void TRelVisualizaItemForm::FormShow() {
    TBaseRelatorioForm::FormShow();
    // No search yet leaves Query closed: the blank page of a report without rows all the same.
    if (!Visualiza->Document())
        Gera();
}
