#pragma once
// The proxy dialog of the update: host, port, user name and password. A tag of 100 after it
// closes means "&Ok" was pressed.
#include "uForm.h"

class TuEdit;
class QPushButton;

class TProxyConexaoForm : public TuMainForm {
    Q_OBJECT
public:
    explicit TProxyConexaoForm(QWidget* parent = nullptr);
    ~TProxyConexaoForm() override;

    TuEdit* ProxyEdit = nullptr;
    TuEdit* PortaEdit = nullptr;
    TuEdit* UserEdit = nullptr;
    TuEdit* PassEdit = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    int Tag = 0;

private:
    void Button1Click();
};
