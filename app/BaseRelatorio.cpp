/*
 * Shows a report in a preview under a filter strip and toolbar, and prints, mails, exports or
 * saves it. The constructor builds the controls and the page bands. Gera starts a generation over
 * the dataset, shows the first page as soon as it is ready and leaves the rest to a timer that
 * works in short slices. An opened archive takes the same path through m_geracao. Actions that
 * need the whole document call CompletaGeracao first, and ParaGeracao ends a run and frees the
 * wait cursor.
 */
#include "BaseRelatorio.h"
#include "Acessibilidade.h"
#include "Artwork.h"
#include "RptDevices.h"
#include "RptError.h"
#include "RptPrintDialog.h"
#include "TDataSource.h"
#include "TRptViewer.h"
#include "module.h"
#include "uArquivos.h"
#include "uComboBox.h"
#include "uConversao.h"
#include "uForm.h"
#include "uMensagens.h"
#include <QActionGroup>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QProgressDialog>
#include <QScopeGuard>
#include <QSvgRenderer>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>

using namespace Qt::StringLiterals;
using namespace relatorio;

namespace {

const QColor kCorFaixa(114, 126, 124);
const QColor kCorDock(234, 247, 245);
const QColor kCinza(128, 128, 128);
const QColor kPrata(192, 192, 192);

// Title strip: the frame's grey with a thin white line along its top and the corner ornament at
// its right end, painted rather than a picture of its own that a screen reader would announce.
class TFaixaTitulo : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter p(this);
        p.fillRect(rect(), kCorFaixa);
        p.fillRect(0, 0, width(), 1, Qt::white);
        // Two painters cannot be active on one widget, so this one ends before QLabel paints the
        // caption. It is opened again afterwards so that the ornament lies above whatever the
        // label drew.
        p.end();
        QLabel::paintEvent(event);
        p.begin(this);
        QIcon(artwork::Canto())
            .paint(&p, QRect(width() - 15, 0, 15, height()), Qt::AlignRight | Qt::AlignTop);
    }
};

// A toolbar docked for good, one row of the dock high.
QToolBar* Barra(const QString& titulo, const QString& nome, QWidget* dock) {
    auto* b = new QToolBar(titulo, dock);
    b->setObjectName(nome);
    b->setMovable(false);
    b->setFloatable(false);
    b->setIconSize(QSize(20, 20));
    b->setFixedHeight(27);
    b->setContentsMargins(0, 0, 0, 0);
    b->setStyleSheet(u"QToolBar { border: none; padding: 0px; spacing: 1px; }"_s);
    return b;
}

template <class B = QToolButton>
B* Botao(QToolBar* barra, const QString& nome, const QString& icone, const QString& dica) {
    // B is the button's class: the export button passes TBotaoMenu, so that its menu shows in the
    // accessibility tree.
    auto* b = new B(barra);
    b->setObjectName(nome);
    b->setIcon(QIcon(icone));
    b->setToolTip(dica);
    b->setAutoRaise(true);
    // Reached by Tab, never taken by a click: the preview keeps the keys for paging.
    b->setFocusPolicy(Qt::TabFocus);
    barra->addWidget(b);
    return b;
}

TRptFormat FormatoDoMotor(TFormato f) {
    switch (f) {
    case TFormato::Excel:
        return TRptFormat::Xlsx;
    case TFormato::Html:
        return TRptFormat::Html;
    case TFormato::Rtf:
        return TRptFormat::Rtf;
    case TFormato::Pdf:
        return TRptFormat::Pdf;
    case TFormato::Texto:
        return TRptFormat::Text;
    case TFormato::Arquivo:
        return TRptFormat::Archive;
    }
    // Reached only by a value outside the enumerators. The switch has no default, so a compiler
    // can warn when a new format is not handled.
    return TRptFormat::Pdf;
}

// Right-aligned text whose right edge stands at `direita` mm.
template <class T>
T* TextoADireita(TRptBand& banda, const QString& nome, double direita, double topo, double largura) {
    T* t = banda.Add<T>(nome);
    // SetBounds takes the left edge, so it is worked out from the right one: 197.644 with a width
    // of 40 starts at 157.644.
    t->SetBounds(direita - largura, topo, largura, 3.5);
    t->Alignment = TRptAlign::Right;
    t->Font.Size = 8;
    return t;
}

} // namespace

TBaseRelatorioForm::TBaseRelatorioForm(Tdm* modulo, QWidget* parent)
    : TBaseForm(modulo, parent)
    , Query(new TuADOQuery(this))
    , DataSource(new TDataSource(this))
    , m_passo(new QTimer(this)) {
    setObjectName(u"BaseRelatorioForm"_s);
    Query->Name = u"Query"_s;
    Query->Connection = modulo ? modulo->ADOConnection : nullptr;
    DataSource->SetDataSet(Query);
    Relatorio.Pipeline = &BDEPipeline;

    // The frame's header gives way to the report's own filter strip.
    TopPanel->hide();
    LayoutConteudo()->setContentsMargins(0, 0, 0, 0);
    LayoutConteudo()->setSpacing(0);
    MontaFiltros(LayoutConteudo());
    Visualiza = new TRptViewer(Conteudo());
    Visualiza->setObjectName(u"Visualiza"_s);
    LayoutConteudo()->addWidget(Visualiza, 1);
    MontaStatus();
    // Has to follow MontaFiltros and the creation of Visualiza: it connects the zoom buttons, sets
    // the menu of ToolbarButton971 and hooks the preview's context menu.
    MontaMenus();
    MontaPagina();

    connect(Visualiza, &TRptViewer::PageChanged, this, [this] { RelatorioAfterPrint(); });
    m_passo->setInterval(0); // a slice whenever the window's events are done
    connect(m_passo, &QTimer::timeout, this, &TBaseRelatorioForm::PassoGeracao);
    FormCreateRelatorio();
    // Sets the order without filters. A later call with a report's own filters replaces m_ordem as
    // a whole.
    OrdenaTab();
}

