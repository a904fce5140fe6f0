#pragma once
// The catalogue's working screen: five search pages under the product-line and market filters,
// the print panel, the actions strip and the two result views. The searches, lists and
// translations are the logic classes'; this window binds its controls to them.
#include "AbasAcoes.h"
#include "Base.h"
#include "BuscaRapida.h"
#include "Listas.h"
#include "Pesquisa.h"
#include "Proximidade.h"
#include "RegrasPrincipal.h"
#include <QList>
#include <memory>

class QCheckBox;
class QStackedWidget;
class QTabWidget;
class TBuscaRapidaCaixa;
class TCheckListEdit;
class TDataSource;
class TPainelTitulo;
class TuComboBox;
class TuEdit;
class TuTopDBGrid;

class TMainForm : public TBaseForm {
    Q_OBJECT
public:
    explicit TMainForm(Tdm& modulo, QWidget* parent = nullptr);
    ~TMainForm() override;

    // Header
    QLabel* IdiomaLabel = nullptr;
    QLabel* LanguageLabel = nullptr;
    TuComboBox* LinguaCombo = nullptr;
    QLabel* BuscaRapidaLabel = nullptr;
    TBuscaRapidaCaixa* BuscaRapidaEdit = nullptr;
    // Print panel
    TPainelTitulo* ImpressaoPanel = nullptr;
    QPushButton* AplicacoProdutoButton = nullptr;
    QPushButton* ProdutoMontadoraButton = nullptr;
    QPushButton* EquivalenciaButton = nullptr;
    // What changed in the last edition fetched; shown while a comparison is kept.
    QPushButton* NovidadesButton = nullptr;
    // Search panel and its filters
    TPainelTitulo* ConsultaPanel = nullptr;
    QLabel* Label3 = nullptr;
    TuComboBox* LinhaCombo = nullptr;
    QLabel* MercadoLabel = nullptr;
    TCheckListEdit* MercadoCombo = nullptr;
    QTabWidget* ConsultaPageControl = nullptr;
    // Page 0
    QLabel* QAVCodigoLabel = nullptr;
    TuComboBox* ItemCombo = nullptr;
    // Page 1
    QLabel* CodMontMontadoraLabel = nullptr;
    TuComboBox* Montadora2Combo = nullptr;
    QLabel* CodMontCodigoLabel = nullptr;
    TuComboBox* NumeroCombo = nullptr;
    // Page 2
    QLabel* OutrosFabricanteLabel = nullptr;
    TuComboBox* FabricantesCombo = nullptr;
    QLabel* OutrosCodigoLabel = nullptr;
    TuComboBox* CodigoFabricantesCombo = nullptr;
    // Page 3
    QLabel* MontadoraLabel = nullptr;
    TuComboBox* MontadoraCombo = nullptr;
    QLabel* AplicacaoVeiculoLabel = nullptr;
    TuComboBox* VeiculoCombo = nullptr;
    QLabel* AnoLabel = nullptr;
    TuEdit* AnoIniControl = nullptr;
    QLabel* EixoLabel = nullptr;
    TuComboBox* EixoCombo = nullptr;
    // Page 4
    QLabel* ProdutoLabel = nullptr;
    TuComboBox* ProdutoCombo = nullptr;
    QLabel* TipoLabel = nullptr;
    TuComboBox* TipoCombo = nullptr;
    TuEdit* DiamExtEdit = nullptr;
    TuEdit* AltTotalEdit = nullptr;
    TuEdit* DiamFuroEdit = nullptr;
    TuEdit* DiamFuroEdit2 = nullptr;
    TuEdit* LarguraControl = nullptr;
    TuEdit* NumeroFurosEdit = nullptr;
    TuEdit* EspPistaEdit = nullptr;
    TuEdit* EspMinEdit = nullptr;
    TuEdit* DiamIntEdit = nullptr;
    TuEdit* DiamMaxEdit = nullptr;
    QPushButton* LimpaButton = nullptr;
    QCheckBox* ProximidadeCheck = nullptr;
    // Results
    TAbasAcoes* AcoesTabControl = nullptr;
    QStackedWidget* ResultadoPanel = nullptr;
    TuTopDBGrid* GridCodigo = nullptr;
    QWidget* DimensoesPanel = nullptr;
    TuTopDBGrid* DimensoesGrid = nullptr;
    QLabel* ImagemDimensoes = nullptr;

