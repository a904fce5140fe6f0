#include "Main.h"

#include "Artwork.h"
#include "Especificacoes.h"
#include "Idioma.h"
#include "RegrasPrincipal.h"
#include "Traducao.h"
#include "module.h"
#include "uCDS.h"
#include "uCheckCombo.h"
#include "uComboBox.h"
#include "uEdit.h"
#include "uMensagens.h"
#include "uSistemaOperacional.h"
#include "uTopDBGrid.h"
#include <QApplication>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QMouseEvent>
#include <QPainter>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

const QString kSecaoIni = u"QAV"_s;
const QString kChaveLingua = u"LINGUA"_s;
constexpr int kLocalIni = 2; // the per-user settings file

TCaixa CaixaDe(const TuComboBox* c) {
    return {c->Items(), c->ItemsCodigo(), c->Text(), {}};
}

TCaixa CaixaDe(TCheckListEdit* c) {
    TCaixa k{c->Items(), c->ItemsCodigo(), c->text(), {}};
    for (int i = 0; i < c->Items().size(); ++i)
        k.Marcados.push_back(c->Marcado(i));
    return k;
}

template <class Caixa> void Preenche(Caixa* c, const TCaixa& k) {
    c->SetItems(k.Items);
    c->SetItemsCodigo(k.ItemsCodigo);
}

TuComboBox* NovaCaixa(const QString& nome, QWidget* pai,
                      TuComboBox::TComboBoxStyle estilo = TuComboBox::csDropDown) {
    auto* c = new TuComboBox(pai);
    c->setObjectName(nome);
    c->SetStyle(estilo);
    c->setMaxVisibleItems(20);
    c->setMinimumContentsLength(8);
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    return c;
}

QLabel* NovoRotulo(const QString& nome, const QString& texto, QWidget* pai) {
    auto* l = new QLabel(texto, pai);
    l->setObjectName(nome);
    return l;
}

TuEdit* NovaEdicao(const QString& nome, QWidget* pai) {
    auto* e = new TuEdit(pai);
    e->setObjectName(nome);
    e->setFixedWidth(64);
    return e;
}

// The designer's 8-point font, for the result grids and the search tabs.
QFont FonteDesenho() {
    QFont f;
    f.setFamilies({u"MS Sans Serif"_s, u"Liberation Sans"_s, u"DejaVu Sans"_s});
    f.setPointSize(8);
    return f;
}

// Search page tabs of at least 115 x 30 pixels, the current one in bold.
class TAbasConsulta : public QTabBar {
public:
    explicit TAbasConsulta(QWidget* parent)
        : QTabBar(parent) {
        setExpanding(false);
        setStyleSheet(u"QTabBar::tab:selected { font-weight: bold; }"_s);
    }

protected:
    QSize tabSizeHint(int index) const override {
        QFont negrito = font();
        negrito.setBold(true);
        const int texto = QFontMetrics(negrito).horizontalAdvance(tabText(index)) + 24;
        return {std::max(115, texto), 30};
    }
};

class TPaginasConsulta : public QTabWidget {
public:
    explicit TPaginasConsulta(QWidget* parent)
        : QTabWidget(parent) {
        setTabBar(new TAbasConsulta(this));
    }
};

// A picture of the artwork drawn at a fixed size; a null pixmap while the artwork is missing.
QPixmap Figura(const QString& caminho, QSize tamanho) {
    if (!QFile::exists(caminho))
        return {};
    return QIcon(caminho).pixmap(tamanho);
}

// Keeps data-aware controls of a dataset quiet while an action runs.
struct ControlesDesligados {
    QList<TDataSet*> ds;
    explicit ControlesDesligados(QList<TDataSet*> d)
        : ds(std::move(d)) {
        for (TDataSet* x : ds)
            x->DisableControls();
    }
    ~ControlesDesligados() {
        for (TDataSet* x : ds)
            x->EnableControls();
    }
};

} // namespace

// ---------------------------------------------------------------------------------------------

TAbasAcoes::TAbasAcoes(const QStringList& abas, QWidget* parent)
    : QWidget(parent)
    , m_abas(abas) {
    QFont negrito = font();
    negrito.setBold(true);
    setFont(negrito);
    setMouseTracking(true);
    setCursor(Qt::PointingHandCursor);
}

void TAbasAcoes::SetTexto(int aba, const QString& texto) {
    if (aba >= 0 && aba < m_abas.size()) {
        m_abas[aba] = texto;
        updateGeometry();
        update();
    }
}

int TAbasAcoes::Comprimento(int aba) const {
    return fontMetrics().horizontalAdvance(m_abas[aba]) + 28;
}

QSize TAbasAcoes::sizeHint() const {
    int comprimento = 4;
    for (int i = 0; i < m_abas.size(); ++i)
        comprimento += Comprimento(i);
    return {fontMetrics().height() + 14, comprimento};
}

