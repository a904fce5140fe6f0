#pragma once
// What a screen reader gets from the in-house controls: a control's name from its label without
// the blanks that lay the caption out, combo boxes named by their label with the choice as value,
// tab bars whose current tab claims the focus only with the bar, and links that act as buttons.
#include <QAccessibleWidget>
#include <QString>

class QWidget;

namespace uAcessivel {

// The text without mnemonic marks ("&&" is a literal ampersand) and outer blanks.
QString SemMarcas(QString texto);

// The name a screen reader gives the control: its accessible name, else the text of the label
// it is the buddy of, without mnemonic marks and outer blanks.
QString Nome(const QWidget* controle);

// A caption laid out with outer blanks keeps them on the screen; its accessible name is the text
// without them (and none of its own when the text has none, so the caption speaks for itself). A
// name the control's owner gave stays.
void NomeiaSemBrancos(QWidget* controle, const QString& texto);
// The same for every label, button and tab text under `raiz`, as they stand now.
void NomeiaSemBrancosTodos(QWidget* raiz);

// Installs the accessible interfaces of the in-house controls and of every tab bar; once is
// enough, more is harmless.
void Registra();

// A control that a click or Enter presses (a link, a strip's tab): a button for a screen reader
// whose press calls the control's `click` slot.
class TBotaoAcessivel : public QAccessibleWidget {
public:
    TBotaoAcessivel(QWidget* controle, QAccessible::Role papel);
    QString text(QAccessible::Text t) const override;
    QStringList actionNames() const override;
    void doAction(const QString& acao) override;
};

} // namespace uAcessivel
