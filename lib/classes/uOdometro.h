#pragma once
// The progress window of long tasks: an activity text over a percentage gauge. One at a time,
// reached through OdometroForm.
#include <QDialog>

class QLabel;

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

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_max = 100;
    int m_progress = 0;
};

class TuOdometroForm : public QDialog {
    Q_OBJECT
public:
    explicit TuOdometroForm(QWidget* parent = nullptr);
    ~TuOdometroForm() override;

    QLabel* Atividade;
    TGauge* Gauge;

    // Creates the one window (or reuses it), sets its text and shows it; Fecha destroys it.
    static TuOdometroForm* Abre(const QString& atividade, int maximo = 100);
    static void Fecha();
};

extern TuOdometroForm* OdometroForm;
