/*
 * Builds the catalogue's common window frame, shows the date of the last update and starts the
 * update itself. The constructor stacks header, client area and footer, then FormCreate ties the
 * window to a TAtualizacao. The window serves that object through the TJanelaAtualizacao methods,
 * which ask for the proxy, show messages and drive the progress window. When Terminou arrives, the
 * button is enabled again, Tdm's CatalogoReaberto lets the open windows refresh their date, and
 * the comparison with the previous edition may be offered.
 */
#include "Base.h"

#include "Acessibilidade.h"
#include "Artwork.h"
#include "Conexao.h"
#include "Edicoes.h"
#include "Idioma.h"
#include "RelNovidades.h"
#include "module.h"
#include "uAcessivel.h"
#include "uEdit.h"
#include "uMensagens.h"
#include "uOdometro.h"
#include "uSistemaOperacional.h"
#include <QAbstractButton>
#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QSvgRenderer>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace {

const QString kPrefixoAtualizacao = u"Última atualização: "_s;

// Client area: a vertical gradient between the frame's two colours.
class TGradiente : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        QLinearGradient g(0, 0, 0, height());
        g.setColorAt(0, TBaseForm::CorFundo());
        g.setColorAt(1, TBaseForm::CorEscura());
        p.fillRect(rect(), g);
    }
};

// Footer bar: the frame colour under a white 3-pixel border holding a thin green line.
class TPainelRodape : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), TBaseForm::CorFundo());
        p.fillRect(0, 0, width(), 3, Qt::white);
        p.fillRect(0, 1, width(), 1, QColor(50, 190, 163));
    }
};

// An artwork picture drawn at the given height, sharp on high-density screens too.
QPixmap Arte(const QString& caminho, int altura, qreal densidade) {
    QSvgRenderer svg(caminho);
    if (!svg.isValid())
        return {};
    // The width bound is ten times the height, so the height decides the scale: a 300 by 100
    // picture asked at 98 becomes 294 by 98. Only one wider than 10 to 1 comes out lower than
    // asked.
    const QSize tamanho = svg.defaultSize().scaled(QSize(10 * altura, altura), Qt::KeepAspectRatio);
    QPixmap p(tamanho * densidade);
    p.fill(Qt::transparent);
    QPainter pintor(&p);
    // Rendered in raw pixels, before the pixel ratio is set: at density 2 a 294 by 98 picture
    // fills 588 by 196 pixels. With the ratio set earlier, the painter would work in logical units
    // instead.
    svg.render(&pintor);
    pintor.end();
    p.setDevicePixelRatio(densidade);
    return p;
}

QString SemBarraFinal(QString url) {
    // Takes off all trailing slashes, so PaginaLancamentos can append a path that starts with one
    // without doubling it.
    while (url.endsWith(u'/'))
        url.chop(1);
    return url;
}

// A link for a screen reader, pressed as a button is.
QAccessibleInterface* LinkAcessivel(const QString& classe, QObject* objeto) {
    if (classe == u"TLinkLabel"_s && objeto && objeto->isWidgetType())
        return new uAcessivel::TBotaoAcessivel(static_cast<QWidget*>(objeto), QAccessible::Link);
    return nullptr;
}

// A dark dotted frame just inside the control: the focus mark of the frame's links and buttons.
void DesenhaFoco(QWidget* w, QPainter& p) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(TBaseForm::CorEscura(), 1, Qt::DotLine));
    p.setBrush(Qt::NoBrush);
    // A one-pixel outline reaches one pixel past the rectangle's width and height, hence -2 on the
    // far sides: in a control 100 wide the frame covers pixels 1 to 98 and leaves one free at each
    // edge.
    p.drawRect(w->rect().adjusted(1, 1, -2, -2));
    p.restore();
}

} // namespace

TLinkLabel::TLinkLabel(const QString& texto, QWidget* parent)
    : QLabel(texto, parent) {
    static const bool registrado = [] {
        QAccessible::installFactory(LinkAcessivel);
        return true;
    }();
    (void)registrado;
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    // Room for the focus mark around the text.
    setContentsMargins(3, 1, 3, 1);
}