QRect TAbasAcoes::RetanguloAba(int aba) const {
    int topo = 2;
    for (int i = 0; i < aba; ++i)
        topo += Comprimento(i);
    return {0, topo, width() - 1, Comprimento(aba) - 2};
}

int TAbasAcoes::AbaEm(QPoint p) const {
    for (int i = 0; i < m_abas.size(); ++i)
        if (RetanguloAba(i).contains(p))
            return i;
    return -1;
}

void TAbasAcoes::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < m_abas.size(); ++i) {
        const QRectF r = QRectF(RetanguloAba(i)).adjusted(0.5, 0.5, 0, -0.5);
        p.setPen(QColor(111, 179, 179));
        p.setBrush(i == m_sobre ? QColor(234, 243, 247) : TBaseForm::CorFundo());
        p.drawRoundedRect(r, 4, 4);
        p.save();
        p.translate(r.center());
        p.rotate(-90);
        p.setPen(QColor(40, 70, 70));
        p.drawText(QRectF(-r.height() / 2, -r.width() / 2, r.height(), r.width()), Qt::AlignCenter,
                   m_abas[i]);
        p.restore();
    }
}

void TAbasAcoes::mouseMoveEvent(QMouseEvent* event) {
    const int sobre = AbaEm(event->position().toPoint());
    if (sobre != m_sobre) {
        m_sobre = sobre;
        update();
    }
}

void TAbasAcoes::leaveEvent(QEvent*) {
    m_sobre = -1;
    update();
}

void TAbasAcoes::mousePressEvent(QMouseEvent* event) {
    const int aba = AbaEm(event->position().toPoint());
    if (aba >= 0) {
        TabIndex = aba;
        emit Clicada(aba);
    }
}

// ---------------------------------------------------------------------------------------------

TMainForm::TMainForm(QWidget* parent)
    : TBaseForm(parent)
    , m_pesquisa(std::make_unique<TPesquisa>(*dm))
    , m_fonteCDS(new TDataSource(this))
    , m_fonteDimensoes(new TDataSource(this)) {
    setObjectName(u"MainForm"_s);
    setWindowTitle(u"QAV - Catálogo de produtos"_s);
    MontaCabecalhoIdioma();

    auto* topo = new QHBoxLayout;
    topo->setSpacing(8);
    topo->addWidget(MontaImpressoes());
    topo->addWidget(MontaConsultas(), 1);
    LayoutConteudo()->setContentsMargins(8, 8, 8, 8);
    LayoutConteudo()->setSpacing(8);
    LayoutConteudo()->addLayout(topo);
    LayoutConteudo()->addWidget(MontaResultados(), 1);
    // The frame keeps its own minimum; the content may need more.
    ensurePolished();
    layout()->activate();
    setMinimumSize(minimumSize().expandedTo(layout()->minimumSize()));
    resize(QSize(1000, 690).expandedTo(minimumSize()));
    CentraNaTela(this);

    LigaEventos();
    FormCreateMain();
}

TMainForm::~TMainForm() = default;

