#pragma once
// The sheet of one item: code, product and type, the dimensions its product has, components,
// picture, and the other makers' and automakers' numbers for it. Opened modally with the item
// code as Parametro; lies over the main window.
#include "Base.h"
#include "MostraImagem.h"
#include "PainelTitulo.h"
#include "PropriedadesItem.h"
#include <QList>

class QGridLayout;
class QPlainTextEdit;
class TDataSet;
class TDataSource;
class TuADOQuery;
class TuTopDBGrid;

class TEspecificacoesForm : public TBaseForm {
    Q_OBJECT
public:
    explicit TEspecificacoesForm(Tdm& modulo, QWidget* parent = nullptr);
    ~TEspecificacoesForm() override;

    TuADOQuery* EquivalenciasQuery = nullptr;
    TuADOQuery* NumeroQuery = nullptr;
    QLabel* CodigoDBText = nullptr;
    QPlainTextEdit* ComponentesMemo = nullptr;
    QLabel* ImagemDBImage = nullptr;
    TuTopDBGrid* EquivalenciasGrid = nullptr;
    TuTopDBGrid* MontadorasCombo = nullptr;

    // One property row: its label and value, shown and hidden together.
    struct TLinhaTela {
        QString campo;
        QLabel* rotulo = nullptr;
        QLabel* valor = nullptr;
    };
    const QList<TLinhaTela>& LinhasPropriedades() const { return m_linhas; }

protected:
    void FormShow() override;
    bool FormKeyDown(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreateEspecificacoes();
    void BaseBottomPanelDblClick();
    QWidget* MontaProduto();
    QWidget* MontaPropriedades();
    TuTopDBGrid* MontaGrade(TuADOQuery* query, const QString& titulo, const QString& campoCodigo,
                            QWidget* corpo);

    QList<TLinhaTela> m_linhas;
    // An equivalence grid's query, its link and the fields it shows.
    struct TGradeItem {
        TuADOQuery* query = nullptr;
        TDataSource* fonte = nullptr;
        QStringList campos;
    };
    QList<TGradeItem> m_grades;
};
