#pragma once
// The proxy dialog of the update: host, port, user name and password. A tag of 100 after it
// closes means "&Ok" was pressed: by the button or by Return in a field; Escape cancels.
// Its captions are the designed Portuguese ones; a screen reader gets the names in `lingua`
// (0 to 2, Portuguese for another).
#include "uForm.h"

class TuEdit;
class QPushButton;

class TProxyConexaoForm : public TuMainForm {
    Q_OBJECT
public:
    explicit TProxyConexaoForm(QWidget* parent = nullptr, int lingua = 0);
    ~TProxyConexaoForm() override;

    TuEdit* ProxyEdit = nullptr;
    TuEdit* PortaEdit = nullptr;
    TuEdit* UserEdit = nullptr;
    TuEdit* PassEdit = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    int Tag = 0;

protected:
    bool FormKeyPress(QKeyEvent* event) override;
    bool FormKeyDown(QKeyEvent* event) override;

private:
    void Button1Click();
};
