#pragma once
// The header's quick number search box: as the user types, the matches of every kind of number
// drop down below it (number as stored, its kind, the QAV item); arrows move through them,
// Enter or a double click picks one (Enter with none highlighted picks the first), Escape
// empties the box. A key typed while the index is still being built shows that it is being
// prepared, and the matches come as soon as it is ready.
#include "BuscaRapida.h"
#include <QLineEdit>
#include <functional>
#include <memory>

class QCompleter;
class QTreeView;

class TBuscaRapidaCaixa : public QLineEdit {
    Q_OBJECT
public:
    explicit TBuscaRapidaCaixa(QWidget* parent = nullptr);

    // The index the box answers from, and the interface language's position (0 to 2); set by
    // the window.
    void Liga(TBuscaRapidaPreparada* indice);
    std::function<int()> Lingua;
    TBuscaRapidaPreparada* Indice() const { return m_indice; }

    QTreeView* Lista() const { return m_lista; }
    // Rows of matches shown (the notice of a search being prepared is none).
    int Linhas() const;
    // Whether the list shows that the index is still being prepared.
    bool Preparando() const { return m_modelo->Aviso(); }

signals:
    // A row was picked: the QAV item its number leads to.
    void Escolhido(const QString& item);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Atualiza(const QString& texto);
    void Escolhe(int linha);
    void Fecha();
    void MedeColunas(const TBuscaRapida& indice, int lingua);
    int LinguaAtual() const;

    TBuscaRapidaModelo* m_modelo = nullptr;
    QCompleter* m_completer = nullptr;
    QTreeView* m_lista = nullptr;
    TBuscaRapidaPreparada* m_indice = nullptr;
    // The index and language the columns were sized for.
    std::weak_ptr<const TBuscaRapida> m_medido;
    int m_linguaMedida = -1;
    int m_largura = 0; // of the list's columns together
};
