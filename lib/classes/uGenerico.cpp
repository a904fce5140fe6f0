#include "uGenerico.h"

#include <QGuiApplication>
#include <QWindow>

QString uGenerico::TextoJanela(const QWindow* janela) {
    return janela ? janela->title() : QString();
}

uCursorEspera::uCursorEspera()
    : m_ativo(qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr) {
    if (m_ativo)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

uCursorEspera::~uCursorEspera() {
    if (m_ativo)
        QGuiApplication::restoreOverrideCursor();
}