void TMainForm::MontaCabecalhoIdioma() {
    auto* caixa = new QWidget(TopPanel);
    IdiomaLabel = NovoRotulo(u"IdiomaLabel"_s, u"Idioma"_s, caixa);
    auto* barra = NovoRotulo(u"BarraIdiomaLabel"_s, u"|"_s, caixa);
    LanguageLabel = NovoRotulo(u"LanguageLabel"_s, u"Language"_s, caixa);
    for (QLabel* l : {IdiomaLabel, barra, LanguageLabel})
        l->setStyleSheet(u"color: rgb(57,108,108); font-weight: bold;"_s);
    LinguaCombo = NovaCaixa(u"LinguaCombo"_s, caixa, TuComboBox::csOwnerDrawFixed);
    LinguaCombo->setIconSize({18, 12});
    LinguaCombo->setFixedWidth(130);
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

QWidget* TMainForm::MontaImpressoes() {
    ImpressaoPanel = new TPainelTitulo(u"  .:: Impressões"_s, this);
    ImpressaoPanel->setObjectName(u"ImpressaoPanel"_s);
    ImpressaoPanel->setFixedWidth(205);
    auto* l = new QVBoxLayout(ImpressaoPanel->Corpo());
    l->setContentsMargins(10, 12, 10, 12);
    l->setSpacing(10);
    const auto botao = [&](const QString& nome, const QString& texto) {
        auto* b = new QPushButton(texto, ImpressaoPanel->Corpo());
        b->setObjectName(nome);
        b->setMinimumHeight(30);
        b->setAutoDefault(false);
        l->addWidget(b);
        return b;
    };
    AplicacoProdutoButton = botao(u"AplicacoProdutoButton"_s, u"Aplicações por produto"_s);
    ProdutoMontadoraButton = botao(u"ProdutoMontadoraButton"_s, u"Produtos por montadora"_s);
    EquivalenciaButton = botao(u"EquivalenciaButton"_s, u"Equivalência fabricantes"_s);
    l->addStretch(1);
    return ImpressaoPanel;
}

QWidget* TMainForm::MontaConsultas() {
    ConsultaPanel = new TPainelTitulo(u".:: Consultas"_s, this);
    ConsultaPanel->setObjectName(u"ConsultaPanel"_s);
    // The title bar holds the product line.
    QLabel* barra = ConsultaPanel->BarraTitulo();
    barra->setFixedHeight(28);
    Label3 = NovoRotulo(u"Label3"_s, u"Linha do produto"_s, barra);
    Label3->setStyleSheet(u"color: white; font-weight: bold;"_s);
    LinhaCombo = NovaCaixa(u"LinhaCombo"_s, barra, TuComboBox::csDropDownList);
    LinhaCombo->setMinimumWidth(200);
    auto* lb = new QHBoxLayout(barra);
    lb->setContentsMargins(0, 2, 4, 2);
    lb->addStretch(1);
    lb->addWidget(Label3);
    lb->addWidget(LinhaCombo);

    ConsultaPageControl = new TPaginasConsulta(ConsultaPanel->Corpo());
    ConsultaPageControl->setObjectName(u"ConsultaPageControl"_s);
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
        w->setFont(FonteDesenho());

    // The market filter floats over the pages' area, at its right.
    MercadoLabel = NovoRotulo(u"MercadoLabel"_s, u"Mercado"_s, ConsultaPanel->Corpo());
    MercadoCombo = new TCheckListEdit(ConsultaPanel->Corpo());
    MercadoCombo->setObjectName(u"MercadoCombo"_s);
    MercadoCombo->setFixedWidth(155);
    MercadoCombo->DropWidth = 155;
    MercadoCombo->DropSorted = false;

    auto* l = new QVBoxLayout(ConsultaPanel->Corpo());
    l->setContentsMargins(6, 6, 6, 6);
    l->addWidget(ConsultaPageControl);
    // Room for the market filter beside the tabs, so it never covers one.
    ConsultaPanel->Corpo()->setMinimumWidth(ConsultaPageControl->tabBar()->sizeHint().width() + 12 +
                                            MercadoCombo->width() + MercadoLabel->sizeHint().width() + 20);
    ConsultaPanel->Corpo()->installEventFilter(this);
    return ConsultaPanel;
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

} // namespace

QWidget* TMainForm::PaginaCodigo() {
    auto* p = new QWidget;
    auto* g = GradePagina(p);
    QAVCodigoLabel = NovoRotulo(u"QAVCodigoLabel"_s, u"Código"_s, p);
    ItemCombo = NovaCaixa(u"ItemCombo"_s, p);
    ItemCombo->setFixedWidth(200);
    g->addWidget(QAVCodigoLabel, 0, 0);
    g->addWidget(ItemCombo, 0, 1);
    g->setColumnStretch(2, 1);
    g->setRowStretch(1, 1);
    return p;
}

QWidget* TMainForm::PaginaMontadora() {
    auto* p = new QWidget;
    auto* g = GradePagina(p);
    CodMontMontadoraLabel = NovoRotulo(u"CodMontMontadoraLabel"_s, u"Montadora"_s, p);
    Montadora2Combo = NovaCaixa(u"Montadora2Combo"_s, p);
    CodMontCodigoLabel = NovoRotulo(u"CodMontCodigoLabel"_s, u"Código"_s, p);
    NumeroCombo = NovaCaixa(u"NumeroCombo"_s, p);
    for (TuComboBox* c : {Montadora2Combo, NumeroCombo})
        c->setFixedWidth(200);
    g->addWidget(CodMontMontadoraLabel, 0, 0);
    g->addWidget(Montadora2Combo, 0, 1);
    g->addWidget(CodMontCodigoLabel, 1, 0);
    g->addWidget(NumeroCombo, 1, 1);
    g->setColumnStretch(2, 1);
    g->setRowStretch(2, 1);
    m_rotulosDeslocados << CodMontMontadoraLabel << CodMontCodigoLabel;
    return p;
}

QWidget* TMainForm::PaginaOutros() {
    auto* p = new QWidget;
    auto* g = GradePagina(p);
    OutrosFabricanteLabel = NovoRotulo(u"OutrosFabricanteLabel"_s, u"Fabricante"_s, p);
    FabricantesCombo = NovaCaixa(u"FabricantesCombo"_s, p);
    OutrosCodigoLabel = NovoRotulo(u"OutrosCodigoLabel"_s, u"Código"_s, p);
    CodigoFabricantesCombo = NovaCaixa(u"CodigoFabricantesCombo"_s, p);
    for (TuComboBox* c : {FabricantesCombo, CodigoFabricantesCombo})
        c->setFixedWidth(200);
    g->addWidget(OutrosFabricanteLabel, 0, 0);
    g->addWidget(FabricantesCombo, 0, 1);
    g->addWidget(OutrosCodigoLabel, 1, 0);
    g->addWidget(CodigoFabricantesCombo, 1, 1);
    g->setColumnStretch(2, 1);
    g->setRowStretch(2, 1);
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
    AnoIniControl->setFixedWidth(48);
    EixoLabel = NovoRotulo(u"EixoLabel"_s, u"Eixo"_s, p);
    EixoCombo = NovaCaixa(u"EixoCombo"_s, p, TuComboBox::csDropDownList);
    for (TuComboBox* c : {MontadoraCombo, VeiculoCombo})
        c->setFixedWidth(200);
    EixoCombo->setFixedWidth(120);
    g->addWidget(MontadoraLabel, 0, 0);
    g->addWidget(MontadoraCombo, 0, 1);
    g->addWidget(AplicacaoVeiculoLabel, 1, 0);
    g->addWidget(VeiculoCombo, 1, 1);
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
    m_rotulosDeslocados << MontadoraLabel << AplicacaoVeiculoLabel << AnoLabel;
    return p;
}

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
    g->addWidget(ProdutoCombo, 0, 1, 1, 3);
    g->addWidget(TipoLabel, 1, 0);
    g->addWidget(TipoCombo, 1, 1, 1, 3);
    for (const Campo& c : campos) {
        g->addWidget(NovoRotulo(QString::fromUtf16(c.rotulo), QString::fromUtf16(c.texto), p), c.linha,
                     c.coluna);
        *c.edit = NovaEdicao(QString::fromUtf16(c.nome), p);
        g->addWidget(*c.edit, c.linha, c.coluna + 1);
    }
    NumeroFurosEdit->SetAlignment(TuEdit::taRightJustify);
    LimpaButton = new QPushButton(u"Limpar"_s, p);
    LimpaButton->setObjectName(u"LimpaButton"_s);
    LimpaButton->setAutoDefault(false);
    g->addWidget(LimpaButton, 4, 4, 1, 2);
    g->setColumnStretch(6, 1);
    g->setRowStretch(5, 1);
    return p;
}

