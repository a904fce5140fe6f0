#include "TEmail.h"
#include <QFileInfo>
#include <QProcess>

using namespace Qt::StringLiterals;

using Estado = TResultadoEmail::Estado;

namespace {

TResultadoEmail Erro(Estado estado, QString mensagem) {
    TResultadoEmail r;
    r.Situacao = estado;
    r.Mensagem = std::move(mensagem);
    return r;
}

// The helper's documented exit statuses.
TResultadoEmail ErroDeSaida(int codigo, const QString& saida) {
    TResultadoEmail r;
    r.CodigoSaida = codigo;
    r.Saida = saida;
    switch (codigo) {
    case 2:
    case 5:
        r.Situacao = Estado::AnexoInvalido;
        r.Mensagem = u"O arquivo anexo não existe ou não pode ser lido."_s;
        break;
    case 3:
        r.Situacao = Estado::SemCliente;
        r.Mensagem = u"Nenhum programa de e-mail está configurado neste computador."_s;
        break;
    default:
        r.Situacao = Estado::Falhou;
        r.Mensagem = u"O programa de e-mail não pôde receber a mensagem (código %1). Verifique se há um "
                     u"programa de e-mail configurado neste computador."_s.arg(codigo);
        break;
    }
    return r;
}

} // namespace

QStringList TEnviaEmail::Argumentos(const TMensagemEmail& mensagem) {
    // Texts are handed over as UTF-8; the helper refuses empty option values, so those are left out.
    QStringList args{u"--utf8"_s};
    if (!mensagem.Assunto.isEmpty())
        args << u"--subject"_s << mensagem.Assunto;
    if (!mensagem.Corpo.isEmpty())
        args << u"--body"_s << mensagem.Corpo;
    for (const QString& anexo : mensagem.Anexos)
        args << u"--attach"_s << QFileInfo(anexo).absoluteFilePath();
    // Through --to, so an address can never be read as an option or a URI of its own.
    for (const QString& para : mensagem.Destinatarios)
        if (!para.trimmed().isEmpty())
            args << u"--to"_s << para.trimmed();
    return args;
}

TResultadoEmail TEnviaEmail::Envia(const TMensagemEmail& mensagem) const {
    for (const QString& anexo : mensagem.Anexos)
        if (!QFileInfo(anexo).isFile())
            return Erro(Estado::AnexoInvalido, u"O arquivo anexo não existe: %1"_s.arg(anexo));

    auto* processo = new QProcess;
    processo->setProcessChannelMode(QProcess::SeparateChannels);
    processo->setStandardOutputFile(QProcess::nullDevice());
    processo->start(Programa, Argumentos(mensagem));
    if (!processo->waitForStarted()) {
        delete processo;
        return Erro(
            Estado::SemPrograma,
            u"O programa de envio de e-mail (%1) não foi encontrado. Instale o pacote xdg-utils."_s.arg(
                Programa));
    }
    if (!processo->waitForFinished(LimiteMs)) {
        // The client keeps the helper while the user reviews the message: leave it running and
        // let it clean up after itself.
        // No parent: destroying a running QProcess would end the user's mail client with us.
        QObject::connect(processo, &QProcess::finished, processo, &QObject::deleteLater);
        TResultadoEmail r;
        r.Situacao = Estado::EmRevisao;
        return r;
    }
    const int codigo = processo->exitStatus() == QProcess::NormalExit ? processo->exitCode() : -1;
    const QString saida = QString::fromLocal8Bit(processo->readAllStandardError()).trimmed();
    delete processo;
    if (codigo == 0) {
        TResultadoEmail r;
        r.Situacao = Estado::Entregue;
        r.CodigoSaida = 0;
        return r;
    }
    return ErroDeSaida(codigo, saida);
}
