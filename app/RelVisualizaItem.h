#pragma once
// The item sheet: what the last code or application search left in the data module's Query,
// grouped by automaker, under the sheet's title in the interface language.
#include "BaseRelatorio.h"
#include "FolhaItem.h"

class TRelVisualizaItemForm : public TBaseRelatorioForm {
    Q_OBJECT
public:
    explicit TRelVisualizaItemForm(Tdm& modulo, QWidget* parent = nullptr);

    TFolhaItem Folha;

protected:
    void FormShow() override;
};