void TLinkLabel::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    // A release outside the label emits nothing, so the user can drag off it to give up, as with a
    // button.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

void TLinkLabel::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // The event stays accepted on return, so the key does not travel on to the window and act
        // there as well.
        emit clicked();
        return;
    }
    QLabel::keyPressEvent(event);
}

void TLinkLabel::paintEvent(QPaintEvent* event) {
    QLabel::paintEvent(event);
    if (hasFocus()) {
        QPainter p(this);
        DesenhaFoco(this, p);
    }
}

TBotaoRodape::TBotaoRodape(const QString& texto, QWidget* parent)
    : QPushButton(texto, parent) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAttribute(Qt::WA_Hover);
    // In a dialog Qt makes push buttons auto-default; turned off, Enter pressed elsewhere in the
    // window does not set off a footer button.
    setAutoDefault(false);
    setCursor(Qt::PointingHandCursor);
}

QSize TBotaoRodape::sizeHint() const {
    // Leaves 8 pixels at each side of the caption: one of 120 pixels still fits the usual 139, one
    // of 130 widens the button to 146.
    return {std::max(139, fontMetrics().horizontalAdvance(text()) + 16), 21};
}

void TBotaoRodape::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const bool sobre = underMouse() && isEnabled();
    // drawRect paints one pixel beyond the rectangle's width and height; without the -1 the right
    // and bottom borders would fall outside the button.
    const QRect r = rect().adjusted(0, 0, -1, -1);
    p.fillRect(r, isDown() ? QColor(113, 227, 210) : uAparencia::Clara());
    p.setPen(sobre ? QColor(56, 82, 148) : QColor(113, 227, 210));
    p.drawRect(r);
    // Recessed caption: a light copy one pixel below and right of the dark text.
    const QRect texto = rect().translated(isDown() ? 1 : 0, isDown() ? 1 : 0);
    p.setPen(Qt::white);
    p.drawText(texto.translated(1, 1), Qt::AlignCenter | Qt::TextShowMnemonic, text());
    p.setPen(isEnabled() ? QColor(64, 81, 73) : QColor(150, 160, 156));
    p.drawText(texto, Qt::AlignCenter | Qt::TextShowMnemonic, text());
    if (hasFocus())
        DesenhaFoco(this, p);
}

TBaseForm::TBaseForm(Tdm* modulo, QWidget* parent)
    : TuMainForm(parent, modulo ? &modulo->Ambiente() : nullptr)
    , m_modulo(modulo) {
    setObjectName(u"BaseForm"_s);
    setWindowTitle(u"QAV - Catálogo de produtos"_s);
    setMinimumSize(790, 580);
    resize(790, 580);
    auto* janela = new QVBoxLayout(this);
    janela->setContentsMargins(0, 0, 0, 0);
    janela->setSpacing(0);
    MontaCabecalho(janela);
    RzBackground1 = new TGradiente(this);
    RzBackground1->setObjectName(u"RzBackground1"_s);
    m_conteudo = new QVBoxLayout(RzBackground1);
    // The stretch gives the client area all the height left over, as header and footer have fixed
    // heights.
    janela->addWidget(RzBackground1, 1);
    MontaRodape(janela);
    CentraNaTela(this);
    // Must come last, since it fills AtualizacaoLabel, which MontaRodape makes. Although
    // FormCreate is virtual, a call from this constructor runs this class's version; a derived
    // window's override is not reached from here.
    FormCreate();
}

// Defined here, where TuOdometroForm is a complete type: the header only declares it, and the
// unique_ptr needs the full class to delete it.
TBaseForm::~TBaseForm() = default;