    // Empties every input and result but the product line, the market ticks and the language.
    void Limpa();
    // White when usable; grey and empty when not.
    static void AjustaCorEdit(TuEdit* edit);
    // A language given for this run only: shown instead of the saved one, and saved only once the
    // user picks another.
    QString LinguaDaSessao;
    static QColor CorDesabilitado() { return principal::CorDesabilitado(); }
    void AplicaLingua();
    void LinguaComboExit();
    // Fills every lookup list; with `recarrega` the line list stays and the items follow it.
    void CarregaListas(bool recarrega);
    // Deletes the launcher from the program folder two seconds from now.
    void ApagaLauncher();

    // The parameter "Imprimir" opens its report with: the page's title in the language, or on
    // the dimension page the product's position.
    QString ParametroImpressao() const;
    // The item of the current result row, trimmed; empty on a header row or without rows.
    QString ItemAtual() const;
    // Runs the action of a tab of the strip (0 "Imprimir", 1 "Especificações").
    void AcoesTabControlClick(int aba);
    // The print panel's buttons: each opens its catalogue listing.
    void AplicacoProdutoButtonClick();
    void ProdutoMontadoraButtonClick();
    void EquivalenciaButtonClick();
    void NovidadesButtonClick();
    // Shows or hides NovidadesButton by whether a comparison is kept.
    void AtualizaNovidades();

    TPesquisa& Pesquisa() { return *m_pesquisa; }
    TFiltros Filtros() const;

signals:
    // A window about to be shown modally (the sheet, a report): lets a caller watch or close it.
    void JanelaModal(TuMainForm* janela);

protected:
    void FormShow() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreateMain();
    // Builds the controls and lays them out (MainLayout.cpp).
    void CriaLayout();
    void MontaCabecalhoIdioma();
    void MontaBuscaRapida();
    QWidget* MontaImpressoes();
    QWidget* MontaConsultas();
    QWidget* MontaResultados();
    QWidget* PaginaCodigo();
    QWidget* PaginaMontadora();
    QWidget* PaginaOutros();
    QWidget* PaginaAplicacao();
    QWidget* PaginaDimensoes();
    void LigaEventos();
    void LigaGrades();
    // Keeps the search panel's title text clear of the filters beside it in the title bar.
    void AjustaBarraConsulta();
    // Names for a screen reader in the language: the table's, the frame's, and every caption
    // without its layout blanks.
    void NomeiaControles(int lingua);

    void ConsultaPageControlChange();
    void ProdutoComboChange();
    void DimensaoExit(TuEdit* edit);
    void ExecutaDimensoes();
    void ProximidadeCheckClick();
    // The deviation, closeness and wear columns show with the ranking, beside the product's
    // dimensions.
    void AjustaColunasProximidade();
    void PreparaCelulaDimensoes(struct TuCelulaGrid& celula);
    void BuscaRapidaEscolhido(const QString& item);
    void Aplicacao();
    void MontadoraCombo_Change();
    void Montadora2ComboChange();
    void FabricantesComboChange();
    void AtualizaImagemDimensoes();
    void PreparaCelulaCodigo(struct TuCelulaGrid& celula);
    void DesenhaCelulaCodigo(const struct TuCelulaGrid& celula);
    void Especificacoes();
    void AbreModal(TuMainForm* janela, const QString& parametro);

    EntradaAplicacao EntradaDaAplicacao() const;
    QList<TuEdit*> EditsDimensoes() const;

    std::unique_ptr<TPesquisa> m_pesquisa;
    std::unique_ptr<proximidade::TProximidade> m_proximidade;
    TBuscaRapidaPreparada m_numeros; // built off this thread whenever the catalogue opens
    TDataSource* m_fonteCDS = nullptr;
    TDataSource* m_fonteDimensoes = nullptr;
    QList<QPixmap> m_bandeiras;
    QList<QPixmap> m_icones[2];
    QPixmap m_lancamento;
    QList<QLabel*> m_rotulosDeslocados;
};
