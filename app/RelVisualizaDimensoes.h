#pragma once
// The dimension sheet: what the last dimension search left in the data module's ItemConsQuery,
// with the columns, legend and drawing of the product the opener names by its position.
#include "BaseRelatorio.h"
#include "FolhaDimensoes.h"

class TRelVisualizaDimensoesForm : public TBaseRelatorioForm {
    Q_OBJECT
public:
    explicit TRelVisualizaDimensoesForm(Tdm& modulo, QWidget* parent = nullptr);

    TFolhaDimensoes Folha;
    int Produto() const { return m_produto; }
    // Prints the ranking by the closest measure (the data module's ProximidadeCDS) with its
    // deviations, instead of the dimension query; before the sheet is shown.
    void UsaProximidade();

protected:
    void FormShow() override;

private:
    int m_produto = -1;
    bool m_proximidade = false;
};
