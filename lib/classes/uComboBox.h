#pragma once
// The in-house combo box: completes the typed text with the first entry that starts with it
// (the completed tail selected, so typing on overwrites it), keeps a parallel list of codes,
// empties the choice with Delete and reports a text that is not an entry when left.
#include <QComboBox>
#include <QHash>
#include <QStringList>
#include <functional>
#include <vector>

class TuComboBox : public QComboBox {
    Q_OBJECT
public:
    enum TComboBoxStyle { csDropDown, csSimple, csDropDownList, csOwnerDrawFixed, csOwnerDrawVariable };

    explicit TuComboBox(QWidget* parent = nullptr);

    TComboBoxStyle Style() const { return m_style; }
    void SetStyle(TComboBoxStyle style);

    bool Complete = true;
    quint16 MinLengthComplete = 0;

    QStringList Items() const;
    // Replaces the entries and leaves no entry chosen.
    void SetItems(const QStringList& items);
    const QStringList& ItemsCodigo() const { return m_itemsCodigo; }
    QStringList& ItemsCodigo() { return m_itemsCodigo; }
    void SetItemsCodigo(const QStringList& codigos) { m_itemsCodigo = codigos; }

    QString Codigo() const { return m_codigo; }
    QString Text() const { return currentText(); }
    void SetText(const QString& text);
    // Position of the first entry equal to the text without regard to case, or -1.
    int IndiceDoItem(const QString& text) const;
    quint16 UltimaTecla() const { return m_ultimaTecla; }

    // Asked before a completion is applied; setting doComplete false keeps the typed text.
    std::function<void(TuComboBox& sender, quint16 key, QString& completeWith, bool& doComplete)> OnComplete;
    std::function<void(TuComboBox& sender, const QString& text)> OnNotFound;
    // Raised by typing and by picking an entry from the list, before the completion runs.
    std::function<void(TuComboBox& sender)> OnChange;
    // Raised when the box loses the focus to another control, after Codigo is set.
    std::function<void(TuComboBox& sender)> OnExit;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    void Change();
    void Completa();
    bool Editavel() const { return m_style == csDropDown || m_style == csSimple; }
    QString CodigoDoIndice(int index) const;
    void DesligaCompletacaoPadrao();
    // Upper-cased entries for the prefix search and case-folded ones for the entry lookup,
    // rebuilt only after the list changed, so a long list costs no model walk per key.
    void AtualizaChaves() const;

    TComboBoxStyle m_style = csDropDown;
    QStringList m_itemsCodigo;
    QString m_codigo;
    quint16 m_ultimaTecla = 0;
    mutable std::vector<QString> m_chaves;
    mutable QHash<QString, int> m_indice;
    mutable bool m_chavesValidas = false;
};
