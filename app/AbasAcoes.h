#pragma once
#include <QAbstractButton>
#include <QKeySequence>
#include <QList>
#include <QStringList>
#include <QWidget>

class TAbasAcoes;

// One tab of the strip: a button standing on its side. Tab reaches the strip's current tab only;
// the arrows move between its tabs, and Enter or Space presses one.
class TAbaAcao : public QAbstractButton {
    Q_OBJECT
public:
    TAbaAcao(const QString& texto, TAbasAcoes* strip);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    TAbasAcoes* m_strip = nullptr;
};

// The actions strip's tabs, standing vertically: they act as buttons and keep no selection.
class TAbasAcoes : public QWidget {
    Q_OBJECT
public:
    explicit TAbasAcoes(const QStringList& abas, QWidget* parent = nullptr);
    void SetTexto(int aba, const QString& texto);
    QString Texto(int aba) const;
    // The key that presses a tab from anywhere in the window, shown in its tooltip.
    void SetAtalho(int aba, const QKeySequence& atalho);
    TAbaAcao* Aba(int aba) const { return m_abas.value(aba); }
    int Quantidade() const { return int(m_abas.size()); }
    int TabIndex = -1;
    // The rectangle of a tab, for drawing and for a click.
    QRect RetanguloAba(int aba) const;
    QSize sizeHint() const override;
    // The tabs shrink together on a short window, their texts elided.
    QSize minimumSizeHint() const override;
    // The tab that Tab reaches; the arrows move it.
    int Atual() const { return m_atual; }
    void MoveAtual(int passo);

signals:
    void Clicada(int aba);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    int Comprimento(int aba) const;
    void DefineAtual(int aba);
    void AtualizaDica(int aba);
    void Posiciona();
    QList<TAbaAcao*> m_abas;
    int m_atual = 0;
};
