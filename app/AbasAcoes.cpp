/*
 * Draws a vertical strip of push tabs and places them by the length of their texts. Each tab is a
 * child button that paints its caption turned on its side and passes the arrow keys to the strip,
 * which moves its single Tab stop from tab to tab. A click makes the tab current, records it in
 * TabIndex and then emits Clicada. A new text or a new strip size places all the tabs again,
 * because a tab's position depends on those before it.
 */
#include "AbasAcoes.h"
#include "uAparencia.h"
#include <QKeyEvent>
#include <QPainter>

using namespace Qt::StringLiterals;

TAbaAcao::TAbaAcao(const QString& texto, TAbasAcoes* strip)
    : QAbstractButton(strip)
    , m_strip(strip) {
    setText(texto);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    // The window's arrow keys move the focus between controls; in the strip they move between tabs.
    setProperty("uApelido", u"LIST"_s);
}

void TAbaAcao::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(uAparencia::Linhas());
    p.setBrush(underMouse() || isDown() || hasFocus() ? uAparencia::Clara() : uAparencia::Fundo());
    p.drawRoundedRect(r, 4, 4);
    if (hasFocus()) {
        // The focus mark: a dark dotted frame inside the tab.
        QPen marca(uAparencia::Escura(), 1, Qt::DotLine);
        p.setPen(marca);
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(r.adjusted(3, 3, -3, -3), 3, 3);
    }
    // From here the origin is the tab's centre and x runs up the tab, so the text box swaps the
    // sides: a face 24 wide and 100 high gives a box from (-50, -12), 100 by 24.
    p.translate(r.center());
    p.rotate(-90);
    p.setPen(QColor(40, 70, 70));
    p.drawText(QRectF(-r.height() / 2, -r.width() / 2, r.height(), r.width()), Qt::AlignCenter,
               fontMetrics().elidedText(text(), Qt::ElideRight, int(r.height()) - 8));
}

void TAbaAcao::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Left:
        m_strip->MoveAtual(-1);
        return;
    case Qt::Key_Down:
    case Qt::Key_Right:
        m_strip->MoveAtual(1);
        return;
    default:
        QAbstractButton::keyPressEvent(event);
    }
}

void TAbaAcao::enterEvent(QEnterEvent* event) {
    QAbstractButton::enterEvent(event);
    update();
}

void TAbaAcao::leaveEvent(QEvent* event) {
    QAbstractButton::leaveEvent(event);
    update();
}

TAbasAcoes::TAbasAcoes(const QStringList& abas, QWidget* parent)
    : QWidget(parent) {
    QFont negrito = uAparencia::FonteDesenho();
    negrito.setBold(true);
    setFont(negrito);
    for (qsizetype i = 0; i < abas.size(); ++i) {
        auto* aba = new TAbaAcao(abas[i], this);
        aba->setObjectName(u"AcoesTabControl.%1"_s.arg(i));
        connect(aba, &QAbstractButton::clicked, this, [this, i] {
            DefineAtual(int(i));
            TabIndex = int(i);
            emit Clicada(int(i));
        });
        m_abas << aba;
    }
    DefineAtual(0);
}

QString TAbasAcoes::Texto(int aba) const {
    return aba >= 0 && aba < m_abas.size() ? m_abas[aba]->text() : QString();
}

void TAbasAcoes::SetTexto(int aba, const QString& texto) {
    if (aba >= 0 && aba < m_abas.size()) {
        m_abas[aba]->setText(texto);
        AtualizaDica(aba);
        // Asks the parent layout for the new size; Posiciona is still needed, since no resizeEvent
        // comes when the strip keeps its height.
        updateGeometry();
        Posiciona();
    }
}

void TAbasAcoes::SetAtalho(int aba, const QKeySequence& atalho) {
    if (aba >= 0 && aba < m_abas.size()) {
        m_abas[aba]->setShortcut(atalho);
        AtualizaDica(aba);
    }
}

void TAbasAcoes::AtualizaDica(int aba) {
    const TAbaAcao* a = m_abas[aba];
    const QString tecla = a->shortcut().toString(QKeySequence::NativeText);
    m_abas[aba]->setToolTip(tecla.isEmpty() ? QString() : u"%1 (%2)"_s.arg(a->text(), tecla));
}

void TAbasAcoes::DefineAtual(int aba) {
    m_atual = aba;
    // Only the current tab is a Tab stop, so the strip is one stop; a click leaves the focus where
    // it was.
    for (qsizetype i = 0; i < m_abas.size(); ++i)
        m_abas[i]->setFocusPolicy(i == aba ? Qt::TabFocus : Qt::NoFocus);
}

// Stops at the ends instead of wrapping: a step of 1 from the last tab stays there. The focus
// follows only if the old current tab had it, so a call from elsewhere does not pull it into the
// strip.
void TAbasAcoes::MoveAtual(int passo) {
    const int aba = std::clamp(m_atual + passo, 0, int(m_abas.size()) - 1);
    const bool comFoco = m_abas[m_atual]->hasFocus();
    DefineAtual(aba);
    if (comFoco)
        m_abas[aba]->setFocus(Qt::TabFocusReason);
}

int TAbasAcoes::Comprimento(int aba) const {
    // The extra 20 pixels leave room for the gap and the elision margin: a text of 80 gets a tab
    // 98 high and 89 pixels to draw in.
    return fontMetrics().horizontalAdvance(m_abas[aba]->text()) + 20;
}

QSize TAbasAcoes::sizeHint() const {
    int comprimento = 4;
    for (int i = 0; i < m_abas.size(); ++i)
        comprimento += Comprimento(i);
    return {fontMetrics().height() + 14, comprimento};
}

QSize TAbasAcoes::minimumSizeHint() const {
    return {sizeHint().width(), 4 + 60 * int(m_abas.size())};
}

// Scales each start from the running total instead of adding rounded heights, so rounding errors
// do not pile up. Texts of 80 and 120 in a strip 104 high give a factor of 0.5 and starts at 2 and
// 42; the tabs are 38 and 58 high, with 2 pixels left free after each.
QRect TAbasAcoes::RetanguloAba(int aba) const {
    // Shorter than its tabs want, every tab gives up the same share.
    const double fator = std::min(1.0, (height() - 4) / double(sizeHint().height() - 4));
    const auto inicio = [&](int i) {
        int t = 0;
        for (int j = 0; j < i; ++j)
            t += Comprimento(j);
        return 2 + int(t * fator);
    };
    return {0, inicio(aba), width() - 1, inicio(aba + 1) - inicio(aba) - 2};
}

void TAbasAcoes::Posiciona() {
    for (int i = 0; i < m_abas.size(); ++i)
        m_abas[i]->setGeometry(RetanguloAba(i));
}

void TAbasAcoes::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Posiciona();
}
