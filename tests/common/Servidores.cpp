#include "Servidores.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <httplib.h>
#include <map>
#include <mutex>
#include <thread>

using namespace Qt::StringLiterals;

namespace testcommon {

struct ServidorHttp::Impl {
    QTemporaryDir pasta;
    std::unique_ptr<httplib::Server> servidorPtr;
    httplib::Server& servidor;
    std::thread fio;
    std::mutex trava;
    std::condition_variable parado;
    bool parando = false;
    std::map<std::string, Resposta> respostas;
    QByteArray cabecalhos;
    QStringList caminhos;

    explicit Impl(bool tls)
        : servidorPtr(Cria(tls, pasta))
        , servidor(*servidorPtr) {}

    static std::unique_ptr<httplib::Server> Cria(bool tls, const QTemporaryDir& pasta) {
        if (!tls)
            return std::make_unique<httplib::Server>();
        const QString cert = pasta.filePath(u"cert.pem"_s), chave = pasta.filePath(u"chave.pem"_s);
        QProcess openssl;
        openssl.setStandardOutputFile(QProcess::nullDevice());
        openssl.setStandardErrorFile(QProcess::nullDevice());
        openssl.start(u"openssl"_s, {u"req"_s, u"-x509"_s, u"-newkey"_s, u"rsa:2048"_s, u"-nodes"_s,
                                     u"-keyout"_s, chave, u"-out"_s, cert, u"-days"_s, u"2"_s, u"-subj"_s,
                                     u"/CN=127.0.0.1"_s, u"-addext"_s, u"subjectAltName=IP:127.0.0.1"_s});
        openssl.waitForFinished(60000);
        return std::make_unique<httplib::SSLServer>(QFile::encodeName(cert).constData(),
                                                    QFile::encodeName(chave).constData());
    }
};

ServidorHttp::ServidorHttp()
    : ServidorHttp(false) {}

QStringList ServidorHttp::Caminhos() const {
    std::lock_guard lock(m->trava);
    return m->caminhos;
}

QString ServidorHttp::Certificado() const {
    return m->pasta.filePath(u"cert.pem"_s);
}

ServidorHttp::ServidorHttp(bool tls)
    : m(std::make_unique<Impl>(tls))
    , m_tls(tls) {
    m->servidor.Get(R"(/.*)", [this](const httplib::Request& req, httplib::Response& res) {
        ++m_pedidos;
        Resposta r;
        {
            std::lock_guard lock(m->trava);
            m->cabecalhos.clear();
            m->caminhos << QString::fromStdString(req.path);
            for (const auto& [nome, valor] : req.headers)
                m->cabecalhos += QByteArray::fromStdString(nome + ": " + valor + "\n");
            const auto it = m->respostas.find(req.path);
            if (it == m->respostas.end()) {
                res.status = 404;
                return;
            }
            r = it->second;
        }
        res.status = r.status;
        auto corpo = std::make_shared<QByteArray>(r.corpo);
        if (!r.arquivo.isEmpty()) {
            auto f = std::make_shared<QFile>(r.arquivo);
            f->open(QIODevice::ReadOnly);
            res.set_content_provider(size_t(f->size()), "application/zip",
                                     [f](size_t offset, size_t, httplib::DataSink& sink) {
                                         static thread_local QByteArray b(1 << 16, 0);
                                         f->seek(qint64(offset));
                                         const qint64 n = f->read(b.data(), b.size());
                                         return n > 0 && sink.write(b.constData(), size_t(n));
                                     });
            return;
        }
        if (!r.etag.isEmpty())
            res.set_header("ETag", r.etag.toStdString());
        const bool honra =
            !req.ranges.empty() && !r.semIntervalos &&
            (!req.has_header("If-Range") || req.get_header_value("If-Range") == r.etag.toStdString());
        // The server applies what is left in the request's ranges after the handler; a Range it
        // does not honour goes, so the whole body is answered with 200.
        if (!honra)
            const_cast<httplib::Request&>(req).ranges.clear();
        else if (res.status == 200)
            res.status = 206;
        // A provider of no bytes never ends the answer.
        if (r.corpo.isEmpty() && !r.semTamanho) {
            res.set_content("", "application/octet-stream");
            return;
        }
        const qint64 limite = r.cortaEm >= 0 ? r.cortaEm : r.paraEm;
        const bool pedacos = r.semTamanho;
        const std::string caminho = req.path;
        auto provedor = [this, corpo, r, limite, pedacos, caminho](size_t offset, httplib::DataSink& sink) {
            if (limite >= 0 && qint64(offset) >= limite) {
                if (r.cortaEm >= 0)
                    return false; // drops the connection
                std::unique_lock lock(m->trava);
                m->parado.wait(lock, [this] { return m->parando; });
                return false;
            }
            const qint64 fim = limite >= 0 ? std::min<qint64>(limite, corpo->size()) : corpo->size();
            qint64 n = std::min<qint64>(fim - qint64(offset), 4096);
            bool corta = false;
            {
                std::lock_guard lock(m->trava);
                QList<qint64>& cortes = m->respostas[caminho].cortes;
                for (qsizetype i = 0; i < cortes.size() && !corta; ++i)
                    if (cortes[i] >= qint64(offset) && cortes[i] < qint64(offset) + n) {
                        n = cortes[i] - qint64(offset);
                        cortes.removeAt(i);
                        corta = true;
                    }
            }
            if (n > 0 && sink.write(corpo->constData() + offset, size_t(n)))
                m_enviados += n;
            if (corta)
                return false;
            if (pedacos && qint64(offset) + n >= corpo->size() && limite < 0)
                sink.done();
            return true;
        };
        if (r.semTamanho)
            res.set_chunked_content_provider(
                "application/octet-stream",
                [provedor](size_t o, httplib::DataSink& s) { return provedor(o, s); });
        else
            res.set_content_provider(
                size_t(corpo->size()), "application/octet-stream",
                [provedor](size_t o, size_t, httplib::DataSink& s) { return provedor(o, s); });
    });
    if (!m->servidor.is_valid())
        return; // no certificate
    m_porta = m->servidor.bind_to_any_port("127.0.0.1");
    m->fio = std::thread([this] { m->servidor.listen_after_bind(); });
    while (!m->servidor.is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

ServidorHttp::~ServidorHttp() {
    {
        std::lock_guard lock(m->trava);
        m->parando = true;
    }
    m->parado.notify_all();
    m->servidor.stop();
    if (m->fio.joinable())
        m->fio.join();
}

void ServidorHttp::Define(const QString& caminho, const Resposta& r) {
    std::lock_guard lock(m->trava);
    m->respostas[caminho.toStdString()] = r;
}

QString ServidorHttp::Base() const {
    if (m_porta <= 0)
        return {};
    return (m_tls ? u"https://127.0.0.1:%1"_s : u"http://127.0.0.1:%1"_s).arg(m_porta);
}

QByteArray ServidorHttp::UltimosCabecalhos() const {
    std::lock_guard lock(m->trava);
    return m->cabecalhos;
}

namespace {

int PortaLivre() {
    QTcpServer s;
    return s.listen(QHostAddress::LocalHost, 0) ? s.serverPort() : 0;
}

bool Aceita(int porta) {
    QTcpSocket s;
    s.connectToHost(QHostAddress::LocalHost, quint16(porta));
    return s.waitForConnected(200);
}

} // namespace

ProxyTeste::ProxyTeste(const QString& usuario, const QString& senha) {
    // The free port can be taken between the probe and the start: try a few.
    for (int tentativa = 0; tentativa < 5 && m_porta == 0; ++tentativa) {
        const int porta = PortaLivre();
        QByteArray conf = "Port " + QByteArray::number(porta) +
                          "\nListen 127.0.0.1\nTimeout 30\nMaxClients 50\nLogLevel Error\n";
        if (!usuario.isEmpty())
            conf += "BasicAuth " + usuario.toUtf8() + ' ' + senha.toUtf8() + '\n';
        QFile f(m_pasta.filePath(u"tinyproxy.conf"_s));
        if (!f.open(QIODevice::WriteOnly) || f.write(conf) != conf.size()) {
            m_erro = u"configuração não gravada"_s;
            return;
        }
        f.close();
        QProcess p;
        p.setProgram(u"tinyproxy"_s);
        p.setArguments({u"-d"_s, u"-c"_s, f.fileName()});
        p.setStandardOutputFile(m_pasta.filePath(u"saida.txt"_s));
        p.setStandardErrorFile(m_pasta.filePath(u"erros.txt"_s));
        if (!p.startDetached(&m_pid)) {
            m_erro = u"tinyproxy não inicia: "_s + p.errorString();
            return;
        }
        for (int i = 0; i < 50 && m_porta == 0; ++i) {
            if (Aceita(porta))
                m_porta = porta;
            else
                QThread::msleep(20);
        }
        if (m_porta == 0) {
            ::kill(pid_t(m_pid), SIGTERM);
            m_pid = 0;
        }
    }
    if (m_porta == 0 && m_erro.isEmpty())
        m_erro = u"tinyproxy não atende"_s;
}

ProxyTeste::~ProxyTeste() {
    if (m_pid > 0)
        ::kill(pid_t(m_pid), SIGTERM);
}

} // namespace testcommon
