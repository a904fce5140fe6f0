/*
 * Gives controls their spoken names and adds a tool button's drop-down menu to the accessibility
 * tree. Names come either from a caption cleaned by Nome or from a table looked up by object name.
 * The first TBotaoMenu built installs a factory, through which Qt gets the interface that exposes
 * the menu as the button's child.
 */
#include "Acessibilidade.h"
#include "uAcessivel.h"
#include <QAccessibleWidget>
#include <QMenu>
#include <QRegularExpression>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace acessibilidade {

QString Nome(const QString& legenda) {
    static const QRegularExpression marcaPainel(u"^\\s*\\.::"_s);
    QString nome = legenda;
    // The pattern is anchored, so only a leading mark goes: "  .:: Filtros" loses its first five
    // characters and simplified() then drops the blank left, giving "Filtros".
    nome.remove(marcaPainel);
    return uAcessivel::SemMarcas(nome).simplified();
}

void Nomeia(QWidget* controle, const QString& legenda) {
    controle->setAccessibleName(Nome(legenda));
}

void NomeiaPorTabela(QWidget* raiz, const QList<idioma::TTextoControle>& nomes, int lingua, bool dica) {
    // An entry whose control is not found under `raiz` is skipped without a message.
    for (const idioma::TTextoControle& t : nomes)
        if (QWidget* w = t.controle.isEmpty() ? raiz : raiz->findChild<QWidget*>(t.controle)) {
            w->setAccessibleName(t.texto.Em(lingua));
            if (dica)
                w->setToolTip(t.texto.Em(lingua));
        }
}

} // namespace acessibilidade

namespace {

class TBotaoMenuAcessivel : public QAccessibleWidget {
public:
    explicit TBotaoMenuAcessivel(QToolButton* b)
        : QAccessibleWidget(b, QAccessible::ButtonMenu) {}

    QToolButton* Botao() const { return static_cast<QToolButton*>(widget()); }

    QString text(QAccessible::Text t) const override {
        // A name set on the button wins. Otherwise the caption is read at each query, so a button
        // with a new text needs no new name.
        if (t == QAccessible::Name && Botao()->accessibleName().isEmpty())
            return acessibilidade::Nome(Botao()->text());
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.hasPopup = true;
        s.pressed = Botao()->isDown();
        return s;
    }
    int childCount() const override { return Botao()->menu() ? 1 : 0; }
    QAccessibleInterface* child(int index) const override {
        return index == 0 && Botao()->menu() ? QAccessible::queryAccessibleInterface(Botao()->menu())
                                             : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* filho) const override {
        return filho && Botao()->menu() && filho->object() == Botao()->menu() ? 0 : -1;
    }
    QStringList actionNames() const override { return {showMenuAction(), pressAction()}; }
    void doAction(const QString& acao) override {
        // The menu runs its own event loop; the screen reader's call returns first.
        if (acao == showMenuAction() || acao == pressAction())
            QMetaObject::invokeMethod(Botao(), &QToolButton::showMenu, Qt::QueuedConnection);
    }
};

QAccessibleInterface* Fabrica(const QString& classe, QObject* objeto) {
    // Qt tries an object's own class name first and then those of its bases. Null for other names
    // lets that search go on, and a match makes the cast valid.
    if (classe == QLatin1StringView(TBotaoMenu::staticMetaObject.className()))
        return new TBotaoMenuAcessivel(static_cast<TBotaoMenu*>(objeto));
    return nullptr;
}

} // namespace

TBotaoMenu::TBotaoMenu(QWidget* parent)
    : QToolButton(parent) {
    // A static local runs its initializer once, so the factory is installed a single time however
    // many buttons are built.
    static const bool instalada = [] {
        QAccessible::installFactory(Fabrica);
        return true;
    }();
    Q_UNUSED(instalada);
    setPopupMode(QToolButton::InstantPopup);
}