QWidget* TMainForm::MontaResultados() {
    auto* area = new QWidget(Conteudo());
    AcoesTabControl = new TAbasAcoes({u"Imprimir"_s, u"Especificações"_s}, area);
    AcoesTabControl->setObjectName(u"AcoesTabControl"_s);
    ResultadoPanel = new QStackedWidget(area);
    ResultadoPanel->setObjectName(u"ResultadoPanel"_s);

    GridCodigo = new TuTopDBGrid(ResultadoPanel);
    GridCodigo->setObjectName(u"GridCodigo"_s);
    GridCodigo->setFont(FonteDesenho());
    GridCodigo->ModoLista();
    GridCodigo->SetColunas({{u"veiculo_descricao"_s, u"      Veículo"_s, 260},
                            {u"ano"_s, u"      Ano"_s, 109},
                            {u"eixo"_s, u"      Eixo"_s, 85},
                            {u"tipo"_s, u"      Tipo"_s, 105},
                            {u"produto"_s, u"      Produto"_s, 90},
                            {u"iditem"_s, u"      Código"_s, 70},
                            {{}, {}, 2}});
    GridCodigo->SetuColunaResize(1);
    GridCodigo->setMinimumHeight(150);

    DimensoesPanel = new QWidget(ResultadoPanel);
    DimensoesPanel->setObjectName(u"DimensoesPanel"_s);
    DimensoesGrid = new TuTopDBGrid(DimensoesPanel);
    DimensoesGrid->setObjectName(u"DimensoesGrid"_s);
    DimensoesGrid->setFont(FonteDesenho());
    DimensoesGrid->ModoLista();
    const Qt::Alignment direita = Qt::AlignRight;
    DimensoesGrid->SetColunas({{u"IDITEM"_s, u"      Item"_s, 68},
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
                               {u"polegadas"_s, u"         Pol."_s, 64, Qt::AlignLeft, false}});
    DimensoesGrid->SetuColunaResize(-1);
    ImagemDimensoes = new QLabel(DimensoesPanel);
    ImagemDimensoes->setObjectName(u"ImagemDimensoes"_s);
    ImagemDimensoes->setFixedWidth(315);
    ImagemDimensoes->setAlignment(Qt::AlignCenter);
    ImagemDimensoes->setStyleSheet(u"QLabel { background: white; border: 1px solid rgb(111,179,179); }"_s);
    auto* ld = new QHBoxLayout(DimensoesPanel);
    ld->setContentsMargins(0, 0, 0, 0);
    ld->setSpacing(6);
    ld->addWidget(DimensoesGrid, 1);
    ld->addWidget(ImagemDimensoes);

    ResultadoPanel->addWidget(GridCodigo);
    ResultadoPanel->addWidget(DimensoesPanel);
    auto* l = new QHBoxLayout(area);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    l->addWidget(AcoesTabControl, 0, Qt::AlignTop);
    l->addWidget(ResultadoPanel, 1);

    // Heading icons, one per data column, and the launch mark.
    for (const QString& c : artwork::TitulosGridCodigo())
        m_icones[0] << Figura(c, {16, 16});
    for (const QString& c : artwork::TitulosDimensoesGrid())
        m_icones[1] << Figura(c, {16, 16});
    m_lancamento = Figura(artwork::Lancamento(), {20, 12});
    return area;
}