QImage TBaseRelatorioForm::ImagemSvg(const QString& caminho, double larguraMm, double alturaMm,
                                     Qt::AspectRatioMode proporcao) {
    constexpr double kPontosPorMm = 12; // about 300 dpi
    // The size in pixels is the size in millimetres times 12, rounded: the logo's 28.840 by 26.723
    // mm gives 346 by 321. A picture that cannot be read still returns a transparent image of that
    // size.
    QImage img(QSize(qRound(larguraMm * kPontosPorMm), qRound(alturaMm * kPontosPorMm)),
               QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QSvgRenderer svg(caminho);
    if (!svg.isValid())
        return img;
    QSizeF tamanho = svg.defaultSize();
    tamanho.scale(img.size(), proporcao);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // Centres the scaled drawing, so when its proportions differ from the box the spare room is
    // split evenly between opposite sides.
    svg.render(&p, QRectF(QPointF((img.width() - tamanho.width()) / 2, (img.height() - tamanho.height()) / 2),
                          tamanho));
    return img;
}

TBaseRelatorioForm::~TBaseRelatorioForm() {
    // A run may still be under way. Ending it here gives the dataset back and keeps the
    // application-wide wait cursor from outliving the window.
    ParaGeracao();
}

// The row is made at the first request, so a report without extra filters keeps the lower strip.
// The stretch is already in it: a widget appended lands at the right, one inserted before the
// stretch at the left.
QHBoxLayout* TBaseRelatorioForm::SegundaLinhaDock() {
    if (!m_segundaLinha) {
        m_segundaLinha = new QHBoxLayout;
        m_segundaLinha->setSpacing(6);
        m_segundaLinha->addStretch(1);
        m_linhasDock->addLayout(m_segundaLinha);
        // The 57 of the single-row strip plus 27, the height of one more toolbar.
        RzPanel1->setFixedHeight(84);
    }
    return m_segundaLinha;
}

int TBaseRelatorioForm::Lingua() const {
    // May be negative. AplicaTextos then leaves the texts as they are, while AplicaNomes falls
    // back to position 0.
    return idioma::Posicao(Modulo() ? Modulo()->Lingua() : QString());
}

void TBaseRelatorioForm::MontaFiltros(QVBoxLayout* area) {
    RzPanel1 = new QWidget(Conteudo());
    RzPanel1->setObjectName(u"RzPanel1"_s);
    RzPanel1->setAutoFillBackground(true);
    QPalette fundo = RzPanel1->palette();
    fundo.setColor(QPalette::Window, kCorDock);
    RzPanel1->setPalette(fundo);
    auto* grade = new QGridLayout(RzPanel1);
    grade->setContentsMargins(0, 0, 0, 0);
    grade->setSpacing(0);

    RzPanel3 = new TFaixaTitulo(u"  .:: Filtros"_s, RzPanel1);
    RzPanel3->setObjectName(u"RzPanel3"_s);
    RzPanel3->setFixedHeight(29);
    QFont negrito = RzPanel3->font();
    negrito.setBold(true);
    RzPanel3->setFont(negrito);
    RzPanel3->setStyleSheet(u"color: white;"_s);

    Label1 = new TLinkLabel(u"Voltar"_s, RzPanel3);
    Label1->setObjectName(u"Label1"_s);
    Label1->setFont(negrito);
    Label1->setStyleSheet(u"color: rgb(247,255,183);"_s);
    connect(Label1, &TLinkLabel::clicked, this, &TBaseRelatorioForm::FecharLabelClick);
    auto* faixa = new QHBoxLayout(RzPanel3);
    // The 24 pixels at the right keep the link clear of the 15-pixel corner ornament that
    // TFaixaTitulo paints there.
    faixa->setContentsMargins(0, 0, 24, 0);
    faixa->addStretch(1);
    faixa->addWidget(Label1);

    Dock = new QWidget(RzPanel1);
    Dock->setObjectName(u"Dock"_s);
    m_linhasDock = new QVBoxLayout(Dock);
    m_linhasDock->setContentsMargins(2, 1, 2, 1);
    m_linhasDock->setSpacing(0);
    MontaBarra();
    auto* primeira = new QHBoxLayout;
    primeira->setSpacing(6);
    primeira->addWidget(RelatorioToolbar);
    primeira->addWidget(PeriodoToolbar);
    primeira->addStretch(1);
    m_linhasDock->addLayout(primeira);
    RzPanel1->setFixedHeight(57);

    grade->addWidget(RzPanel3, 0, 0);
    grade->addWidget(Dock, 1, 0);
    area->addWidget(RzPanel1);
}

void TBaseRelatorioForm::MontaBarra() {
    RelatorioToolbar = Barra(u"Impressão"_s, u"RelatorioToolbar"_s, Dock);
    ImprimirButton = Botao(RelatorioToolbar, u"ImprimirButton"_s, artwork::Imprimir(), u"Imprimir"_s);
    EmailButton = Botao(RelatorioToolbar, u"EmailButton"_s, artwork::Email(), u"Enviar por e-mail"_s);
    ToolbarButton974 = Botao(RelatorioToolbar, u"ToolbarButton974"_s, artwork::SalvarArquivo(),
                             u"Salvar arquivo de relatório"_s);
    ToolbarButton975 = Botao(RelatorioToolbar, u"ToolbarButton975"_s, artwork::AbrirArquivo(),
                             u"Abrir arquivo de relatório"_s);
    ToolbarButton971 =
        Botao<TBotaoMenu>(RelatorioToolbar, u"ToolbarButton971"_s, {}, u"Exportar para formato do Excel"_s);
    ToolbarButton971->setText(u"&Exportar"_s);
    ToolbarButton971->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Named by its caption; the hint tells what it does.
    ToolbarButton971->setAccessibleDescription(ToolbarButton971->toolTip());
    RelatorioToolbar->addSeparator();
    PrimeiroButton =
        Botao(RelatorioToolbar, u"PrimeiroButton"_s, artwork::PrimeiraPagina(), u"Primeira página"_s);
    AnteriorButton =
        Botao(RelatorioToolbar, u"AnteriorButton"_s, artwork::PaginaAnterior(), u"Página anterior"_s);
    ProximoButton =
        Botao(RelatorioToolbar, u"ProximoButton"_s, artwork::ProximaPagina(), u"Próxima página"_s);
    UltimoButton = Botao(RelatorioToolbar, u"UltimoButton"_s, artwork::UltimaPagina(), u"Última página"_s);
    AjustarLarguraButton =
        Botao(RelatorioToolbar, u"AjustarLarguraButton"_s, artwork::LarguraPagina(), u"Ajustar a largura"_s);
    TamanhoRealButton =
        Botao(RelatorioToolbar, u"TamanhoRealButton"_s, artwork::TamanhoReal(), u"Tamanho real"_s);
    AjustarTelaButton =
        Botao(RelatorioToolbar, u"AjustarTelaButton"_s, artwork::PaginaInteira(), u"Ajustar a tela"_s);
    for (QToolButton* b : {AjustarLarguraButton, TamanhoRealButton, AjustarTelaButton})
        b->setCheckable(true);
    ZoomLabel = new QLabel(u"  Zoom    "_s, RelatorioToolbar);
    ZoomLabel->setObjectName(u"ZoomLabel"_s);
    acessibilidade::Nomeia(ZoomLabel, ZoomLabel->text());
    RelatorioToolbar->addWidget(ZoomLabel);
    // The in-house box, which a screen reader knows by its name with the zoom as its value.
    auto* zoom = new TuComboBox(RelatorioToolbar);
    zoom->SetStyle(TuComboBox::csDropDownList);
    zoom->SetItems(EntradasCombo());
    ZoomComboBox = zoom;
    ZoomComboBox->setObjectName(u"ZoomComboBox"_s);
    ZoomComboBox->setFixedWidth(90);
    // Leaves the box blank, as it also is while a fit mode rules the zoom instead of a percentage.
    ZoomComboBox->setCurrentIndex(-1);
    ZoomLabel->setBuddy(ZoomComboBox);
    RelatorioToolbar->addWidget(ZoomComboBox);

    PeriodoToolbar = Barra(u"Período"_s, u"PeriodoToolbar"_s, Dock);
    AtualizaButton = new QPushButton(u"&Listar"_s, PeriodoToolbar);
    AtualizaButton->setObjectName(u"AtualizaButton"_s);
    AtualizaButton->setFixedSize(70, 22);
    AtualizaButton->setAutoDefault(false);
    PeriodoToolbar->addWidget(AtualizaButton);

    // The key is set before the tool tip because the tip quotes it; where the platform prints with
    // Ctrl+P it reads "Imprimir (Ctrl+P)".
    ImprimirButton->setShortcut(QKeySequence::Print);
    ImprimirButton->setToolTip(u"%1 (%2)"_s.arg(
        ImprimirButton->toolTip(), ImprimirButton->shortcut().toString(QKeySequence::NativeText)));
    connect(ImprimirButton, &QToolButton::clicked, this, &TBaseRelatorioForm::ImprimirButtonClick);
    connect(EmailButton, &QToolButton::clicked, this, &TBaseRelatorioForm::EmailButtonClick);
    // The tag picks the format through Exportacao; the export menu's entries pass theirs to the
    // same method.
    connect(ToolbarButton974, &QToolButton::clicked, this, [this] { ToolbarButton974Click(5); });
    connect(ToolbarButton975, &QToolButton::clicked, this, &TBaseRelatorioForm::ToolbarButton975Click);
    connect(PrimeiroButton, &QToolButton::clicked, this, &TBaseRelatorioForm::PrimeiroButtonClick);
    connect(AnteriorButton, &QToolButton::clicked, this, &TBaseRelatorioForm::AnteriorButtonClick);
    connect(ProximoButton, &QToolButton::clicked, this, &TBaseRelatorioForm::ProximoButtonClick);
    connect(UltimoButton, &QToolButton::clicked, this, &TBaseRelatorioForm::UltimoButtonClick);
    // activated comes only from a user's choice, unlike currentIndexChanged, so the
    // setCurrentIndex calls of the zoom menu handlers do not run this handler again.
    connect(ZoomComboBox, &QComboBox::activated, this, [this] { ZoomComboBoxChange(); });
}

void TBaseRelatorioForm::MontaMenus() {
    PopupMenu = new QMenu(this);
    PopupMenu->setObjectName(u"PopupMenu"_s);
    auto* grupo = new QActionGroup(PopupMenu);
    // Lets the group stand with no entry checked, as when the name in m_zoom.Marcado() matches
    // none of them.
    grupo->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    for (const TEntradaZoom& e : EntradasZoom()) {
        if (e.tag == 1)
            PopupMenu->addSeparator();
        QAction* a = PopupMenu->addAction(e.legenda);
        a->setObjectName(e.nome);
        a->setData(e.tag);
        a->setCheckable(true);
        grupo->addAction(a);
        // Tag 0 stands for a percentage, whose value is taken from the entry's text. Higher tags
        // choose a fit mode and serve as an index in AjustarLarguraMenuClick.
        if (e.tag == 0)
            connect(a, &QAction::triggered, this, [this, a] { Menu250Click(a); });
        else
            connect(a, &QAction::triggered, this, [this, a] { AjustarLarguraMenuClick(a); });
    }
    Visualiza->setContextMenuPolicy(Qt::CustomContextMenu);
    // A scroll area reports this point in its viewport's coordinates, so the viewport has to map
    // it; the outer widget would put the menu off by its frame.
    connect(Visualiza, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenu->popup(Visualiza->viewport()->mapToGlobal(p)); });
    // The three zoom buttons trigger their menu entries instead of zooming themselves, so that
    // m_zoom and the check marks are updated along one path.
    connect(TamanhoRealButton, &QToolButton::clicked, this,
            [this] { MenuZoom(u"TamanhoRealMenu"_s)->trigger(); });
    connect(AjustarLarguraButton, &QToolButton::clicked, this,
            [this] { MenuZoom(u"AjustarLarguraMenu"_s)->trigger(); });
    connect(AjustarTelaButton, &QToolButton::clicked, this,
            [this] { MenuZoom(u"AjustarTelaMenu"_s)->trigger(); });

    ExportarPopupMenu = new QMenu(this);
    ExportarPopupMenu->setObjectName(u"ExportarPopupMenu"_s);
    for (const TExportacao& e : Exportacoes()) {
        if (e.legenda.isEmpty())
            continue; // the archive has its own button
        QAction* a = ExportarPopupMenu->addAction(e.legenda);
        a->setObjectName(e.entrada);
        a->setData(e.tag);
        // Copies the tag, so a later click does not depend on the list element that `e` refers to.
        connect(a, &QAction::triggered, this, [this, tag = e.tag] { ToolbarButton974Click(tag); });
    }
    ToolbarButton971->setMenu(ExportarPopupMenu);
}

