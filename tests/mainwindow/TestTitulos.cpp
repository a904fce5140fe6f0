// The titles the window system shows, read from the X server: the platform may decorate a
// window's title, which the widget's own title does not show. Runs under Xvfb (test
// test_mainwindow_x11); elsewhere it is skipped.
#include "Especificacoes.h"
#include "Janela.h"
#include "uMensagens.h"
#include "uTopDBGrid.h"
#include <QMessageBox>
#include <QProcess>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

// _NET_WM_NAME of the window, as xprop reads it.
QString TituloNaTela(QWidget* janela) {
    QProcess xprop;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    // The answer is decoded as UTF-8 below, so xprop has to write it in a UTF-8 locale; under
    // another one, letters such as the á of Catálogo could come out escaped.
    ambiente.insert(u"LC_ALL"_s, u"C.UTF-8"_s);
    xprop.setProcessEnvironment(ambiente);
    xprop.start(u"xprop"_s, {u"-id"_s, QString::number(janela->winId()), u"_NET_WM_NAME"_s});
    // No expected title equals this marker, so a missing or hanging xprop shows up in the caller's
    // comparison instead of stopping the test.
    if (!xprop.waitForFinished(5000))
        return u"<xprop>"_s;
    const QString saida = QString::fromUtf8(xprop.readAllStandardOutput()).trimmed();
    // xprop prints the name, the type and then the quoted value; taking the first and the last
    // quote keeps quotes that are part of the title. Without a quoted value the whole answer is
    // returned, so the failure shows it.
    const qsizetype a = saida.indexOf(u'"'), b = saida.lastIndexOf(u'"');
    return a >= 0 && b > a ? saida.mid(a + 1, b - a - 1) : saida;
}

// Waits until the shown title is `esperado`; answers the last one read.
QString EsperaTitulo(QWidget* janela, const QString& esperado) {
    // Kept outside the lambda so that after the 3 s the caller still compares, and prints, the
    // last title read.
    QString lido;
    (void)QTest::qWaitFor([&] { return (lido = TituloNaTela(janela)) == esperado; }, 3000);
    return lido;
}

class TituloTest : public JanelaTest {
protected:
    void SetUp() override {
        if (QGuiApplication::platformName() != u"xcb"_s)
            GTEST_SKIP() << "needs an X server";
    }
};

TEST_F(TituloTest, JanelaPrincipalEmCadaLingua) {
    Abre();
    EXPECT_EQ(EsperaTitulo(form.get(), u"QAV - Catálogo de produtos"_s), u"QAV - Catálogo de produtos"_s);
    for (const auto& [lingua, titulo] : {std::pair{u"English"_s, u"QAV - Products Catalog"_s},
                                         std::pair{u"Español"_s, u"QAV - Catálogo de Productos"_s},
                                         std::pair{u"Português"_s, u"QAV - Catálogo de produtos"_s}}) {
        Escolhe(form->LinguaCombo, lingua);
        EXPECT_EQ(EsperaTitulo(form.get(), titulo), titulo) << lingua.toStdString();
    }
}

TEST_F(TituloTest, FichaECaixaDeMensagem) {
    Abre(u"English"_s);
    QString ficha;
    QObject::connect(form.get(), &TMainForm::JanelaModal, form.get(), [&](TuMainForm* j) {
        // The timer puts the reading off until this handler has returned; j is copied because the
        // outer lambda's parameter is gone by then. reject() closes the dialog so that the test
        // can go on to ficha.
        QTimer::singleShot(0, j, [&, j] {
            ficha = EsperaTitulo(j, u"QAV - Catálogo de produtos [Especificações do produto]"_s);
            j->reject();
        });
    });
    form->ConsultaPageControl->setCurrentIndex(3);
    Escolhe(form->MontadoraCombo, u"Fiat"_s);
    form->GridCodigo->setCurrentIndex(form->GridCodigo->model()->index(2, 0));
    form->AcoesTabControlClick(1);
    EXPECT_EQ(ficha, u"QAV - Catálogo de produtos [Especificações do produto]"_s);

    QString caixa;
    // Set up before Informacao, which holds the test until the box is closed: the timer reads the
    // title during that call and then clicks the first button. If no box comes, caixa stays empty
    // and the comparison fails.
    QTimer::singleShot(0, form.get(), [&] {
        (void)QTest::qWaitFor([] { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); },
                              3000);
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        caixa = EsperaTitulo(box, u"Informação"_s);
        box->buttons().first()->click();
    });
    uMensagem::Informacao(nullptr, u"Pronto"_s);
    EXPECT_EQ(caixa, u"Informação"_s);
}

} // namespace
