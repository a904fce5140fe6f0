#pragma once
// What a screen reader gets from a window, read through Qt's accessibility interface: the Tab
// order with each stop's role, name and value, and which objects claim the focus.
#include <QAccessible>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <ostream>

namespace acessivel {

// One stop of the Tab order: the control that took the focus and, inside it, the object a screen
// reader follows (a grid's current cell, a tab bar's current tab), when there is one.
struct Parada {
    QPointer<QWidget> controle;
    QString objeto; // the control's object name
    QAccessible::Role papel = QAccessible::NoRole;
    QString nome;  // QAccessible::Name
    QString valor; // QAccessible::Value
    QAccessible::Role papelItem = QAccessible::NoRole;
    QString nomeItem;
    // Every object of the window that claims the focus at this stop (ComFoco).
    QStringList focados;
};

// The stops met by pressing Tab (real key events to the focused control) from `inicio`, or from
// the control that has the focus, until the focus comes back to the first stop; at most `maximo`.
// A control that keeps the focus after a Tab ends the walk: it is the last stop, listed twice.
QList<Parada> OrdemTab(QWidget* janela, QWidget* inicio = nullptr, int maximo = 200);

// The stop as the accessibility tree describes the focused control now.
Parada ParadaDe(QWidget* controle);

// Qt's name of a role ("ComboBox", "PushButton").
QString NomePapel(QAccessible::Role papel);
// "ComboBox 'Código' = 'D100' [CodigoCombo]", for readable failures.
QString Descreve(const Parada& p);
QStringList Descreve(const QList<Parada>& paradas);

// Every object of the window's accessibility tree whose state says it has the focus, described as
// "role 'name'"; a screen reader is told of one only.
QStringList ComFoco(QWidget* janela);

} // namespace acessivel

inline void PrintTo(const acessivel::Parada& p, std::ostream* os) {
    *os << acessivel::Descreve(p).toStdString();
}
