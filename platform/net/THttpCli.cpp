#include "THttpCli.h"

#include <QAuthenticator>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QSaveFile>
#include <QStorageInfo>

using namespace Qt::StringLiterals;

namespace net {

namespace {

QNetworkProxy ProxyDe(const Proxy& p) {
    if (p.host.trimmed().isEmpty())
        return QNetworkProxy(QNetworkProxy::NoProxy);
    QString host = p.host.trimmed();
    QString porta = p.porta.trimmed();
    // "host:port" in the host box wins over the port box.
    if (const qsizetype dois = host.lastIndexOf(u':'); dois > 0 && !host.contains(u']')) {
        bool numero = false;
        host.mid(dois + 1).toUShort(&numero);
        if (numero) {
            porta = host.mid(dois + 1);
            host.truncate(dois);
        }
    }
    QNetworkProxy proxy(QNetworkProxy::HttpProxy, host, porta.toUShort());
    if (!p.usuario.isEmpty()) {
        proxy.setUser(p.usuario);
        proxy.setPassword(p.senha);
    }
    return proxy;
}

// Some proxies refuse the credentials with 401 instead of 407.
bool ProxyRecusou(int status, QNetworkReply::NetworkError erro, bool viaProxy) {
    return status == 407 || erro == QNetworkReply::ProxyAuthenticationRequiredError ||
           (viaProxy && (status == 401 || erro == QNetworkReply::AuthenticationRequiredError));
}

} // namespace

THttpCli::THttpCli(QObject* parent)
    : QObject(parent)
    , m_rede(new QNetworkAccessManager(this)) {
    // Credentials are offered once with the proxy; a proxy that refuses them ends the request
    // (nobody is asked again here), so a wrong password cannot loop.
    connect(m_rede, &QNetworkAccessManager::proxyAuthenticationRequired, this,
            [](const QNetworkProxy&, QAuthenticator*) {});
}

THttpCli::~THttpCli() {
    Cancela();
}

void THttpCli::Get(const Pedido& pedido) {
    Cancela();
    m_corpo.clear();
    m_status = 0;
    m_comecou = false;
    m_cancelado = false;
    m_anunciado = -1;
    m_recebido = 0;
    m_erro.clear();
    m_causa = Causa::Nenhuma;
    m_pedido = pedido;
    m_validador.clear();
    m_inicio = 0;
    m_retomadas = pedido.retomadas;
    if (!pedido.arquivo.isEmpty()) {
        m_arquivo = std::make_unique<QSaveFile>(pedido.arquivo);
        if (!m_arquivo->open(QIODevice::WriteOnly)) {
            const QString erro = m_arquivo->errorString();
            m_arquivo.reset();
            m_causa = Causa::Gravacao;
            emit Concluido(false, erro);
            return;
        }
    }
    // A new manager state per proxy: connections and cached credentials of an earlier proxy
    // must not answer for this one.
    m_rede->clearConnectionCache();
    m_rede->clearAccessCache();
    m_rede->setProxy(ProxyDe(pedido.proxy));
    m_viaProxy = m_rede->proxy().type() != QNetworkProxy::NoProxy;
    Envia();
}

void THttpCli::Envia() {
    m_lidos = false;
    QNetworkRequest r(m_pedido.url);
    r.setRawHeader("User-Agent", UserAgent);
    r.setRawHeader("Accept", Accept);
    r.setTransferTimeout(m_pedido.tempoLimiteMs);
    if (m_inicio > 0) {
        r.setRawHeader("Range", "bytes=" + QByteArray::number(m_inicio) + '-');
        r.setRawHeader("If-Range", m_validador);
        // A compressed body has no byte offsets to resume at.
        r.setRawHeader("Accept-Encoding", "identity");
    }
    m_reply = m_rede->get(r);
    // Without a bound the reply keeps whatever arrives faster than the disk takes it.
    m_reply->setReadBufferSize(1 << 20);
    connect(m_reply, &QNetworkReply::metaDataChanged, this, &THttpCli::Cabecalhos);
    connect(m_reply, &QNetworkReply::readyRead, this, &THttpCli::Dados);
    connect(m_reply, &QNetworkReply::finished, this, &THttpCli::Fim);
}

void THttpCli::Cancela() {
    if (!m_reply)
        return;
    m_cancelado = true;
    m_causa = Causa::Cancelada;
    m_erro = u"Operação cancelada"_s;
    m_reply->abort(); // finished follows at once
}

void THttpCli::Cabecalhos() {
    const QVariant status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid())
        return;
    m_status = status.toInt();
    const bool redireciona = m_status >= 300 && m_status < 400 &&
                             m_reply->attribute(QNetworkRequest::RedirectionTargetAttribute).isValid();
    if (m_status > 399) {
        const QString motivo = m_reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
        Falha(ProxyRecusou(m_status, QNetworkReply::NoError, m_viaProxy) ? Causa::Proxy : Causa::Servidor,
              motivo.isEmpty() ? u"HTTP %1"_s.arg(m_status) : motivo);
        return;
    }
    if (redireciona || m_lidos)
        return;
    m_lidos = true;
    if (m_inicio > 0) {
        if (m_status == 206) {
            // "bytes first-last/total": the body must go on exactly where the file stops.
            const QByteArray intervalo = m_reply->rawHeader("Content-Range");
            if (!intervalo.startsWith("bytes " + QByteArray::number(m_inicio) + '-'))
                Falha(Causa::Conexao, u"Intervalo inesperado na resposta"_s);
            return;
        }
        // The whole body again (it changed, or the server has no ranges): the file starts over.
        m_arquivo->cancelWriting();
        m_arquivo = std::make_unique<QSaveFile>(m_pedido.arquivo);
        if (!m_arquivo->open(QIODevice::WriteOnly)) {
            Falha(Causa::Gravacao, m_arquivo->errorString());
            return;
        }
        m_inicio = 0;
        m_recebido = 0;
    }
    m_comecou = true;
    const QByteArray etag = m_reply->rawHeader("ETag");
    m_validador = !etag.isEmpty() && !etag.startsWith("W/") ? etag : m_reply->rawHeader("Last-Modified");
    const QVariant tamanho = m_reply->header(QNetworkRequest::ContentLengthHeader);
    // A compressed body is counted after decompression, so its length cannot be checked.
    m_anunciado =
        tamanho.isValid() && m_reply->rawHeader("Content-Encoding").isEmpty() ? tamanho.toLongLong() : -1;
    // A body that cannot fit is refused before a byte of it is written.
    if (m_arquivo && m_anunciado > 0) {
        const QStorageInfo disco(QFileInfo(m_arquivo->fileName()).absolutePath());
        if (disco.isValid() && disco.bytesAvailable() >= 0 && disco.bytesAvailable() < m_anunciado) {
            Falha(Causa::Gravacao, u"No space left on device"_s);
            return;
        }
    }
    emit DocBegin(tamanho.isValid() ? tamanho.toLongLong() : -1);
}