void TBaseRelatorioForm::MontaStatus() {
    StatusBar = new QWidget(Conteudo());
    StatusBar->setObjectName(u"StatusBar"_s);
    StatusBar->setAutoFillBackground(true);
    StatusBar->setBackgroundRole(QPalette::Button);
    auto* l = new QHBoxLayout(StatusBar);
    l->setContentsMargins(2, 2, 2, 2);
    l->setSpacing(2);
    // Page, paper and printer, in this order: RelatorioAfterPrint fills the first panel and
    // FormShow the other two.
    const int larguras[3] = {150, 130, 200};
    for (int i = 0; i < 3; ++i) {
        StatusPainel[i] = new QLabel(StatusBar);
        StatusPainel[i]->setObjectName(u"StatusPainel%1"_s.arg(i));
        StatusPainel[i]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        StatusPainel[i]->setFixedWidth(larguras[i]);
        StatusPainel[i]->setContentsMargins(4, 0, 4, 0);
        l->addWidget(StatusPainel[i]);
    }
    l->addStretch(1);
    LayoutConteudo()->addWidget(StatusBar);
}

void TBaseRelatorioForm::MontaPagina() {
    // Matches the title bar's lower edge, 32.544 plus 6.35, so the rows begin right under the bar.
    // Moving or resizing ShapeCima means changing this height too.
    Relatorio.Header.Height = 38.894;
    ppImage1 = Relatorio.Header.Add<TRptImage>(u"ppImage1"_s);
    ppImage1->SetBounds(3.969, 0.529, 28.840, 26.723);
    ppImage1->Picture = ImagemSvg(artwork::Logo(), 28.840, 26.723);

    // Centred on the printable width of the page.
    NomeRelppLabel = Relatorio.Header.Add<TRptLabel>(u"NomeRelppLabel"_s);
    NomeRelppLabel->UserName = u"NomeRelatorio"_s;
    NomeRelppLabel->Caption = u"TITULO"_s;
    // 210 less 6.35 at each side leaves a width of 197.3 mm, and the text is centred in it.
    NomeRelppLabel->SetBounds(0, 17.727, 210 - 2 * 6.35, 5.3);
    NomeRelppLabel->Alignment = TRptAlign::Center;
    NomeRelppLabel->Font.Size = 12;
    NomeRelppLabel->Font.Bold = true;

    DataHorappLabel =
        TextoADireita<TRptSystemVariable>(Relatorio.Header, u"DataHorappLabel"_s, 197.644, 8.996, 40);
    DataHorappLabel->VarType = TRptVarType::PrintDateTime;
    DataHorappLabel->DisplayFormat = u"dd/mm/yyyy hh:mm"_s;
    PaginappLabel =
        TextoADireita<TRptSystemVariable>(Relatorio.Header, u"PaginappLabel"_s, 197.644, 12.171, 40);
    PaginappLabel->VarType = TRptVarType::PageSetDesc;
    PaginappLabel->OnGetText = [this](QString& texto) { PaginappLabelGetText(texto); };

    ShapeCima = Relatorio.Header.Add<TRptShape>(u"ShapeCima"_s);
    // The width is written as right edge less left edge, so the bar runs exactly between the
    // positions of the two frame lines, 1.852 and 196.057.
    ShapeCima->SetBounds(1.852, 32.544, 196.057 - 1.852, 6.35);
    ShapeCima->Brush = kCorFaixa;
    ShapeCima->Pen = kPrata;

    // The rows stand in a frame open at top and bottom, redrawn on every page a row spills to.
    Relatorio.Detail.Height = 5.292;
    Relatorio.Detail.Grows = true;
    ppLine2pai = Relatorio.Detail.Add<TRptLine>(u"ppLine2pai"_s);
    ppLine1pai = Relatorio.Detail.Add<TRptLine>(u"ppLine1pai"_s);
    ppLine2pai->SetBounds(1.852, 0, 0.3, Relatorio.Detail.Height);
    ppLine1pai->SetBounds(196.057, 0, 0.3, Relatorio.Detail.Height);
    for (TRptLine* l : {ppLine2pai, ppLine1pai}) {
        l->Vertical = true;
        l->StretchWithParent = true;
        l->Weight = 0.75;
        l->Color = kCinza;
    }

    Relatorio.Footer.Height = 6.085;
    ppShape1 = Relatorio.Footer.Add<TRptShape>(u"ppShape1"_s);
    ppShape1->UserName = u"ShapeCima1"_s;
    ppShape1->SetBounds(1.852, 0, 196.057 - 1.852, 6.085);
    ppShape1->Brush = kPrata;
    ppShape1->Pen = kPrata;
    ppLabel2 = Relatorio.Footer.Add<TRptLabel>(u"ppLabel2"_s);
    ppLabel2->UserName = u"nosLabel"_s;
    ppLabel2->Caption = NomeCatalogo(0);
    ppLabel2->SetBounds(4.498, 1.323, 80, 3.5);
    ppLabel2->Font.Size = 8;
    ppLabel2->OnGetText = [this](QString& texto) { ppLabel2GetText(texto); };
    siteppLabel = TextoADireita<TRptLabel>(Relatorio.Footer, u"siteppLabel"_s, 193.898, 1.323, 80);
    siteppLabel->Caption = QUrl(SiteFabricante()).host();
    siteppLabel->Font.Underline = true;

    Relatorio.OnEndFirstPass = [this] { RelatorioEndFirstPass(); };
    Relatorio.OnAfterPrint = [this] { RelatorioAfterPrint(); };
    Relatorio.OnNoData = [this] { RelatorioNoData(); };
}

