/*
 * A combo box over its own string-list model, with lookup, completion and a code per entry. Text
 * lookups go through m_indices, an index that any change to the model throws away and the next
 * lookup rebuilds. Typing runs keyPressEvent, then Change, then Completa, which picks the first
 * entry with the typed prefix and selects the added part. Leaving the box settles m_codigo from
 * the final text and then tells the handlers.
 */
#include "uComboBox.h"

#include "uAcessivel.h"
#include "uControles.h"
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>

// The entries as one string list, which the box hands out and takes in whole: no item object
// per entry. Other roles (a language's flag) are kept only for boxes that set them.
class TuModeloItens : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    QStringList itens;

    // The extra roles belong to the old entries by position, so they are dropped with them.
    void Substitui(const QStringList& novos) {
        beginResetModel();
        itens = novos;
        m_papeis.clear();
        endResetModel();
    }
    int rowCount(const QModelIndex& pai = {}) const override { return pai.isValid() ? 0 : int(itens.size()); }
    Qt::ItemFlags flags(const QModelIndex& i) const override {
        return i.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
    }
    QVariant data(const QModelIndex& i, int papel) const override {
        if (!Valido(i))
            return {};
        if (papel == Qt::DisplayRole || papel == Qt::EditRole)
            return itens.at(i.row());
        return m_papeis.empty() ? QVariant() : m_papeis[size_t(i.row())].value(papel);
    }
    bool setData(const QModelIndex& i, const QVariant& valor, int papel) override {
        if (!Valido(i))
            return false;
        if (papel == Qt::DisplayRole || papel == Qt::EditRole) {
            itens[i.row()] = valor.toString();
        } else {
            // The maps are created for all entries when the first extra role is set; data() relies
            // on finding either none or one for each entry.
            m_papeis.resize(size_t(itens.size()));
            m_papeis[size_t(i.row())][papel] = valor;
        }
        emit dataChanged(i, i, {papel});
        return true;
    }
    // A row equal to the size is allowed and appends. Qt wants the last new row inclusive: two
    // rows inserted at 3 are announced as 3 to 4.
    bool insertRows(int linha, int quantas, const QModelIndex& pai) override {
        if (pai.isValid() || linha < 0 || linha > itens.size() || quantas <= 0)
            return false;
        beginInsertRows(pai, linha, linha + quantas - 1);
        itens.insert(linha, quantas, QString());
        if (!m_papeis.empty())
            m_papeis.insert(m_papeis.begin() + linha, size_t(quantas), {});
        endInsertRows();
        return true;
    }
    bool removeRows(int linha, int quantas, const QModelIndex& pai) override {
        if (pai.isValid() || linha < 0 || quantas <= 0 || linha + quantas > itens.size())
            return false;
        beginRemoveRows(pai, linha, linha + quantas - 1);
        itens.remove(linha, quantas);
        // Existing maps shift together with the entries, or each role would end up on a
        // neighbouring entry.
        if (!m_papeis.empty())
            m_papeis.erase(m_papeis.begin() + linha, m_papeis.begin() + linha + quantas);
        endRemoveRows();
        return true;
    }

private:
    bool Valido(const QModelIndex& i) const { return i.isValid() && i.row() < itens.size(); }
    std::vector<QMap<int, QVariant>> m_papeis; // empty, or one map per entry
};

TuComboBox::TuComboBox(QWidget* parent)
    : QComboBox(parent)
    , m_modelo(new TuModeloItens(this)) {
    setModel(m_modelo);
    const auto invalida = [this] { m_indices.reset(); };
    connect(m_modelo, &QAbstractItemModel::rowsInserted, this, invalida);
    connect(m_modelo, &QAbstractItemModel::rowsRemoved, this, invalida);
    connect(m_modelo, &QAbstractItemModel::dataChanged, this, invalida);
    connect(m_modelo, &QAbstractItemModel::modelReset, this, invalida);
    connect(this, &QComboBox::activated, this, &TuComboBox::Change);
    SetStyle(csDropDown);
    uAcessivel::Registra();
}

