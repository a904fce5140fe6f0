/*
 * Describes a message box as a Caixa and either lets the surroundings' Respondedor answer it or
 * shows it as an application-modal Qt box. The fixed forms fill the Caixa through CaixaDoTipo,
 * which derives the title from the kind, while Pergunta takes title and position from its caller;
 * both paths end in Mostra. Buttons are numbered from 1 along the whole path, and an answer of 0
 * stands for none of the listed buttons.
 */
#include "uMensagens.h"

#include "uConversao.h"
#include "uException.h"

#include <QMessageBox>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {
QMessageBox::Icon IconeDoTipo(int tipo) {
    switch (tipo) {
    case 0:
        return QMessageBox::Warning;
    case 1:
        return QMessageBox::Critical;
    case 2:
        return QMessageBox::Information;
    case 3:
        return QMessageBox::Question;
    default:
        return QMessageBox::NoIcon;
    }
}

// `padrao` and `escape` are positions in `botoes` counted from 1, as Mostra expects them.
uMensagem::Caixa CaixaDoTipo(const QString& msg, int tipo, QStringList botoes, int padrao, int escape) {
    uMensagem::Caixa c;
    c.titulo = uConv::TituloMensagem(tipo);
    c.texto = msg;
    c.tipo = tipo;
    c.botoes = std::move(botoes);
    c.botaoPadrao = padrao;
    c.botaoEscape = escape;
    return c;
}

const QStringList kSimNao{u"&Sim"_s, u"&Não"_s};
} // namespace

void uMensagem::Atencao(const uAmbiente* ambiente, const QString& msg) {
    Mostra(ambiente, CaixaDoTipo(msg, 0, {u"OK"_s}, 1, 1));
}

void uMensagem::Informacao(const uAmbiente* ambiente, const QString& msg) {
    Mostra(ambiente, CaixaDoTipo(msg, 2, {u"OK"_s}, 1, 1));
}

// Escape answers "&Não".
bool uMensagem::Confirma(const uAmbiente* ambiente, const QString& msg) {
    // Button 1 alone means yes, so Escape (2) and an answer of 0 both come out as false.
    return Mostra(ambiente, CaixaDoTipo(msg, 3, kSimNao, 1, 2)) == 1;
}

bool uMensagem::ConfirmaNao(const uAmbiente* ambiente, const QString& msg) {
    return Mostra(ambiente, CaixaDoTipo(msg, 3, kSimNao, 2, 2)) == 1;
}

int uMensagem::Pergunta(const uAmbiente* ambiente, const QString& msg, const QString& caption, int kind,
                        const QStringList& buttons, int defaultButton, int left, int top) {
    Caixa c;
    c.titulo = caption;
    c.texto = msg;
    c.tipo = kind;
    // Captions past the fourth are dropped here; with fewer than four, mid() takes what there is.
    // The escape button is not set, so uCaixa's own initial value holds.
    c.botoes = buttons.mid(0, 4);
    c.botaoPadrao = defaultButton;
    c.left = left;
    c.top = top;
    return Mostra(ambiente, c);
}

void uMensagem::ErroSistema(bool condicao, const QString& texto) {
    ::ErroSistema(condicao, texto);
}

int uMensagem::Mostra(const uAmbiente* ambiente, const Caixa& caixa) {
    // The Respondedor's number is returned as it is, before a widget is created.
    if (ambiente && ambiente->Respondedor)
        return ambiente->Respondedor(caixa);

    QMessageBox box;
    box.setWindowTitle(caixa.titulo);
    // The callers' texts break lines the Windows way; a carriage return would reach the screen
    // reader as a character of its own.
    box.setText(QString(caixa.texto).replace(u"\r\n"_s, u"\n"_s).replace(u'\r', u'\n'));
    box.setIcon(IconeDoTipo(caixa.tipo));
    box.setWindowModality(Qt::ApplicationModal);
    QList<QPushButton*> botoes;
    for (const QString& texto : caixa.botoes)
        botoes.append(box.addButton(texto, QMessageBox::ActionRole));
    if (caixa.botaoPadrao >= 1 && caixa.botaoPadrao <= botoes.size())
        box.setDefaultButton(botoes.at(caixa.botaoPadrao - 1));
    if (caixa.botaoEscape >= 1 && caixa.botaoEscape <= botoes.size()) {
        box.setEscapeButton(botoes.at(caixa.botaoEscape - 1));
    } else {
        // Without an escape button the box could not be closed at all; a hidden one answers 0.
        QPushButton* fechar = box.addButton(QMessageBox::Cancel);
        // The button must exist to serve as the escape button, but it stays out of `botoes`, which
        // is what turns it into 0 below.
        fechar->hide();
        box.setEscapeButton(fechar);
    }
    if (caixa.left > 0 && caixa.top > 0)
        box.move(caixa.left, caixa.top);
    box.show();
    box.raise();
    box.activateWindow();
    box.exec();
    // indexOf gives -1 for the hidden button or for none at all, which becomes 0; the third
    // caption has index 2 and answers 3.
    return static_cast<int>(botoes.indexOf(qobject_cast<QPushButton*>(box.clickedButton()))) + 1;
}
