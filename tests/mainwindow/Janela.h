#pragma once
// The real main window on the fixture catalogue, shown and active, with keyboard helpers.
#include "Catalogo.h"
#include "Main.h"
#include "uComboBox.h"
#include "uEdit.h"
#include <QApplication>
#include <QTest>

class JanelaTest : public testing::Test {
protected:
    CatalogoDeTeste cat;
    std::unique_ptr<TMainForm> form;

    // `lingua` empty: no settings file, as on a first start.
    void Abre(const QString& lingua = {});
    void TearDown() override { form.reset(); }

    // Types into a control that has the focus, as a user would.
    static void Digita(QWidget* w, const QString& texto) {
        w->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(w, texto);
    }
    // Tab from the focused control.
    static void Tab() { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); }
    // Picks an entry from the drop-down list.
    static void Escolhe(TuComboBox* c, const QString& entrada) {
        const int i = c->IndiceDoItem(entrada);
        ASSERT_GE(i, 0) << entrada.toStdString();
        c->setCurrentIndex(i);
        emit c->activated(i);
    }
    // The rows of a dataset, each as its columns' display texts joined by "|".
    static QStringList Linhas(const TDataSet* ds, const QStringList& campos);
    QStringList Resultado() const {
        return Linhas(cat.modulo->CDS, {QStringLiteral("origem"), QStringLiteral("veiculo_descricao"),
                                        QStringLiteral("iditem")});
    }
};
