// The proxy dialog and the frame's PedeProxy on real widgets.
#include "Arquivos.h"
#include "Base.h"
#include "Conexao.h"
#include "TestCommon.h"
#include "uEdit.h"
#include "uSistemaOperacional.h"
#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Runs `acao` on the proxy dialog once it is up.
void NoDialogo(std::function<void(TProxyConexaoForm*)> acao) {
    // The timer is on the heap because it has to outlive this call: the dialog opens later, and
    // its modal loop is what delivers the timeouts.
    auto* t = new QTimer;
    QObject::connect(t, &QTimer::timeout, [t, acao] {
        // The cast gives null while no modal widget is up, and also for a modal widget of another
        // class, so the timer simply tries again 10 ms later.
        if (auto* d = qobject_cast<TProxyConexaoForm*>(QApplication::activeModalWidget())) {
            // Stopped before the action runs, since a simulated click handles events and another
            // tick could run the action twice. The deletion is deferred because this lambda is
            // executing inside the timer's own signal.
            t->stop();
            t->deleteLater();
            acao(d);
        }
    });
    t->start(10);
}

TEST(Conexao, TextosTamanhoEAcessibilidade) {
    TProxyConexaoForm f;
    EXPECT_EQ(f.windowTitle(), u"Conexão"_s);
    EXPECT_EQ(f.size(), QSize(293, 145));
    EXPECT_EQ(f.Button1->text(), u"&Ok"_s);
    EXPECT_EQ(f.Button2->text(), u"&Cancelar"_s);
    EXPECT_EQ(f.PassEdit->echoMode(), QLineEdit::Password);
    // Each text is checked twice: as the field's accessible name and as the label tied to it.
    const QList<std::pair<TuEdit*, QString>> rotulos{{f.ProxyEdit, u"Proxy"_s},
                                                     {f.PortaEdit, u"Porta"_s},
                                                     {f.UserEdit, u"Usuário"_s},
                                                     {f.PassEdit, u"Senha"_s}};
    for (const auto& [edit, texto] : rotulos) {
        EXPECT_EQ(edit->accessibleName(), texto);
        bool temBuddy = false;
        // One and the same label must have both the field as its buddy and the expected text; two
        // labels with half each do not count.
        for (QLabel* l : f.findChildren<QLabel*>())
            temBuddy |= l->buddy() == edit && l->text() == texto;
        EXPECT_TRUE(temBuddy) << texto.toStdString();
    }
}

// Typed by keyboard alone: Tab moves from field to field and on to "&Ok".
TEST(Conexao, TecladoSo) {
    TProxyConexaoForm f;
    f.show();
    // Keyboard focus needs an active window. Without one focusWidget() could be null, and the key
    // clicks below would have no target.
    QApplication::setActiveWindow(&f);
    f.ProxyEdit->setFocus();
    QTest::keyClicks(f.ProxyEdit, u"proxy.empresa"_s);
    // Tab goes to whichever widget holds the focus, not to a named field, so a wrong tab order
    // shows up in the next expectation.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), f.PortaEdit);
    QTest::keyClicks(f.PortaEdit, u"3128"_s);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), f.UserEdit);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), f.PassEdit);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), f.Button1);
    // Space clicks a focused push button. The form was opened with show(), so there is no exec()
    // result to look at and the confirmation is read from Tag.
    QTest::keyClick(f.Button1, Qt::Key_Space);
    EXPECT_EQ(f.Tag, 100);
    EXPECT_EQ(f.ProxyEdit->text(), u"proxy.empresa"_s);
}

struct CasoPede {
    const char* nome;
    bool confirma;
};

class PedeProxy : public testing::TestWithParam<CasoPede> {};

TEST_P(PedeProxy, CopiaSoQuandoConfirmado) {
    teste::Ambiente amb;
    TBaseForm form(amb.modulo.get());
    ASSERT_TRUE(form.Atualizacao());
    // A reference to the form's own object, so the values read after the dialog are those
    // PedeProxy left there.
    TAtualizacao& a = *form.Atualizacao();
    // Four different values, so that two fields swapped on the way to the dialog or back would be
    // noticed.
    a.ProxyHost = u"antigo"_s;
    a.ProxyPorta = u"8080"_s;
    a.ProxyUsuario = u"ana"_s;
    a.ProxySenha = u"velha"_s;
    const bool confirma = GetParam().confirma;
    QStringList vistos;
    // Must be armed before PedeProxy, which does not return until the dialog closes. The captures
    // by reference hold because the locals outlive that call.
    NoDialogo([&](TProxyConexaoForm* d) {
        vistos = {d->ProxyEdit->text(), d->PortaEdit->text(), d->UserEdit->text(), d->PassEdit->text()};
        d->ProxyEdit->setText(u"novo"_s);
        d->PortaEdit->setText(u"3128"_s);
        d->UserEdit->setText(u"bia"_s);
        d->PassEdit->setText(u"nova"_s);
        QTest::mouseClick(confirma ? d->Button1 : d->Button2, Qt::LeftButton);
    });
    EXPECT_EQ(form.PedeProxy(), confirma);
    EXPECT_EQ(vistos, (QStringList{u"antigo"_s, u"8080"_s, u"ana"_s, u"velha"_s}));
    const QStringList depois{a.ProxyHost, a.ProxyPorta, a.ProxyUsuario, a.ProxySenha};
    const QStringList novos{u"novo"_s, u"3128"_s, u"bia"_s, u"nova"_s};
    // After "Cancelar" the edited texts are dropped and the four values equal those the dialog
    // opened with.
    EXPECT_EQ(depois, confirma ? novos : vistos);
    // The settings file is written only after a successful request.
    EXPECT_FALSE(QFileInfo::exists(uSO::ArquivoIni(amb.pastas, 2)));
}

INSTANTIATE_TEST_SUITE_P(Conexao, PedeProxy,
                         testing::Values(CasoPede{"confirmado", true}, CasoPede{"cancelado", false}),
                         testcommon::NomeCaso);

} // namespace
