/*
 * Shows a list of tickable entries behind a read-only edit. The bits in m_flags, one word per
 * entry position, are the real state: the edit's text is rebuilt from them, and the drop window's
 * check boxes are a copy made each time the list opens. A user's tick travels from the list
 * through ListaMudou into the flags and then the text, while a tick set by code goes through
 * Marcado, which also updates an open list. m_copiandoMarcas keeps these two directions from
 * triggering each other, and m_fechouPeloBotao keeps the press that closes the list from opening
 * it again.
 */
#include "uCheckCombo.h"

#include "DbError.h"
#include "TDataSet.h"
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QScreen>
#include <QStyle>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {
constexpr int kIndice = Qt::UserRole; // an entry's position in Items, whatever the list's order
}

TDropCheckListButton::TDropCheckListButton(TCheckListEdit* edit)
    : QToolButton(edit)
    , m_edit(edit) {
    setArrowType(Qt::DownArrow);
    setAutoRaise(true);
    setCursor(Qt::ArrowCursor);
    setFocusPolicy(Qt::NoFocus);
    resize(15, 17);
    connect(this, &QToolButton::clicked, edit, [edit] { edit->BotaoClicado(); });
}

// The button itself takes no focus, so a press hands it to the edit, unless the edit is disabled,
// refuses focus or already has it.
void TDropCheckListButton::mousePressEvent(QMouseEvent* e) {
    if (m_edit->focusPolicy() != Qt::NoFocus && m_edit->isEnabled() && !m_edit->hasFocus())
        m_edit->setFocus(Qt::MouseFocusReason);
    QToolButton::mousePressEvent(e);
}

TInplaceCheckListBox::TInplaceCheckListBox(TCheckListEdit* edit, QWidget* parent)
    : QListWidget(parent)
    , m_edit(edit) {
    setFrameShape(QFrame::Box); // a thin line keeps the borderless window apart from what lies under it
    setUniformItemSizes(true);
}

void TInplaceCheckListBox::keyPressEvent(QKeyEvent* e) {
    // Tab is swallowed so that it cannot move the focus out of the open list.
    if (e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab)
        return;
    // The key still goes on to the base class after the close. That works because a window with
    // WA_DeleteOnClose is deleted later, from the event loop, and not inside close().
    if (e->key() == Qt::Key_Escape || e->key() == Qt::Key_F4 ||
        (e->key() == Qt::Key_Up && (e->modifiers() & Qt::AltModifier)))
        m_edit->FechaLista();
    QListWidget::keyPressEvent(e);
}

void TInplaceCheckListBox::focusOutEvent(QFocusEvent* e) {
    QListWidget::focusOutEvent(e);
    // Closing the window also takes the focus away; the visibility test keeps that from asking for
    // a second close. A popup opened over the list does not close it.
    if (isVisible() && e->reason() != Qt::PopupFocusReason)
        m_edit->FechaLista();
}

TDropForm::TDropForm(TCheckListEdit* edit)
    : QWidget(edit, Qt::Popup | Qt::FramelessWindowHint)
    , m_edit(edit) {
    setAttribute(Qt::WA_DeleteOnClose);
    Lista = new TInplaceCheckListBox(edit, this);
}

void TDropForm::mousePressEvent(QMouseEvent* e) {
    if (rect().contains(e->position().toPoint())) {
        QWidget::mousePressEvent(e);
        return;
    }
    // A press on the drop button only closes the list: it must not reach the button and open
    // the list again. The edit hears of the click as if the button had been clicked.
    const TDropCheckListButton* botao = m_edit->Botao();
    const QPoint global = e->globalPosition().toPoint();
    const bool sobreBotao = botao->isVisible() && botao->rect().contains(botao->mapFromGlobal(global));
    // Qt can replay the press that closes a popup to the widget underneath, which here would be
    // the button. The attribute stops that replay.
    if (sobreBotao)
        setAttribute(Qt::WA_NoMouseReplay);
    // Must be set before BotaoClicado, which reads it to skip AbreLista and then clears it. A
    // press elsewhere outside the window stores false.
    m_edit->m_fechouPeloBotao = sobreBotao;
    close();
    if (sobreBotao)
        m_edit->BotaoClicado();
}

