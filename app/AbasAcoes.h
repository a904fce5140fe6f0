#pragma once
#include <QStringList>
#include <QWidget>

// The actions strip's tabs, standing vertically: they act as buttons and keep no selection.
class TAbasAcoes : public QWidget {
    Q_OBJECT
public:
    explicit TAbasAcoes(const QStringList& abas, QWidget* parent = nullptr);
    void SetTexto(int aba, const QString& texto);
    QString Texto(int aba) const { return m_abas.value(aba); }
    int TabIndex = -1;
    // The rectangle of a tab, for drawing and for a click.
    QRect RetanguloAba(int aba) const;
    QSize sizeHint() const override;
    // The tabs shrink together on a short window, their texts elided.
    QSize minimumSizeHint() const override;

signals:
    void Clicada(int aba);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    int Comprimento(int aba) const;
    int AbaEm(QPoint p) const;
    QStringList m_abas;
    int m_sobre = -1;
};
