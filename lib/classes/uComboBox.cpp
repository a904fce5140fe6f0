#include "uComboBox.h"

#include "uControles.h"
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace {

// Only a to z are raised: accented letters are compared as they are.
QString MaiusculasAZ(QString s) {
    for (QChar& c : s)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - (u'a' - u'A'));
    return s;
}

} // namespace

TuComboBox::TuComboBox(QWidget* parent)
    : QComboBox(parent) {
    const auto invalida = [this] { m_chavesValidas = false; };
    QAbstractItemModel* m = model();
    connect(m, &QAbstractItemModel::rowsInserted, this, invalida);
    connect(m, &QAbstractItemModel::rowsRemoved, this, invalida);
    connect(m, &QAbstractItemModel::rowsMoved, this, invalida);
    connect(m, &QAbstractItemModel::dataChanged, this, invalida);
    connect(m, &QAbstractItemModel::modelReset, this, invalida);
    connect(m, &QAbstractItemModel::layoutChanged, this, invalida);
    connect(this, &QComboBox::activated, this, &TuComboBox::Change);
    SetStyle(csDropDown);
}

void TuComboBox::SetStyle(TComboBoxStyle style) {
    m_style = style;
    setEditable(Editavel());
    if (!Editavel())
        return;
    // The box does its own completion; the toolkit's would fight it.
    setCompleter(nullptr);
    setInsertPolicy(QComboBox::NoInsert);
    connect(lineEdit(), &QLineEdit::textEdited, this, &TuComboBox::Change, Qt::UniqueConnection);
}

QStringList TuComboBox::Items() const {
    QStringList items;
    items.reserve(count());
    for (int i = 0; i < count(); ++i)
        items.append(itemText(i));
    return items;
}

void TuComboBox::SetItems(const QStringList& items) {
    clear();
    addItems(items);
    // Filling a list chooses nothing: the toolkit would pick the first entry.
    setCurrentIndex(-1);
}

void TuComboBox::SetText(const QString& text) {
    if (Editavel())
        setEditText(text);
    else
        setCurrentIndex(IndiceDoItem(text));
}

void TuComboBox::AtualizaChaves() const {
    if (m_chavesValidas)
        return;
    m_chaves.clear();
    m_chaves.reserve(size_t(count()));
    m_indice.clear();
    m_indice.reserve(count());
    for (int i = 0; i < count(); ++i) {
        const QString text = itemText(i);
        m_chaves.push_back(MaiusculasAZ(text));
        const QString folded = text.toCaseFolded();
        if (!m_indice.contains(folded)) // the first of equal entries wins
            m_indice.insert(folded, i);
    }
    m_chavesValidas = true;
}

int TuComboBox::IndiceDoItem(const QString& text) const {
    AtualizaChaves();
    return m_indice.value(text.toCaseFolded(), -1);
}

QString TuComboBox::CodigoDoIndice(int index) const {
    // A code list shorter than the entries is the caller's mistake; such an entry has no code.
    if (index < 0 || index >= m_itemsCodigo.size())
        return {};
    return m_itemsCodigo.at(index);
}

void TuComboBox::keyPressEvent(QKeyEvent* e) {
    m_ultimaTecla = CodigoTecla(e->key());
    if (e->key() == Qt::Key_Delete) {
        setCurrentIndex(-1);
        if (Editavel())
            clearEditText();
        m_codigo.clear();
        e->accept();
        return;
    }
    QComboBox::keyPressEvent(e);
}

void TuComboBox::focusOutEvent(QFocusEvent* e) {
    QComboBox::focusOutEvent(e);
    // Opening the list or switching windows is not leaving the box.
    if (e->reason() == Qt::PopupFocusReason || e->reason() == Qt::ActiveWindowFocusReason)
        return;
    const QString text = currentText();
    const int index = IndiceDoItem(text);
    m_codigo = index >= 0 ? CodigoDoIndice(index) : QString();
    if (index < 0 && OnNotFound)
        OnNotFound(*this, text);
    if (OnExit)
        OnExit(*this);
}

void TuComboBox::Change() {
    if (OnChange)
        OnChange(*this);
    Completa();
}

void TuComboBox::Completa() {
    if (!Complete || !Editavel() || m_ultimaTecla == CodigoTecla(Qt::Key_Backspace) ||
        m_ultimaTecla == CodigoTecla(Qt::Key_Delete))
        return;
    const QString typed = lineEdit()->text();
    if (typed.size() < MinLengthComplete || count() == 0)
        return;
    const QString prefix = MaiusculasAZ(typed);
    AtualizaChaves();
    int match = -1;
    for (size_t i = 0; i < m_chaves.size(); ++i)
        if (m_chaves[i].startsWith(prefix)) {
            match = int(i);
            break;
        }
    if (match < 0)
        return;

    const QString entry = itemText(match);
    QString completeWith = typed + entry.mid(prefix.size());
    bool doComplete = true;
    if (OnComplete && IndiceDoItem(completeWith) >= 0)
        OnComplete(*this, m_ultimaTecla, completeWith, doComplete);
    if (!doComplete)
        return;

    setCurrentIndex(match);
    lineEdit()->setText(entry);
    m_codigo = m_itemsCodigo.isEmpty() ? QString() : CodigoDoIndice(IndiceDoItem(entry));
    lineEdit()->setSelection(int(prefix.size()), int(entry.size() - prefix.size()));
}