void THttpCli::Dados() {
    if (!m_reply || !m_erro.isEmpty() || m_status > 399)
        return;
    if (!m_lidos)
        Cabecalhos();
    const QByteArray pedaco = m_reply->readAll();
    if (pedaco.isEmpty())
        return;
    if (m_arquivo) {
        if (m_arquivo->write(pedaco) != pedaco.size()) {
            Falha(Causa::Gravacao, m_arquivo->errorString());
            return;
        }
    } else {
        if (m_corpo.size() + pedaco.size() > m_pedido.limiteMemoria) {
            Falha(Causa::Servidor, u"Resposta longa demais"_s);
            return;
        }
        m_corpo += pedaco;
    }
    m_recebido += pedaco.size();
    emit DocData(pedaco.size());
}

void THttpCli::Falha(net::Causa causa, const QString& erro) {
    if (m_erro.isEmpty()) {
        m_erro = erro;
        m_causa = causa;
    }
    if (m_reply && !m_reply->isFinished())
        m_reply->abort();
}

// After a dropped connection: the request again for the rest of the body, when it can be
// resumed safely and the tries are not spent.
bool THttpCli::Retoma() {
    if (m_pedido.retomadas <= 0 || m_causa != Causa::Conexao || m_cancelado || !m_arquivo || !m_comecou ||
        m_validador.isEmpty() || m_anunciado <= 0 || m_recebido >= m_anunciado)
        return false;
    if (m_recebido == m_inicio && m_retomadas-- <= 0)
        return false;
    if (m_recebido > m_inicio)
        m_retomadas = m_pedido.retomadas;
    if (!m_arquivo->flush()) {
        m_erro = m_arquivo->errorString();
        m_causa = Causa::Gravacao;
        return false;
    }
    m_erro.clear();
    m_causa = Causa::Nenhuma;
    m_status = 0;
    m_inicio = m_recebido;
    Envia();
    return true;
}

void THttpCli::Fim() {
    QNetworkReply* reply = m_reply;
    if (!reply)
        return;
    if (m_erro.isEmpty() && reply->error() == QNetworkReply::NoError)
        Dados(); // what arrived with the end
    if (m_erro.isEmpty() && reply->error() != QNetworkReply::NoError)
        Falha(ProxyRecusou(m_status, reply->error(), m_viaProxy) ? Causa::Proxy
              : m_status > 399                                   ? Causa::Servidor
                                                                 : Causa::Conexao,
              reply->errorString());
    if (m_erro.isEmpty() && m_status == 0)
        Falha(Causa::Conexao, u"Resposta sem estado HTTP"_s);
    // A connection that drops before the announced end is not always reported as an error.
    if (m_erro.isEmpty() && m_anunciado >= 0 && m_recebido != m_anunciado)
        Falha(Causa::Conexao, u"Resposta incompleta"_s);
    m_reply = nullptr;
    reply->deleteLater();
    if (Retoma())
        return;
    if (m_arquivo) {
        if (m_erro.isEmpty() && !m_arquivo->commit())
            Falha(Causa::Gravacao, m_arquivo->errorString());
        else if (!m_erro.isEmpty())
            m_arquivo->cancelWriting();
        m_arquivo.reset();
    }
    const QString erro = m_erro;
    emit Concluido(erro.isEmpty(), erro);
}

} // namespace net
