// The main window's layout: the header's language box, the print and search panels with their
// five pages, the actions strip and the two result views. Handlers are in Main.cpp.
#include "Main.h"

#include "Artwork.h"
#include "BuscaRapidaCaixa.h"
#include "Edicoes.h"
#include "PainelTitulo.h"
#include "uCheckCombo.h"
#include "uComboBox.h"
#include "uEdit.h"
#include "uTopDBGrid.h"
#include <QCheckBox>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QMouseEvent>
#include <QPainter>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {

// Every combo box in this layout is made here, so they share one list length and one way of
// sizing; callers then set a fixed or minimum width of their own. The object name is set along
// with creation because other code finds or names widgets by it.
TuComboBox* NovaCaixa(const QString& nome, QWidget* pai,
                      TuComboBox::TComboBoxStyle estilo = TuComboBox::csDropDown) {
    auto* c = new TuComboBox(pai);
    c->setObjectName(nome);
    c->SetStyle(estilo);
    c->setMaxVisibleItems(20);
    // With this policy the size hint comes from the 8-character minimum and the icon, not from the
    // items. Filling a box later with long texts therefore cannot widen the panels.
    c->setMinimumContentsLength(8);
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    return c;
}

QLabel* NovoRotulo(const QString& nome, const QString& texto, QWidget* pai) {
    auto* l = new QLabel(texto, pai);
    l->setObjectName(nome);
    return l;
}

// The 56 pixels suit the measures of the dimensions page; a caller needing another width sets it
// afterwards, as the year box does.
TuEdit* NovaEdicao(const QString& nome, QWidget* pai) {
    auto* e = new TuEdit(pai);
    e->setObjectName(nome);
    e->setFixedWidth(56);
    return e;
}

// Search page tabs of 115 x 30 pixels (wider for a longer text), the current one in bold; on a
// narrow window they shrink to their texts and then elide them, never scroll.
class TAbasConsulta : public QTabBar {
public:
    explicit TAbasConsulta(QWidget* parent)
        : QTabBar(parent) {
        setExpanding(false);
        setUsesScrollButtons(false);
        setElideMode(Qt::ElideRight);
        setStyleSheet(u"QTabBar::tab:selected { font-weight: bold; }"_s);
    }

protected:
    // Measures in bold because the style sheet draws the current tab in bold while font() still
    // reports the regular face. Measured in the regular face, a tab could be too narrow for its
    // text once selected.
    int LarguraTexto(int index) const {
        QFont negrito = font();
        negrito.setBold(true);
        return QFontMetrics(negrito).horizontalAdvance(tabText(index));
    }
    // The wider of 115 pixels and the bold text plus 24: a text of 80 pixels gives 104 and so
    // stays at 115, one of 100 pixels gives 124.
    QSize tabSizeHint(int index) const override { return {std::max(115, LarguraTexto(index) + 24), 30}; }
    // The floor used when the bar lacks room: a text of 60 pixels may shrink to 72, while one of
    // 100 would need 112 and is capped at 90, where eliding begins.
    QSize minimumTabSizeHint(int index) const override {
        return {std::min(LarguraTexto(index) + 12, 90), 30};
    }
};

class TPaginasConsulta : public QTabWidget {
public:
    explicit TPaginasConsulta(QWidget* parent)
        : QTabWidget(parent) {
        // The custom bar has to be in place before the first page is added, since QTabWidget does
        // not support replacing it once it holds tabs.
        setTabBar(new TAbasConsulta(this));
        tabBar()->setObjectName(u"ConsultaAbas"_s);
        // The tab bar is the stop, and the only one that says it has the focus: not the page
        // control around it too, as Qt's focus proxy would make it.
        setFocusProxy(nullptr);
        setFocusPolicy(Qt::NoFocus);
    }
};

// A picture of the artwork drawn at a fixed size; a null pixmap while the artwork is missing.
QPixmap Figura(const QString& caminho, QSize tamanho) {
    if (!QFile::exists(caminho))
        return {};
    return QIcon(caminho).pixmap(tamanho);
}

} // namespace

// ---------------------------------------------------------------------------------------------

