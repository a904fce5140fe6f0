#pragma once
// The operations every in-house input control offers, so code that walks a window's
// controls (clearing, enabling by product, restoring saved values) needs no type tests.
#include <QApplication>
#include <QColor>
#include <QPalette>
#include <QString>
#include <QWidget>

class IuControle {
public:
    virtual ~IuControle() = default;
    // Disabled controls are painted in the button-face colour, enabled ones in the window colour.
    virtual void Habilita(bool habilitado) = 0;
    virtual void Exibe(bool visivel) = 0;
    // Empties the control, then takes the text when it is not blank.
    virtual void DefineValor(const QString& texto) = 0;
};

namespace uCores {

inline QColor FaceBotao() {
    return QApplication::palette().color(QPalette::Button);
}
inline QColor Janela() {
    return QApplication::palette().color(QPalette::Base);
}

// The background of an edit-like control.
inline QColor Fundo(const QWidget& w) {
    return w.palette().color(QPalette::Base);
}
inline void PintaFundo(QWidget& w, const QColor& cor) {
    QPalette p = w.palette();
    p.setColor(QPalette::Base, cor);
    w.setPalette(p);
}

} // namespace uCores

// The platform-neutral code of a key as the events of the in-house controls report it:
// letters and digits are their upper-case character, the editing keys their classic numbers.
inline quint16 CodigoTecla(int qtKey) {
    switch (qtKey) {
    case Qt::Key_Backspace:
        return 8;
    case Qt::Key_Tab:
        return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Escape:
        return 27;
    case Qt::Key_PageUp:
        return 33;
    case Qt::Key_PageDown:
        return 34;
    case Qt::Key_End:
        return 35;
    case Qt::Key_Home:
        return 36;
    case Qt::Key_Left:
        return 37;
    case Qt::Key_Up:
        return 38;
    case Qt::Key_Right:
        return 39;
    case Qt::Key_Down:
        return 40;
    case Qt::Key_Insert:
        return 45;
    case Qt::Key_Delete:
        return 46;
    default:
        if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12)
            return quint16(112 + qtKey - Qt::Key_F1);
        return quint16(qtKey & 0xffff);
    }
}
