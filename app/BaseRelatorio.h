#pragma once
// The report window every report of the catalogue is shown in: the filter strip with "Voltar",
// the print/export/paging/zoom toolbar, the preview, the status bar, and the report definition
// with the catalogue's page frame (logo, title, date-time, page label, heading bar, frame lines,
// footer). Each report derives from it, adds its columns, groups and data, and reuses the rest.
#include "Acessibilidade.h"
#include "Base.h"
#include "RelatorioFrame.h"
#include "RptDevices.h"
#include "RptReport.h"
#include "TDataSetPipeline.h"
#include "TEmail.h"
#include "uADOQuery.h"
#include "uGenerico.h"
#include <memory>
#include <optional>

class QAction;
class QComboBox;
class QFileDialog;
class QHBoxLayout;
class QMenu;
class QToolBar;
class QTimer;
class QToolButton;
class TDataSource;
class TRptViewer;

class TBaseRelatorioForm : public TBaseForm {
    Q_OBJECT
public:
    explicit TBaseRelatorioForm(Tdm* modulo, QWidget* parent = nullptr);
    ~TBaseRelatorioForm() override;

    // Filter and toolbar area.
    QWidget* RzPanel1 = nullptr;
    QLabel* RzPanel3 = nullptr;
    TLinkLabel* Label1 = nullptr;
    QWidget* Dock = nullptr;
    QToolBar* RelatorioToolbar = nullptr;
    QToolBar* PeriodoToolbar = nullptr;
    QToolButton* ImprimirButton = nullptr;
    QToolButton* EmailButton = nullptr;
    QToolButton* ToolbarButton974 = nullptr;
    QToolButton* ToolbarButton975 = nullptr;
    TBotaoMenu* ToolbarButton971 = nullptr;
    QToolButton* PrimeiroButton = nullptr;
    QToolButton* AnteriorButton = nullptr;
    QToolButton* ProximoButton = nullptr;
    QToolButton* UltimoButton = nullptr;
    QToolButton* AjustarLarguraButton = nullptr;
    QToolButton* TamanhoRealButton = nullptr;
    QToolButton* AjustarTelaButton = nullptr;
    QLabel* ZoomLabel = nullptr;
    QComboBox* ZoomComboBox = nullptr;
    QPushButton* AtualizaButton = nullptr;
    TRptViewer* Visualiza = nullptr;
    QWidget* StatusBar = nullptr;
    QLabel* StatusPainel[3];
    QMenu* PopupMenu = nullptr;
    QMenu* ExportarPopupMenu = nullptr;

    // Data chain: a report gives Query its SQL or points DataSource at another dataset.
    TuADOQuery* Query = nullptr;
    TDataSource* DataSource = nullptr;
    TDataSetPipeline BDEPipeline;

    // The report definition and the page frame's elements.
    TRptReport Relatorio;
    TRptImage* ppImage1 = nullptr;
    TRptLabel* NomeRelppLabel = nullptr;
    TRptSystemVariable* DataHorappLabel = nullptr;
    TRptSystemVariable* PaginappLabel = nullptr;
    TRptShape* ShapeCima = nullptr;
    TRptLine* ppLine2pai = nullptr;
    TRptLine* ppLine1pai = nullptr;
    TRptShape* ppShape1 = nullptr;
    TRptLabel* ppLabel2 = nullptr;
    TRptLabel* siteppLabel = nullptr;

