/*
 * Feeds screen readers through Qt's accessibility factory. Registra installs Fabrica, which wraps
 * combo boxes and tab bars in interfaces of their own and leaves other widgets to Qt. Names come
 * from Nome, which prefers a control's accessible name and falls back to its buddy label, with
 * SemMarcas cleaning captions. A tab bar's interface creates its tab interfaces on demand and
 * keeps their registered ids until it is destroyed. NomeiaSemBrancos works separately, writing
 * cleaned captions into the widgets' accessible names, and TBotaoAcessivel gives clickable
 * controls a press action.
 */
#include "uAcessivel.h"
#include "uComboBox.h"
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTabBar>

using namespace Qt::StringLiterals;

namespace uAcessivel {

// Pairs are parked as U+0001 while the single marks are removed, then come back as one ampersand:
// " P&eças && Kits " ends as "Peças & Kits". Removing first would lose the literal ampersand too.
QString SemMarcas(QString texto) {
    // "&&" is a literal ampersand; a single one marks the mnemonic.
    texto.replace(u"&&"_s, u"\u0001"_s).remove(u'&').replace(u'\u0001', u'&');
    return texto.trimmed();
}

namespace {

// Searches the whole window, not just the siblings, because a label may sit in another container
// than its buddy. The first match wins, and null means no label points at the control.
const QLabel* RotuloDe(const QWidget* controle) {
    for (const QLabel* l : controle->window()->findChildren<QLabel*>())
        if (l->buddy() == controle)
            return l;
    return nullptr;
}

// A combo box named by its label, its choice as value (Qt names it by the choice on Linux).
class TComboAcessivel : public QAccessibleWidget {
public:
    explicit TComboAcessivel(QWidget* w)
        : QAccessibleWidget(w, QAccessible::ComboBox) {}
    // The cast is unchecked; it relies on Fabrica creating this class only for objects it was
    // offered as TuComboBox.
    QComboBox* Caixa() const { return static_cast<QComboBox*>(widget()); }

