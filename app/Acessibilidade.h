#pragma once
// What the windows tell a screen reader beyond Qt's own: names without the captions' layout, and
// a tool button's drop-down menu in the accessibility tree.
#include "Idioma.h"
#include <QList>
#include <QString>
#include <QToolButton>

namespace acessibilidade {

// The name a screen reader reads for a caption: without mnemonic marks, the panels' ".::" mark
// and the blanks that only place the text on screen.
QString Nome(const QString& legenda);
// Names the control after a caption, as Nome gives it.
void Nomeia(QWidget* controle, const QString& legenda);
// Gives the controls under `raiz` their accessible names in `lingua` from a table by object name
// ("" is `raiz` itself), and the same text as tool tip when `dica` is set.
void NomeiaPorTabela(QWidget* raiz, const QList<idioma::TTextoControle>& nomes, int lingua,
                     bool dica = false);

} // namespace acessibilidade

// A tool button that drops down its menu. Qt leaves such a menu out of the accessibility tree;
// here it is the button's child there, so a screen reader follows its entries.
class TBotaoMenu : public QToolButton {
    Q_OBJECT
public:
    explicit TBotaoMenu(QWidget* parent = nullptr);
};
