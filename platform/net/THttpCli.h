#pragma once
// One GET at a time, asynchronous: the answer arrives by signal, nothing waits in a loop.
// A status above 399 fails with the server's reason text; a time with no byte moving ends the
// request; the body goes to memory (small answers) or is streamed to a file that only takes its
// name once the body is complete. A download to a file whose connection drops resumes where it
// stopped with a Range request guarded by If-Range, and starts over when the server sends the
// whole body again.
#include <QByteArray>
#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <memory>

class QNetworkAccessManager;
class QSaveFile;

namespace net {

struct Proxy {
    QString host; // empty: straight to the server; may carry ":port" of its own
    QString porta;
    QString usuario; // set: Basic authentication with the password
    QString senha;
};

// Why a request failed, for a message that names the cause.
enum class Causa {
    Nenhuma,
    Conexao,  // no answer: refused, unreachable, timed out, dropped half-way
    Proxy,    // the proxy refused the credentials (407, or 401 from a proxy)
    Servidor, // the server answered with an error status
    Gravacao, // the file could not be written (no room for the announced body, a failed write)
    Cancelada,
};

struct Pedido {
    QUrl url;
    Proxy proxy;
    int tempoLimiteMs = 30000; // no byte sent or received for this long ends the request
    QString arquivo;           // empty: the body is kept in memory, up to limiteMemoria bytes
    qint64 limiteMemoria = 1 << 20;
    // Drops of a download to a file resumed in a row without a byte gained; only a body with a
    // length and a validator (a strong ETag or Last-Modified) resumes.
    int retomadas = 0;
};

class THttpCli : public QObject {
    Q_OBJECT
public:
    explicit THttpCli(QObject* parent = nullptr);
    ~THttpCli() override;

    // Starts the request; an earlier one still running is cancelled first.
    void Get(const Pedido& pedido);
    // Ends the running request: Concluido(false) follows, no file is written.
    void Cancela();
    bool Ocupado() const { return m_reply; }

    QByteArray Corpo() const { return m_corpo; }
    int Status() const { return m_status; }
    bool Cancelado() const { return m_cancelado; }
    net::Causa Causa() const { return m_causa; }
    // The body's announced length, -1 when none was announced.
    qint64 Anunciado() const { return m_anunciado; }

    static inline const QByteArray UserAgent = "Mozilla/3.0 (compatible)";
    static inline const QByteArray Accept = "image/gif, image/x-xbitmap, image/jpeg, image/pjpeg, */*";

signals:
    // The body begins: its announced length, or -1 when none is announced.
    void DocBegin(qint64 tamanho);
    // A piece of the body arrived.
    void DocData(qint64 tamanhoPedaco);
    // The request ended; the error text is empty on success and never holds the proxy password.
    void Concluido(bool ok, const QString& erro);

private:
    void Envia();
    bool Retoma();
    void Cabecalhos();
    void Dados();
    void Fim();
    void Falha(net::Causa causa, const QString& erro);

    QNetworkAccessManager* m_rede = nullptr;
    QPointer<QNetworkReply> m_reply;
    std::unique_ptr<QSaveFile> m_arquivo;
    Pedido m_pedido;
    QByteArray m_validador; // what If-Range sends back
    qint64 m_inicio = 0;    // where the running request's body begins in the file
    int m_retomadas = 0;
    QByteArray m_corpo;
    int m_status = 0;
    qint64 m_anunciado = -1;
    qint64 m_recebido = 0;
    bool m_comecou = false; // DocBegin was emitted
    bool m_lidos = false;   // the running reply's headers were read
    bool m_cancelado = false;
    bool m_viaProxy = false;
    net::Causa m_causa = net::Causa::Nenhuma;
    QString m_erro;
};

} // namespace net
