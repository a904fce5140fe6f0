#pragma once
// What the three catalogue listings share on top of the report frame: the filter row (the
// report's own toolbar with the filter label and combo, "&Listar", the product check list), the
// list run, the product list, the texts per language and the helpers their layouts are built with.
#include "BaseRelatorio.h"
#include "Listagens.h"

class TCheckListEdit;
class TuComboBox;

class TRelListagemForm : public TBaseRelatorioForm {
    Q_OBJECT
public:
    TRelListagemForm(Tdm& modulo, listagem::TTipo tipo, QWidget* parent);

    QToolBar* Toolbar971 = nullptr;
    QLabel* FiltroLabel = nullptr;     // CodigoLabel, MontadoraLabel or FabricantesLabel
    TuComboBox* FiltroCombo = nullptr; // ItemCombo, MontadoraCombo or FabricantesCombo
    QLabel* Label2 = nullptr;
    TCheckListEdit* ProdutoCheck = nullptr;
    TuADOQuery* ProdutoQuery = nullptr;

    listagem::TTipo Tipo() const { return m_tipo; }

    // "&Listar": the statement again from its first text with the filters, and the preview
    // regenerated when it opened.
    void AtualizaButtonClick();
    void CarregaProdutos();
    QString MontaFiltroProduto() const;

protected:
    void FormShow() override;
    void NomeRelppLabelGetText(QString& texto);

    // Layout helpers, positions in mm as on the frame's page.
    // A heading on the frame's bar: white bold 9 pt, its text per language.
    TRptLabel* Cabecalho(const QString& nome, const QString& texto, double esquerda, double topo);
    // The report's one group, kept together, with grey frame lines and an empty footer; its
    // header shows `campo` (ppDBText1) in bold 10 pt.
    TRptDBText* CabecalhoGrupo(const QString& campo, double altura, double esquerda, double topo);
    TRptDBText* Campo(const QString& nome, const QString& campo, double esquerda, double largura,
                      double pontos, TRptBand* banda = nullptr);
    // A field of the code lists: 9 pt, its width growing with the text.
    TRptDBText* CampoCodigo(const QString& nome, const QString& campo, double esquerda);
    // The font family of every heading and field of the listing.
    QString Fonte;

private:
    void MontaFiltro();
    void PreencheCombo();
    TCaixa Produtos() const;

    listagem::TTipo m_tipo;
};