void TBaseRelatorioForm::FormCreateRelatorio() {
    // Lie over the main window, in its state.
    if (QWidget* principal = parentWidget() ? parentWidget()->window() : nullptr) {
        // Keeps just the two bits that matter. Others, such as the active window's, would make the
        // test against WindowNoState fail and the geometry would not be copied.
        const Qt::WindowStates estado =
            principal->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized);
        if (estado == Qt::WindowNoState)
            setGeometry(principal->geometry());
        else
            setWindowState(estado);
    }
    AplicaTextos();
}

void TBaseRelatorioForm::AplicaTextos() {
    const int lingua = Lingua();
    if (lingua < 0)
        return;
    for (const idioma::TTextoControle& t : TextosControles())
        DefineTextoControle(t.controle, t.texto.Em(lingua));
    // The label also holds the date, so its prefix alone is exchanged instead of the whole text.
    AtualizacaoLabel->setText(idioma::TrocaPrefixoAtualizacao(AtualizacaoLabel->text(), lingua));
}

void TBaseRelatorioForm::AplicaNomes() {
    const int lingua = std::max(Lingua(), 0);
    acessibilidade::NomeiaPorTabela(this, NomesAcessiveis(), lingua);
    // Names the strip from its caption as it now stands, after AplicaTextos may have translated
    // it.
    acessibilidade::Nomeia(RzPanel3, RzPanel3->text());
}

