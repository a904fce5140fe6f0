#include "AbasAcoes.h"
#include "uAparencia.h"
#include <QMouseEvent>
#include <QPainter>

TAbasAcoes::TAbasAcoes(const QStringList& abas, QWidget* parent)
    : QWidget(parent)
    , m_abas(abas) {
    QFont negrito = uAparencia::FonteDesenho();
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
    return fontMetrics().horizontalAdvance(m_abas[aba]) + 20;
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
        p.setPen(uAparencia::Linhas());
        p.setBrush(i == m_sobre ? uAparencia::Clara() : uAparencia::Fundo());
        p.drawRoundedRect(r, 4, 4);
        p.save();
        p.translate(r.center());
        p.rotate(-90);
        p.setPen(QColor(40, 70, 70));
        p.drawText(QRectF(-r.height() / 2, -r.width() / 2, r.height(), r.width()), Qt::AlignCenter,
                   fontMetrics().elidedText(m_abas[i], Qt::ElideRight, int(r.height()) - 8));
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
