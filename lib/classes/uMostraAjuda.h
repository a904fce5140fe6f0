#pragma once
// The help viewer: the stored text of the current help key in a read-only rich-text view.
#include "uHelps.h"
#include <QDialog>

class QTextEdit;

class TuMostraAjudaForm : public QDialog {
    Q_OBJECT
public:
    // The help of `chave`, from the help store of the parent window's Ambiente.
    TuMostraAjudaForm(uHelp::TChave chave, QWidget* parent);

    TuQuery* Query = nullptr;
    QTextEdit* RichEdit = nullptr;

    // Looks up the key; true when a text was found (possibly empty).
    bool AbreConsulta();
    // Shows the viewer modally; Shift+Alt+Ctrl+F1 swaps it for the editor and back.
    void Mostra();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    uHelp::TChave m_chave;
    bool m_editar = false;
};