    // Hands the e-mailed PDF to the mail client; tests point it at a stand-in.
    TEnviaEmail Email;
    // Where the e-mailed PDF is written; empty until the first e-mail from this window.
    const QString& AnexoEmail() const { return m_anexo; }
    // The zoom entry of a menu by object name ("Menu150", "AjustarLarguraMenu", ...).
    QAction* MenuZoom(const QString& nome) const;
    QAction* MenuExportar(int tag) const;
    // The dock's second toolbar row, made on first use: the reports with filters put their own
    // toolbar and PeriodoToolbar there (insert before the closing stretch). The area grows to 84 px.
    QHBoxLayout* SegundaLinhaDock();
    // The Tab order: the report's filters (with "&Listar" last), then the page, the toolbar and
    // "Voltar". The first of them that can take the focus has it when the window shows.
    void OrdenaTab(const QList<QWidget*>& filtros = {});
    // True once a report archive replaced the live report in the preview.
    bool ArquivoAberto() const { return m_arquivoAberto; }

    // What showing the window does (its title, paper, lists and first generation), without showing
    // it: the command line's reports.
    void AbreSemMostrar() { FormShow(); }
    // Generates the report into the preview. The first page shows at once; later pages are laid
    // out in slices between the window's events, under the busy cursor, until the last page
    // gives the page count. Closing the window, or generating again, stops the work.
    void Gera();
    bool Gerando() const { return m_geracao != nullptr; }
    // Lays out the rest at once (print, export and e-mail need every page); false on an error.
    bool CompletaGeracao();
    // The file dialogs: shown modally, cancelled by the user or accepted with a path.
    QString EscolheArquivoSalvar(const relatorio::TExportacao& formato);
    QString EscolheArquivoAbrir();

    // Handlers, named as the reports know them.
    void ImprimirButtonClick();
    void EmailButtonClick();
    // Writes the pages shown in the preview to a file under a progress window with a cancel
    // button; false when the user cancelled (no file is then written). Raises ERptError.
    bool Exporta(TRptFormat formato, const QString& caminho);
    // How long an export runs before its progress window shows, in milliseconds.
    int EsperaProgresso = 500;
    void ToolbarButton974Click(int tag);
    void ToolbarButton975Click();
    void AbreArquivo(const QString& caminho);
    void PrimeiroButtonClick();
    void AnteriorButtonClick();
    void ProximoButtonClick();
    void UltimoButtonClick();
    void ZoomComboBoxChange();
    void Menu250Click(QAction* entrada);
    void AjustarLarguraMenuClick(QAction* entrada);

protected:
    void FormShow() override;
    void FormClose() override;
    bool FormKeyDown(QKeyEvent* event) override;
    virtual void PaginappLabelGetText(QString& texto);
    virtual void ppLabel2GetText(QString& texto);
    void RelatorioEndFirstPass();
    void RelatorioAfterPrint();
    void RelatorioNoData();
    // Posição of the data module's interface language (0 to 2, -1 for another).
    int Lingua() const;
    // A picture of the artwork drawn at print resolution for a box of the given size in mm,
    // centred in it when its proportions are kept.
    static QImage ImagemSvg(const QString& caminho, double larguraMm, double alturaMm,
                            Qt::AspectRatioMode proporcao = Qt::KeepAspectRatio);

private:
    void FormCreateRelatorio();
    void MontaFiltros(QVBoxLayout* area);
    void MontaBarra();
    void MontaMenus();
    void MontaStatus();
    void MontaPagina();
    void AplicaTextos();
    void AplicaNomes();
    void AplicaZoom();
    void AplicaMarcasZoom();
    void Erro(const QString& mensagem);
    bool AvancaGeracao(const std::function<bool()>& basta);
    void PassoGeracao();
    void ParaGeracao();
    void FimGeracao();
    void MostraGeracao();

    QVBoxLayout* m_linhasDock = nullptr;
    QHBoxLayout* m_segundaLinha = nullptr;
    QList<QWidget*> m_ordem;
    relatorio::TZoom m_zoom;
    QString m_anexo;
    bool m_arquivoAberto = false;
    std::optional<uCursorEspera> m_cursorEspera; // while a report is being generated
    std::unique_ptr<TRptPageSource> m_geracao;   // a report being laid out or an archive being read
    QTimer* m_passo = nullptr;
    QMetaObject::Connection m_dadosFechados;
};
