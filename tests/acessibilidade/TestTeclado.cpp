// A dealer's work on the main window with the keys alone.
#include "BaseRelatorio.h"
#include "Especificacoes.h"
#include "Principal.h"
#include "RelVisualizaDimensoes.h"
#include "RelVisualizaItem.h"
#include "Roteiro.h"
#include "TRptViewer.h"
#include "TestCommon.h"
#include "uCheckCombo.h"
#include "uComboBox.h"
#include "uTopDBGrid.h"
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QTabBar>
#include <QTabWidget>

using namespace Qt::StringLiterals;

namespace {

template <class Janela> Janela* Modal() {
    auto* j = qobject_cast<Janela*>(QApplication::activeModalWidget());
    return j && j->isActiveWindow() ? j : nullptr;
}

class TecladoTest : public PrincipalTest {
protected:
    // The item code search by the keys: the code typed (completed from its first letters), then Tab.
    void PesquisaCodigo(const QString& inicio) {
        ASSERT_EQ(Foco(), static_cast<QWidget*>(form->ItemCombo));
        QTest::keyClicks(Foco(), inicio);
        Tecla(Qt::Key_Tab);
        ASSERT_GT(programa.modulo->CDS->RecordCount(), 0);
    }
    // Tab from where the keys are until `alvo` has them, at most `maximo` times.
    void TabAte(QWidget* alvo, int maximo = 30) {
        for (int i = 0; i < maximo && Foco() != alvo; ++i)
            Tecla(Qt::Key_Tab);
        ASSERT_EQ(Foco(), alvo);
    }
};

TEST_F(TecladoTest, TabSaiDeUmaGradeComLinhasEAsSetasAndamNela) {
    Abre(u"Português"_s);
    PesquisaCodigo(u"D1"_s);
    TabAte(form->GridCodigo);
    TDataSet* cds = programa.modulo->CDS;
    const int antes = cds->RecNo();
    Tecla(Qt::Key_Down);
    EXPECT_EQ(cds->RecNo(), antes + 1);
    EXPECT_EQ(Foco(), static_cast<QWidget*>(form->GridCodigo));
    Tecla(Qt::Key_Tab);
    EXPECT_EQ(Foco(), static_cast<QWidget*>(form->AcoesTabControl->Aba(0)));
    Tecla(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(Foco(), static_cast<QWidget*>(form->GridCodigo));
    // Back in the grid on the row it left.
    EXPECT_EQ(form->GridCodigo->currentIndex().row(), antes + 1);
    Tecla(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(Foco(), static_cast<QWidget*>(form->MercadoCombo));
    // Left, the grid keeps its row selected and no current cell that would claim the focus.
    EXPECT_FALSE(form->GridCodigo->currentIndex().isValid());
    EXPECT_TRUE(form->GridCodigo->selectionModel()->isRowSelected(antes + 1, {}));
    EXPECT_EQ(acessivel::ComFoco(form.get()), QStringList{u"EditableText 'Mercado'"_s});
}

// Code search, the grid, Ctrl+P, the item sheet exported to PDF through its menu and the save
// dialog; then the dimension search, Ctrl+P and the dimension sheet. Keys only.
TEST_F(TecladoTest, OTrabalhoDeUmRevendedorSoComATeclado) {
    Abre(u"Português"_s);
    PesquisaCodigo(u"D1"_s);
    TabAte(form->GridCodigo);
    Tecla(Qt::Key_Down);

    const QString pdf = QDir(programa.pasta.path()).filePath(u"folha.pdf"_s);
    int paginas = 0;
    Roteiro r;
    r.Quando([] { return Modal<TRelVisualizaItemForm>() != nullptr; },
             [&] {
                 auto* folha = Modal<TRelVisualizaItemForm>();
                 paginas = folha->Visualiza->PageCount();
                 EXPECT_EQ(folha->Parametro, u"Código QAV"_s);
                 QTest::keyClick(QApplication::focusWidget(), Qt::Key_E, Qt::AltModifier);
             });
    r.Quando([] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()) != nullptr; },
             [] {
                 auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                 for (int i = 0;
                      i < 10 && !(menu->activeAction() && menu->activeAction()->objectName() == u"Para1"_s);
                      ++i)
                     QTest::keyClick(menu, Qt::Key_Down);
                 QTest::keyClick(menu, Qt::Key_Return);
             });
    r.Quando([] { return Modal<QFileDialog>() != nullptr; },
             [&] {
                 QWidget* nome = QApplication::focusWidget();
                 ASSERT_TRUE(qobject_cast<QLineEdit*>(nome));
                 QTest::keyClick(nome, Qt::Key_A, Qt::ControlModifier);
                 QTest::keyClicks(nome, pdf);
                 QTest::keyClick(nome, Qt::Key_Return);
             });
    r.Quando([&] { return QFile::exists(pdf) && QApplication::activeModalWidget(); },
             [] {
                 // The offscreen platform gives the activation back to no window.
                 QWidget* folha = QApplication::activeModalWidget();
                 folha->activateWindow();
                 ASSERT_TRUE(QTest::qWaitForWindowActive(folha));
                 QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
             });
    Tecla(Qt::Key_P, Qt::ControlModifier);
    ASSERT_TRUE(r.Espera()) << "stopped after step " << r.Feitos();
    EXPECT_GT(paginas, 0);
    EXPECT_TRUE(testcommon::TextoPdf(pdf).contains(u"D100"_s)) << testcommon::TextoPdf(pdf).toStdString();
    // Back in the main window where the keys were.
    Reativa();
    EXPECT_EQ(Foco(), static_cast<QWidget*>(form->GridCodigo));

    // Ctrl+Shift+Tab turns back from the first page to the last, the dimensions, and the keys go
    // to its first input.
    Tecla(Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_EQ(form->ConsultaPageControl->currentIndex(), 4);
    ASSERT_EQ(Foco(), static_cast<QWidget*>(form->ProdutoCombo));
    QTest::keyClicks(Foco(), u"Di"_s); // "Disco de Freio"
    Tecla(Qt::Key_Tab);
    ASSERT_EQ(form->ProdutoCombo->Text(), u"Disco de Freio"_s);
    ASSERT_GT(form->DimensoesGrid->model()->rowCount(), 0);
    QString parametro;
    Roteiro dimensoes;
    dimensoes.Quando([] { return Modal<TRelVisualizaDimensoesForm>() != nullptr; },
                     [&] {
                         auto* folha = Modal<TRelVisualizaDimensoesForm>();
                         parametro = folha->Parametro;
                         paginas = folha->Visualiza->PageCount();
                         QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
                     });
    Tecla(Qt::Key_P, Qt::ControlModifier);
    ASSERT_TRUE(dimensoes.Espera());
    EXPECT_EQ(parametro, u"1"_s); // the disc's position in the product list
    EXPECT_GT(paginas, 0);
}

} // namespace