void TMainForm::CriaLayout() {
    MontaCabecalhoIdioma();
    MontaBuscaRapida();

    auto* topo = new QHBoxLayout;
    topo->setSpacing(8);
    topo->addWidget(MontaImpressoes());
    // The stretch of 1 gives the search panel all the spare width; the print panel beside it stays
    // at its own size.
    topo->addWidget(MontaConsultas(), 1);
    LayoutConteudo()->setContentsMargins(8, 8, 8, 8);
    LayoutConteudo()->setSpacing(8);
    LayoutConteudo()->addLayout(topo);
    LayoutConteudo()->addWidget(MontaResultados(), 1);
    // Tab follows the screen: the search, its filters, the results and their actions, the
    // listings, then the header's boxes and the frame's links.
    QList<QWidget*> ordem{ConsultaPageControl->tabBar()};
    // Pages enter the order by index, which is the order in which MontaConsultas adds them.
    for (int i = 0; i < ConsultaPageControl->count(); ++i)
        ordem << ConsultaPageControl->widget(i);
    ordem << LinhaCombo << MercadoCombo << ResultadoPanel << AcoesTabControl << ImpressaoPanel
          << BuscaRapidaEdit << LinguaCombo << FecharLabel << BaseBottomPanel;
    OrdenaTab(ordem);
    // The frame keeps its own minimum; the content may need more.
    ensurePolished();
    // Polishing first applies the fonts and style sheets, and activating makes the layout
    // recompute, so the minimum read on the next line reflects the final look.
    layout()->activate();
    // expandedTo takes the larger value for each dimension: a frame minimum of 800 x 600 and a
    // layout needing 900 x 560 give 900 x 600. The starting size below is raised in the same way,
    // so it never falls under the minimum.
    setMinimumSize(minimumSize().expandedTo(layout()->minimumSize()));
    resize(QSize(1000, 690).expandedTo(minimumSize()));
    CentraNaTela(this);
}

// Stacks the two captions over the box in one holder widget, which goes into cell (0, 0) of the
// header's grid. The grid must already exist on TopPanel, as without it the holder is created but
// not placed.
void TMainForm::MontaCabecalhoIdioma() {
    auto* caixa = new QWidget(TopPanel);
    IdiomaLabel = NovoRotulo(u"IdiomaLabel"_s, u"Idioma"_s, caixa);
    auto* barra = NovoRotulo(u"BarraIdiomaLabel"_s, u"|"_s, caixa);
    LanguageLabel = NovoRotulo(u"LanguageLabel"_s, u"Language"_s, caixa);
    // The divider is styled with the two captions so that the three read as one line of text.
    for (QLabel* l : {IdiomaLabel, barra, LanguageLabel})
        l->setStyleSheet(u"color: %1; font-weight: bold;"_s.arg(uAparencia::Css(uAparencia::Escura())));
    LinguaCombo = NovaCaixa(u"LinguaCombo"_s, caixa, TuComboBox::csOwnerDrawFixed);
    LinguaCombo->setIconSize({18, 12});
    // The flags of the language box, in the order of its entries.
    for (const QString& bandeira : artwork::Bandeiras())
        m_bandeiras << Figura(bandeira, {18, 12});
    LinguaCombo->setFixedWidth(130);
    IdiomaLabel->setBuddy(LinguaCombo);
    auto* rotulos = new QHBoxLayout;
    rotulos->setSpacing(4);
    rotulos->addStretch(1);
    rotulos->addWidget(IdiomaLabel);
    rotulos->addWidget(barra);
    rotulos->addWidget(LanguageLabel);
    auto* l = new QVBoxLayout(caixa);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(2);
    l->addLayout(rotulos);
    l->addWidget(LinguaCombo);
    // Below the close link, at the header's right edge.
    if (auto* grade = qobject_cast<QGridLayout*>(TopPanel->layout()))
        grade->addWidget(caixa, 0, 0, Qt::AlignRight | Qt::AlignBottom);
}