void TMainForm::LigaEventos() {
    connect(ConsultaPageControl, &QTabWidget::currentChanged, this, &TMainForm::ConsultaPageControlChange);
    connect(LimpaButton, &QPushButton::clicked, this, &TMainForm::Limpa);
    connect(AcoesTabControl, &TAbasAcoes::Clicada, this, &TMainForm::AcoesTabControlClick);
    connect(GridCodigo, &QAbstractItemView::clicked, GridCodigo->viewport(), qOverload<>(&QWidget::update));
    for (TuTopDBGrid* g : {GridCodigo, DimensoesGrid})
        connect(g, &QAbstractItemView::doubleClicked, this, [this] { AcoesTabControlClick(-1); });
    // The report windows come with the reports; their buttons open nothing until then.

    const auto aoMudarOuSair = [](TuComboBox* c, auto acao) {
        c->OnChange = [acao](TuComboBox&) { acao(); };
        c->OnExit = [acao](TuComboBox&) { acao(); };
    };
    aoMudarOuSair(LinguaCombo, [this] { LinguaComboExit(); });
    LinhaCombo->OnChange = [this](TuComboBox&) { CarregaListas(true); };
    aoMudarOuSair(ItemCombo, [this] { Cascata::Item(Pesquisa(), CaixaDe(ItemCombo), Filtros()); });
    aoMudarOuSair(Montadora2Combo, [this] { Montadora2ComboChange(); });
    NumeroCombo->OnChange = [this](TuComboBox&) {
        Cascata::Numero(Pesquisa(), CaixaDe(Montadora2Combo), CaixaDe(NumeroCombo), Filtros());
    };
    aoMudarOuSair(FabricantesCombo, [this] { FabricantesComboChange(); });
    CodigoFabricantesCombo->OnChange = [this](TuComboBox&) {
        Cascata::CodigoFabricantes(Pesquisa(), CaixaDe(FabricantesCombo), CaixaDe(CodigoFabricantesCombo),
                                   Filtros());
    };
    aoMudarOuSair(MontadoraCombo, [this] { MontadoraCombo_Change(); });
    aoMudarOuSair(VeiculoCombo, [this] { Aplicacao(); });
    aoMudarOuSair(EixoCombo, [this] { Aplicacao(); });
    AnoIniControl->OnEndEdit = [this](TuEdit&, const QString&, const QString&) { Aplicacao(); };
    aoMudarOuSair(ProdutoCombo, [this] { ProdutoComboChange(); });
    aoMudarOuSair(TipoCombo, [this] { ExecutaDimensoes(); });
    for (TuEdit* e : EditsDimensoes())
        e->OnExit = [this](TuEdit& edit) { DimensaoExit(&edit); };

    GridCodigo->OnPreparaCelula = [this](TuCelulaGrid& c) { PreparaCelulaCodigo(c); };
    GridCodigo->OnDesenhaCelula = [this](const TuCelulaGrid& c) { DesenhaCelulaCodigo(c); };
    for (int g = 0; g < 2; ++g) {
        TuTopDBGrid* grade = g == 0 ? GridCodigo : DimensoesGrid;
        grade->OnDesenhaTitulo = [this, g, grade](const TuCelulaGrid& c) {
            const QPixmap icone = m_icones[g].value(c.Coluna);
            if (icone.isNull())
                return;
            // The heading's leading blanks hold the icon; the text is set after it so that no
            // font makes the two overlap.
            const QRect r = c.Retangulo.adjusted(0, 0, -1, -1);
            c.Painter->fillRect(r, TuTopDBGrid::CorTitulo());
            c.Painter->drawPixmap(r.left() + 2, r.top() + 3, icone);
            c.Painter->setFont(grade->horizontalHeader()->font());
            c.Painter->setPen(Qt::black);
            c.Painter->drawText(r.adjusted(icone.width() + 5, 0, -2, 0),
                                Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
                                grade->Titulo(c.Coluna).trimmed());
        };
    }
    connect(m_fonteDimensoes, &TDataSource::Scrolled, this, &TMainForm::AtualizaImagemDimensoes);
    connect(m_fonteDimensoes, &TDataSource::DataSetReplaced, this, &TMainForm::AtualizaImagemDimensoes);
}

QList<TuEdit*> TMainForm::EditsDimensoes() const {
    return {DiamExtEdit, EspPistaEdit,    EspMinEdit,  DiamFuroEdit,   AltTotalEdit,
            DiamMaxEdit, NumeroFurosEdit, DiamIntEdit, LarguraControl, DiamFuroEdit2};
}