    // An unlabelled box gets an empty name here, with no fallback to Qt's own, since that would be
    // the current choice again.
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name)
            return Nome(widget());
        if (t == QAccessible::Value)
            return Caixa()->currentText();
        return QAccessibleWidget::text(t);
    }
    // The drop-down list. The edit field of a box that takes typing is left out: it shares the
    // box's focus, and the box reads its text as its value.
    int childCount() const override { return 1; }
    QAccessibleInterface* child(int i) const override {
        return i == 0 ? QAccessible::queryAccessibleInterface(Caixa()->view()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* filho) const override { return filho == child(0) ? 0 : -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QStringList actionNames() const override { return {showMenuAction(), setFocusAction()}; }
    // Press opens the list as well, although actionNames does not announce it.
    void doAction(const QString& acao) override {
        if (acao == showMenuAction() || acao == pressAction())
            Caixa()->showPopup();
        else
            QAccessibleWidget::doAction(acao);
    }
};

// One tab of a tab bar. It is selected while it is the current tab, and has the focus only while
// the bar has it too (Qt's own says focused whenever it is current).
class TAbaAcessivel : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    TAbaAcessivel(QTabBar* barra, int indice)
        : m_barra(barra)
        , m_indice(indice) {}

    // The cast comes before the conversion to void* because the action base lies at a different
    // address from the first base; returning plain `this` would hand Qt the wrong pointer.
    void* interface_cast(QAccessible::InterfaceType t) override {
        return t == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }
    // The guarded pointer turns null when the bar dies, and the index falls out of range when tabs
    // are removed. A reader may still hold this interface then, so state, rect, text and doAction
    // check here before touching the bar.
    bool isValid() const override { return m_barra && m_indice < m_barra->count(); }
    // A tab is no QObject, so Qt cannot find or clean up this interface through one; the bar's
    // interface registers and deletes it by id.
    QObject* object() const override { return nullptr; }
    QAccessible::Role role() const override { return QAccessible::PageTab; }
    QAccessible::State state() const override {
        QAccessible::State s;
        if (!isValid())
            return s;
        s.selectable = s.focusable = true;
        s.selected = m_indice == m_barra->currentIndex();
        s.focused = s.selected && m_barra->hasFocus();
        s.disabled = !m_barra->isTabEnabled(m_indice);
        s.invisible = !m_barra->isVisible() || !m_barra->isTabVisible(m_indice);
        return s;
    }
    QRect rect() const override {
        if (!isValid())
            return {};
        const QRect r = m_barra->tabRect(m_indice);
        return {m_barra->mapToGlobal(r.topLeft()), r.size()};
    }
    // A name set on the tab itself wins over its caption, and the tooltip serves as description.
    QString text(QAccessible::Text t) const override {
        if (!isValid())
            return {};
        if (t == QAccessible::Name) {
            const QString nome = m_barra->accessibleTabName(m_indice);
            return nome.isEmpty() ? SemMarcas(m_barra->tabText(m_indice)) : nome;
        }
        return t == QAccessible::Description ? m_barra->tabToolTip(m_indice) : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(m_barra); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& acao) override {
        if (isValid() && acao == pressAction())
            m_barra->setCurrentIndex(m_indice);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QPointer<QTabBar> m_barra;
    int m_indice;
};

class TBarraAbasAcessivel : public QAccessibleWidget {
public:
    explicit TBarraAbasAcessivel(QWidget* w)
        : QAccessibleWidget(w, QAccessible::PageTabList) {}
    // The tab interfaces have no object whose end would release them, so they are deleted here by
    // id.
    ~TBarraAbasAcessivel() override {
        for (QAccessible::Id id : std::as_const(m_abas))
            QAccessible::deleteAccessibleInterface(id);
    }
    QTabBar* Barra() const { return static_cast<QTabBar*>(widget()); }

    int childCount() const override { return Barra()->count(); }
    QAccessibleInterface* child(int i) const override {
        if (i < 0 || i >= Barra()->count())
            return nullptr;
        // The same index must give the same interface each time, since indexOfChild recognises a
        // child by its pointer. Entries belong to positions: after a tab moves, an entry describes
        // whichever tab now stands there.
        if (const auto id = m_abas.constFind(i); id != m_abas.cend())
            return QAccessible::accessibleInterface(*id);
        auto* aba = new TAbaAcessivel(Barra(), i);
        m_abas.insert(i, QAccessible::registerAccessibleInterface(aba));
        return aba;
    }
    int indexOfChild(const QAccessibleInterface* filho) const override {
        for (auto id = m_abas.cbegin(); id != m_abas.cend(); ++id)
            if (QAccessible::accessibleInterface(id.value()) == filho)
                return id.key();
        return -1;
    }
    // tabAt gives -1 for a point outside the tabs, which child turns into null.
    QAccessibleInterface* childAt(int x, int y) const override {
        return child(Barra()->tabAt(Barra()->mapFromGlobal(QPoint(x, y))));
    }
    QAccessibleInterface* focusChild() const override {
        return Barra()->hasFocus() ? child(Barra()->currentIndex()) : nullptr;
    }

private:
    mutable QHash<int, QAccessible::Id> m_abas;
};

// Qt offers the class name and then those of its base classes, so subclasses of these two are
// covered as well. Null lets Qt go on to its other factories.
QAccessibleInterface* Fabrica(const QString& classe, QObject* objeto) {
    if (!objeto || !objeto->isWidgetType())
        return nullptr;
    if (classe == u"TuComboBox"_s)
        return new TComboAcessivel(static_cast<QWidget*>(objeto));
    if (classe == u"QTabBar"_s)
        return new TBarraAbasAcessivel(static_cast<QWidget*>(objeto));
    return nullptr;
}

} // namespace

QString Nome(const QWidget* controle) {
    if (!controle)
        return {};
    if (!controle->accessibleName().isEmpty())
        return controle->accessibleName().trimmed();
    // Reached only without an accessible name of its own. The label's accessible name then goes
    // before its visible text, and only that text needs its marks removed.
    const QLabel* rotulo = RotuloDe(controle);
    if (!rotulo)
        return {};
    return rotulo->accessibleName().isEmpty() ? SemMarcas(rotulo->text()) : rotulo->accessibleName();
}

// The dynamic property marks names set here, so that a later call can tell them from an owner's.
// With " Buscar " the name becomes "Buscar" and is marked; if the caption later changes to
// "Buscar", the name is cleared and the mark dropped.
void NomeiaSemBrancos(QWidget* controle, const QString& texto) {
    static const char* const kNosso = "uNomeSemBrancos";
    const bool nosso = controle->property(kNosso).toBool();
    if (!nosso && !controle->accessibleName().isEmpty())
        return; // named by its owner
    const QString limpo = SemMarcas(texto);
    // Only outer blanks call for a name: "&Abrir" gets none, and neither does a caption made only
    // of blanks.
    if (!limpo.isEmpty() && texto.trimmed() != texto) {
        controle->setAccessibleName(limpo);
        controle->setProperty(kNosso, true);
    } else if (nosso) {
        controle->setAccessibleName({});
        controle->setProperty(kNosso, false);
    }
}

// Covers descendants at any depth but not `raiz` itself. A caption changed afterwards needs
// another call.
void NomeiaSemBrancosTodos(QWidget* raiz) {
    for (QLabel* l : raiz->findChildren<QLabel*>())
        NomeiaSemBrancos(l, l->text());
    for (QAbstractButton* b : raiz->findChildren<QAbstractButton*>())
        NomeiaSemBrancos(b, b->text());
}

void Registra() {
    // The static's initialiser runs once per process, so repeated calls do not stack up factories.
    static const bool registrado = [] {
        QAccessible::installFactory(Fabrica);
        return true;
    }();
    (void)registrado;
}

TBotaoAcessivel::TBotaoAcessivel(QWidget* controle, QAccessible::Role papel)
    : QAccessibleWidget(controle, papel) {}

QString TBotaoAcessivel::text(QAccessible::Text t) const {
    if (t == QAccessible::Name) {
        // Name or buddy label first, then the control's own caption; a control that is neither
        // label nor button falls through to Qt's answer.
        if (QString nome = Nome(widget()); !nome.isEmpty())
            return nome;
        if (auto* l = qobject_cast<const QLabel*>(widget()))
            return SemMarcas(l->text());
        if (auto* b = qobject_cast<const QAbstractButton*>(widget()))
            return SemMarcas(b->text());
    }
    return QAccessibleWidget::text(t);
}

QStringList TBotaoAcessivel::actionNames() const {
    return QStringList{pressAction()} + QAccessibleWidget::actionNames();
}

void TBotaoAcessivel::doAction(const QString& acao) {
    // Called by name because the controls share no base class with such a slot; the widget must
    // declare `click` as a slot or invokable method.
    if (acao == pressAction())
        QMetaObject::invokeMethod(widget(), "click");
    else
        QAccessibleWidget::doAction(acao);
}

} // namespace uAcessivel
