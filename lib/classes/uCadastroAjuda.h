#pragma once
// The help editor: creates, changes or (with an empty text) deletes the text of the help key.
#include "uHelps.h"
#include <QDialog>

class QPlainTextEdit;
class QPushButton;

class TuCadastroAjudaForm : public QDialog {
    Q_OBJECT
public:
    // Edits the help of `chave` in the help store of the parent window's Ambiente.
    TuCadastroAjudaForm(uHelp::TChave chave, QWidget* parent);

    QPlainTextEdit* AjudaMemo = nullptr;
    QPushButton* GravarButton = nullptr;
    QPushButton* CancelarButton = nullptr;
    TuQuery* Query = nullptr;
    QString Modo = QStringLiteral("INC"); // "INC": the key has no text yet; "ALT": it has one

    void GravarButtonClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
    uHelp::TChave m_chave;
    bool m_mostrado = false;
};