void TMainForm::LigaGrades() {
    m_fonteCDS->SetDataSet(dm->CDS);
    GridCodigo->SetDataSource(m_fonteCDS);
    m_fonteDimensoes->SetDataSet(dm->ItemConsQuery);
    DimensoesGrid->SetDataSource(m_fonteDimensoes);
}

void TMainForm::FormCreateMain() {
    Traducao::AtribuiTraducoes(*dm);
    if (!dm->CDS->Active())
        dm->CDS->CreateDataSet();
    LigaGrades();
    CarregaListas(false);
    ApagaLauncher();
    const QStringList linguas = idioma::Linguas();
    const QStringList bandeiras = artwork::Bandeiras();
    for (qsizetype i = 0; i < linguas.size(); ++i) {
        m_bandeiras << Figura(bandeiras.value(i), {18, 12});
        LinguaCombo->addItem(QIcon(m_bandeiras.last()), linguas[i]);
    }
    LinguaCombo->setCurrentIndex(-1);
}

void TMainForm::ApagaLauncher() {
    const QString launcher = TVar::PastaSistema + u"Registro"_s;
    // Whether it goes or not (in use, no rights), the program carries on.
    QTimer::singleShot(2000, this, [launcher] { QFile::remove(launcher); });
}

void TMainForm::CarregaListas(bool recarrega) {
    TListasPrincipais listas{CaixaDe(ItemCombo),  CaixaDe(MontadoraCombo),   CaixaDe(Montadora2Combo),
                             CaixaDe(LinhaCombo), CaixaDe(FabricantesCombo), CaixaDe(MercadoCombo)};
    const auto copia = [&] {
        Preenche(ItemCombo, listas.Item);
        Preenche(MontadoraCombo, listas.Montadora);
        Preenche(Montadora2Combo, listas.Montadora2);
        if (!recarrega)
            Preenche(LinhaCombo, listas.Linha);
        Preenche(FabricantesCombo, listas.Fabricantes);
        Preenche(MercadoCombo, listas.Mercado);
    };
    try {
        ::CarregaListas(*dm, listas, recarrega);
        LigaGrades();
    } catch (...) {
        copia();
        throw;
    }
    copia();
    Limpa();
}

void TMainForm::FormShow() {
    TBaseForm::FormShow();
    dm->DefineLingua(uSO::LeIni(kLocalIni, kSecaoIni, kChaveLingua, u"Português"_s));
    Limpa();
    AplicaLingua();
    LinguaCombo->setCurrentIndex(idioma::Posicao(TVar::Lingua));
    if (ConsultaPageControl->currentIndex() == 0)
        ConsultaPageControlChange();
    else
        ConsultaPageControl->setCurrentIndex(0);
    AcoesTabControl->TabIndex = -1;
    MercadoCombo->setFixedHeight(22);
    PosicionaMercado();
}

TFiltros TMainForm::Filtros() const {
    return {CaixaDe(LinhaCombo), CaixaDe(MercadoCombo)};
}

EntradaAplicacao TMainForm::EntradaDaAplicacao() const {
    return {CaixaDe(MontadoraCombo), CaixaDe(VeiculoCombo), EixoCombo->Text(), AnoIniControl->text()};
}

void TMainForm::Limpa() {
    const int linha = LinhaCombo->currentIndex();
    for (TuEdit* e : findChildren<TuEdit*>()) {
        e->SetCor(Qt::white);
        e->clear();
    }
    for (TuComboBox* c : findChildren<TuComboBox*>())
        if (c != LinguaCombo) {
            c->setCurrentIndex(-1);
            if (c->isEditable())
                c->clearEditText();
        }
    for (TDataSource* f : {m_fonteCDS, m_fonteDimensoes}) {
        if (auto* q = qobject_cast<TuADOQuery*>(f->DataSet()))
            q->AbreVazio();
        else if (auto* t = qobject_cast<TuClientDataSet*>(f->DataSet()))
            TuCDS::Esvazia(t);
    }
    LinhaCombo->setCurrentIndex(linha);
}

void TMainForm::AjustaCorEdit(TuEdit* edit) {
    const principal::TCorEdit cor = principal::CorEdit(edit->isEnabled());
    edit->SetCor(cor.cor);
    if (cor.esvazia)
        edit->clear();
}

void TMainForm::ConsultaPageControlChange() {
    Limpa();
    ResultadoPanel->setCurrentWidget(
        principal::MostraDimensoes(ConsultaPageControl->currentIndex()) ? DimensoesPanel : GridCodigo);
}

void TMainForm::Montadora2ComboChange() {
    const TCaixa montadora = CaixaDe(Montadora2Combo);
    if (!montadora.EhEntrada())
        return;
    TCaixa numero = CaixaDe(NumeroCombo);
    Cascata::Montadora2(Pesquisa(), montadora, numero, Filtros());
    Preenche(NumeroCombo, numero);
}

