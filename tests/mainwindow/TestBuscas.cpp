// The quick number search of the header and the ranking by the closest measure, on the window.
#include "BuscaRapidaCaixa.h"
#include "Janela.h"
#include "uTopDBGrid.h"
#include <QAccessible>
#include <QCheckBox>
#include <QTreeView>

using namespace Qt::StringLiterals;

namespace {

bool IndicePronto(const TBuscaRapidaCaixa* caixa) {
    return QTest::qWaitFor(
        [&] { return caixa->Indice()->estado() == TBuscaRapidaPreparada::Estado::Pronto; });
}

TEST_F(JanelaTest, BuscaRapidaSoComTeclado) {
    Abre();
    form->ConsultaPageControl->setCurrentIndex(4);
    QTest::keyClick(form.get(), Qt::Key_F, Qt::ControlModifier);
    TBuscaRapidaCaixa* caixa = form->BuscaRapidaEdit;
    ASSERT_TRUE(caixa->hasFocus());
    ASSERT_TRUE(IndicePronto(caixa));
    QTest::keyClicks(caixa, u"fo 1"_s);
    QTreeView* lista = caixa->Lista();
    ASSERT_TRUE(lista->isVisible());
    ASSERT_EQ(caixa->Linhas(), 1);
    const QAbstractItemModel* m = lista->model();
    EXPECT_EQ((QStringList{m->index(0, 0).data().toString(), m->index(0, 1).data().toString(),
                           m->index(0, 2).data().toString()}),
              (QStringList{u"FO-1001"_s, u"Ford"_s, u"D100"_s}));

    // Escape empties the box and closes the list.
    QTest::keyClick(lista, Qt::Key_Escape);
    EXPECT_TRUE(caixa->text().isEmpty());
    EXPECT_FALSE(lista->isVisible());

    // Enter with no row highlighted takes the first: the code search of that item, on the code page.
    QTest::keyClicks(caixa, u"FI7002"_s);
    ASSERT_TRUE(lista->isVisible());
    QTest::keyClick(lista, Qt::Key_Return);
    EXPECT_EQ(form->ConsultaPageControl->currentIndex(), 0);
    EXPECT_EQ(form->ItemCombo->Text(), u"T200"_s);
    EXPECT_TRUE(Resultado().contains(u"1|Uno Mille|T200"_s)) << Resultado().join(u',').toStdString();
    EXPECT_FALSE(lista->isVisible());

    // Arrows move through the rows; Enter picks the highlighted one.
    caixa->clear();
    QTest::keyClicks(caixa, u"f"_s);
    ASSERT_GE(caixa->Linhas(), 2);
    QTest::keyClick(lista, Qt::Key_Down);
    QTest::keyClick(lista, Qt::Key_Down);
    const QString segundo = lista->model()->index(1, 2).data().toString();
    QTest::keyClick(lista, Qt::Key_Return);
    EXPECT_EQ(form->ItemCombo->Text(), segundo);
}

TEST_F(JanelaTest, BuscaRapidaNaLinguaDaInterface) {
    Abre(u"English"_s);
    EXPECT_EQ(form->BuscaRapidaLabel->text(), u"Quick search"_s);
    EXPECT_EQ(form->BuscaRapidaLabel->buddy(), form->BuscaRapidaEdit);
    QTest::keyClick(form.get(), Qt::Key_F, Qt::ControlModifier);
    ASSERT_TRUE(IndicePronto(form->BuscaRapidaEdit));
    QTest::keyClicks(form->BuscaRapidaEdit, u"d100"_s);
    ASSERT_EQ(form->BuscaRapidaEdit->Linhas(), 1);
    EXPECT_EQ(form->BuscaRapidaEdit->Lista()->model()->index(0, 1).data().toString(), u"QAV Code"_s);
    EXPECT_EQ(form->ProximidadeCheck->text(), u"Closest match first"_s);
}

TEST_F(JanelaTest, OrdenarPelaMedidaMaisProxima) {
    Abre();
    form->ConsultaPageControl->setCurrentIndex(4);
    Escolhe(form->ProdutoCombo, u"Disco de Freio"_s);
    Digita(form->DiamExtEdit, u"300"_s); // far outside the disc's 256 +- 5
    Tab();
    EXPECT_TRUE(Linhas(cat.modulo->ItemConsQuery, {u"IDITEM"_s}).isEmpty());
    TuTopDBGrid* grade = form->DimensoesGrid;
    const auto visivel = [&](const QString& campo) {
        return !grade->isColumnHidden(grade->ColunaDoCampo(campo));
    };

    form->ProximidadeCheck->setFocus(Qt::TabFocusReason);
    QTest::keyClick(form->ProximidadeCheck, Qt::Key_Space);
    ASSERT_TRUE(form->ProximidadeCheck->isChecked());
    EXPECT_EQ(grade->DataSet(), cat.modulo->ProximidadeCDS);
    EXPECT_EQ(Linhas(cat.modulo->ProximidadeCDS, {u"IDITEM"_s, u"desv_diamext"_s, u"proximidade"_s}),
              QStringList{u"D100|+44,00|10%"_s}); // as the Portuguese interface writes it
    for (const char16_t* campo :
         {u"desv_diamext", u"desv_esppista", u"desv_espmin", u"proximidade", u"desgaste"})
        EXPECT_TRUE(visivel(QString::fromUtf16(campo))) << QString::fromUtf16(campo).toStdString();
    EXPECT_FALSE(visivel(u"desv_diammaximo"_s)) << "a disc has no maximum diameter";
    EXPECT_EQ(form->ItemAtual(), u"D100"_s);

    // Unticked, the plain search and its columns come back.
    QTest::keyClick(form->ProximidadeCheck, Qt::Key_Space);
    EXPECT_EQ(grade->DataSet(), cat.modulo->ItemConsQuery);
    EXPECT_TRUE(Linhas(cat.modulo->ItemConsQuery, {u"IDITEM"_s}).isEmpty());
    EXPECT_FALSE(visivel(u"desv_diamext"_s));
    EXPECT_FALSE(visivel(u"proximidade"_s));
}

} // namespace