// An editable box gets its line edit from setEditable, so the completer, the insert policy and the
// connection come after it. UniqueConnection stops a repeated call from making Change run twice
// per key.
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

const QStringList& TuComboBox::Items() const {
    return m_modelo->itens;
}

void TuComboBox::SetItems(const QStringList& items) {
    // Must come before the index is built: the model reset it causes clears m_indices.
    m_modelo->Substitui(items);
    // Built with the list, so that the first key after a refill is as quick as the others.
    m_indices = std::make_shared<const TuIndiceItens>(items);
    // Filling a list chooses nothing: the toolkit would pick the first entry.
    setCurrentIndex(-1);
}

std::shared_ptr<const TuIndiceItens> TuComboBox::Indices() const {
    if (!m_indices)
        m_indices = std::make_shared<const TuIndiceItens>(m_modelo->itens);
    return m_indices;
}

// In a box that cannot be edited, a text that is not among the entries leaves nothing selected.
void TuComboBox::SetText(const QString& text) {
    if (Editavel())
        setEditText(text);
    else
        setCurrentIndex(IndiceDoItem(text));
}

int TuComboBox::IndiceDoItem(const QString& text) const {
    return Indices()->Indice(text);
}

QString TuComboBox::CodigoDoIndice(int index) const {
    // A code list shorter than the entries is the caller's mistake; such an entry has no code.
    if (index < 0 || index >= m_itemsCodigo.size())
        return {};
    return m_itemsCodigo.at(index);
}

void TuComboBox::keyPressEvent(QKeyEvent* e) {
    // Stored before the base class handles the key, because that leads to textEdited and on to
    // Completa, which reads it.
    m_ultimaTecla = CodigoTecla(e->key());
    // Delete empties the whole box and its code at once, rather than one character, and is not
    // passed on.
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
    // Set before OnNotFound and OnExit, so both handlers already see the code of the final text;
    // an unlisted text has an empty code.
    m_codigo = index >= 0 ? CodigoDoIndice(index) : QString();
    if (index < 0 && OnNotFound)
        OnNotFound(*this, text);
    if (OnExit)
        OnExit(*this);
}

void TuComboBox::Change() {
    // Runs before the completion, so while typing the handler sees just what the user typed.
    if (OnChange)
        OnChange(*this);
    Completa();
}

void TuComboBox::Completa() {
    // After Backspace or Delete a completion would put back what was just removed.
    if (!Complete || !Editavel() || m_ultimaTecla == CodigoTecla(Qt::Key_Backspace) ||
        m_ultimaTecla == CodigoTecla(Qt::Key_Delete))
        return;
    const QString typed = lineEdit()->text();
    if (typed.size() < MinLengthComplete || count() == 0)
        return;
    const int match = Indices()->PrimeiroComPrefixo(typed);
    if (match < 0)
        return;

    const QString entry = itemText(match);
    QString completeWith = typed + entry.mid(typed.size());
    bool doComplete = true;
    // The handler can refuse the completion by setting doComplete to false.
    if (OnComplete && IndiceDoItem(completeWith) >= 0)
        OnComplete(*this, m_ultimaTecla, completeWith, doComplete);
    if (!doComplete)
        return;

    // Neither setCurrentIndex nor setText emits activated or textEdited, so Change is not entered
    // again.
    setCurrentIndex(match);
    lineEdit()->setText(entry);
    m_codigo = m_itemsCodigo.isEmpty() ? QString() : CodigoDoIndice(IndiceDoItem(entry));
    // Comes last because setText drops the selection. Typing "Li" with the entry "Lisboa" selects
    // 4 characters from position 2, "sboa", and the next key typed replaces them.
    lineEdit()->setSelection(int(typed.size()), int(entry.size() - typed.size()));
}
