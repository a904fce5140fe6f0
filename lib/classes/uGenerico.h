#pragma once
// Small general routines.
#include <QString>
#include <QtGlobal>

class QWindow;

class uGenerico {
public:
    static QString Se(bool condicao, const QString& a, const QString& b) { return condicao ? a : b; }
    // The window's current title; empty for no window.
    static QString TextoJanela(const QWindow* janela);
    // True when the developer marker file exists. Off while no marker path is set.
    static bool ModoDesenvolvedor();
    static void DefineMarcaDesenvolvedor(const QString& caminho);
    static QString MarcaDesenvolvedor();
    // The application's title (message box captions, the general error box). Kept here, not as
    // the toolkit's display name, which the window system would append to every window title.
    static QString TituloAplicacao();
    static void DefineTituloAplicacao(const QString& titulo);
};

// The wait cursor while it lives, only where there is a screen to show it on.
class uCursorEspera {
public:
    uCursorEspera();
    ~uCursorEspera();
    Q_DISABLE_COPY_MOVE(uCursorEspera)

private:
    bool m_ativo;
};