// Uses the same cell (0, 0) of the header's grid as the language box. Only the alignment keeps the
// two apart, centre here and right there, so a change of width in either can make them meet.
void TMainForm::MontaBuscaRapida() {
    auto* caixa = new QWidget(TopPanel);
    BuscaRapidaLabel = NovoRotulo(u"BuscaRapidaLabel"_s, u"Busca rápida"_s, caixa);
    BuscaRapidaLabel->setStyleSheet(
        u"color: %1; font-weight: bold;"_s.arg(uAparencia::Css(uAparencia::Escura())));
    BuscaRapidaEdit = new TBuscaRapidaCaixa(caixa);
    BuscaRapidaEdit->setObjectName(u"BuscaRapidaEdit"_s);
    BuscaRapidaEdit->setFixedWidth(200);
    BuscaRapidaEdit->setPlaceholderText(u"Ctrl+F"_s);
    BuscaRapidaLabel->setBuddy(BuscaRapidaEdit);
    // The clear button inside the box, named through the window's table.
    if (auto* limpar = BuscaRapidaEdit->findChild<QToolButton*>())
        limpar->setObjectName(u"BuscaRapidaLimpar"_s);
    auto* l = new QHBoxLayout(caixa);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(6);
    l->addWidget(BuscaRapidaLabel);
    l->addWidget(BuscaRapidaEdit);
    // Under the title, clear of the logo and of the language box.
    if (auto* grade = qobject_cast<QGridLayout*>(TopPanel->layout()))
        grade->addWidget(caixa, 0, 0, Qt::AlignHCenter | Qt::AlignBottom);
}

QWidget* TMainForm::MontaImpressoes() {
    ImpressaoPanel = new TPainelTitulo(u"  .:: Impressões"_s, this);
    ImpressaoPanel->setObjectName(u"ImpressaoPanel"_s);
    // As wide as its buttons' captions in the language, no wider.
    ImpressaoPanel->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    auto* l = new QVBoxLayout(ImpressaoPanel->Corpo());
    l->setContentsMargins(10, 12, 10, 12);
    l->setSpacing(10);
    // Adds each button to the column as it is created, so the order of the calls below is the
    // order on screen. The captures by reference are fine because the lambda is used only inside
    // this method.
    const auto botao = [&](const QString& nome, const QString& texto) {
        auto* b = new QPushButton(texto, ImpressaoPanel->Corpo());
        b->setObjectName(nome);
        b->setMinimumHeight(30);
        // In a dialog, an auto-default button can be pressed by Enter typed in another field; this
        // keeps Enter from starting a listing.
        b->setAutoDefault(false);
        l->addWidget(b);
        return b;
    };
    AplicacoProdutoButton = botao(u"AplicacoProdutoButton"_s, u"Aplicações por produto"_s);
    ProdutoMontadoraButton = botao(u"ProdutoMontadoraButton"_s, u"Produtos por montadora"_s);
    EquivalenciaButton = botao(u"EquivalenciaButton"_s, u"Equivalência fabricantes"_s);
    // This caption comes from the edition's own titles, unlike the three fixed ones above.
    NovidadesButton = botao(u"NovidadesButton"_s, edicao::TituloRelatorio(0));
    // Takes up the spare height, so the buttons stay together at the top.
    l->addStretch(1);
    return ImpressaoPanel;
}