void TMainForm::FabricantesComboChange() {
    const TCaixa fabricantes = CaixaDe(FabricantesCombo);
    if (!fabricantes.EhEntrada())
        return;
    TCaixa codigos = CaixaDe(CodigoFabricantesCombo);
    Cascata::Fabricantes(Pesquisa(), fabricantes, codigos);
    Preenche(CodigoFabricantesCombo, codigos);
}

void TMainForm::MontadoraCombo_Change() {
    EntradaAplicacao entrada = EntradaDaAplicacao();
    if (!entrada.Montadora.EhEntrada())
        return;
    Cascata::Montadora(Pesquisa(), entrada, Filtros());
    Preenche(VeiculoCombo, entrada.Veiculo);
}

void TMainForm::Aplicacao() {
    Cascata::Aplicacao(Pesquisa(), EntradaDaAplicacao(), Filtros());
}

void TMainForm::ProdutoComboChange() {
    const QString texto = ProdutoCombo->Text();
    const int posicao = ProdutoCombo->IndiceDoItem(texto);
    ProdutoCombo->setCurrentIndex(posicao);
    if (posicao < 0)
        ProdutoCombo->setEditText(texto);

    for (const principal::TDimensao& d : principal::Dimensoes(posicao)) {
        findChild<TuEdit*>(d.edit)->setEnabled(d.habilitada);
        DimensoesGrid->SetColunaVisivel(DimensoesGrid->ColunaDoCampo(d.campo), d.habilitada);
    }
    for (TuEdit* e : EditsDimensoes())
        AjustaCorEdit(e);
    const Traducao::EstadoTipos tipos = Traducao::CarregaTipos(posicao, TVar::Lingua);
    TipoCombo->SetItems(tipos.Items);
    TipoCombo->clearEditText();
    TipoCombo->setEnabled(tipos.Habilitado);
    ExecutaDimensoes();
}

void TMainForm::DimensaoExit(TuEdit* edit) {
    const std::optional<QString> texto = principal::LeDimensao(edit->text(), QLocale());
    if (!texto) {
        edit->clear();
        return;
    }
    edit->setText(*texto);
    ExecutaDimensoes();
}

void TMainForm::ExecutaDimensoes() {
    const auto texto = [](const TuEdit* e) { return e->isEnabled() ? e->text() : QString(); };
    const EntradaDimensoes entrada{texto(EspMinEdit),     texto(DiamMaxEdit),  texto(DiamExtEdit),
                                   texto(DiamIntEdit),    texto(EspPistaEdit), texto(DiamFuroEdit),
                                   texto(DiamFuroEdit2),  texto(AltTotalEdit), texto(NumeroFurosEdit),
                                   texto(LarguraControl), TipoCombo->Text(),   ProdutoCombo->Text(),
                                   TVar::Lingua};
    const TPesquisa::ResultadoDimensoes r = Pesquisa().PesquisaDimensoes(entrada, Filtros());
    if (!r.erroConversao.isEmpty())
        uMensagem::Pergunta(r.erroConversao, QGuiApplication::applicationDisplayName(), 1, {u"OK"_s});
}

void TMainForm::AtualizaImagemDimensoes() {
    MostraImagem(ImagemDimensoes, *dm->ItemConsQuery);
}

void TMainForm::PreparaCelulaCodigo(TuCelulaGrid& celula) {
    const TDataSet* cds = dm->CDS;
    const TField* origem = cds->FindField(u"origem"_s);
    if (!origem || celula.Linha < 0 || celula.Linha >= cds->RecordCount())
        return;
    const std::optional<principal::TCoresLinha> cores =
        principal::CoresLinha(cds->DisplayTextAt(celula.Linha, origem->Index()));
    if (!cores)
        return;
    celula.Opcao->backgroundBrush = cores->fundo;
    celula.Opcao->font.setBold(cores->negrito);
    celula.Opcao->palette.setColor(QPalette::Text, cores->texto);
    celula.Opcao->palette.setColor(QPalette::HighlightedText, cores->texto);
    celula.Opcao->palette.setColor(QPalette::Highlight, cores->realce);
}

void TMainForm::DesenhaCelulaCodigo(const TuCelulaGrid& celula) {
    const TDataSet* cds = dm->CDS;
    const bool comLinhas = cds->Active() && !cds->IsEmpty();
    const TField* campo = comLinhas ? cds->FindField(u"lancamento"_s) : nullptr;
    const QString lancamento = campo ? cds->DisplayTextAt(celula.Linha, campo->Index()) : QString();
    const int topo = GridCodigo->viewport()->mapTo(GridCodigo, celula.Retangulo.topLeft()).y();
    if (!m_lancamento.isNull() && principal::MostraLancamento(celula.Coluna, topo, comLinhas, lancamento))
        celula.Painter->drawPixmap(celula.Retangulo.left() - 21, celula.Retangulo.top() + 2, m_lancamento);
}

