#pragma once
// Typing into real widgets: a key script is plain text where '\b' is Backspace and '\x7f' Delete.
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace teclado {

// Test names of a table whose rows carry a `nome`.
template <class Caso> std::string Nome(const ::testing::TestParamInfo<Caso>& p) {
    return p.param.nome;
}

inline void Digita(QWidget* w, const QString& script) {
    for (QChar c : script) {
        if (c == u'\b')
            QTest::keyClick(w, Qt::Key_Backspace);
        else if (c == u'\x7f')
            QTest::keyClick(w, Qt::Key_Delete);
        else
            QTest::keyClicks(w, QString(c));
    }
}

// A shown, active window holding the control under test and a second input to move the focus to.
struct Janela {
    QWidget janela;
    QWidget* outro = nullptr;

    template <class Controle> Controle* Cria() {
        auto* c = new Controle(&janela);
        c->setGeometry(10, 10, 200, 24);
        return c;
    }
    bool Mostra(QWidget* outroControle) {
        outro = outroControle;
        outro->setGeometry(10, 50, 200, 24);
        outro->setFocus(); // the control under test starts unfocused
        janela.resize(300, 120);
        janela.show();
        janela.activateWindow(); // without a window manager nobody else activates it
        return QTest::qWaitForWindowActive(&janela);
    }
};

} // namespace teclado