// DropWidth takes the width the edit has at construction. With no entries the first text is just
// the two marks, "()".
TCheckListEdit::TCheckListEdit(QWidget* parent)
    : QLineEdit(parent)
    , DropWidth(width())
    , DropColor(uCores::Janela())
    , m_botao(new TDropCheckListButton(this)) {
    setReadOnly(true);
    AtualizaTexto();
}

TCheckListEdit::~TCheckListEdit() = default;

// Codes are not touched here, so a caller whose entries have codes sets ItemsCodigo as well.
void TCheckListEdit::SetItems(const QStringList& items) {
    m_items = items;
    AjustaFlags();
    AtualizaTexto();
}

void TCheckListEdit::SetTextStartChar(const QString& s) {
    m_start = s;
    AtualizaTexto();
}

void TCheckListEdit::SetTextEndChar(const QString& s) {
    m_end = s;
    AtualizaTexto();
}

void TCheckListEdit::SetTextDelimiter(const QString& s) {
    m_delimiter = s;
    AtualizaTexto();
}

// Flags 8, 0, 8 with two entries left become 8, 0; growing back to three gives 8, 0, 0, so a
// dropped tick does not return.
void TCheckListEdit::AjustaFlags() {
    // Ticks stay with their positions; new entries start unticked.
    m_flags.resize(size_t(m_items.size()), 0);
}

void TCheckListEdit::CheckIndex(int index) const {
    if (index < 0 || index >= m_items.size())
        throw Exception(u"Index out of bounds"_s);
}

bool TCheckListEdit::Marcado(int index) {
    AjustaFlags();
    CheckIndex(index);
    return (m_flags[size_t(index)] & Marcacao) != 0;
}

void TCheckListEdit::Marcado(int index, bool marcado) {
    AjustaFlags();
    CheckIndex(index);
    int& flag = m_flags[size_t(index)];
    flag = marcado ? (flag | Marcacao) : (flag & ~Marcacao);
    if (ListaAberta()) {
        // setCheckState emits itemChanged. Without the guard ListaMudou would treat this as a
        // user's click and spread the tick over the entry's group.
        const QScopedValueRollback copiando(m_copiandoMarcas, true);
        QListWidget* lista = m_drop->Lista;
        // A sorted list has rows in another order than the entries, so the row is found by its
        // stored position.
        for (int row = 0; row < lista->count(); ++row)
            if (lista->item(row)->data(kIndice).toInt() == index)
                lista->item(row)->setCheckState(marcado ? Qt::Checked : Qt::Unchecked);
    }
    AtualizaTexto();
}

int TCheckListEdit::QtdeMarcados() {
    AjustaFlags();
    return int(std::count_if(m_flags.begin(), m_flags.end(), [](int f) { return (f & Marcacao) != 0; }));
}

void TCheckListEdit::MarcaTodos(bool marcado) {
    // Going through Marcado keeps the boxes of an open list in step.
    for (int i = 0; i < m_items.size(); ++i)
        Marcado(i, marcado);
}

// With "A" and "C" ticked out of "A", "B", "C" the text grows to "(A,C,", loses the last comma and
// ends as "(A,C)". With the delimiter ", " nothing is taken off and the result is "(A, C, )".
QString TCheckListEdit::MontaTexto() {
    AjustaFlags();
    QString texto = m_start;
    for (int i = 0; i < m_items.size(); ++i) {
        if (!(m_flags[size_t(i)] & Marcacao))
            continue;
        // The handler gets a copy, so it can change what is shown without changing the entry.
        QString item = Tarnix.TrimItens ? m_items.at(i).trimmed() : m_items.at(i);
        if (OnCheckListItemToText)
            OnCheckListItemToText(*this, item);
        texto += item + m_delimiter;
    }
    // Only a one-character delimiter is taken off the end.
    if (!texto.isEmpty() && QString(texto.back()) == m_delimiter)
        texto.chop(1);
    return texto + m_end;
}