void TBaseForm::MontaCabecalho(QVBoxLayout* janela) {
    TopPanel = new QWidget(this);
    TopPanel->setObjectName(u"TopPanel"_s);
    TopPanel->setFixedHeight(114);
    TopPanel->setAutoFillBackground(true);
    QPalette p = TopPanel->palette();
    p.setColor(QPalette::Window, CorFundo());
    TopPanel->setPalette(p);

    Image1 = new QLabel(TopPanel);
    Image1->setObjectName(u"Image1"_s);
    Image1->setPixmap(Arte(artwork::Logo(), 98, devicePixelRatioF()));

    CatalogoLabel = new QLabel(u"Catálogo de produtos"_s, TopPanel);
    CatalogoLabel->setObjectName(u"CatalogoLabel"_s);
    QFont titulo = CatalogoLabel->font();
    titulo.setBold(true);
    titulo.setPixelSize(24);
    CatalogoLabel->setFont(titulo);
    CatalogoLabel->setStyleSheet(u"color: black;"_s);

    FecharLabel = new TLinkLabel(u"Fechar"_s, TopPanel);
    FecharLabel->setObjectName(u"FecharLabel"_s);
    QFont fechar = FecharLabel->font();
    fechar.setBold(true);
    FecharLabel->setFont(fechar);
    FecharLabel->setStyleSheet(u"color: %1;"_s.arg(uAparencia::Css(CorEscura())));
    connect(FecharLabel, &TLinkLabel::clicked, this, &TBaseForm::FecharLabelClick);

    // Title centred on the whole band, whatever the widths of logo and link.
    auto* grade = new QGridLayout(TopPanel);
    grade->setContentsMargins(12, 8, 14, 8);
    grade->addWidget(Image1, 0, 0, Qt::AlignLeft | Qt::AlignVCenter);
    grade->addWidget(CatalogoLabel, 0, 0, Qt::AlignCenter);
    grade->addWidget(FecharLabel, 0, 0, Qt::AlignRight | Qt::AlignTop);
    janela->addWidget(TopPanel);
}

void TBaseForm::MontaRodape(QVBoxLayout* janela) {
    m_site = uSO::LeIni(Pastas(), 0, u"QAV"_s, u"SITE"_s, u"http://www.qav.com.br"_s);
    m_creditos = uSO::LeIni(Pastas(), 0, u"QAV"_s, u"CREDITOS"_s, u"http://www.tarnix.com.br"_s);

    BaseBottomPanel = new TPainelRodape(this);
    BaseBottomPanel->setObjectName(u"BaseBottomPanel"_s);
    BaseBottomPanel->setFixedHeight(31);

    // Shows the host alone. QUrl finds one only in an address that carries its scheme, so the SITE
    // setting must include it.
    RzURLLabel1 = new TLinkLabel(QUrl(m_site).host(), BaseBottomPanel);
    RzURLLabel1->setObjectName(u"RzURLLabel1"_s);
    QFont sublinhado = RzURLLabel1->font();
    sublinhado.setUnderline(true);
    RzURLLabel1->setFont(sublinhado);
    RzURLLabel1->setStyleSheet(u"color: rgb(0,64,128);"_s);
    connect(RzURLLabel1, &TLinkLabel::clicked, this, [this] { uSO::AbreDocumento(m_site); });

    LancamentoButton = new TBotaoRodape(u"Lançamentos"_s, BaseBottomPanel);
    LancamentoButton->setObjectName(u"LancamentoButton"_s);
    connect(LancamentoButton, &QPushButton::clicked, this, &TBaseForm::LancamentoButtonClick);

    // The date stands only until FormCreate calls AtualizaData, which replaces the whole text.
    AtualizacaoLabel = new QLabel(kPrefixoAtualizacao + u"01/08/2005"_s, BaseBottomPanel);
    AtualizacaoLabel->setObjectName(u"AtualizacaoLabel"_s);
    AtualizacaoLabel->setAlignment(Qt::AlignCenter);
    AtualizacaoLabel->setStyleSheet(u"color: rgb(64,81,73);"_s);

    AtualizarButton = new TBotaoRodape(u"Atualizar catálogo"_s, BaseBottomPanel);
    AtualizarButton->setObjectName(u"AtualizarButton"_s);
    connect(AtualizarButton, &QPushButton::clicked, this, &TBaseForm::AtualizarButtonClick);

    Image3 = new TLinkLabel({}, BaseBottomPanel);
    Image3->setObjectName(u"Image3"_s);
    Image3->setPixmap(Arte(artwork::Credito(), 22, devicePixelRatioF()));
    connect(Image3, &TLinkLabel::clicked, this, &TBaseForm::Image3Click);

    auto* linha = new QHBoxLayout(BaseBottomPanel);
    linha->setContentsMargins(8, 5, 8, 2);
    linha->setSpacing(8);
    linha->addWidget(RzURLLabel1);
    linha->addWidget(LancamentoButton);
    linha->addWidget(AtualizacaoLabel, 1);
    linha->addWidget(AtualizarButton);
    linha->addWidget(Image3);
    janela->addWidget(BaseBottomPanel);
}

