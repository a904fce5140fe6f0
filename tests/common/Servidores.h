#pragma once
// Real servers for the update tests, on 127.0.0.1 and ephemeral ports: an HTTP server whose
// answers a test sets path by path, and a tinyproxy with Basic authentication.
#include <QByteArray>
#include <QString>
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
        bool semTamanho = false; // chunked, no Content-Length
        qint64 cortaEm = -1;     // the connection drops after this many body bytes
        qint64 paraEm = -1;      // after this many bytes the server stops sending (until stopped)
        QString arquivo;         // body read from this file, in pieces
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

private:
    struct Impl;
    std::unique_ptr<Impl> m;
    int m_porta = 0;
    bool m_tls = false;
    std::atomic<int> m_pedidos{0};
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
