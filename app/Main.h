#pragma once
// The catalogue's working screen: five search pages under the product-line and market filters,
// the print panel, the actions strip and the two result views. The searches, lists and
// translations are the logic classes'; this window binds its controls to them.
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

// The actions strip's tabs, standing vertically: they act as buttons and keep no selection.
class TAbasAcoes : public QWidget {
    Q_OBJECT
public:
    explicit TAbasAcoes(const QStringList& abas, QWidget* parent = nullptr);
    void SetTexto(int aba, const QString& texto);
    QString Texto(int aba) const { return m_abas.value(aba); }
    int TabIndex = -1;
    // The rectangle of a tab, for drawing and for a click.
    QRect RetanguloAba(int aba) const;
    QSize sizeHint() const override;
    // The tabs shrink together on a short window, their texts elided.
    QSize minimumSizeHint() const override;

signals:
    void Clicada(int aba);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    int Comprimento(int aba) const;
    int AbaEm(QPoint p) const;
    QStringList m_abas;
    int m_sobre = -1;
};

class TMainForm : public TBaseForm {
    Q_OBJECT
public:
    explicit TMainForm(QWidget* parent = nullptr);
    ~TMainForm() override;

    // Header
    QLabel* IdiomaLabel;
    QLabel* LanguageLabel;
    TuComboBox* LinguaCombo;
    QLabel* BuscaRapidaLabel;
    TBuscaRapidaCaixa* BuscaRapidaEdit;
    // Print panel
    TPainelTitulo* ImpressaoPanel;
    QPushButton* AplicacoProdutoButton;
    QPushButton* ProdutoMontadoraButton;
    QPushButton* EquivalenciaButton;
    // What changed in the last edition fetched; shown while a comparison is kept.
    QPushButton* NovidadesButton = nullptr;
    // Search panel and its filters
    TPainelTitulo* ConsultaPanel = nullptr;
    QLabel* Label3;
    TuComboBox* LinhaCombo;
    QLabel* MercadoLabel;
    TCheckListEdit* MercadoCombo;
    QTabWidget* ConsultaPageControl;
    // Page 0
    QLabel* QAVCodigoLabel;
    TuComboBox* ItemCombo;
    // Page 1
    QLabel* CodMontMontadoraLabel;
    TuComboBox* Montadora2Combo;
    QLabel* CodMontCodigoLabel;
    TuComboBox* NumeroCombo;
    // Page 2
    QLabel* OutrosFabricanteLabel;
    TuComboBox* FabricantesCombo;
    QLabel* OutrosCodigoLabel;
    TuComboBox* CodigoFabricantesCombo;
    // Page 3
    QLabel* MontadoraLabel;
    TuComboBox* MontadoraCombo;
    QLabel* AplicacaoVeiculoLabel;
    TuComboBox* VeiculoCombo;
    QLabel* AnoLabel;
    TuEdit* AnoIniControl;
    QLabel* EixoLabel;
    TuComboBox* EixoCombo;
    // Page 4
    QLabel* ProdutoLabel;
    TuComboBox* ProdutoCombo;
    QLabel* TipoLabel;
    TuComboBox* TipoCombo;
    TuEdit* DiamExtEdit;
    TuEdit* AltTotalEdit;
    TuEdit* DiamFuroEdit;
    TuEdit* DiamFuroEdit2;
    TuEdit* LarguraControl;
    TuEdit* NumeroFurosEdit;
    TuEdit* EspPistaEdit;
    TuEdit* EspMinEdit;
    TuEdit* DiamIntEdit;
    TuEdit* DiamMaxEdit;
    QPushButton* LimpaButton;
    QCheckBox* ProximidadeCheck;
    // Results
    TAbasAcoes* AcoesTabControl;
    QStackedWidget* ResultadoPanel;
    TuTopDBGrid* GridCodigo = nullptr;
    QWidget* DimensoesPanel;
    TuTopDBGrid* DimensoesGrid = nullptr;
    QLabel* ImagemDimensoes;

    // Empties every input and result but the product line, the market ticks and the language.
    void Limpa();
    // White when usable; grey and empty when not.
    static void AjustaCorEdit(TuEdit* edit);
    // A language given for this run only: shown instead of the saved one, and saved only once the
    // user picks another.
    static inline QString LinguaDaSessao;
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

    void ConsultaPageControlChange();
    void ProdutoComboChange();
    void DimensaoExit(TuEdit* edit);
    void ExecutaDimensoes();
    void ProximidadeCheckClick();
    // The deviation, closeness and wear columns show with the ranking, beside the product's
    // dimensions.
    void AjustaColunasProximidade();
    void PreparaCelulaDimensoes(struct TuCelulaGrid& celula);
    QList<TBuscaRapida::TResultado> ProcuraNumero(const QString& texto);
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
    TBuscaRapida m_numeros; // built on the first key typed, dropped when the catalogue changes
    TDataSource* m_fonteCDS;
    TDataSource* m_fonteDimensoes;
    QList<QPixmap> m_bandeiras;
    QList<QPixmap> m_icones[2];
    QPixmap m_lancamento;
    QList<QLabel*> m_rotulosDeslocados;
};
