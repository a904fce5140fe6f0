#include "uHelps.h"
#include "uAmbiente.h"
#include "uCadastroAjuda.h"
#include "uForm.h"
#include "uMensagens.h"
#include "uMostraAjuda.h"
#include "uStrings.h"
#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStandardPaths>
#include <QTextEdit>

using namespace Qt::StringLiterals;

namespace {
QString Mensagem(const std::exception& e) {
    const auto* ex = dynamic_cast<const Exception*>(&e);
    return ex ? ex->Message() : QString::fromUtf8(e.what());
}
} // namespace

TuQuery::TuQuery(QObject* parent)
    : TADOQuery(parent) {}

QString TuQuery::PastaLog() const {
    const QString pasta = Ambiente ? Ambiente->PastaLog : QString();
    if (pasta.isEmpty())
        return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + u"/Catalogo/"_s;
    return pasta.endsWith(u'/') ? pasta : pasta + u'/';
}

bool TuQuery::Prepara() {
    m_excecao.clear();
    Connection = Ambiente ? Ambiente->Banco(DatabaseName) : nullptr;
    if (!Connection) {
        Falhou(u"Banco de dados não declarado: %1"_s.arg(DatabaseName));
        return false;
    }
    return true;
}

void TuQuery::Falhou(const QString& erro) {
    m_excecao = erro;
    const QString pasta = PastaLog();
    if (!QFile::exists(pasta + u"gravaexcecaosql.qz"_s))
        return;
    QFile log(pasta + u"ExcecaoSQLuQuery.log"_s);
    if (!log.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        return;
    log.write((Name + u" - "_s + erro + u'\n' + SQLText() + u'\n' + QString(30, u'-') + u'\n').toUtf8());
}

bool TuQuery::Abre(const QString& texto) {
    Close();
    ClearSQL();
    QString t = texto.trimmed();
    if (t.left(6).compare(u"select"_s, Qt::CaseInsensitive) == 0)
        t = t.mid(6).trimmed();
    SetSQL(t.startsWith(u"CALL "_s) ? t : u"select "_s + t);
    if (!Prepara())
        return false;
    try {
        Open();
    } catch (const std::exception& e) {
        Close();
        Falhou(Mensagem(e));
        return false;
    }
    return Active() && !IsEmpty();
}

bool TuQuery::Executa(const QString& texto) {
    Close();
    SetSQL(texto);
    if (!Prepara())
        return false;
    try {
        ExecSQL();
    } catch (const std::exception& e) {
        Falhou(Mensagem(e));
        return false;
    }
    return true;
}

QString uHelp::TextoControle(const QWidget* c) {
    if (auto* e = qobject_cast<const QLineEdit*>(c))
        return e->text();
    if (auto* e = qobject_cast<const QComboBox*>(c))
        return e->currentText();
    if (auto* e = qobject_cast<const QAbstractButton*>(c))
        return e->text();
    if (auto* e = qobject_cast<const QLabel*>(c))
        return e->text();
    if (auto* e = qobject_cast<const QTextEdit*>(c))
        return e->toPlainText();
    if (auto* e = qobject_cast<const QPlainTextEdit*>(c))
        return e->toPlainText();
    if (auto* e = qobject_cast<const QGroupBox*>(c))
        return e->title();
    return c ? c->windowTitle() : QString();
}

uHelp::TChave uHelp::MontaChave(const QWidget* janela) {
    // The focused part of a composite control may be nameless: the control is its named owner.
    const QWidget* control = janela->focusWidget();
    while (control && control != janela && control->objectName().isEmpty())
        control = control->parentWidget();
    if (!control || control == janela)
        return {janela->objectName(), janela->windowTitle()};
    return {(janela->objectName() + u'|' + control->objectName()).toUpper(),
            janela->windowTitle() + u" | "_s + control->objectName() + u" | "_s + TextoControle(control)};
}

QString uHelp::SelecaoDaChave(const QString& chave) {
    return u"* from ajuda where chave="_s + uString::Aspas(chave);
}

void uHelp::MostraAjuda(QWidget* janela) {
    TuMostraAjudaForm visor(MontaChave(janela), janela);
    if (visor.AbreConsulta())
        visor.Mostra();
    else
        uMensagem::Informacao(TuMainForm::AmbienteDe(janela), u"Ajuda não disponível"_s);
}

void uHelp::CadastraAjuda(QWidget* janela) {
    TuCadastroAjudaForm editor(MontaChave(janela), janela);
    editor.exec();
}
