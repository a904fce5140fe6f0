// The actions strip, the footer links and the window's keys; names that follow the language.
#include "Especificacoes.h"
#include "Principal.h"
#include "RelVisualizaItem.h"
#include "Roteiro.h"
#include "TestCommon.h"
#include "uComboBox.h"
#include "uTopDBGrid.h"
#include <QDir>
#include <QHeaderView>
#include <QSignalSpy>

using namespace Qt::StringLiterals;

namespace {

template <class Janela> Janela* Modal() {
    auto* j = qobject_cast<Janela*>(QApplication::activeModalWidget());
    return j && j->isActiveWindow() ? j : nullptr;
}

TEST_F(PrincipalTest, AsSetasAndamNaFaixaEEnterOuEspacoApertam) {
    Abre(u"Português"_s);
    TAbasAcoes* faixa = form->AcoesTabControl;
    EXPECT_EQ(faixa->Aba(0)->toolTip(), u"Imprimir (Ctrl+P)"_s);
    // A result row to open: the last, past the header rows.
    QTest::keyClicks(Foco(), u"D1"_s);
    Tecla(Qt::Key_Tab);
    form->GridCodigo->setFocus(Qt::TabFocusReason);
    Tecla(Qt::Key_End, Qt::ControlModifier);
    Tecla(Qt::Key_Tab);
    ASSERT_EQ(Foco(), static_cast<QWidget*>(faixa->Aba(0)));
    Tecla(Qt::Key_Down);
    ASSERT_EQ(Foco(), static_cast<QWidget*>(faixa->Aba(1)));
    // The strip stays one stop: Shift+Tab from the second tab goes back to the grid.
    EXPECT_EQ(faixa->Aba(0)->focusPolicy(), Qt::NoFocus);
    QString item;
    Roteiro r;
    r.Quando([] { return Modal<TEspecificacoesForm>() != nullptr; },
             [&] {
                 item = Modal<TEspecificacoesForm>()->Parametro;
                 QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
             });
    Tecla(Qt::Key_Return);
    ASSERT_TRUE(r.Espera());
    EXPECT_EQ(item, u"D100"_s);
    Reativa();
    ASSERT_EQ(Foco(), static_cast<QWidget*>(faixa->Aba(1)));
    Tecla(Qt::Key_Up);
    ASSERT_EQ(Foco(), static_cast<QWidget*>(faixa->Aba(0)));
    bool folha = false;
    Roteiro impressao;
    impressao.Quando([] { return Modal<TRelVisualizaItemForm>() != nullptr; },
                     [&] {
                         folha = true;
                         QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
                     });
    Tecla(Qt::Key_Space);
    ASSERT_TRUE(impressao.Espera());
    EXPECT_TRUE(folha);
}

TEST_F(PrincipalTest, OsLinksDoRodapeSaoApertadosPeloTeclado) {
    Abre(u"English"_s);
    // The links' own handlers would start a browser: only the press is counted here.
    for (TLinkLabel* link : {form->RzURLLabel1, form->Image3}) {
        QObject::disconnect(link, &TLinkLabel::clicked, nullptr, nullptr);
        QSignalSpy apertos(link, &TLinkLabel::clicked);
        link->setFocus(Qt::TabFocusReason);
        Tecla(Qt::Key_Return);
        Tecla(Qt::Key_Space);
        EXPECT_EQ(apertos.count(), 2) << link->objectName().toStdString();
    }
    // F1 alone shows the window's help, as Alt+F1 does.
    programa.caixas.clear();
    Tecla(Qt::Key_F1);
    EXPECT_EQ(programa.caixas.size(), 1);
    EXPECT_EQ(form->FecharLabel->toolTip(), u"Close (Ctrl+Q)"_s);
    form->FecharLabel->setFocus(Qt::TabFocusReason);
    Tecla(Qt::Key_Return);
    EXPECT_FALSE(form->isVisible());
}

TEST_F(PrincipalTest, CtrlQFechaAJanela) {
    Abre(u"Português"_s);
    Tecla(Qt::Key_Q, Qt::ControlModifier);
    EXPECT_FALSE(form->isVisible());
}

// The accessible texts of a grid's headings, as a screen reader reads them.
QStringList Titulos(TuTopDBGrid* grade) {
    QStringList r;
    QAccessibleInterface* tabela = QAccessible::queryAccessibleInterface(grade);
    QAccessibleTableInterface* t = tabela->tableInterface();
    for (int c = 0; c < t->columnCount(); ++c)
        if (!grade->isColumnHidden(c))
            r << grade->model()->headerData(c, Qt::Horizontal, Qt::AccessibleTextRole).toString();
    return r;
}

TEST_F(PrincipalTest, OsNomesSeguemALinguaEscolhidaPeloTeclado) {
    Abre(u"Português"_s);
    form->LinguaCombo->setFocus(Qt::TabFocusReason);
    Tecla(Qt::Key_Down); // "English"
    ASSERT_EQ(form->LinguaCombo->Text(), u"English"_s);
    const auto nome = [](QWidget* w) {
        return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name);
    };
    EXPECT_EQ(nome(form->LinguaCombo), u"Idioma"_s);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(form->LinguaCombo)->text(QAccessible::Value),
              u"English"_s);
    EXPECT_EQ(nome(form->AcoesTabControl->Aba(0)), u"Print View"_s);
    EXPECT_EQ(nome(form->GridCodigo), u"Applications found"_s);
    EXPECT_EQ(nome(form->findChild<QWidget*>(u"MercadoBotao"_s)), u"Open the market list"_s);
    EXPECT_EQ(nome(form->findChild<QWidget*>(u"BuscaRapidaLimpar"_s)), u"Clear the search"_s);
    EXPECT_EQ(nome(form->Image1), u"QAV logo"_s);
    // The title keeps its two designed blanks on screen, not in its name.
    EXPECT_EQ(form->CatalogoLabel->text(), u"  Products Catalog"_s);
    EXPECT_EQ(nome(form->CatalogoLabel), u"Products Catalog"_s);
    EXPECT_EQ(Titulos(form->GridCodigo),
              (QStringList{u"Vehicle"_s, u"Year"_s, u"Axle"_s, u"Type"_s, u"Product"_s, u"Code"_s, {}}));
    EXPECT_EQ(form->GridCodigo->Titulo(0), u"      Vehicle"_s);
}

// With CATALOGO_CAPTURAS set to a folder, the window at 1024 x 768 with the focus on the strip and
// on a footer link is saved there, to look at the focus marks.
TEST_F(PrincipalTest, CapturasDasMarcasDeFoco) {
    const QString pasta = qEnvironmentVariable("CATALOGO_CAPTURAS");
    if (pasta.isEmpty())
        GTEST_SKIP() << "CATALOGO_CAPTURAS not set";
    Abre(u"Português"_s);
    QTest::keyClicks(Foco(), u"D1"_s);
    Tecla(Qt::Key_Tab);
    for (QWidget* w :
         {static_cast<QWidget*>(form->AcoesTabControl->Aba(0)), static_cast<QWidget*>(form->RzURLLabel1),
          static_cast<QWidget*>(form->AtualizarButton)}) {
        w->setFocus(Qt::TabFocusReason);
        QTest::qWait(20);
        EXPECT_TRUE(form->grab().save(QDir(pasta).filePath(u"foco-%1.png"_s.arg(w->objectName()))));
    }
}

} // namespace
