#pragma once
// The real main window on the fixture catalogue, shown and active, in a language of its own.
#include "Acessivel.h"
#include "Main.h"
#include "ProgramaDeTeste.h"
#include "uSistemaOperacional.h"
#include <QApplication>
#include <QTest>

class PrincipalTest : public testing::Test {
protected:
    ProgramaDeTeste programa;
    std::unique_ptr<TMainForm> form;

    void Abre(const QString& lingua) {
        programa.PreparaPrograma(
            testcommon::ReadTextFile(testcommon::FixturePath(QStringLiteral("mainwindow.sql"))), lingua);
        uSO::GravaIni(programa.modulo->Ambiente().Pastas, 2, QStringLiteral("QAV"), QStringLiteral("LINGUA"),
                      lingua);
        form = std::make_unique<TMainForm>(*programa.modulo);
        form->resize(1024, 768);
        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }
    void TearDown() override { form.reset(); }
    // A window closed over the main one: the offscreen platform gives the activation back to no
    // window, as a desktop would to the main one.
    void Reativa() {
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }

    static QWidget* Foco() { return QApplication::focusWidget(); }
    static void Tecla(Qt::Key tecla, Qt::KeyboardModifiers mods = {}) {
        QTest::keyClick(Foco(), tecla, mods);
    }
};