QString TMainForm::ItemAtual() const {
    const TDataSet* ds = principal::MostraDimensoes(ConsultaPageControl->currentIndex())
                             ? static_cast<TDataSet*>(dm->ItemConsQuery)
                             : dm->CDS;
    const TField* f = ds->Active() && !ds->IsEmpty() ? ds->FindField(u"iditem"_s) : nullptr;
    return f ? f->AsString().trimmed() : QString();
}

QString TMainForm::ParametroImpressao() const {
    return principal::ParametroImpressao(ConsultaPageControl->currentIndex(), ProdutoCombo->currentIndex(),
                                         idioma::Posicao(TVar::Lingua));
}

void TMainForm::AcoesTabControlClick(int aba) {
    ControlesDesligados quietos({dm->CDS, dm->ItemConsQuery});
    AcoesTabControl->TabIndex = -1;
    if (aba == 0) {
        // The item and dimension sheets open with ParametroImpressao() when the reports land.
        return;
    }
    Especificacoes();
}

void TMainForm::Especificacoes() {
    const QString item = ItemAtual();
    if (!item.isEmpty())
        AbreModal(new TEspecificacoesForm(this), item);
}

void TMainForm::AbreModal(TuMainForm* janela, const QString& parametro) {
    janela->Parametro = parametro;
    emit JanelaModal(janela);
    janela->exec();
    delete janela;
}

void TMainForm::LinguaComboExit() {
    const QString lingua = LinguaCombo->Text();
    if (lingua.isEmpty())
        return;
    uSO::GravaIni(kLocalIni, kSecaoIni, kChaveLingua, lingua);
    dm->DefineLingua(lingua);
    Limpa();
    AplicaLingua();
}

void TMainForm::AplicaLingua() {
    const int l = idioma::Posicao(TVar::Lingua);
    if (l < 0)
        return;
    for (const idioma::TTextoControle& t : idioma::TextosControles()) {
        const QString& texto = t.texto.Em(l);
        if (t.controle == u"MainForm"_s)
            setWindowTitle(texto);
        else if (t.controle == u"Application"_s)
            QApplication::setApplicationDisplayName(texto);
        else if (t.controle.startsWith(u"AcoesTabControl."_s))
            AcoesTabControl->SetTexto(t.controle.back().digitValue(), texto);
        else if (t.controle == u"Image3"_s)
            Image3->setToolTip(texto);
        else if (auto* painel = findChild<TPainelTitulo*>(t.controle))
            painel->SetTitulo(texto);
        else if (QWidget* pagina = findChild<QWidget*>(t.controle);
                 pagina && ConsultaPageControl->indexOf(pagina) >= 0)
            ConsultaPageControl->setTabText(ConsultaPageControl->indexOf(pagina), texto);
        else if (auto* rotulo = findChild<QLabel*>(t.controle))
            rotulo->setText(texto);
        else if (auto* botao = findChild<QAbstractButton*>(t.controle))
            botao->setText(texto);
    }
    AtualizacaoLabel->setText(idioma::TrocaPrefixoAtualizacao(AtualizacaoLabel->text(), l));
    for (const idioma::TTituloColuna& t : idioma::TitulosColunas())
        (t.grade == u"GridCodigo"_s ? GridCodigo : DimensoesGrid)->SetTitulo(t.campo, t.texto.Em(l));
    const int esquerda = idioma::EsquerdaEntradas(l);
    for (QLabel* r : m_rotulosDeslocados)
        r->setFixedWidth(esquerda - 12 - 8);
    ProdutoCombo->SetItems(Traducao::ListaProdutos(TVar::Lingua));
    ProdutoCombo->clearEditText();
    EixoCombo->SetItems(Traducao::ListaEixos(TVar::Lingua));
    update();
}

void TMainForm::PosicionaMercado() {
    // At the right of the pages' tab row.
    QWidget* corpo = ConsultaPanel->Corpo();
    const QRect abas = ConsultaPageControl->tabBar()->geometry().translated(ConsultaPageControl->pos());
    const int y = abas.top() + (abas.height() - MercadoCombo->height()) / 2;
    const int x = corpo->width() - 8 - MercadoCombo->width();
    MercadoCombo->move(x, y);
    MercadoLabel->adjustSize();
    MercadoLabel->move(x - 6 - MercadoLabel->width(),
                       y + (MercadoCombo->height() - MercadoLabel->height()) / 2);
    MercadoLabel->raise();
    MercadoCombo->raise();
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
    // The base window sees every event of the application, from before this window is built.
    if ((event->type() == QEvent::Resize || event->type() == QEvent::Show) && ConsultaPanel &&
        watched == ConsultaPanel->Corpo())
        PosicionaMercado();
    return TBaseForm::eventFilter(watched, event);
}

void TMainForm::resizeEvent(QResizeEvent* event) {
    TBaseForm::resizeEvent(event);
    PosicionaMercado();
}