// Fills the panel in two parts: the filters go into a layout placed on the title label itself, the
// pages into the body. The fonts are set after the pages are built and the bar is measured at the
// end, because both steps work on widgets that must already exist.
QWidget* TMainForm::MontaConsultas() {
    ConsultaPanel = new TPainelTitulo(u".:: Consultas"_s, this);
    ConsultaPanel->setObjectName(u"ConsultaPanel"_s);
    // The title bar holds the product line.
    QLabel* barra = ConsultaPanel->BarraTitulo();
    // Replaces the 20 pixels that TPainelTitulo gives its title, making room for the boxes.
    barra->setFixedHeight(28);
    Label3 = NovoRotulo(u"Label3"_s, u"Linha do produto"_s, barra);
    Label3->setStyleSheet(u"color: white; font-weight: bold;"_s);
    LinhaCombo = NovaCaixa(u"LinhaCombo"_s, barra, TuComboBox::csDropDownList);
    LinhaCombo->setMinimumWidth(130);
    Label3->setBuddy(LinhaCombo);
    // The market filter sits in the title bar before the product line, so the page tabs have the
    // panel's whole width.
    MercadoLabel = NovoRotulo(u"MercadoLabel"_s, u"Mercado"_s, barra);
    // Copies the sheet just set on Label3, so Label3 has to be styled before this line.
    MercadoLabel->setStyleSheet(Label3->styleSheet());
    MercadoCombo = new TCheckListEdit(barra);
    MercadoCombo->setObjectName(u"MercadoCombo"_s);
    MercadoCombo->setFixedWidth(120);
    MercadoCombo->DropWidth = 155;
    MercadoCombo->DropSorted = false;
    MercadoLabel->setBuddy(MercadoCombo);
    MercadoCombo->Botao()->setObjectName(u"MercadoBotao"_s);
    auto* lb = new QHBoxLayout(barra);
    // The left margin of 0 is provisional: AjustaBarraConsulta replaces it with one that clears
    // the title's text.
    lb->setContentsMargins(0, 2, 4, 2);
    lb->setSpacing(6);
    lb->addStretch(1);
    lb->addWidget(MercadoLabel);
    lb->addWidget(MercadoCombo);
    lb->addSpacing(8);
    lb->addWidget(Label3);
    lb->addWidget(LinhaCombo);

    ConsultaPageControl = new TPaginasConsulta(ConsultaPanel->Corpo());
    ConsultaPageControl->setObjectName(u"ConsultaPageControl"_s);
    // The page functions return widgets without a parent, and addTab gives them one, so the tab
    // control owns them from here on. The order of the calls fixes each page's index.
    const auto pagina = [&](QWidget* p, const QString& nome, const QString& titulo) {
        p->setObjectName(nome);
        ConsultaPageControl->addTab(p, titulo);
    };
    pagina(PaginaCodigo(), u"CodigoQAVSheet"_s, u"Código QAV"_s);
    pagina(PaginaMontadora(), u"CodigoMontadoraSheet"_s, u"Código montadora"_s);
    pagina(PaginaOutros(), u"OutrosSheet"_s, u"Outros fabricantes"_s);
    pagina(PaginaAplicacao(), u"AplicacaoSheet"_s, u"Aplicações"_s);
    pagina(PaginaDimensoes(), u"DimensoesSheet"_s, u"Dimensões"_s);
    // Set on each control: the panels' style sheets keep a parent's font from reaching them.
    QList<QWidget*> controles{ConsultaPageControl->tabBar()};
    for (QWidget* w : ConsultaPageControl->findChildren<QWidget*>())
        if (qobject_cast<QLabel*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<TuEdit*>(w) ||
            qobject_cast<QPushButton*>(w))
            controles << w;
    for (QWidget* w : controles)
        w->setFont(uAparencia::FonteDesenho());

    auto* l = new QVBoxLayout(ConsultaPanel->Corpo());
    l->setContentsMargins(6, 6, 6, 6);
    l->addWidget(ConsultaPageControl);
    // Needs the bar's layout created above, which it uses without a check for null.
    AjustaBarraConsulta();
    return ConsultaPanel;
}

// Reserves the left of the bar for the title, which the label paints under its child widgets. A
// title 90 pixels wide gives a left margin of 102, so the filters cannot cover it. Everything is
// computed from the current text and font, so the method can be called again after either changes.
void TMainForm::AjustaBarraConsulta() {
    QLabel* barra = ConsultaPanel->BarraTitulo();
    const int texto = barra->fontMetrics().horizontalAdvance(barra->text());
    barra->layout()->setContentsMargins(texto + 12, 2, 4, 2);
    // A label's own size ignores its layout: the filters must fit the bar.
    barra->setMinimumWidth(barra->layout()->minimumSize().width());
}

namespace {

// A page of label/input rows; the labels' column is as wide as `esquerda` asks, so the inputs
// start there (the automaker-code and application pages move them per language).
QGridLayout* GradePagina(QWidget* pagina) {
    auto* g = new QGridLayout(pagina);
    g->setContentsMargins(12, 12, 12, 8);
    g->setHorizontalSpacing(8);
    g->setVerticalSpacing(8);
    return g;
}

// The code pages: one row per labelled box of 200 pixels, the rest of the page left empty.
void PoeLinhas(QGridLayout* g, std::initializer_list<std::pair<QLabel*, TuComboBox*>> linhas) {
    int linha = 0;
    for (const auto& [rotulo, caixa] : linhas) {
        rotulo->setBuddy(caixa);
        caixa->setFixedWidth(200);
        g->addWidget(rotulo, linha, 0);
        g->addWidget(caixa, linha++, 1);
    }
    g->setColumnStretch(2, 1);
    g->setRowStretch(linha, 1);
}

} // namespace