// Without a module the date label keeps just its prefix and no update object is made, so
// Atualizacao() stays null and AtualizarButtonClick returns at once.
void TBaseForm::FormCreate() {
    AtualizaData(m_modulo ? m_modulo->ADOConnection : nullptr);
    if (!m_modulo)
        return;
    m_atualizacao = new TAtualizacao(*m_modulo, *this, this);
    m_atualizacao->CarregaProxy();
    // The previous edition is compared with the new one before it is removed.
    m_atualizacao->AntesDeApagarAntigo = [this](const QString& antigo) {
        edicao::GuardaComparacao(antigo, m_modulo->BancoAberto(),
                                 edicao::ArquivoComparacao(m_modulo->PastaSistema()));
    };
    // The button comes back whatever the outcome. CatalogoReaberto goes out before the comparison
    // is offered, so the windows already show the new date when the question appears.
    connect(m_atualizacao, &TAtualizacao::Terminou, this, [this](bool substituiu, bool reaberto) {
        AtualizarButton->setEnabled(true);
        if (reaberto)
            emit m_modulo->CatalogoReaberto(substituiu);
        if (substituiu)
            OfereceNovidades();
    });
    // Every open window shows the new edition's date, whichever window updated.
    connect(m_modulo, &Tdm::CatalogoReaberto, this, [this](bool substituido) {
        if (substituido)
            AtualizaData(m_modulo->ADOConnection);
    });
}

void TBaseForm::OfereceNovidades() {
    const QString arquivo = edicao::ArquivoComparacao(m_modulo->PastaSistema());
    if (edicao::Oferecida(arquivo))
        return;
    // Marked before the question is asked, so neither a refusal nor a comparison that fails to
    // open brings the question back for the same file.
    edicao::MarcaOferecida(arquivo);
    if (!uMensagem::Confirma(Ambiente(),
                             edicao::PerguntaVerMudancas(std::max(idioma::Posicao(m_modulo->Lingua()), 0))))
        return;
    try {
        // The dialog is built inside the try because reading the file with Le can throw as well.
        TRelNovidadesForm relatorio(*m_modulo, edicao::Le(arquivo), this);
        relatorio.exec();
    } catch (const Exception&) {
        // The comparison went away meanwhile: nothing to show.
    }
}

// The descending order puts the newest date in the first row, the only one read. A missing or
// closed connection, a failed query, an empty table and an invalid date all end in the bare
// prefix.
QString TBaseForm::TextoAtualizacao(TADOConnection* conexao) {
    if (!conexao || !conexao->Connected())
        return kPrefixoAtualizacao;
    TuADOQuery q;
    q.Name = u"AtualizacaoQuery"_s;
    q.Connection = conexao;
    if (!q.Executa(u"data from atualizacao order by 1 desc"_s) || q.IsEmpty())
        return kPrefixoAtualizacao;
    const QDateTime data = q.Fields().front()->AsDateTime();
    return kPrefixoAtualizacao + (data.isValid() ? data.toString(u"dd/MM/yyyy"_s) : QString());
}

void TBaseForm::AtualizaData(TADOConnection* conexao) {
    AtualizacaoLabel->setText(TextoAtualizacao(conexao));
}

QString TBaseForm::PaginaLancamentos() const {
    return SemBarraFinal(m_site) + u"/index.php?goto=lancamentos"_s;
}

