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
