// The print panel's three buttons open their listings with the Portuguese parameter text, in
// every language, each with an empty preview until its first list run.
#include "Janela.h"
#include "RelCodigoAplicacao.h"
#include "RelEquivalencia.h"
#include "RelNumeroMontadora.h"
#include "TRptViewer.h"
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

// Clicks the buttons in turn in an English window and records each listing announced by the
// JanelaModal signal. Every record takes the class, parameter, title and preview state, after
// which the listing is closed, and the records are then compared in click order.
TEST_F(JanelaTest, PrintPanelButtonsOpenTheListings) {
    Abre(u"English"_s);
    // vazia becomes true only for a TRelListagemForm without a document; a window of another class
    // gives false and fails the check.
    struct Aberta {
        QString classe, parametro, titulo;
        bool vazia = false;
    };
    QList<Aberta> abertas;
    QObject::connect(form.get(), &TMainForm::JanelaModal, form.get(), [&](TuMainForm* j) {
        // The zero timer puts reading and closing off until events are next processed. j is
        // captured by value, since the slot's parameter is gone by then.
        QTimer::singleShot(0, j, [&abertas, j] {
            auto* r = qobject_cast<TRelListagemForm*>(j);
            abertas.append({QString::fromLatin1(j->metaObject()->className()), j->Parametro, j->windowTitle(),
                            r && !r->Visualiza->Document()});
            j->close();
        });
    });
    for (QPushButton* b :
         {form->AplicacoProdutoButton, form->ProdutoMontadoraButton, form->EquivalenciaButton})
        QTest::mouseClick(b, Qt::LeftButton);
    // Stops here on a wrong count, because the loop below indexes entries 0 to 2.
    ASSERT_EQ(abertas.size(), 3);
    const Aberta esperadas[] = {
        {u"TRelCodigoAplicacaoForm"_s, u"Aplicações por produto"_s, u"Applications for Product"_s, true},
        {u"TRelNumeroMontadoraForm"_s, u"Produtos por montadora"_s, u"Products for Original number"_s, true},
        {u"TRelEquivalenciaForm"_s, u"Equivalência fabricantes"_s, u"Other Manufacturers"_s, true},
    };
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(abertas[i].classe, esperadas[i].classe);
        EXPECT_EQ(abertas[i].parametro, esperadas[i].parametro);
        EXPECT_EQ(abertas[i].titulo, esperadas[i].titulo);
        EXPECT_TRUE(abertas[i].vazia) << i;
    }
}

} // namespace
