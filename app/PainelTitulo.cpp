/*
 * Stacks a title label of fixed height over a body widget that takes the remaining space. Both
 * style sheets select by object name, so their colours and border do not spread to the widgets
 * callers place inside.
 */
#include "PainelTitulo.h"
#include "Acessibilidade.h"
#include "uAparencia.h"
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TPainelTitulo::TPainelTitulo(const QString& titulo, QWidget* parent)
    : QWidget(parent)
    , m_titulo(new QLabel(titulo, this))
    , m_corpo(new QWidget(this)) {
    m_titulo->setObjectName(u"Titulo"_s);
    acessibilidade::Nomeia(m_titulo, titulo);
    m_titulo->setFixedHeight(20);
    QFont negrito = m_titulo->font();
    negrito.setBold(true);
    m_titulo->setFont(negrito);
    m_titulo->setAutoFillBackground(true);
    m_titulo->setStyleSheet(
        u"QLabel#Titulo { background: %1; color: white; }"_s.arg(uAparencia::Css(uAparencia::Escura())));
    m_corpo->setObjectName(u"Corpo"_s);
    m_corpo->setAttribute(Qt::WA_StyledBackground);
    m_corpo->setStyleSheet(u"QWidget#Corpo { background: %1; border: 1px solid %2; border-top: none; }"_s.arg(
        uAparencia::Css(uAparencia::Clara()), uAparencia::Css(uAparencia::Linhas())));
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    l->addWidget(m_titulo);
    l->addWidget(m_corpo, 1);
}

// Text and accessible name are set separately, here as in the constructor; changing only the label
// would leave screen readers announcing the old title.
void TPainelTitulo::SetTitulo(const QString& titulo) {
    m_titulo->setText(titulo);
    acessibilidade::Nomeia(m_titulo, titulo);
}