// Separators and the zoom caption take no focus and are left out. The list is kept in m_ordem
// because FormShow looks there for the first control to focus.
void TBaseRelatorioForm::OrdenaTab(const QList<QWidget*>& filtros) {
    // Filters, the page, the toolbar as it shows, "Voltar"; the footer follows as the frame has it.
    m_ordem = filtros;
    m_ordem << Visualiza;
    for (QAction* a : RelatorioToolbar->actions())
        if (QWidget* w = RelatorioToolbar->widgetForAction(a); w && w->focusPolicy() != Qt::NoFocus)
            m_ordem << w;
    m_ordem << Label1;
    ::OrdenaTab(m_ordem);
}

void TBaseRelatorioForm::FormShow() {
    TBaseForm::FormShow();
    NomeRelppLabel->Caption = Parametro;
    // The paper is set before Gera, since the pages are laid out for it, and before the status
    // panels read its name and printer.
    Relatorio.PageSetup.SetPaper(PapelRelatorio(Pastas()));
    // A dataset not yet open produces nothing here; the preview then stays empty until Gera is
    // called with data.
    if (DataSource->DataSet() && DataSource->DataSet()->Active())
        Gera();
    StatusPainel[1]->setText(Relatorio.PageSetup.PaperName);
    StatusPainel[2]->setText(RptPrinterDisplayName(Relatorio.PageSetup.PrinterName));
    // This title is more than decoration: the mail's subject, the attachment's path and the
    // proposed export name are all made from it.
    setWindowTitle(Parametro);
    AplicaNomes();
    // The first input takes the focus, not the frame's footer that was made before it.
    for (QWidget* w : std::as_const(m_ordem))
        if (w->isVisibleTo(this) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) {
            w->setFocus(Qt::OtherFocusReason);
            break;
        }
}

