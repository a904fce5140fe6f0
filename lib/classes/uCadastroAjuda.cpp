/*
 * A fixed-size dialog that edits one help text and writes it back with a single SQL command. The
 * constructor builds the controls and ties Query to the parent window's Ambiente. The first show
 * runs FormShow, which looks the key up and sets Modo, and GravarButtonClick later picks insert,
 * update or delete from that Modo and the text.
 */
#include "uCadastroAjuda.h"
#include "uAmbiente.h"
#include "uForm.h"
#include "uMensagens.h"
#include "uStrings.h"
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>

using namespace Qt::StringLiterals;

TuCadastroAjudaForm::TuCadastroAjudaForm(uHelp::TChave chave, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , AjudaMemo(new QPlainTextEdit(this))
    , GravarButton(new QPushButton(u"&Gravar"_s, this))
    , CancelarButton(new QPushButton(u"&Cancelar"_s, this))
    , Query(new TuQuery(this))
    , m_chave(std::move(chave)) {
    setObjectName(u"TuCadastroAjudaForm"_s);
    setWindowTitle(u"Cadastro de Ajuda"_s);
    setFixedSize(476, 183);
    Query->Name = u"Query"_s;
    Query->Ambiente = TuMainForm::AmbienteDe(parent);
    AjudaMemo->setObjectName(u"AjudaMemo"_s);
    GravarButton->setObjectName(u"GravarButton"_s);
    CancelarButton->setObjectName(u"CancelarButton"_s);
    QFont fonte;
    fonte.setFamilies({u"Verdana"_s, u"DejaVu Sans"_s});
    fonte.setPixelSize(13);
    AjudaMemo->setFont(fonte);
    AjudaMemo->setGeometry(0, 0, 476, 153);
    GravarButton->setGeometry(314, 157, 77, 23);
    CancelarButton->setGeometry(396, 157, 77, 23);
    // QDialog would otherwise make a button the default one, and an Enter that reaches the dialog
    // would press it.
    GravarButton->setAutoDefault(false);
    CancelarButton->setAutoDefault(false);
    connect(GravarButton, &QPushButton::clicked, this, &TuCadastroAjudaForm::GravarButtonClick);
    connect(CancelarButton, &QPushButton::clicked, this, &QDialog::reject);
    CentraNaTela(this);
}

void TuCadastroAjudaForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Show events come again when the dialog is hidden and reshown. A second FormShow would append
    // the description to the title once more and load the stored text over what was typed.
    if (!m_mostrado) {
        m_mostrado = true;
        FormShow();
    }
}

void TuCadastroAjudaForm::FormShow() {
    setWindowTitle(windowTitle() + u" - "_s + m_chave.descricao);
    if (Query->Abre(uHelp::SelecaoDaChave(m_chave.chave))) {
        Modo = u"ALT"_s;
        AjudaMemo->setPlainText(Query->FieldByName(u"descricao"_s)->AsString());
    } else {
        Modo = u"INC"_s;
    }
    AjudaMemo->setFocus();
}

void TuCadastroAjudaForm::GravarButtonClick() {
    // Without a help store nothing can be saved; say so and keep the text in the editor.
    if (!Query->Ambiente || !Query->Ambiente->Banco(Query->DatabaseName)) {
        uMensagem::Atencao(Query->Ambiente,
                           u"Nenhum banco de ajuda está conectado. O texto não foi gravado."_s);
        return;
    }
    const QString chave = uString::Aspas(m_chave.chave);
    const QString texto = AjudaMemo->toPlainText();
    // Passing both values in one arg call fills the places in a single pass, so a "%1" typed in
    // the help text stays as it is.
    QString comando;
    if (Modo == u"INC"_s)
        comando = u"insert into ajuda (chave, descricao) values (%1, %2)"_s.arg(chave, uString::Aspas(texto));
    else if (!texto.trimmed().isEmpty())
        comando = u"update ajuda set descricao=%1 where chave=%2"_s.arg(uString::Aspas(texto), chave);
    else if (uMensagem::Confirma(Query->Ambiente, u"Excluir Ajuda?"_s))
        comando = u"delete from ajuda where chave="_s + chave;
    // When the user declines the deletion, comando is still empty: the database is not touched and
    // the dialog closes as accepted.
    if (!comando.isEmpty() && !Query->Executa(comando)) {
        uMensagem::Atencao(Query->Ambiente, u"Não foi possível gravar a ajuda: "_s + Query->Excecao());
        return;
    }
    accept();
}
