#include "uGenerico.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QWindow>

namespace {
QString g_marcaDesenvolvedor;
QString g_tituloAplicacao = QStringLiteral("Catálogo de Produtos - QAV");
} // namespace

QString uGenerico::TextoJanela(const QWindow* janela) {
    return janela ? janela->title() : QString();
}

bool uGenerico::ModoDesenvolvedor() {
    return !g_marcaDesenvolvedor.isEmpty() && QFileInfo::exists(g_marcaDesenvolvedor);
}

void uGenerico::DefineMarcaDesenvolvedor(const QString& caminho) {
    g_marcaDesenvolvedor = caminho;
}

QString uGenerico::MarcaDesenvolvedor() {
    return g_marcaDesenvolvedor;
}

QString uGenerico::TituloAplicacao() {
    return g_tituloAplicacao;
}

void uGenerico::DefineTituloAplicacao(const QString& titulo) {
    g_tituloAplicacao = titulo;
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
