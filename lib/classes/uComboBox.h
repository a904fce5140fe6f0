#pragma once
// The in-house combo box: completes the typed text with the first entry that starts with it
// (the completed tail selected, so typing on overwrites it), keeps a parallel list of codes,
// empties the choice with Delete and reports a text that is not an entry when left.
#include "uIndiceItens.h"
#include <QComboBox>
#include <QStringList>
#include <functional>
#include <memory>

class TuModeloItens;

class TuComboBox : public QComboBox {
    Q_OBJECT
public:
    enum TComboBoxStyle { csDropDown, csSimple, csDropDownList, csOwnerDrawFixed, csOwnerDrawVariable };

    explicit TuComboBox(QWidget* parent = nullptr);

    TComboBoxStyle Style() const { return m_style; }
    void SetStyle(TComboBoxStyle style);

    bool Complete = true;
    quint16 MinLengthComplete = 0;

    // The entries, the box's own list (copying it shares it).
    const QStringList& Items() const;
    // Replaces the entries, builds what completion and lookup search, and leaves no entry chosen.
    void SetItems(const QStringList& items);
    // What completion and lookup search, over Items; rebuilt after other changes to the list.
    std::shared_ptr<const TuIndiceItens> Indices() const;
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

    TComboBoxStyle m_style = csDropDown;
    QStringList m_itemsCodigo;
    QString m_codigo;
    quint16 m_ultimaTecla = 0;
    TuModeloItens* m_modelo = nullptr;
    mutable std::shared_ptr<const TuIndiceItens> m_indices; // null after a change, until needed
};
