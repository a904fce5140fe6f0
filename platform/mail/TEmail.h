#pragma once
// Hands a composed message to the user's mail client for review: the user sees it there and
// sends it himself. Runs xdg-email with arguments (never through a shell) and reports failures
// by value; it shows nothing.
#include <QString>
#include <QStringList>

struct TMensagemEmail {
    QString Assunto;
    QString Corpo;
    QStringList Anexos;        // paths of existing files
    QStringList Destinatarios; // may stay empty: the user fills them in the mail client
};

struct TResultadoEmail {
    enum class Estado {
        Entregue,    // the helper handed the message over and ended
        EmRevisao,   // the mail client still holds the helper after the time limit
        SemPrograma, // the helper could not be started
        SemCliente,  // no mail client is set up to take the message
        AnexoInvalido,
        Falhou,
    };
    Estado Situacao = Estado::Falhou;
    int CodigoSaida = -1;
    QString Mensagem; // what the user is told; empty on success
    QString Saida;    // what the helper wrote on its error output

    bool Ok() const { return Situacao == Estado::Entregue || Situacao == Estado::EmRevisao; }
};

class TEnviaEmail {
public:
    // The helper program; tests point it at a stand-in.
    QString Programa = QStringLiteral("xdg-email");
    // How long to wait for the helper. Some mail clients keep it running until their compose
    // window closes; past the limit the message is taken as handed over and the helper is left
    // running.
    int LimiteMs = 20000;

    // The arguments the helper gets for a message.
    static QStringList Argumentos(const TMensagemEmail& mensagem);
    TResultadoEmail Envia(const TMensagemEmail& mensagem) const;
};
