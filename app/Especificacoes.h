#pragma once
// The sheet of one item: code, product and type, the dimensions its product has, components,
// picture, and the other makers' and automakers' numbers for it. Opened modally with the item
// code as Parametro; lies over the main window.
#include "Base.h"
#include "PropriedadesItem.h"
#include <QList>

class QGridLayout;
class QPlainTextEdit;
class TDataSet;
class TDataSource;
class TuADOQuery;
class TuTopDBGrid;

// A panel of the catalogue's windows: a dark title bar (the title keeps its leading blanks) over
// a light body whose layout the caller fills.
class TPainelTitulo : public QWidget {
    Q_OBJECT
public:
    explicit TPainelTitulo(const QString& titulo, QWidget* parent = nullptr);
    void SetTitulo(const QString& titulo);
    QWidget* Corpo() const { return m_corpo; }
    QLabel* BarraTitulo() const { return m_titulo; }

private:
    QLabel* m_titulo;
    QWidget* m_corpo;
};

// Shows the picture of the current row of `item` (its `imagem` column), fitted into the label;
// nothing for a closed or empty dataset or a row without a picture.
void MostraImagem(QLabel* alvo, const TDataSet& item);

class TEspecificacoesForm : public TBaseForm {
    Q_OBJECT
public:
    explicit TEspecificacoesForm(QWidget* parent = nullptr);
    ~TEspecificacoesForm() override;

    TuADOQuery* EquivalenciasQuery;
    TuADOQuery* NumeroQuery;
    QLabel* CodigoDBText;
    QPlainTextEdit* ComponentesMemo;
    QLabel* ImagemDBImage;
    TuTopDBGrid* EquivalenciasGrid;
    TuTopDBGrid* MontadorasCombo;

    // One property row: its label and value, shown and hidden together.
    struct TLinhaTela {
        QString campo;
        QLabel* rotulo;
        QLabel* valor;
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
        TuADOQuery* query;
        TDataSource* fonte;
        QStringList campos;
    };
    QList<TGradeItem> m_grades;
};
