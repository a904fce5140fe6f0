// "Imprimir" opens the sheet of the page shown: the item sheet with the page's title on the code
// and application pages, also after "Limpar", and the dimension sheet with the product's position.
#include "Janela.h"
#include "RelVisualizaDimensoes.h"
#include "RelVisualizaItem.h"
#include "TRptViewer.h"
#include <QCheckBox>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

// Copies of what the sheet showed, kept because the window is already closed when the test looks
// at them.
struct Aberta {
    QString classe, parametro, titulo;
    QStringList textos; // every text of the first page
};

class ImprimirTest : public JanelaTest {
protected:
    // "Imprimir" clicked; the sheet it opens is read and closed.
    Aberta Imprime() {
        Aberta aberta;
        // The handler writes into the local aberta by reference, so the connection has to be cut
        // before this method returns; a later window would otherwise write into a dead variable.
        auto ligacao = QObject::connect(form.get(), &TMainForm::JanelaModal, form.get(), [&](TuMainForm* j) {
            // The zero timer postpones the reading until the modal window runs its event loop.
            // With j as context, the call is dropped if the window goes first.
            QTimer::singleShot(0, j, [&aberta, j] {
                auto* r = qobject_cast<TBaseRelatorioForm*>(j);
                aberta = {
                    QString::fromLatin1(j->metaObject()->className()), j->Parametro, j->windowTitle(), {}};
                // Generation is completed before page 0 is read. If the window is no report, or
                // there is no document, textos stays empty and the content checks fail.
                if (r && r->CompletaGeracao() && r->Visualiza->Document()) {
                    const TRptPage& p = r->Visualiza->Document()->Page(0);
                    for (const TRptItem& i : p.items)
                        if (i.kind == TRptKind::Text)
                            aberta.textos << p.Text(i).toString();
                }
                // Closing ends the modal loop, which lets the click on "Imprimir" return.
                j->close();
            });
        });
        form->AcoesTabControlClick(0);
        QObject::disconnect(ligacao);
        return aberta;
    }
};

TEST_F(ImprimirTest, AfterLimparTheLastCodeSearchStillPrints) {
    Abre();
    Escolhe(form->ItemCombo, u"D100"_s);
    QTest::mouseClick(form->LimpaButton, Qt::LeftButton);
    // The grid is empty at this point, so the D100 rows found below come from the remembered
    // search and not from what is on screen.
    ASSERT_TRUE(Resultado().isEmpty());
    const Aberta a = Imprime();
    EXPECT_EQ(a.classe, u"TRelVisualizaItemForm"_s);
    EXPECT_EQ(a.parametro, u"Código QAV"_s);
    EXPECT_EQ(a.titulo, u"Código QAV"_s);
    EXPECT_TRUE(a.textos.contains(u"Impressão de Aplicações"_s)) << a.textos.join(u'|').toStdString();
    // count() matches whole texts, so a longer text that contains D100 would not add to the two.
    EXPECT_EQ(a.textos.count(u"D100"_s), 2); // Palio and Ka
}

TEST_F(ImprimirTest, OnTheDimensionPageTheDimensionSheetOfTheChosenProduct) {
    Abre(u"English"_s);
    form->ConsultaPageControl->setCurrentIndex(4);
    Escolhe(form->ProdutoCombo, u"Brake Disc"_s);
    const Aberta a = Imprime();
    EXPECT_EQ(a.classe, u"TRelVisualizaDimensoesForm"_s);
    // The parameter here is the product's position, not its name; the title carries the name
    // instead.
    EXPECT_EQ(a.parametro, u"1"_s);
    EXPECT_EQ(a.titulo, u"Print View - Brake Disc"_s);
    EXPECT_TRUE(a.textos.contains(u"TH Espessura da pista"_s)) << a.textos.join(u'|').toStdString();
}

TEST_F(ImprimirTest, WithTheRankingTheSheetPrintsItsDeviations) {
    Abre();
    form->ConsultaPageControl->setCurrentIndex(4);
    Escolhe(form->ProdutoCombo, u"Disco de Freio"_s);
    form->ProximidadeCheck->setChecked(true);
    // The diameter takes effect on leaving the edit, hence the Tab before printing.
    Digita(form->DiamExtEdit, u"300"_s);
    Tab();
    const Aberta a = Imprime();
    EXPECT_EQ(a.classe, u"TRelVisualizaDimensoesForm"_s);
    // The deviation is the typed value less the item's: 300 - 256 = +44,00 for the disc. The
    // ordinary search reaches 5 to each side, 295 to 305, and would not have found it.
    EXPECT_TRUE(a.textos.contains(u"+44,00"_s)) << a.textos.join(u'|').toStdString();
    EXPECT_TRUE(a.textos.contains(u"10%"_s));
}

} // namespace
