#pragma once
// The header's quick number search box: as the user types, the matches of every kind of number
// drop down below it (number as stored, its kind, the QAV item); arrows move through them,
// Enter or a double click picks one (Enter with none highlighted picks the first), Escape
// empties the box.
#include "BuscaRapida.h"
#include <QLineEdit>
#include <functional>

class QCompleter;
class QStandardItemModel;
class QTreeView;

class TBuscaRapidaCaixa : public QLineEdit {
    Q_OBJECT
public:
    explicit TBuscaRapidaCaixa(QWidget* parent = nullptr);

    // The matches of a typed text, and the kind each shows; set by the window.
    std::function<QList<TBuscaRapida::TResultado>(const QString& texto)> Procura;
    std::function<QString(const TBuscaRapida::TResultado&)> TextoTipo;

    QTreeView* Lista() const { return m_lista; }
    int Linhas() const;

signals:
    // A row was picked: the QAV item its number leads to.
    void Escolhido(const QString& item);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Atualiza(const QString& texto);
    void Escolhe(int linha);

    QStandardItemModel* m_modelo = nullptr;
    QCompleter* m_completer = nullptr;
    QTreeView* m_lista = nullptr;
};