bool TBaseRelatorioForm::FormKeyDown(QKeyEvent* event) {
    if (TBaseForm::FormKeyDown(event))
        return true;
    // Comes after the base class, which may already have used the key; Escape with a modifier does
    // not close the window.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return true;
    }
    return false;
}

namespace {
// Rows laid out between two looks at the clock, and the time a slice may take before the
// window's events get their turn.
constexpr qint64 kLinhasPorVez = 200;
// The clock is read only between batches of 200 rows, so a slice can overrun the 25 ms by as much
// as one batch takes.
constexpr qint64 kMsPorFatia = 25;
} // namespace

void TBaseRelatorioForm::Gera() {
    // An archive, once opened, stays in the preview.
    if (m_arquivoAberto)
        return;
    ParaGeracao(); // a report asked for again starts over
    // Follows ParaGeracao, which has given the dataset its row back if an earlier run was still
    // reading it.
    BDEPipeline.SetDataSet(DataSource->DataSet());
    // The frame lines span the detail band at whatever height the report gave it.
    for (TRptLine* l : {ppLine2pai, ppLine1pai})
        l->Height = Relatorio.Detail.Height;
    // Held until the first pass ends or ParaGeracao runs, whichever comes first; both release it
    // through RelatorioEndFirstPass.
    m_cursorEspera.emplace();
    m_geracao = std::make_unique<TRptGeneration>(Relatorio);
    // Closing the data under the report (a catalogue update) leaves nothing to read.
    if (TDataSet* dados = DataSource->DataSet())
        m_dadosFechados = connect(dados, &TDataSet::StateChanged, this, [this, dados] {
            // The signal also reports other changes of state, so only a dataset that has become
            // inactive during a run stops it and clears the preview.
            if (!dados->Active() && Gerando()) {
                ParaGeracao();
                Visualiza->Reset();
            }
        });
    // Works without returning to the event loop until a page is ready or the report ends. On false
    // the error has been shown and m_geracao is gone, so there is nothing to display.
    if (AvancaGeracao([this] { return m_geracao->PagesReady() > 0; }))
        MostraGeracao();
}

// The first pages in the preview; the user may page, zoom and close while the rest comes out.
void TBaseRelatorioForm::MostraGeracao() {
    Visualiza->SetDocument(m_geracao->Document(), m_geracao->PagesReady());
    if (m_geracao->Done()) {
        FimGeracao();
        return;
    }
    // Changes the override cursor in place and does nothing if the first pass has already released
    // it, so the count of overrides stays balanced.
    QApplication::changeOverrideCursor(Qt::BusyCursor);
    m_passo->start();
    RelatorioAfterPrint();
}

// Runs batches until the report ends or `basta` says to pause. True covers both cases, so callers
// ask Done() to tell them apart. False means an error was shown and m_geracao was reset: a caller
// must not touch it afterwards.
bool TBaseRelatorioForm::AvancaGeracao(const std::function<bool()>& basta) {
    try {
        while (!m_geracao->Step(kLinhasPorVez))
            if (basta())
                return true;
    } catch (const Exception& e) {
        // Stops the timer and frees the cursor before the message opens; its event loop could
        // otherwise run another slice of the failed report under a wait cursor.
        ParaGeracao();
        Erro(e.Message());
        return false;
    }
    return true;
}

void TBaseRelatorioForm::PassoGeracao() {
    QElapsedTimer relogio;
    relogio.start();
    // On false the generation no longer exists, so the Done() test below must not be reached.
    if (!AvancaGeracao([&relogio] { return relogio.elapsed() >= kMsPorFatia; }))
        return;
    if (m_geracao->Done())
        FimGeracao();
    else
        Visualiza->SetPagesReady(m_geracao->PagesReady());
}

void TBaseRelatorioForm::FimGeracao() {
    // The run ends first, so a status text built while the viewer takes its final page count is no
    // longer the one for a report in progress.
    ParaGeracao();
    Visualiza->SetPagesReady(-1);
}

// Ends a run in any state, and with none under way it changes nothing. The dataset's signal is
// disconnected before the generation goes, so changes made while it hands the dataset back cannot
// call in here again.
void TBaseRelatorioForm::ParaGeracao() {
    m_passo->stop();
    disconnect(m_dadosFechados);
    m_geracao.reset(); // gives the dataset its current row and its grids back
    RelatorioEndFirstPass();
}

// Lays out the remaining pages in one go for printing, mailing and exporting. It returns true at
// once when nothing is running, and false when the report failed, in which case the user has
// already seen the error.
bool TBaseRelatorioForm::CompletaGeracao() {
    if (!Gerando())
        return true;
    m_passo->stop();
    QApplication::changeOverrideCursor(Qt::WaitCursor);
    // This condition is never met, so the loop ends only with the report's last row or an
    // exception.
    if (!AvancaGeracao([] { return false; }))
        return false;
    FimGeracao();
    return true;
}

