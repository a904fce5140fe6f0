/*
 * Walks a window's Tab order with real key presses and records what Qt's accessibility tree says
 * at each stop. `OrdemTab` moves the focus and has `ParadaDe` read the control, which in turn asks
 * `ComFoco` for the focus claims of the whole window. `Descreve` turns the stops into text. They
 * all depend on the application's current focus, so a stop has to be read before the next Tab is
 * sent.
 */
#include "Acessivel.h"
#include <QApplication>
#include <QMetaEnum>
#include <QTest>

using namespace Qt::StringLiterals;

namespace acessivel {

Parada ParadaDe(QWidget* controle) {
    Parada p;
    p.controle = controle;
    if (!controle)
        return p;
    p.objeto = controle->objectName();
    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(controle);
    if (!i)
        return p;
    p.papel = i->role();
    p.nome = i->text(QAccessible::Name);
    p.valor = i->text(QAccessible::Value);
    // The deepest object that holds the focus inside the control.
    QAccessibleInterface* item = nullptr;
    // Ends on null, on an object that names itself as its focus child, or on a return to the
    // control. `item` stays null when the focus is on the control itself.
    for (QAccessibleInterface* f = i->focusChild(); f && f != item && f != i; f = f->focusChild())
        item = f;
    if (item) {
        p.papelItem = item->role();
        p.nomeItem = item->text(QAccessible::Name);
    }
    p.focados = ComFoco(controle->window());
    return p;
}

QList<Parada> OrdemTab(QWidget* janela, QWidget* inicio, int maximo) {
    QList<Parada> paradas;
    if (inicio)
        inicio->setFocus(Qt::TabFocusReason);
    QWidget* primeiro = QApplication::focusWidget();
    // Without a focused control in this window there is nowhere to send Tab, and the list comes
    // back empty.
    if (!primeiro || primeiro->window() != janela)
        return paradas;
    QWidget* atual = primeiro;
    for (int n = 0; n < maximo; ++n) {
        paradas << ParadaDe(atual);
        QTest::keyClick(atual, Qt::Key_Tab);
        QWidget* proximo = QApplication::focusWidget();
        if (!proximo || proximo == primeiro || proximo->window() != janela)
            break;
        if (proximo == atual) {
            paradas << ParadaDe(atual);
            break;
        }
        atual = proximo;
    }
    return paradas;
}

QString NomePapel(QAccessible::Role papel) {
    // `valueToKey` gives null for a value the enum doesn't name; the number is shown then.
    const char* nome = QMetaEnum::fromType<QAccessible::Role>().valueToKey(papel);
    return nome ? QString::fromLatin1(nome) : QString::number(papel);
}

QString Descreve(const Parada& p) {
    QString s = u"%1 '%2'"_s.arg(NomePapel(p.papel), p.nome);
    if (!p.valor.isEmpty() && p.valor != p.nome)
        s += u" = '%1'"_s.arg(p.valor);
    if (p.papelItem != QAccessible::NoRole)
        s += u" > %1 '%2'"_s.arg(NomePapel(p.papelItem), p.nomeItem);
    return s + u" [%1]"_s.arg(p.objeto);
}

QStringList Descreve(const QList<Parada>& paradas) {
    QStringList r;
    for (const Parada& p : paradas)
        r << Descreve(p);
    return r;
}

namespace {

void JuntaComFoco(QAccessibleInterface* i, QStringList& r, int& restantes) {
    // The budget is passed by reference, so the whole tree shares it. Once it runs out, remaining
    // objects are skipped and the list may be partial.
    if (!i || !i->isValid() || --restantes < 0)
        return;
    if (i->state().focused)
        r << u"%1 '%2'"_s.arg(NomePapel(i->role()), i->text(QAccessible::Name));
    for (int c = 0, n = i->childCount(); c < n; ++c)
        JuntaComFoco(i->child(c), r, restantes);
}

} // namespace

QStringList ComFoco(QWidget* janela) {
    QStringList r;
    int restantes = 50000; // a long grid lists every cell
    JuntaComFoco(QAccessible::queryAccessibleInterface(janela), r, restantes);
    return r;
}

} // namespace acessivel
