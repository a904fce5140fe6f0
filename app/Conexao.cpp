/*
 * Builds a small tool dialog with four edit fields and two buttons, and reports through Tag how it
 * was closed. The constructor creates the widgets, gives them object names, lays them out and then
 * names them for screen readers from a table keyed by those same object names. Return and Escape
 * are caught in FormKeyPress and FormKeyDown and turned into clicks on the buttons, so keyboard
 * and mouse take one path. Tag starts at 0 and becomes 100 in Button1Click; a rejected dialog
 * leaves it alone.
 */
#include "Conexao.h"

#include "Acessibilidade.h"
#include "Idioma.h"
#include "uEdit.h"
#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSizeGrip>

using namespace Qt::StringLiterals;

namespace {

TuEdit* Campo(QWidget* pai, const QString& nome, int largura) {
    auto* e = new TuEdit(pai);
    e->setObjectName(nome);
    e->setMinimumWidth(largura);
    return e;
}

// The captions carry no "&" shortcut; the buddy link ties each caption to its field for assistive
// tools.
QLabel* Rotulo(QWidget* pai, const QString& texto, QWidget* buddy) {
    auto* r = new QLabel(texto, pai);
    r->setBuddy(buddy);
    return r;
}

// What a screen reader calls the dialog and its controls, by object name; "" is the dialog.
const QList<idioma::TTextoControle>& NomesAcessiveis() {
    // Built once, on the first call. Each key must equal an object name set in the constructor, or
    // that control gets no name from here.
    static const QList<idioma::TTextoControle> nomes = {
        {u""_s, {u"Conexão"_s, u"Connection"_s, u"Conexión"_s}},
        {u"ProxyEdit"_s, {u"Proxy"_s, u"Proxy"_s, u"Proxy"_s}},
        {u"PortaEdit"_s, {u"Porta"_s, u"Port"_s, u"Puerto"_s}},
        {u"UserEdit"_s, {u"Usuário"_s, u"User name"_s, u"Usuario"_s}},
        {u"PassEdit"_s, {u"Senha"_s, u"Password"_s, u"Contraseña"_s}},
        {u"Button1"_s, {u"Ok"_s, u"OK"_s, u"Aceptar"_s}},
        {u"Button2"_s, {u"Cancelar"_s, u"Cancel"_s, u"Cancelar"_s}},
        {u"SizeGrip"_s, {u"Redimensionar"_s, u"Resize"_s, u"Cambiar el tamaño"_s}},
    };
    return nomes;
}

} // namespace

TProxyConexaoForm::TProxyConexaoForm(QWidget* parent, int lingua)
    : TuMainForm(parent)
    , ProxyEdit(Campo(this, u"ProxyEdit"_s, 113))
    , PortaEdit(Campo(this, u"PortaEdit"_s, 49))
    , UserEdit(Campo(this, u"UserEdit"_s, 209))
    , PassEdit(Campo(this, u"PassEdit"_s, 209))
    , Button1(new QPushButton(u"&Ok"_s, this))
    , Button2(new QPushButton(u"&Cancelar"_s, this)) {
    setObjectName(u"ProxyConexaoForm"_s);
    setWindowTitle(u"Conexão"_s);
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setSizeGripEnabled(true);
    // The grip exists only after setSizeGripEnabled(true), so it is looked up here and named for
    // its row in NomesAcessiveis.
    if (auto* alca = findChild<QSizeGrip*>())
        alca->setObjectName(u"SizeGrip"_s);
    PassEdit->setEchoMode(QLineEdit::Password);
    PassEdit->setStyleSheet(u"lineedit-password-character: 42;"_s); // "*"
    Button1->setObjectName(u"Button1"_s);
    Button2->setObjectName(u"Button2"_s);
    // Without auto-default, QDialog has no button to press on Return, which leaves the key to
    // FormKeyPress.
    for (QPushButton* b : {Button1, Button2})
        b->setAutoDefault(false);

    auto* grade = new QGridLayout(this);
    grade->setContentsMargins(8, 6, 8, 8);
    grade->setVerticalSpacing(2);
    grade->addWidget(Rotulo(this, u"Proxy"_s, ProxyEdit), 0, 0);
    grade->addWidget(Rotulo(this, u"Porta"_s, PortaEdit), 0, 1);
    grade->addWidget(ProxyEdit, 1, 0);
    grade->addWidget(PortaEdit, 1, 1);
    grade->addWidget(Rotulo(this, u"Usuário"_s, UserEdit), 2, 0, 1, 2);
    grade->addWidget(UserEdit, 3, 0, 1, 2);
    grade->addWidget(Rotulo(this, u"Senha"_s, PassEdit), 4, 0, 1, 2);
    grade->addWidget(PassEdit, 5, 0, 1, 2);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(Button1);
    botoes->addWidget(Button2);
    // Made larger, the fields stay together under their labels and the buttons at the foot.
    grade->setRowStretch(6, 1);
    grade->addLayout(botoes, 7, 0, 1, 3);
    // Column 2 holds no field and takes the spare width; the button row spans it too, so the
    // buttons stay at the right edge.
    grade->setColumnStretch(2, 1);
    setTabOrder(ProxyEdit, PortaEdit);
    setTabOrder(PortaEdit, UserEdit);
    setTabOrder(UserEdit, PassEdit);
    setTabOrder(PassEdit, Button1);
    setTabOrder(Button1, Button2);

    connect(Button1, &QPushButton::clicked, this, &TProxyConexaoForm::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
    // Runs after every object name is set, the grip's included, because the table finds controls
    // by name.
    acessibilidade::NomeiaPorTabela(this, NomesAcessiveis(), lingua);
    resize(293, 145);
    CentraNaTela(this);
}

TProxyConexaoForm::~TProxyConexaoForm() = default;

bool TProxyConexaoForm::FormKeyPress(QKeyEvent* event) {
    // Return in a field confirms, as in any dialog, instead of moving to the next field.
    if (event->text() == u"\r"_s && qobject_cast<TuEdit*>(QApplication::focusWidget()) &&
        QApplication::focusWidget()->window() == this) {
        // A click, not a direct call, so a disabled button would also refuse Return.
        Button1->click();
        return true;
    }
    return TuMainForm::FormKeyPress(event);
}

bool TProxyConexaoForm::FormKeyDown(QKeyEvent* event) {
    // The base form gets the key first; Escape is handled here only if it was not consumed there.
    if (TuMainForm::FormKeyDown(event))
        return true;
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        Button2->click();
        return true;
    }
    return false;
}

void TProxyConexaoForm::Button1Click() {
    // Set before accept(), which ends the dialog: whoever reacts to the closing already finds 100.
    Tag = 100;
    accept();
}