QWidget* TMainForm::PaginaCodigo() {
    auto* p = new QWidget;
    QAVCodigoLabel = NovoRotulo(u"QAVCodigoLabel"_s, u"Código"_s, p);
    ItemCombo = NovaCaixa(u"ItemCombo"_s, p);
    PoeLinhas(GradePagina(p), {{QAVCodigoLabel, ItemCombo}});
    return p;
}

QWidget* TMainForm::PaginaMontadora() {
    auto* p = new QWidget;
    CodMontMontadoraLabel = NovoRotulo(u"CodMontMontadoraLabel"_s, u"Montadora"_s, p);
    Montadora2Combo = NovaCaixa(u"Montadora2Combo"_s, p);
    CodMontCodigoLabel = NovoRotulo(u"CodMontCodigoLabel"_s, u"Código"_s, p);
    NumeroCombo = NovaCaixa(u"NumeroCombo"_s, p);
    PoeLinhas(GradePagina(p), {{CodMontMontadoraLabel, Montadora2Combo}, {CodMontCodigoLabel, NumeroCombo}});
    // Both labels of this page are collected, for use when the start of the inputs is moved.
    m_rotulosDeslocados << CodMontMontadoraLabel << CodMontCodigoLabel;
    return p;
}

QWidget* TMainForm::PaginaOutros() {
    auto* p = new QWidget;
    OutrosFabricanteLabel = NovoRotulo(u"OutrosFabricanteLabel"_s, u"Fabricante"_s, p);
    FabricantesCombo = NovaCaixa(u"FabricantesCombo"_s, p);
    OutrosCodigoLabel = NovoRotulo(u"OutrosCodigoLabel"_s, u"Código"_s, p);
    CodigoFabricantesCombo = NovaCaixa(u"CodigoFabricantesCombo"_s, p);
    PoeLinhas(GradePagina(p),
              {{OutrosFabricanteLabel, FabricantesCombo}, {OutrosCodigoLabel, CodigoFabricantesCombo}});
    return p;
}

QWidget* TMainForm::PaginaAplicacao() {
    auto* p = new QWidget;
    auto* g = GradePagina(p);
    MontadoraLabel = NovoRotulo(u"MontadoraLabel"_s, u"Montadora"_s, p);
    MontadoraCombo = NovaCaixa(u"MontadoraCombo"_s, p);
    AplicacaoVeiculoLabel = NovoRotulo(u"AplicacaoVeiculoLabel"_s, u"Veículo"_s, p);
    VeiculoCombo = NovaCaixa(u"VeiculoCombo"_s, p);
    AnoLabel = NovoRotulo(u"AnoLabel"_s, u"Ano"_s, p);
    AnoIniControl = NovaEdicao(u"AnoIniControl"_s, p);
    AnoIniControl->SetEditMask(u"9999;"_s);
    // Narrower than the 56 pixels NovaEdicao has just set.
    AnoIniControl->setFixedWidth(48);
    EixoLabel = NovoRotulo(u"EixoLabel"_s, u"Eixo"_s, p);
    EixoCombo = NovaCaixa(u"EixoCombo"_s, p, TuComboBox::csDropDownList);
    for (TuComboBox* c : {MontadoraCombo, VeiculoCombo})
        c->setFixedWidth(200);
    EixoCombo->setFixedWidth(120);
    MontadoraLabel->setBuddy(MontadoraCombo);
    AplicacaoVeiculoLabel->setBuddy(VeiculoCombo);
    AnoLabel->setBuddy(AnoIniControl);
    EixoLabel->setBuddy(EixoCombo);
    g->addWidget(MontadoraLabel, 0, 0);
    g->addWidget(MontadoraCombo, 0, 1);
    g->addWidget(AplicacaoVeiculoLabel, 1, 0);
    g->addWidget(VeiculoCombo, 1, 1);
    // Year and axle share a nested row, so the axle follows the short year box directly. In the
    // grid's own columns it would have to start after the 200 pixels of the boxes above.
    auto* anoEixo = new QHBoxLayout;
    anoEixo->setSpacing(8);
    anoEixo->addWidget(AnoIniControl);
    anoEixo->addSpacing(12);
    anoEixo->addWidget(EixoLabel);
    anoEixo->addWidget(EixoCombo);
    anoEixo->addStretch(1);
    g->addWidget(AnoLabel, 2, 0);
    g->addLayout(anoEixo, 2, 1, 1, 2);
    g->setColumnStretch(2, 1);
    g->setRowStretch(3, 1);
    // EixoLabel is left out because it stands in the middle of its row, not in the label column.
    m_rotulosDeslocados << MontadoraLabel << AplicacaoVeiculoLabel << AnoLabel;
    return p;
}