void TBaseForm::FormShow() {
    TuMainForm::FormShow();
    NomeiaFrame(std::max(idioma::Posicao(m_modulo ? m_modulo->Lingua() : QString()), 0));
}

void TBaseForm::NomeiaFrame(int lingua) {
    acessibilidade::NomeiaPorTabela(this, idioma::NomesAcessiveisFrame(), lingua, true);
}

void TBaseForm::FecharLabelClick() {
    close();
}

// Labels are searched first, which also covers the TLinkLabel links; the footer buttons and tool
// buttons are found as QAbstractButton. False means that no control has that name.
bool TBaseForm::DefineTextoControle(const QString& nome, const QString& texto) {
    if (auto* rotulo = findChild<QLabel*>(nome))
        rotulo->setText(texto);
    else if (auto* botao = findChild<QAbstractButton*>(nome))
        botao->setText(texto);
    else
        return false;
    return true;
}

void TBaseForm::LancamentoButtonClick() {
    uSO::AbreDocumento(PaginaLancamentos());
}

void TBaseForm::Image3Click() {
    uSO::AbreDocumento(m_creditos);
}

void TBaseForm::AtualizarButtonClick() {
    if (!m_atualizacao || m_atualizacao->Ativa())
        return;
    // Stays disabled until the Terminou handler in FormCreate enables it, so each update that
    // starts has to end with that signal, also when it fails or is cancelled.
    AtualizarButton->setEnabled(false);
    m_atualizacao->Inicia();
}

// Needs a module, because m_atualizacao exists only with one. The dialog starts from the update's
// present values, so confirming it untouched changes nothing.
bool TBaseForm::PedeProxy() {
    TProxyConexaoForm dialogo(this, std::max(idioma::Posicao(m_modulo->Lingua()), 0));
    TAtualizacao& a = *m_atualizacao;
    dialogo.PortaEdit->setText(a.ProxyPorta);
    dialogo.ProxyEdit->setText(a.ProxyHost);
    dialogo.UserEdit->setText(a.ProxyUsuario);
    dialogo.PassEdit->setText(a.ProxySenha);
    dialogo.exec();
    // With any other Tag the edited texts are dropped and the update keeps the proxy fields it
    // had.
    if (dialogo.Tag != 100)
        return false;
    a.ProxyPorta = dialogo.PortaEdit->text();
    a.ProxyHost = dialogo.ProxyEdit->text();
    a.ProxyUsuario = dialogo.UserEdit->text();
    a.ProxySenha = dialogo.PassEdit->text();
    return true;
}

void TBaseForm::Informacao(const QString& texto) {
    uMensagem::Informacao(Ambiente(), texto);
}

void TBaseForm::AbreProgresso(const QString& atividade) {
    // Parentless, as a tool window over whichever window is on top; one per window at a time.
    if (!m_odometro)
        m_odometro = std::make_unique<TuOdometroForm>();
    // Cancelling here only asks the update to stop; the window itself goes away when
    // FechaProgresso releases it.
    m_odometro->Inicia(atividade, 100, [this] { m_atualizacao->Cancela(); });
}

void TBaseForm::Progresso(qint64 recebido, qint64 total) {
    if (!m_odometro)
        return;
    TGauge* g = m_odometro->Gauge;
    // Without a known total there is no share to show, so the gauge gives just the amount
    // received.
    if (total <= 0) {
        g->SetIndeterminado(true, QLocale().formattedDataSize(recebido));
        return;
    }
    // The gauge counts in ints: kilobytes keep archives of several gigabytes in range.
    g->SetIndeterminado(false);
    // 5,000,000,000 bytes would overflow an int but give a maximum of 4,882,812 kilobytes. An
    // archive under 1024 bytes would give 0, so the maximum is at least 1.
    g->SetMaxValue(int(std::max<qint64>(total / 1024, 1)));
    g->SetProgress(int(recebido / 1024));
}

void TBaseForm::FechaProgresso() {
    m_odometro.reset();
}

void TBaseForm::Ocupado(bool sim) {
    // Qt keeps override cursors on a stack, so each call with true needs exactly one with false,
    // or the wait cursor stays on.
    if (sim)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}