void TCheckListEdit::CarregaDaQuery(TDataSet& query, const QString& campoTexto, const QString& campoCodigo) {
    m_items.clear();
    m_itemsCodigo.clear();
    // Called while the list is empty to drop all old ticks; otherwise they would pass by position
    // to the newly loaded entries.
    AjustaFlags();
    // Walk without refreshing the query's grids, and put its current row back whatever happens.
    const TControlsDisabled desligados(&query);
    // Declared after desligados and so destroyed before it: the row is put back while the controls
    // are still off, also when an exception leaves the method.
    const auto volta = qScopeGuard([&query, linha = query.RecNo()] {
        if (linha >= 0 && linha < query.RecordCount())
            query.SetRecNo(linha);
    });
    const TField* texto = query.FieldByName(campoTexto);
    const TField* codigo = query.FieldByName(campoCodigo);
    for (query.First(); !query.Eof(); query.Next()) {
        m_items.append(texto->AsString());
        m_itemsCodigo.append(codigo->AsString());
    }
    AjustaFlags();
    AtualizaTexto();
}

// With the edit at y 100 and 21 high, 10 entries need 150 pixels. On a screen 768 high they fit
// below, and 100 - 150 is not above 0, so the list opens down at 121 even if ddUp is preferred. At
// y 400 a preferred ddUp holds and the top is 250.
TCheckListEdit::Posicao TCheckListEdit::CalculaPosicao(QPoint p, int alturaEdit, int largura, int itens,
                                                       int alturaTela, TDropDirection preferida) {
    int h = AlturaItem * itens;
    TDropDirection direcao = preferida;
    if (p.y() + h >= alturaTela) {
        h = alturaTela - p.y() - 50;
        direcao = ddUp;
    }
    // Tested last, so lack of room above overrules both the preference and the choice made just
    // before.
    if (p.y() - h <= 0)
        direcao = ddDown;
    // An edit within 50 pixels of the bottom would get no height at all; keep one line.
    h = std::max(h, AlturaItem);
    const int top = direcao == ddUp ? p.y() - h : p.y() + alturaEdit;
    return {QRect(p.x(), top, largura, h), direcao};
}

void TCheckListEdit::AbreLista(bool focaLista) {
    if (ListaAberta())
        return;
    AjustaFlags();
    DropHeight = AlturaItem * int(m_items.size());
    const QPoint p = mapToGlobal(QPoint(0, 0));
    int tela = AlturaTela;
    // p is in global coordinates, so the limit is the screen's bottom edge and not its height: a
    // screen 1080 high that starts at y 1080 ends at 2160.
    if (tela <= 0) {
        const QRect g = screen()->geometry();
        tela = g.y() + g.height();
    }
    const Posicao pos = CalculaPosicao(p, height(), DropWidth, int(m_items.size()), tela, DropDirection);

    m_drop = new TDropForm(this);
    TInplaceCheckListBox* lista = m_drop->Lista;
    lista->setGeometry(0, 0, pos.retangulo.width(), pos.retangulo.height());
    QPalette pal = lista->palette();
    pal.setColor(QPalette::Base, DropColor);
    lista->setPalette(pal);
    lista->setFont(DropFont);
    // 0 and 1 both leave the plain single-column list.
    if (DropColumns > 1) {
        lista->setFlow(QListView::TopToBottom);
        lista->setWrapping(true);
        lista->setGridSize(QSize(pos.retangulo.width() / DropColumns, lista->fontMetrics().height() + 4));
    }
    // Each item stores its position before any sorting, which is how ListaMudou and Marcado get
    // from a row back to its flag.
    for (int i = 0; i < m_items.size(); ++i) {
        auto* item = new QListWidgetItem(m_items.at(i), lista);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState((m_flags[size_t(i)] & Marcacao) ? Qt::Checked : Qt::Unchecked);
        item->setData(kIndice, i);
    }
    if (DropSorted)
        lista->sortItems();
    lista->setCurrentRow(0);
    // Connected only after the fill, so that setting the first check states does not reach
    // ListaMudou.
    connect(lista, &QListWidget::itemChanged, this, &TCheckListEdit::ListaMudou);

    m_drop->setGeometry(pos.retangulo);
    m_fechouPeloBotao = false;
    m_drop->show();
    if (focaLista)
        lista->setFocus(Qt::PopupFocusReason);
}

// m_drop is a QPointer and turns null once the window is deleted, so a call with no list open does
// nothing.
void TCheckListEdit::FechaLista() {
    if (m_drop)
        m_drop->close();
}