namespace {

TEST_F(JanelaTest, OutroCatalogoTrazOsSeusNumerosEMedidas) {
    Abre();
    TBuscaRapidaCaixa* caixa = form->BuscaRapidaEdit;
    caixa->setFocus(Qt::ShortcutFocusReason);
    ASSERT_TRUE(IndicePronto(caixa));
    QTest::keyClicks(caixa, u"zx9"_s);
    EXPECT_EQ(caixa->Linhas(), 0);
    form->ConsultaPageControl->setCurrentIndex(4);
    Escolhe(form->ProdutoCombo, u"Disco de Freio"_s);
    form->ProximidadeCheck->setChecked(true);
    EXPECT_EQ(Linhas(cat.modulo->ProximidadeCDS, {u"IDITEM"_s}), QStringList{u"D100"_s});

    // As after an update: the file replaced under the same name, the lists loaded again.
    cat.modulo->Desconecta();
    ASSERT_TRUE(testcommon::WriteCatalogue(
        cat.Caminho(u"catalogo.mdb"), testcommon::ReadTextFile(testcommon::FixturePath(u"mainwindow.sql"_s)) +
                                          u"INSERT INTO montadoraitemcodigo VALUES (30, 'D100', 'ZX-9');\n"
                                          u"UPDATE item SET iditem = 'D101' WHERE iditem = 'D100';\n"_s));
    cat.modulo->Conecta();
    form->CarregaListas(false);

    caixa->clear();
    caixa->setFocus(Qt::ShortcutFocusReason);
    QTest::keyClicks(caixa, u"zx9"_s);
    // The reopened catalogue's numbers are read anew; the box answers once they are.
    ASSERT_TRUE(QTest::qWaitFor([&] { return caixa->Linhas() == 1; }));
    EXPECT_EQ(caixa->Lista()->model()->index(0, 1).data().toString(), u"Volkswagen"_s);
    QTest::keyClick(caixa->Lista(), Qt::Key_Escape);
    form->ConsultaPageControl->setCurrentIndex(4);
    Escolhe(form->ProdutoCombo, u"Disco de Freio"_s);
    EXPECT_EQ(Linhas(cat.modulo->ProximidadeCDS, {u"IDITEM"_s}), QStringList{u"D101"_s});
}

} // namespace

