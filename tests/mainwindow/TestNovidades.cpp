// The print panel offers the comparison of the last edition fetched while one is kept in the
// user's cache folder, and opens it in the interface language.
#include "Edicoes.h"
#include "Janela.h"
#include "RelNovidades.h"
#include "TRptViewer.h"
#include <QDir>
#include <QFile>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

// Checks that the button for the edition comparison follows the presence of a file in the system
// folder. The test starts without one, writes a comparison with a single change to the path from
// Comparacao, has the form look again, then clicks and inspects the window that opens.
class NovidadesTest : public JanelaTest {
protected:
    QString Comparacao() const { return edicao::ArquivoComparacao(cat.modulo->PastaSistema()); }
};

TEST_F(NovidadesTest, ShownWhileAComparisonIsKeptAndOpenedInTheLanguage) {
    Abre(u"English"_s);
    // isHidden reads the button's own flag, so the answer does not depend on whether its page is
    // showing.
    EXPECT_TRUE(form->NovidadesButton->isHidden());

    edicao::TComparacao c;
    c.dataAnterior = u"2007-03-15 00:00:00"_s;
    c.dataNova = u"2008-06-01 00:00:00"_s;
    c.mudancas.push_back(
        {edicao::TSecao::ItensIncluidos, u"QAV9"_s, u"Disco de Freio"_s, u"Sólido"_s, {}, {}});
    edicao::Grava(c, Comparacao());
    // The file was written after the window opened, so the form must be told to look again.
    form->AtualizaNovidades();
    ASSERT_FALSE(form->NovidadesButton->isHidden());
    EXPECT_EQ(form->NovidadesButton->text(), u"What's new in this edition"_s);

    QString classe, titulo;
    int paginas = 0;
    QObject::connect(form.get(), &TMainForm::JanelaModal, form.get(), [&](TuMainForm* j) {
        QTimer::singleShot(0, j, [&, j] {
            classe = QString::fromLatin1(j->metaObject()->className());
            titulo = j->windowTitle();
            // paginas stays 0 unless the class matches and a document exists, so the 1 expected
            // below proves both.
            if (auto* r = qobject_cast<TRelNovidadesForm*>(j); r && r->Visualiza->Document())
                paginas = r->Visualiza->Document()->PageCount();
            j->close();
        });
    });
    QTest::mouseClick(form->NovidadesButton, Qt::LeftButton);
    EXPECT_EQ(classe, u"TRelNovidadesForm"_s);
    EXPECT_EQ(titulo, u"What's new in this edition"_s);
    EXPECT_EQ(paginas, 1);
}

} // namespace
