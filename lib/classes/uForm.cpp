#include "uForm.h"
#include "uAcessivel.h"
#include "uAmbiente.h"
#include "uArquivos.h"
#include "uHelps.h"
#include "uMensagens.h"
#include "uSistemaOperacional.h"
#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QScopedValueRollback>
#include <QScreen>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Qt names its grids and memo boxes otherwise; these count as the in-house ones.
const QList<std::pair<const char*, QString>> kApelidos{
    {"QTableView", u"GRID"_s},
    {"QTreeView", u"GRID"_s},
    {"QTextEdit", u"MEMO"_s},
    {"QPlainTextEdit", u"MEMO"_s},
};

const char* const kApelido = "uApelido";
// The surroundings a widget was given; the pointer lives as long as its owner keeps it.
const char* const kAmbiente = "uAmbiente";

bool ContemAlgum(const QString& nomes, std::initializer_list<QStringView> palavras) {
    return std::any_of(palavras.begin(), palavras.end(), [&](QStringView p) { return nomes.contains(p); });
}

} // namespace

void CentraNaTela(QWidget* janela) {
    QScreen* tela = janela->screen() ? janela->screen() : QGuiApplication::primaryScreen();
    if (!tela)
        return;
    QRect r = janela->frameGeometry();
    r.moveCenter(tela->availableGeometry().center());
    janela->move(r.topLeft());
}

TuMainForm::TuMainForm(QWidget* parent, uAmbiente* ambiente)
    : QDialog(parent) {
    if (ambiente)
        DefineAmbiente(this, ambiente);
    setWindowTitle(u"uForm"_s);
    resize(478, 338);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                   Qt::WindowCloseButtonHint);
    uAcessivel::Registra();
    // Keys are seen before the controls get them, as long as the window lives.
    qApp->installEventFilter(this);
}

TuMainForm::~TuMainForm() = default;

uAmbiente* TuMainForm::Ambiente() const {
    return AmbienteDe(this);
}

uAmbiente* TuMainForm::AmbienteDe(const QWidget* widget) {
    for (const QWidget* w = widget; w; w = w->parentWidget())
        if (auto* a = static_cast<uAmbiente*>(w->property(kAmbiente).value<void*>()))
            return a;
    return nullptr;
}

void TuMainForm::DefineAmbiente(QWidget* widget, uAmbiente* ambiente) {
    widget->setProperty(kAmbiente, QVariant::fromValue(static_cast<void*>(ambiente)));
}

uArquivo TuMainForm::Pastas() const {
    const uAmbiente* a = Ambiente();
    return a ? a->Pastas : uArquivo();
}

QString TuMainForm::NomesDeClasse(const QWidget* control) {
    QStringList nomes;
    for (const QMetaObject* m = control ? control->metaObject() : nullptr; m; m = m->superClass()) {
        nomes << QString::fromLatin1(m->className()).toUpper();
        for (const auto& [classe, apelido] : kApelidos)
            if (qstrcmp(m->className(), classe) == 0)
                nomes << apelido;
    }
    // A control of our own that keeps the arrows (a strip of tabs) says so by the name it takes.
    if (control)
        nomes << control->property(kApelido).toString().toUpper();
    return nomes.join(u' ');
}

bool TuMainForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return QDialog::eventFilter(watched, event);
    auto* alvo = static_cast<QWidget*>(watched);
    if (alvo->window() != this)
        return false;
    // A key travels up to the parents when a control ignores it; act on its first stop only.
    QWidget* foco = QApplication::focusWidget();
    if (alvo != (foco && foco->window() == this ? foco : this))
        return false;
    auto* tecla = static_cast<QKeyEvent*>(event);
    if (FormKeyDown(tecla))
        return true;
    return !tecla->text().isEmpty() && FormKeyPress(tecla);
}

bool TuMainForm::FormKeyPress(QKeyEvent* event) {
    QWidget* foco = QApplication::focusWidget();
    if (event->text() != u"\r"_s || !foco || foco->window() != this)
        return false;
    // Enter on a focused button presses it, as Space does; so it does a link.
    if (auto* botao = qobject_cast<QAbstractButton*>(foco)) {
        if (botao->isEnabled())
            botao->click();
        return true;
    }
    if (QAccessibleInterface* i = QAccessible::queryAccessibleInterface(foco);
        i && i->role() == QAccessible::Link && i->actionInterface() &&
        i->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction())) {
        i->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        return true;
    }
    if (ContemAlgum(NomesDeClasse(foco), {u"GRID", u"MEMO"}))
        return false;
    MoveFoco(true);
    return true;
}