void TBaseRelatorioForm::FormClose() {
    // Before the base class closes the window, so that no timer slice works for a preview that is
    // no longer shown.
    ParaGeracao();
    TBaseForm::FormClose();
}

void TBaseRelatorioForm::RelatorioEndFirstPass() {
    // Reached from the report's own event and again from ParaGeracao; the second call finds the
    // holder empty and releases nothing.
    m_cursorEspera.reset();
}

void TBaseRelatorioForm::RelatorioAfterPrint() {
    const int pagina = Visualiza->CurrentPage(), total = Visualiza->PageCount();
    // While pages are still coming out the total keeps growing, so a different wording is used.
    // The same text goes to the screen reader as the preview's description.
    StatusPainel[0]->setText(Gerando() ? TextoStatusGerando(pagina, total)
                                       : TextoStatusPagina(pagina, total));
    Visualiza->setAccessibleDescription(StatusPainel[0]->text());
}

void TBaseRelatorioForm::RelatorioNoData() {
    Visualiza->Reset();
    RelatorioAfterPrint();
}

void TBaseRelatorioForm::PaginappLabelGetText(QString& texto) {
    texto = TextoPagina(texto, Lingua());
}

void TBaseRelatorioForm::ppLabel2GetText(QString& texto) {
    const QString nome = NomeCatalogo(Lingua());
    // With no name for the language, the text keeps the caption set in MontaPagina, that of
    // position 0.
    if (!nome.isEmpty())
        texto = nome;
}

void TBaseRelatorioForm::Erro(const QString& mensagem) {
    uMensagem::Pergunta(Ambiente(), mensagem, uConv::TituloMensagem(1), 1, {u"OK"_s});
}

void TBaseRelatorioForm::ImprimirButtonClick() {
    // Printing needs the complete document, and a report without data may leave the preview with
    // none.
    if (!CompletaGeracao() || !Visualiza->Document())
        return;
    try {
        if (RptPrintWithDialog(*Visualiza->Document(), this))
            RelatorioAfterPrint();
    } catch (const Exception& e) {
        Erro(e.Message());
    }
}

void TBaseRelatorioForm::EmailButtonClick() {
    if (!CompletaGeracao())
        return;
    const auto& doc = Visualiza->Document();
    if (!doc)
        return;
    // The path is chosen once and kept, so further mails from this window write to the same file
    // again.
    if (m_anexo.isEmpty())
        m_anexo = CaminhoEmail(Pastas().PastaPrograma(), windowTitle());
    try {
        // False means the user cancelled the export, so no mail goes out with a partial
        // attachment.
        if (!Exporta(TRptFormat::Pdf, m_anexo))
            return;
    } catch (const Exception& e) {
        Erro(e.Message());
        return;
    }
    TMensagemEmail mensagem;
    mensagem.Assunto = windowTitle();
    mensagem.Anexos = {m_anexo};
    const TResultadoEmail r = Email.Envia(mensagem);
    // The PDF stays where it is either way, so the user can still send it by hand.
    if (!r.Ok())
        Erro(r.Mensagem + u"\n\nO relatório foi gravado em "_s + QDir::toNativeSeparators(m_anexo) + u"."_s);
}

QString TBaseRelatorioForm::EscolheArquivoSalvar(const TExportacao& formato) {
    QFileDialog dialogo(this, formato.titulo, QDir::homePath(), FiltroDialogo(formato.filtro));
    dialogo.setObjectName(u"SaveDialogo"_s);
    dialogo.setAcceptMode(QFileDialog::AcceptSave);
    dialogo.setFileMode(QFileDialog::AnyFile);
    // The dialog appends this when the user types a name without an extension.
    dialogo.setDefaultSuffix(formato.extensao);
    dialogo.selectFile(NomeArquivoExportacao(windowTitle()));
    if (dialogo.exec() != QDialog::Accepted || dialogo.selectedFiles().isEmpty())
        return {};
    return dialogo.selectedFiles().constFirst();
}

QString TBaseRelatorioForm::EscolheArquivoAbrir() {
    QFileDialog dialogo(this, TituloAbrirArquivo(), QDir::homePath(), FiltroDialogo(FiltroAbrirArquivo()));
    dialogo.setObjectName(u"AbrirDialogo"_s);
    dialogo.setAcceptMode(QFileDialog::AcceptOpen);
    dialogo.setFileMode(QFileDialog::ExistingFile);
    dialogo.setDefaultSuffix(u"RPT"_s);
    if (dialogo.exec() != QDialog::Accepted || dialogo.selectedFiles().isEmpty())
        return {};
    return dialogo.selectedFiles().constFirst();
}

void TBaseRelatorioForm::ToolbarButton974Click(int tag) {
    const TExportacao* formato = Exportacao(tag);
    // The remaining pages are laid out before the dialog opens, so a report that fails on the way
    // does not ask for a file name first.
    if (!CompletaGeracao())
        return;
    const auto& doc = Visualiza->Document();
    if (!formato || !doc)
        return;
    const QString caminho = EscolheArquivoSalvar(*formato);
    if (caminho.isEmpty())
        return;
    try {
        Exporta(FormatoDoMotor(formato->formato), caminho);
    } catch (const Exception& e) {
        Erro(e.Message());
    }
}