// Runs for a user's change in the open list. All rows are copied into the flags first; then, with
// AgrupaNivel, the clicked state spreads down its group.
void TCheckListEdit::ListaMudou(QListWidgetItem* clicado) {
    if (m_copiandoMarcas)
        return;
    {
        const QScopedValueRollback copiando(m_copiandoMarcas, true);
        QListWidget* lista = clicado->listWidget();
        for (int row = 0; row < lista->count(); ++row) {
            const QListWidgetItem* item = lista->item(row);
            int& flag = m_flags[size_t(item->data(kIndice).toInt())];
            flag = item->checkState() == Qt::Checked ? (flag | Marcacao) : (flag & ~Marcacao);
        }
        // An entry without a code heads no group.
        const QString prefixo = CodigoDe(clicado->data(kIndice).toInt());
        if (Tarnix.AgrupaNivel && !prefixo.isEmpty()) {
            const Qt::CheckState estado = clicado->checkState();
            // Goes by the rows as shown and stops at the first code outside the group, so a group
            // must be contiguous. With codes "1", "1.1", "1.2", "2", a click on "1" also sets
            // "1.1" and "1.2" and stops at "2".
            for (int row = lista->row(clicado) + 1; row < lista->count(); ++row) {
                QListWidgetItem* item = lista->item(row);
                const int index = item->data(kIndice).toInt();
                const QString codigo = CodigoDe(index);
                if (codigo.isEmpty() || !codigo.startsWith(prefixo))
                    break;
                item->setCheckState(estado);
                // The copy above ran before this row changed and the guard silences its signal, so
                // the flag is set by hand.
                int& flag = m_flags[size_t(index)];
                flag = estado == Qt::Checked ? (flag | Marcacao) : (flag & ~Marcacao);
            }
        }
    }
    AtualizaTexto();
}

// OnClickBtn is told of the click whether it opened the list or closed it.
void TCheckListEdit::BotaoClicado() {
    if (!m_fechouPeloBotao)
        AbreLista(true);
    m_fechouPeloBotao = false;
    if (OnClickBtn)
        OnClickBtn(*this);
}

void TCheckListEdit::keyPressEvent(QKeyEvent* e) {
    // Only the keypad's * and / tick and untick everything; the same characters on the main keys
    // go to the line edit.
    const bool keypad = e->modifiers() & Qt::KeypadModifier;
    if (keypad && e->key() == Qt::Key_Asterisk)
        MarcaTodos(true);
    else if (keypad && e->key() == Qt::Key_Slash)
        MarcaTodos(false);
    else if (e->key() == Qt::Key_Down || e->key() == Qt::Key_F4)
        AbreLista(true);
    else
        QLineEdit::keyPressEvent(e);
}

void TCheckListEdit::resizeEvent(QResizeEvent* e) {
    QLineEdit::resizeEvent(e);
    const int fonte = fontMetrics().height();
    const int sistema = QFontMetrics(QApplication::font()).height();
    // A font 16 high with a system font of 20 gives 16 + 16 / 4 = 20. The edit is enlarged only
    // when its maximum height allows it; otherwise the resize could not reach the minimum and the
    // button would be left unplaced.
    const int minima = fonte + std::min(fonte, sistema) / 4;
    if (height() < minima && maximumHeight() >= minima) {
        resize(width(), minima); // the button is placed by the resize this causes
        return;
    }
    const int borda = hasFrame() ? style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this) : 0;
    m_botao->setGeometry(width() - m_botao->width() - borda, borda, m_botao->width(), height() - 2 * borda);
    // Keeps the text from running under the button.
    setTextMargins(0, 0, m_botao->width() + 1, 0);
}

void TCheckListEdit::focusInEvent(QFocusEvent* e) {
    QLineEdit::focusInEvent(e);
    if (!AutoSelect && e->reason() != Qt::PopupFocusReason)
        deselect();
}

void TCheckListEdit::Habilita(bool habilitado) {
    setEnabled(habilitado);
    uCores::PintaFundo(*this, habilitado ? uCores::Janela() : uCores::FaceBotao());
}

void TCheckListEdit::Exibe(bool visivel) {
    setVisible(visivel);
}

// "2" ticks the third entry. A text that is not a number becomes index -1, which makes CheckIndex
// raise, as a number past the end does.
void TCheckListEdit::DefineValor(const QString& texto) {
    clear();
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return;
    bool ok = false;
    const int index = t.toInt(&ok);
    Marcado(ok ? index : -1, true);
}