bool TuMainForm::FormKeyDown(QKeyEvent* event) {
    const auto modificadores =
        event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    QWidget* foco = QApplication::focusWidget();
    if (foco && foco->window() != this)
        foco = nullptr;
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down: {
        if (event->key() == Qt::Key_Down && (modificadores & Qt::AltModifier))
            return false;
        if (foco && ContemAlgum(NomesDeClasse(foco), {u"GRID", u"LIST", u"MEMO", u"COMBO"}))
            return false;
        MoveFoco(event->key() == Qt::Key_Down);
        return true;
    }
    case Qt::Key_F1:
        // F1 alone is where every program keeps its help.
        if (modificadores == Qt::AltModifier || modificadores == Qt::NoModifier) {
            uHelp::MostraAjuda(this);
            return true;
        }
        if (modificadores == (Qt::ShiftModifier | Qt::AltModifier | Qt::ControlModifier)) {
            uHelp::CadastraAjuda(this);
            return true;
        }
        return false;
    case Qt::Key_F12: {
        if (modificadores != Qt::ShiftModifier)
            return false;
        uSO::Copia(objectName());
        uAmbiente* a = Ambiente();
        uMensagem::Pergunta(a, objectName(), (a ? *a : uAmbiente()).TituloAplicacao, -1, {u"OK"_s});
        return true;
    }
    default:
        return false;
    }
}

void TuMainForm::MoveFoco(bool proximo) {
    QWidget* foco = QApplication::focusWidget();
    if (!foco || foco->window() != this) {
        // Nothing focused: start from the window itself, so the first (or last) control gets it.
        setFocus(Qt::OtherFocusReason);
        focusNextPrevChild(proximo);
        return;
    }
    // Leave the control first: its exit may enable the next one (a product enables its type),
    // which must not be skipped. An exit that keeps the focus (an invalid input) keeps it.
    foco->clearFocus();
    if (QApplication::focusWidget())
        return;
    QWidget* w = foco;
    do {
        w = proximo ? w->nextInFocusChain() : w->previousInFocusChain();
        if (w->window() == this && ParadaTab(w)) {
            w->setFocus(proximo ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return;
        }
    } while (w != foco);
    foco->setFocus(Qt::OtherFocusReason);
}

bool ParadaTab(const QWidget* w) {
    return !w->focusProxy() && w->isEnabled() && w->isVisible() && (w->focusPolicy() & Qt::TabFocus);
}

void OrdenaTab(const QList<QWidget*>& regioes) {
    if (regioes.isEmpty())
        return;
    // Each region's stops in the order the chain holds them now.
    QList<QWidget*> paradas;
    QWidget* janela = regioes.front()->window();
    for (QWidget* regiao : regioes) {
        QWidget* w = janela;
        do {
            w = w->nextInFocusChain();
            // A popup under a region (a box's list of suggestions) is a window of its own.
            if ((w == regiao || regiao->isAncestorOf(w)) && w->window() == janela && !w->focusProxy() &&
                !paradas.contains(w) && (w->focusPolicy() & Qt::TabFocus))
                paradas << w;
        } while (w != janela);
    }
    // A popup under a control that hands its focus to it (a box's list of suggestions) would count
    // as one of the control's parts, and Qt would splice the popup's own chain into the window's.
    QList<std::pair<QWidget*, QWidget*>> popups;
    for (QWidget* w : janela->findChildren<QWidget*>())
        if (w->isWindow() && w->focusProxy()) {
            popups.append(std::pair<QWidget*, QWidget*>(w, w->focusProxy()));
            w->setFocusProxy(nullptr);
        }
    for (qsizetype i = 1; i < paradas.size(); ++i)
        QWidget::setTabOrder(paradas[i - 1], paradas[i]);
    for (const auto& [popup, proxy] : popups)
        popup->setFocusProxy(proxy);
}

void TuMainForm::FormShow() {
    QWidget* ativo = focusWidget();
    if (ativo && ativo->isEnabled() && ativo->isVisible() && ativo->focusPolicy() != Qt::NoFocus)
        ativo->setFocus(Qt::ActiveWindowFocusReason);
    raise();
    activateWindow();
}

void TuMainForm::FormClose() {
    if (QFileInfo::exists(Pastas().PastaPrograma() + u"sairdosistema.txt"_s))
        uMensagem::Atencao(Ambiente(), u"Por favor, saia do sistema. Obrigado!"_s);
}

void TuMainForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TuMainForm::keyPressEvent(QKeyEvent* event) {
    // Escape and Enter have no meaning of their own in the base window (no dialog default button).
    switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        QWidget::keyPressEvent(event);
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

void TuMainForm::done(int result) {
    // Every way of closing (close link, title bar, accept, reject) ends here.
    if (isVisible() && !m_fechando) {
        const QScopedValueRollback fechando(m_fechando, true);
        FormClose();
    }
    QDialog::done(result);
}