// The preview must hold a document, which both callers check. False means the user cancelled;
// errors leave as exceptions for the callers to show.
bool TBaseRelatorioForm::Exporta(TRptFormat formato, const QString& caminho) {
    const TRptDocument& doc = *Visualiza->Document();
    const int lingua = Lingua();
    QProgressDialog progresso(TextoExportando(0, doc.PageCount(), lingua), TextoCancelar(lingua), 0,
                              doc.PageCount(), this);
    progresso.setObjectName(u"ProgressoExportacao"_s);
    progresso.setWindowTitle(windowTitle());
    // For a modal progress dialog setValue also processes events, and that is what lets the cancel
    // button react inside the export loop.
    progresso.setWindowModality(Qt::WindowModal);
    progresso.setMinimumDuration(EsperaProgresso);
    // Otherwise the dialog would reset and hide itself at its maximum: in a 12-page report at
    // setValue(12), while the file may still be being finished.
    progresso.setAutoReset(false);
    progresso.setValue(0);
    // The cancel button stays usable while the pages are written.
    QApplication::setOverrideCursor(Qt::BusyCursor);
    // A guard rather than a plain call at the end, so the cursor is also restored when RptExport
    // throws.
    const auto volta = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    return RptExport(doc, formato, caminho, [&](int pagina, int total) {
        progresso.setLabelText(TextoExportando(pagina, total, lingua));
        progresso.setValue(pagina);
        // Returning false tells the export to stop.
        return !progresso.wasCanceled();
    });
}

void TBaseRelatorioForm::ToolbarButton975Click() {
    const QString caminho = EscolheArquivoAbrir();
    if (!caminho.isEmpty())
        AbreArquivo(caminho);
}

void TBaseRelatorioForm::AbreArquivo(const QString& caminho) {
    // Read as far as the first page before the preview leaves what it shows.
    std::unique_ptr<TRptArchiveReader> leitura;
    try {
        leitura = std::make_unique<TRptArchiveReader>(caminho);
        leitura->Step(1);
    } catch (const Exception& e) {
        Erro(e.Message());
        return;
    }
    // Only after the file has proved readable: a bad one returns above and leaves both the preview
    // and a running report untouched.
    ParaGeracao();
    m_arquivoAberto = true;
    m_cursorEspera.emplace();
    // The reader takes the place of a report generation, so the timer, CompletaGeracao and
    // ParaGeracao treat the archive's remaining pages in the same way.
    m_geracao = std::move(leitura);
    MostraGeracao();
    RelatorioAfterPrint();
}

void TBaseRelatorioForm::PrimeiroButtonClick() {
    Visualiza->FirstPage();
}
void TBaseRelatorioForm::AnteriorButtonClick() {
    Visualiza->PriorPage();
}
void TBaseRelatorioForm::ProximoButtonClick() {
    Visualiza->NextPage();
}
void TBaseRelatorioForm::UltimoButtonClick() {
    Visualiza->LastPage();
}

QAction* TBaseRelatorioForm::MenuZoom(const QString& nome) const {
    return PopupMenu->findChild<QAction*>(nome);
}

// Goes through the export table, so a tag without an entry gives null, as does the archive, which
// MontaMenus leaves out of the menu.
QAction* TBaseRelatorioForm::MenuExportar(int tag) const {
    const TExportacao* e = Exportacao(tag);
    return e ? ExportarPopupMenu->findChild<QAction*>(e->entrada) : nullptr;
}

void TBaseRelatorioForm::ZoomComboBoxChange() {
    // False means the choice does not alter the zoom, and the preview is left alone.
    if (m_zoom.ComboChange(ZoomComboBox->currentIndex()))
        AplicaZoom();
}

void TBaseRelatorioForm::Menu250Click(QAction* entrada) {
    if (!m_zoom.MenuPercentualClick(entrada->objectName(), entrada->text()))
        return;
    // Brings the box in line with the menu before the zoom is applied.
    ZoomComboBox->setCurrentIndex(m_zoom.Combo());
    AplicaZoom();
}

void TBaseRelatorioForm::AjustarLarguraMenuClick(QAction* entrada) {
    static const TRptZoomMode modos[] = {TRptZoomMode::ActualSize, TRptZoomMode::PageWidth,
                                         TRptZoomMode::WholePage};
    const int tag = entrada->data().toInt();
    if (!m_zoom.MenuModoClick(entrada->objectName(), tag))
        return;
    // Tags start at 1 and the array at 0: tag 2 gives modos[1], the page width. A new entry in
    // EntradasZoom with a tag above 3 needs a mode added here.
    Visualiza->SetZoomMode(modos[tag - 1]);
    ZoomComboBox->setCurrentIndex(-1);
    AplicaMarcasZoom();
}

void TBaseRelatorioForm::AplicaZoom() {
    Visualiza->SetZoomPercent(m_zoom.Percentual());
    AplicaMarcasZoom();
}

void TBaseRelatorioForm::AplicaMarcasZoom() {
    // A click flips a checkable entry or button by itself, so the marks are set anew from m_zoom
    // and menu and toolbar agree. Separators are not checkable and are passed over.
    for (QAction* a : PopupMenu->actions())
        if (a->isCheckable())
            a->setChecked(a->objectName() == m_zoom.Marcado());
    AjustarLarguraButton->setChecked(m_zoom.Marcado() == u"AjustarLarguraMenu"_s);
    TamanhoRealButton->setChecked(m_zoom.Marcado() == u"TamanhoRealMenu"_s);
    AjustarTelaButton->setChecked(m_zoom.Marcado() == u"AjustarTelaMenu"_s);
}
