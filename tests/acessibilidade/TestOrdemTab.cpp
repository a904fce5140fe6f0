// The Tab walk itself, on a small window of plain Qt controls.
#include "Acessivel.h"
#include "TestCommon.h"
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Builds a dialog holding a labelled line edit, a table and a button, walks it with
// acessivel::OrdemTab and compares the stops found with the expected ones. The constructor of
// Janela shows the dialog and waits until it is active, because keyboard focus needs an active
// window. The two tests differ in the table's Tab key navigation: switched off, the walk passes
// through to the button; left on, as Qt has it by default, Tab moves between cells and the walk
// ends in the table.
struct Janela {
    QDialog dialogo;
    QLineEdit* edit = new QLineEdit(u"D100"_s, &dialogo);
    QTableView* grade = new QTableView(&dialogo);
    QPushButton* botao = new QPushButton(u"&Listar"_s, &dialogo);
    QStandardItemModel modelo{2, 2};

    Janela() {
        auto* rotulo = new QLabel(u"&Código"_s, &dialogo);
        rotulo->setBuddy(edit);
        edit->setObjectName(u"edit"_s);
        grade->setObjectName(u"grade"_s);
        grade->setAccessibleName(u"Itens"_s);
        grade->setModel(&modelo);
        botao->setObjectName(u"botao"_s);
        auto* l = new QVBoxLayout(&dialogo);
        for (QWidget* w : std::initializer_list<QWidget*>{rotulo, edit, grade, botao})
            l->addWidget(w);
        dialogo.show();
        dialogo.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dialogo));
    }
};

TEST(OrdemTabTest, ListaCadaParadaComPapelNomeEValorAteVoltarAoInicio) {
    Janela j;
    j.grade->setTabKeyNavigation(false);
    j.edit->setFocus();
    EXPECT_EQ(acessivel::ComFoco(&j.dialogo), QStringList{u"EditableText 'Código'"_s});
    const QList<acessivel::Parada> ordem = acessivel::OrdemTab(&j.dialogo, j.edit);
    EXPECT_EQ(acessivel::Descreve(ordem),
              (QStringList{u"EditableText 'Código' = 'D100' [edit]"_s, u"Table 'Itens' > Cell '' [grade]"_s,
                           u"Button 'Listar' [botao]"_s}));
}

TEST(OrdemTabTest, UmControleQuePrendeOTabEncerraACaminhada) {
    Janela j;
    j.modelo.setItem(0, 0, new QStandardItem(u"a"_s));
    const QList<acessivel::Parada> ordem = acessivel::OrdemTab(&j.dialogo, j.edit);
    // Three stops: the edit, the table, and the table once more. The repeated stop is what ends
    // the walk, so the button is not reached.
    ASSERT_EQ(ordem.size(), 3);
    EXPECT_EQ(ordem[1].controle, j.grade);
    EXPECT_EQ(ordem[2].controle, j.grade);
}

} // namespace