namespace {

// A key typed while the numbers are still being read shows so, and the matches follow by
// themselves; Enter meanwhile picks nothing.
TEST_F(JanelaTest, BuscaRapidaAntesDoIndicePronto) {
    Abre(u"Español"_s);
    TBuscaRapidaCaixa* caixa = form->BuscaRapidaEdit;
    QTest::keyClick(form.get(), Qt::Key_F, Qt::ControlModifier);
    ASSERT_TRUE(IndicePronto(caixa));
    caixa->Indice()->Prepara(cat.modulo->BancoAberto()); // as when the catalogue has just opened
    const QString antes = form->ItemCombo->Text();
    QTest::keyClicks(caixa, u"fi7002"_s);
    ASSERT_TRUE(caixa->Preparando());
    EXPECT_TRUE(caixa->Lista()->isVisible());
    EXPECT_EQ(caixa->Lista()->model()->index(0, 0).data().toString(), u"Preparando la búsqueda…"_s);
    EXPECT_EQ(caixa->accessibleDescription(), u"Preparando la búsqueda…"_s);
    QTest::keyClick(caixa->Lista(), Qt::Key_Return);
    EXPECT_EQ(form->ItemCombo->Text(), antes);
    EXPECT_TRUE(caixa->hasFocus());

    ASSERT_TRUE(QTest::qWaitFor([&] { return caixa->Linhas() == 1; }));
    EXPECT_FALSE(caixa->Preparando());
    EXPECT_TRUE(caixa->Lista()->isVisible());
    EXPECT_EQ(caixa->Lista()->model()->index(0, 2).data().toString(), u"T200"_s);
    EXPECT_TRUE(caixa->accessibleDescription().isEmpty());
}

// After a pick the keys go to the rows found; in the box, arrows and Enter never move on to
// another control or press a button.
TEST_F(JanelaTest, BuscaRapidaEscolhaLevaAGrade) {
    Abre();
    int modais = 0;
    QObject::connect(form.get(), &TMainForm::JanelaModal, form.get(), [&](TuMainForm* j) {
        ++modais;
        QMetaObject::invokeMethod(j, &QDialog::reject, Qt::QueuedConnection);
    });
    TBuscaRapidaCaixa* caixa = form->BuscaRapidaEdit;
    QTest::keyClick(form.get(), Qt::Key_F, Qt::ControlModifier);
    ASSERT_TRUE(IndicePronto(caixa));
    for (const Qt::Key tecla : {Qt::Key_Down, Qt::Key_Up, Qt::Key_Return}) {
        QTest::keyClick(caixa, tecla);
        EXPECT_EQ(QApplication::focusWidget(), caixa) << tecla;
    }
    QTest::keyClicks(caixa, u"FI7002"_s);
    ASSERT_TRUE(caixa->Lista()->isVisible());
    QTest::keyClick(caixa->Lista(), Qt::Key_Down);
    QTest::keyClick(caixa->Lista(), Qt::Key_Return);
    EXPECT_EQ(form->ItemCombo->Text(), u"T200"_s);
    EXPECT_EQ(QApplication::focusWidget(), form->GridCodigo);
    EXPECT_FALSE(caixa->Lista()->isVisible());
    EXPECT_FALSE(QAccessible::queryAccessibleInterface(caixa)->state().focused);
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(form->GridCodigo)->state().focused);
    EXPECT_EQ(modais, 0);
}

// The suggestions are a named list under the box, whose current entry is the one the arrows
// reached.
TEST_F(JanelaTest, BuscaRapidaListaAcessivel) {
    Abre(u"English"_s);
    TBuscaRapidaCaixa* caixa = form->BuscaRapidaEdit;
    QTest::keyClick(form.get(), Qt::Key_F, Qt::ControlModifier);
    ASSERT_TRUE(IndicePronto(caixa));
    QTest::keyClicks(caixa, u"f"_s);
    ASSERT_GE(caixa->Linhas(), 2);
    QAccessibleInterface* lista = QAccessible::queryAccessibleInterface(caixa->Lista());
    ASSERT_NE(lista, nullptr);
    EXPECT_EQ(lista->text(QAccessible::Name), u"Suggestions"_s);
    ASSERT_NE(lista->parent(), nullptr);
    EXPECT_EQ(lista->parent()->object(), caixa);
    EXPECT_EQ(lista->focusChild(), nullptr);
    for (int linha = 0; linha < 2; ++linha) {
        QTest::keyClick(caixa->Lista(), Qt::Key_Down);
        QAccessibleInterface* atual = lista->focusChild();
        ASSERT_NE(atual, nullptr);
        EXPECT_EQ(atual->text(QAccessible::Name), caixa->Lista()->model()->index(linha, 0).data().toString());
        EXPECT_TRUE(atual->state().focused);
        EXPECT_TRUE(atual->state().selected);
        // Qt tells a screen reader of the new entry only while the list counts as focused.
        EXPECT_TRUE(caixa->Lista()->hasFocus());
    }
}

} // namespace
