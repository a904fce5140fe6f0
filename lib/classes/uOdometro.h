#pragma once
// The progress window of long tasks: an activity text over a percentage gauge. The window that
// runs the task owns it.
#include <QDialog>
#include <functional>

class QLabel;
class QPushButton;
class QTimer;

// A bar gauge: white face, navy bar, the bold percentage in the middle.
class TGauge : public QWidget {
    Q_OBJECT
public:
    explicit TGauge(QWidget* parent = nullptr);
    int MaxValue() const { return m_max; }
    void SetMaxValue(int max);
    int Progress() const { return m_progress; }
    void SetProgress(int progress);
    int PercentDone() const;
    // No known end: a block sweeps the face and the text is `Texto` instead of the percentage.
    bool Indeterminado() const { return m_indeterminado; }
    void SetIndeterminado(bool on, const QString& texto = {});

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_max = 100;
    int m_progress = 0;
    bool m_indeterminado = false;
    int m_passo = 0;
    QString m_texto;
    QTimer* m_timer = nullptr;
};

class TuOdometroForm : public QDialog {
    Q_OBJECT
public:
    explicit TuOdometroForm(QWidget* parent = nullptr);

    QLabel* Atividade = nullptr;
    TGauge* Gauge = nullptr;
    // Shown only when the work can be cancelled; Escape and closing the window press it too.
    QPushButton* CancelarButton = nullptr;
    std::function<void()> AoCancelar;

    // Sets the text, an empty gauge of `maximo` and the way to cancel (none: no button), and shows it.
    void Inicia(const QString& atividade, int maximo = 100, std::function<void()> aoCancelar = {});

protected:
    void reject() override;
};
