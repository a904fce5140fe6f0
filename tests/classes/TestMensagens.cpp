// Message boxes: what each one shows, through the test answerer and on real boxes.
#include "uException.h"
#include "uForm.h"
#include "uMensagens.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Gives the fixture a name of its own, so that the tests answered by code and the derived
// `CaixaRealTest` run as separate suites.
class MensagemTest : public ::testing::Test {};

TEST_F(MensagemTest, CaixasDeCadaTipo) {
    int resposta = 1;
    uMensagem::Caixa c;
    uAmbiente ambiente;
    // Takes the place of the user: it copies the box it is given into `c` and returns `resposta`
    // as the button pressed. Both are captured by reference, so changing `resposta` between calls
    // changes the next answer.
    ambiente.Respondedor = [&](const uMensagem::Caixa& caixa) {
        c = caixa;
        return resposta;
    };
    const uAmbiente* a = &ambiente;
    const QStringList simNao{u"&Sim"_s, u"&Não"_s};

    uMensagem::Atencao(a, u"cuidado"_s);
    EXPECT_EQ(c.titulo, u"Atenção"_s);
    EXPECT_EQ(c.texto, u"cuidado"_s);
    EXPECT_EQ(c.tipo, 0);
    EXPECT_EQ(c.botoes, QStringList{u"OK"_s});

    uMensagem::Informacao(a, u"pronto"_s);
    EXPECT_EQ(c.titulo, u"Informação"_s);
    EXPECT_EQ(c.tipo, 2);
    EXPECT_EQ(c.botoes, QStringList{u"OK"_s});

    EXPECT_TRUE(uMensagem::Confirma(a, u"continuar?"_s));
    EXPECT_EQ(c.titulo, u"Confirme"_s);
    EXPECT_EQ(c.tipo, 3);
    EXPECT_EQ(c.botoes, simNao);
    // Buttons count from 1, so 1 puts the default on "&Sim" and 2, for `ConfirmaNao` below, on
    // "&Não".
    EXPECT_EQ(c.botaoPadrao, 1);

    EXPECT_TRUE(uMensagem::ConfirmaNao(a, u"apagar?"_s));
    EXPECT_EQ(c.botaoPadrao, 2);
    resposta = 2;
    EXPECT_FALSE(uMensagem::Confirma(a, u"continuar?"_s));
    // Zero stands for a box closed without a button. It counts as a no, just as answer 2 does; of
    // the answers tried here only 1 gives true.
    resposta = 0;
    EXPECT_FALSE(uMensagem::ConfirmaNao(a, u"apagar?"_s));

    resposta = 3;
    // Five labels go in and four reach the box: "e" is dropped. The answer 3 comes back as it is,
    // not turned into true or false as in `Confirma`.
    EXPECT_EQ(uMensagem::Pergunta(a, u"qual?"_s, u"Escolha"_s, 3, {u"a"_s, u"b"_s, u"c"_s, u"d"_s, u"e"_s}, 2,
                                  10, 20),
              3);
    EXPECT_EQ(c.titulo, u"Escolha"_s);
    EXPECT_EQ(c.botoes, (QStringList{u"a"_s, u"b"_s, u"c"_s, u"d"_s}));
    EXPECT_EQ(c.botaoPadrao, 2);
    EXPECT_EQ(c.left, 10);
    EXPECT_EQ(c.top, 20);
}

// Each box goes to the answerer of its own surroundings; a control asks through its window's.
TEST_F(MensagemTest, CadaAmbienteRespondeAsSuas) {
    QStringList deUm, deOutro;
    uAmbiente um, outro;
    um.Respondedor = [&](const uMensagem::Caixa& c) {
        deUm << c.texto;
        return 1;
    };
    outro.Respondedor = [&](const uMensagem::Caixa& c) {
        deOutro << c.texto;
        return 2;
    };
    // `um` answers 1 and `outro` answers 2, so the returned value alone tells which answerer was
    // asked.
    EXPECT_TRUE(uMensagem::Confirma(&um, u"a"_s));
    EXPECT_FALSE(uMensagem::Confirma(&outro, u"b"_s));
    TuMainForm janela(nullptr, &outro);
    QWidget painel(&janela);
    QWidget controle(&painel);
    // Stops the test on a mismatch: with null surroundings the next call would open a real box and
    // wait for someone to close it. `controle` sits two levels below the window, so the search has
    // to get past `painel`.
    ASSERT_EQ(TuMainForm::AmbienteDe(&controle), &outro);
    uMensagem::Atencao(TuMainForm::AmbienteDe(&controle), u"c"_s);
    EXPECT_EQ(deUm, QStringList{u"a"_s});
    EXPECT_EQ(deOutro, (QStringList{u"b"_s, u"c"_s}));
    EXPECT_EQ(TuMainForm::AmbienteDe(&painel), &outro);
    EXPECT_EQ(TuMainForm(&janela).Ambiente(), &outro) << "an owned window works in its owner's";
    EXPECT_EQ(TuMainForm().Ambiente(), nullptr);
}

TEST_F(MensagemTest, ErroSistemaSoComCondicao) {
    EXPECT_NO_THROW(uMensagem::ErroSistema(false, u"nada"_s));
    // The call must throw, and the "SysExp - " prefix is added on the way, not passed in.
    // `ADD_FAILURE` is needed because a call that simply returned would otherwise pass unnoticed.
    try {
        uMensagem::ErroSistema(true, u"Campo obrigatório"_s);
        ADD_FAILURE() << "no error";
    } catch (const uException& e) {
        EXPECT_EQ(e.Message(), u"SysExp - Campo obrigatório"_s);
    }
}