// The grid is three label/edit pairs wide, in columns 0-1, 2-3 and 4-5. Column 6 and row 6 hold
// nothing and take the spare space, so a new field must stay inside the used columns or move that
// stretch.
QWidget* TMainForm::PaginaDimensoes() {
    auto* p = new QWidget;
    auto* g = GradePagina(p);
    g->setVerticalSpacing(5);
    ProdutoLabel = NovoRotulo(u"ProdutoLabel"_s, u"Produto"_s, p);
    ProdutoCombo = NovaCaixa(u"ProdutoCombo"_s, p);
    TipoLabel = NovoRotulo(u"TipoLabel"_s, u"Tipo"_s, p);
    TipoCombo = NovaCaixa(u"TipoCombo"_s, p);
    ProdutoCombo->setFixedWidth(150);
    TipoCombo->setFixedWidth(150);
    // Label and edit at (row, column of the label); product and type take the first two rows' left.
    struct Campo {
        const char16_t* rotulo;
        const char16_t* texto;
        TuEdit** edit;
        const char16_t* nome;
        int linha, coluna;
    };
    const Campo campos[] = {
        {u"DiamExtALabel", u"Diâm. Ext. (A)", &DiamExtEdit, u"DiamExtEdit", 0, 4},
        {u"AltTotalLabel", u"Alt. Total (B)", &AltTotalEdit, u"AltTotalEdit", 1, 4},
        {u"DiamFuroCLabel", u"Diâm. Furo (C)", &DiamFuroEdit, u"DiamFuroEdit", 2, 0},
        {u"DiamFuro2Label", u"Diâm. Furo 2 (C)", &DiamFuroEdit2, u"DiamFuroEdit2", 2, 2},
        {u"LarguraLabel", u"Largura pista", &LarguraControl, u"LarguraControl", 2, 4},
        {u"nfuroslabel", u"Nº de Furos", &NumeroFurosEdit, u"NumeroFurosEdit", 3, 0},
        {u"EspPistaTHLabel", u"Esp. Pista (TH)", &EspPistaEdit, u"EspPistaEdit", 3, 2},
        {u"EspMinTHMinLabel", u"Esp. Min  (TH Min)", &EspMinEdit, u"EspMinEdit", 3, 4},
        {u"DiamIntLabel", u"Diâm. interno (Ø)", &DiamIntEdit, u"DiamIntEdit", 4, 0},
        {u"DiamMaxLabel", u"Diâm. Máx. (Ø Max)", &DiamMaxEdit, u"DiamMaxEdit", 4, 2},
    };
    g->addWidget(ProdutoLabel, 0, 0);
    // Product and type span columns 1 to 3, leaving 4 and 5 of the same rows to the outer diameter
    // and total height.
    g->addWidget(ProdutoCombo, 0, 1, 1, 3);
    g->addWidget(TipoLabel, 1, 0);
    g->addWidget(TipoCombo, 1, 1, 1, 3);
    ProdutoLabel->setBuddy(ProdutoCombo);
    TipoLabel->setBuddy(TipoCombo);
    for (const Campo& c : campos) {
        QLabel* rotulo = NovoRotulo(QString::fromUtf16(c.rotulo), QString::fromUtf16(c.texto), p);
        g->addWidget(rotulo, c.linha, c.coluna);
        *c.edit = NovaEdicao(QString::fromUtf16(c.nome), p);
        rotulo->setBuddy(*c.edit);
        g->addWidget(*c.edit, c.linha, c.coluna + 1);
    }
    // Has to follow the loop, which is what creates this edit.
    NumeroFurosEdit->SetAlignment(TuEdit::taRightJustify);
    LimpaButton = new QPushButton(u"Limpar"_s, p);
    LimpaButton->setObjectName(u"LimpaButton"_s);
    LimpaButton->setAutoDefault(false);
    // Fills the third pair of row 4, where the table places only two fields.
    g->addWidget(LimpaButton, 4, 4, 1, 2);
    ProximidadeCheck = new QCheckBox(u"Ordenar pela medida mais próxima"_s, p);
    ProximidadeCheck->setObjectName(u"ProximidadeCheck"_s);
    g->addWidget(ProximidadeCheck, 5, 0, 1, 6);
    g->setColumnStretch(6, 1);
    g->setRowStretch(6, 1);
    return p;
}

