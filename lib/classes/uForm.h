#pragma once
// The in-house base window: the opening parameter, the same keys in every window (Enter and the
// arrows move the focus, help on Alt+F1, the window's name on Shift+F12) and the closing notice.
#include "uArquivos.h"
#include <QDialog>

struct uAmbiente;

// Places a top-level window in the middle of the screen's work area.
void CentraNaTela(QWidget* janela);

// Whether Tab stops at the control now: it takes Tab focus itself and is enabled and visible.
bool ParadaTab(const QWidget* w);

// Arranges the window's Tab order region by region: the stops under the first region come first,
// then those under the second, and so on, each region keeping its own order. A stop is a control
// that Tab can reach; a region is such a control or any widget holding some.
void OrdenaTab(const QList<QWidget*>& regioes);

class TuMainForm : public QDialog {
    Q_OBJECT
public:
    // Without `ambiente` the window works in its owner's.
    explicit TuMainForm(QWidget* parent = nullptr, uAmbiente* ambiente = nullptr);
    ~TuMainForm() override;

    // What the window works in: its own, else that of the nearest widget above it that has one;
    // null for none.
    uAmbiente* Ambiente() const;
    // The same for any widget: its own (DefineAmbiente) or the nearest one above it.
    static uAmbiente* AmbienteDe(const QWidget* widget);
    // Gives a widget, and what it holds, the surroundings it works in (a control on its own).
    static void DefineAmbiente(QWidget* widget, uAmbiente* ambiente);
    // The folders of Ambiente, or the running program's without one.
    uArquivo Pastas() const;

    // Set by the opener after creating the window and before showing it.
    QString Parametro;

    // The upper-cased class names of the control and of its bases, as the key rules test them,
    // and the name its "uApelido" property gives (a strip of tabs that keeps the arrows: "LIST").
    static QString NomesDeClasse(const QWidget* control);

protected:
    // Handlers named as the windows know them; derived windows extend them and call these first.
    // Each answers true when it consumed the key.
    virtual bool FormKeyPress(QKeyEvent* event);
    virtual bool FormKeyDown(QKeyEvent* event);
    virtual void FormShow();
    virtual void FormClose();

    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void MoveFoco(bool proximo);
    bool m_fechando = false;
};