// What a real box showed, read while it is open, then answered with a key.
struct Vista {
    QString titulo, texto, foco;
    QMessageBox::Icon icone = QMessageBox::NoIcon;
    QStringList botoes;
    QPoint pos;
};

class CaixaRealTest : public MensagemTest {
protected:
    // Runs `mostra` while a timer reads the box and presses `tecla` on it.
    template <typename F> auto Mostra(Qt::Key tecla, F mostra) {
        // Shared by the timer's lambda, which fills it, and by this function, which reads it after
        // the box has closed. `mostra` has to open a modal QMessageBox.
        auto vista = std::make_shared<Vista>();
        auto timer = new QTimer;
        timer->setInterval(10);
        QObject::connect(timer, &QTimer::timeout, [=] {
            // Early ticks may find no box, or one not yet visible; they leave the timer running
            // and the next tick tries again.
            auto box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            // Stopped before the key goes out, so no later tick reads the box again. `deleteLater`
            // is used because the timer is still emitting its signal here.
            timer->stop();
            timer->deleteLater();
            vista->titulo = box->windowTitle();
            vista->texto = box->text();
            vista->icone = box->icon();
            for (QAbstractButton* b : box->buttons())
                if (b->isVisible())
                    vista->botoes << b->text();
            if (auto foco = qobject_cast<QAbstractButton*>(box->focusWidget()))
                vista->foco = foco->text();
            vista->pos = box->pos();
            // Comes last because the key closes the box: everything wanted from it has to be
            // copied by now.
            QTest::keyClick(box, tecla);
        });
        // Has to start before `mostra`, which blocks until the box closes; the box's own event
        // loop delivers the ticks meanwhile.
        timer->start();
        auto resultado = mostra();
        ultima = *vista;
        return resultado;
    }
    // Overwritten by each `Mostra`, so check it before showing another box.
    Vista ultima;
};

TEST_F(CaixaRealTest, ConfirmaComFocoNoSim) {
    EXPECT_TRUE(Mostra(Qt::Key_Return, [] { return uMensagem::Confirma(nullptr, u"Continuar?"_s); }));
    EXPECT_EQ(ultima.titulo, u"Confirme"_s);
    EXPECT_EQ(ultima.texto, u"Continuar?"_s);
    EXPECT_EQ(ultima.icone, QMessageBox::Question);
    EXPECT_EQ(ultima.botoes, (QStringList{u"&Sim"_s, u"&Não"_s}));
    EXPECT_EQ(ultima.foco, u"&Sim"_s);
}

TEST_F(CaixaRealTest, ConfirmaNaoComFocoNoNao) {
    EXPECT_FALSE(Mostra(Qt::Key_Return, [] { return uMensagem::ConfirmaNao(nullptr, u"Apagar?"_s); }));
    EXPECT_EQ(ultima.foco, u"&Não"_s);
}

TEST_F(CaixaRealTest, EscapeEhNao) {
    // The default here is "&Sim", so a false result can only come from Escape itself, not from the
    // focused button.
    EXPECT_FALSE(Mostra(Qt::Key_Escape, [] { return uMensagem::Confirma(nullptr, u"Continuar?"_s); }));
}

TEST_F(CaixaRealTest, AtencaoEInformacao) {
    // `Mostra` stores and returns a result, so a call that gives nothing back is wrapped to return
    // 0.
    Mostra(Qt::Key_Return, [] {
        uMensagem::Atencao(nullptr, u"Cuidado"_s);
        return 0;
    });
    EXPECT_EQ(ultima.titulo, u"Atenção"_s);
    EXPECT_EQ(ultima.icone, QMessageBox::Warning);
    EXPECT_EQ(ultima.botoes, QStringList{u"OK"_s});
    Mostra(Qt::Key_Escape, [] {
        uMensagem::Informacao(nullptr, u"Pronto"_s);
        return 0;
    });
    EXPECT_EQ(ultima.titulo, u"Informação"_s);
    EXPECT_EQ(ultima.icone, QMessageBox::Information);
}

TEST_F(CaixaRealTest, PerguntaDevolveONumeroDoBotao) {
    const QStringList botoes{u"Um"_s, u"Dois"_s, u"Três"_s};
    // Return presses the default, button 3, and its number comes back. The Escape case further
    // down has button 1 as default yet gives 0, so closing is not mistaken for pressing the
    // default.
    EXPECT_EQ(
        Mostra(Qt::Key_Return,
               [&] { return uMensagem::Pergunta(nullptr, u"Qual?"_s, u"Escolha"_s, 0, botoes, 3, 40, 50); }),
        3);
    EXPECT_EQ(ultima.titulo, u"Escolha"_s);
    EXPECT_EQ(ultima.botoes, botoes);
    EXPECT_EQ(ultima.foco, u"Três"_s);
    EXPECT_EQ(ultima.pos, QPoint(40, 50));
    // Closed without a button.
    EXPECT_EQ(
        Mostra(Qt::Key_Escape,
               [&] { return uMensagem::Pergunta(nullptr, u"Qual?"_s, u"Escolha"_s, 0, botoes, 1, 0, 0); }),
        0);
}

} // namespace
