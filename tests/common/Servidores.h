#pragma once
// Real servers for the update tests, on 127.0.0.1 and ephemeral ports: an HTTP server whose
// answers a test sets path by path, and a tinyproxy with Basic authentication.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <atomic>
#include <functional>
#include <memory>

namespace testcommon {

class ServidorHttp {
public:
    // How a path answers.
    struct Resposta {
        int status = 200;
        QByteArray corpo;
        bool semTamanho = false;    // chunked, no Content-Length
        qint64 cortaEm = -1;        // the connection drops after this many body bytes
        qint64 paraEm = -1;         // after this many bytes the server stops sending (until stopped)
        QString arquivo;            // body read from this file, in pieces
        QList<qint64> cortes;       // the connection drops once at each of these body offsets
        QByteArray etag;            // sent as ETag; a Range is honoured when If-Range is absent or this
        bool semIntervalos = false; // a Range is answered with the whole body
    };
    ServidorHttp();
    // With `tls`, an https server with a certificate of its own for 127.0.0.1 (see Certificado);
    // Base() is empty when openssl could not make one.
    explicit ServidorHttp(bool tls);
    ~ServidorHttp();
    // The PEM file of the https server's certificate, for a test to trust.
    QString Certificado() const;
    void Define(const QString& caminho, const Resposta& r);
    QString Base() const; // "http://127.0.0.1:port"
    int Porta() const { return m_porta; }
    // Request headers of the last request, "Name: value" lines.
    QByteArray UltimosCabecalhos() const;
    int Pedidos() const { return m_pedidos; }
    // The paths asked for, in order.
    QStringList Caminhos() const;
    // Bytes of the bodies given from memory (`corpo`) that reached the socket, all requests.
    qint64 Enviados() const { return m_enviados; }

private:
    struct Impl;
    std::unique_ptr<Impl> m;
    int m_porta = 0;
    bool m_tls = false;
    std::atomic<int> m_pedidos{0};
    std::atomic<qint64> m_enviados{0};
};

class ProxyTeste {
public:
    // Empty user: no authentication asked. Check Iniciado() before use.
    ProxyTeste(const QString& usuario, const QString& senha);
    ~ProxyTeste();
    bool Iniciado() const { return m_porta > 0; }
    QString Erro() const { return m_erro; }
    int Porta() const { return m_porta; }

private:
    QTemporaryDir m_pasta;
    qint64 m_pid = 0;
    int m_porta = 0;
    QString m_erro;
};

} // namespace testcommon