// Builds the two views as pages of one stack, the grid for codes and the grid with a drawing for
// dimensions, and places the actions strip beside it. Each grid's heading icons go into the
// m_icones list with the same index as its page.
QWidget* TMainForm::MontaResultados() {
    auto* area = new QWidget(Conteudo());
    AcoesTabControl = new TAbasAcoes({u"Imprimir"_s, u"Especificações"_s}, area);
    AcoesTabControl->setObjectName(u"AcoesTabControl"_s);
    // The shortcut is tied to position 0, now "Imprimir", so reordering the captions means
    // changing this index as well.
    AcoesTabControl->SetAtalho(0, QKeySequence(Qt::CTRL | Qt::Key_P));
    ResultadoPanel = new QStackedWidget(area);
    ResultadoPanel->setObjectName(u"ResultadoPanel"_s);

    GridCodigo = new TuTopDBGrid(ResultadoPanel);
    GridCodigo->setObjectName(u"GridCodigo"_s);
    GridCodigo->setFont(uAparencia::FonteDesenho());
    GridCodigo->ModoLista();
    GridCodigo->SetColunas({{u"veiculo_descricao"_s, u"      Veículo"_s, 260},
                            {u"ano"_s, u"      Ano"_s, 109},
                            {u"eixo"_s, u"      Eixo"_s, 85},
                            {u"tipo"_s, u"      Tipo"_s, 105},
                            {u"produto"_s, u"      Produto"_s, 90},
                            {u"iditem"_s, u"      Código"_s, 70},
                            {{}, {}, 2}});
    GridCodigo->SetuColunaResize(1);
    GridCodigo->setMinimumHeight(90);

    DimensoesPanel = new QWidget(ResultadoPanel);
    DimensoesPanel->setObjectName(u"DimensoesPanel"_s);
    DimensoesGrid = new TuTopDBGrid(DimensoesPanel);
    DimensoesGrid->setObjectName(u"DimensoesGrid"_s);
    DimensoesGrid->setFont(uAparencia::FonteDesenho());
    DimensoesGrid->ModoLista();
    const Qt::Alignment direita = Qt::AlignRight;
    // The base list, kept apart from the final one because `icones` is indexed by position here,
    // before any ranking column is inserted.
    const QList<TuColunaGrid> colunas{{u"IDITEM"_s, u"      Item"_s, 68},
                                      {u"PRODUTO"_s, u"      Produto"_s, 159},
                                      {u"TIPO"_s, u"      Tipo"_s, 98},
                                      {u"DIAMEXT"_s, u"      Diâm. Ext."_s, 74, direita},
                                      {u"ALTTOTAL"_s, u"      Alt. Total"_s, 75, direita},
                                      {u"DIAMCENTRAL"_s, u"      Diâm. Cent."_s, 80, direita},
                                      {u"diamcentral2"_s, u"      Diâm. Cent. 2"_s, 88, direita},
                                      {u"ESPMIN"_s, u"      Esp. Min."_s, 75, direita},
                                      {u"ESPPISTA"_s, u"      Esp.Pista"_s, 75, direita},
                                      {u"LARGURAPISTA"_s, u"      Larg. Pista."_s, 80, direita},
                                      {u"DIAMINTERNO"_s, u"      Diâm. Int"_s, 75, direita},
                                      {u"DIAMMAXIMO"_s, u"      Diâm. Max"_s, 75, direita},
                                      {u"QTDFUROS"_s, u"        Furos"_s, 64, direita},
                                      {u"milimetros"_s, u"      mm"_s, 64, direita, false},
                                      {u"polegadas"_s, u"         Pol."_s, 64, Qt::AlignLeft, false}};
    // The ranking's columns, hidden until it is on: each deviation beside its dimension, the
    // closeness and the wear mark after the dimensions. Only the dimension columns have icons.
    const QStringList icones = artwork::TitulosDimensoesGrid();
    QList<TuColunaGrid> comDesvios;
    // Columns and icons grow together, one icon entry for each column, with a null pixmap for an
    // inserted one. If ALTTOTAL, at index 4, is a ranked measure, its "Desv." column lands right
    // after it and DIAMCENTRAL moves one place further right. An insertion without its pixmap
    // would put every later icon over the wrong heading.
    for (qsizetype i = 0; i < colunas.size(); ++i) {
        comDesvios << colunas[i];
        // value(i) gives an empty path when the icon list is shorter than the columns, and Figura
        // turns that into a null pixmap where operator[] would be out of range.
        m_icones[1] << Figura(icones.value(i), {16, 16});
        for (const proximidade::TMedidaInfo& m : proximidade::Medidas())
            if (m.campo == colunas[i].Campo) {
                comDesvios << TuColunaGrid{m.campoDesvio, u"Desv."_s, 52, direita, false};
                m_icones[1] << QPixmap();
            }
        // The furos column closes the dimensions, so the two ranking columns fall between it and
        // the mm and inch columns. Two columns are added, hence two pixmaps.
        if (colunas[i].Campo == u"QTDFUROS"_s) {
            comDesvios << TuColunaGrid{proximidade::CampoProximidade, u"Proximidade"_s, 82, direita, false}
                       << TuColunaGrid{proximidade::CampoDesgaste, u"Desgaste"_s, 110, Qt::AlignLeft, false};
            m_icones[1] << QPixmap() << QPixmap();
        }
    }
    DimensoesGrid->SetColunas(comDesvios);
    DimensoesGrid->SetuColunaResize(-1);
    // The item code stays in view when the grid scrolls sideways.
    DimensoesGrid->SetColunasFixas(1);
    DimensoesGrid->horizontalHeader()->setStretchLastSection(true);
    // Room for the heading icons, drawn before the headings' texts.
    for (TuTopDBGrid* g : {GridCodigo, DimensoesGrid}) {
        g->LarguraPeloConteudo = true;
        g->EspacoTitulo = 21;
    }
    ImagemDimensoes = new QLabel(DimensoesPanel);
    ImagemDimensoes->setObjectName(u"ImagemDimensoes"_s);
    ImagemDimensoes->setFixedWidth(315);
    ImagemDimensoes->setAlignment(Qt::AlignCenter);
    ImagemDimensoes->setStyleSheet(
        u"QLabel { background: white; border: 1px solid %1; }"_s.arg(uAparencia::Css(uAparencia::Linhas())));
    auto* ld = new QHBoxLayout(DimensoesPanel);
    ld->setContentsMargins(0, 0, 0, 0);
    ld->setSpacing(6);
    // The grid takes the width left beside the drawing, which stays at 315 pixels.
    ld->addWidget(DimensoesGrid, 1);
    ld->addWidget(ImagemDimensoes);

    // The order of these two calls sets the page indexes: 0 for the codes, 1 for the dimensions.
    ResultadoPanel->addWidget(GridCodigo);
    ResultadoPanel->addWidget(DimensoesPanel);
    auto* l = new QHBoxLayout(area);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    // Aligned to the top, the strip keeps its own height while the stack fills the rest of the
    // area.
    l->addWidget(AcoesTabControl, 0, Qt::AlignTop);
    l->addWidget(ResultadoPanel, 1);

    // Heading icons, one per data column, and the launch mark.
    for (const QString& c : artwork::TitulosGridCodigo())
        m_icones[0] << Figura(c, {16, 16});
    m_lancamento = Figura(artwork::Lancamento(), {20, 12});
    return area;
}
