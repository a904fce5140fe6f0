#pragma once
#include <QLabel>
#include <QWidget>

// A panel of the catalogue's windows: a dark title bar (the title keeps its leading blanks on screen, not in
// its accessible name) over a light body whose layout the caller fills.
class TPainelTitulo : public QWidget {
    Q_OBJECT
public:
    explicit TPainelTitulo(const QString& titulo, QWidget* parent = nullptr);
    void SetTitulo(const QString& titulo);
    QWidget* Corpo() const { return m_corpo; }
    QLabel* BarraTitulo() const { return m_titulo; }

private:
    QLabel* m_titulo = nullptr;
    QWidget* m_corpo = nullptr;
};
