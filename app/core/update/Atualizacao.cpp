#include "Atualizacao.h"

#include "Cofre.h"
#include "Cripto.h"
#include "module.h"
#include "uSistemaOperacional.h"
#include <QFileInfo>
#include <QNetworkInformation>
#include <QNetworkProxyFactory>

using namespace Qt::StringLiterals;

#ifndef CATALOGO_SERVIDOR
#define CATALOGO_SERVIDOR "http://www.qav.com.br"
#endif

namespace {

const QString kSemInternet = u"Você precisa estar conectado a internet para atualizar este software."_s;
const QString kProblema =
    u"Ocorreram problemas na tentativa de conexão.\r\nPor favor verifique a sua conexão."_s;
const QString kConcluida = u"Atualização concluída com êxito"_s;
const QString kErroSubstituicao = u"Erro na substituição de banco de dados."_s;
const QString kSecao = u"IMPORTACAO"_s;

QString AtualizadoNaLingua(const QString& lingua) {
    if (lingua == u"Português"_s)
        return u"Você já possui a versão atualizada do Catálogo QAV!"_s;
    if (lingua == u"English"_s)
        return u"Do you have the newest version!"_s;
    if (lingua == u"Español"_s)
        return u"Usted ya tiene un catálogo actualizado QAV!"_s;
    return {};
}

// The newest edition date of the open catalogue; an empty table reads as the earliest date.
// Raises when the table cannot be read.
QDateTime DataLocal(Tdm& dm) {
    TuADOQuery q;
    q.Name = u"AtualizacaoQuery"_s;
    q.Connection = dm.ADOConnection;
    if (!dm.ADOConnection->Connected() || !q.Executa(u"data from atualizacao order by 1 desc"_s))
        throw Exception(q.Excecao());
    if (q.IsEmpty() || q.Fields().front()->IsNull())
        return QDateTime(QDate(1, 1, 1), QTime(0, 0));
    const QDateTime d = q.Fields().front()->AsDateTime();
    if (!d.isValid())
        throw Exception(u"data local ilegível"_s);
    return d;
}

// Wall-clock order, whatever time zone each side was read in.
bool Anterior(const QDateTime& a, const QDateTime& b) {
    return std::pair(a.date(), a.time()) < std::pair(b.date(), b.time());
}

} // namespace

void DivideLinhas(const QByteArray& buffer, QStringList& linhas) {
    qsizetype inicio = 0;
    for (qsizetype i = 0; i < buffer.size(); ++i) {
        const char c = buffer.at(i);
        if (c != '\r' && c != '\n')
            continue;
        linhas << QString::fromLatin1(buffer.mid(inicio, i - inicio));
        if (c == '\r' && i + 1 < buffer.size() && buffer.at(i + 1) == '\n')
            ++i;
        inicio = i + 1;
    }
    if (inicio < buffer.size())
        linhas << QString::fromLatin1(buffer.mid(inicio));
}

TAtualizacao::TAtualizacao(Tdm& dm, TJanelaAtualizacao& janela, QObject* parent)
    : QObject(parent)
    , m_dm(dm)
    , m_janela(janela)
    , m_http(new net::THttpCli(this))
    , m_cofre(new TCofre(this)) {
    // Only the download shows progress; the date check is a few bytes.
    connect(m_http, &net::THttpCli::DocBegin, this, [this](qint64 n) {
        m_total = n;
        if (m_baixando)
            m_janela.Progresso(m_recebido, m_total);
    });
    connect(m_http, &net::THttpCli::DocData, this, [this](qint64 n) {
        m_recebido += n;
        if (m_baixando)
            m_janela.Progresso(m_recebido, m_total);
    });
}

TAtualizacao::~TAtualizacao() = default;

QString TAtualizacao::ServidorPadrao() {
    return QString::fromUtf8(CATALOGO_SERVIDOR);
}

QString TAtualizacao::Servidor() {
    return uSO::LeIni(0, u"QAV"_s, u"SERVIDOR"_s, ServidorPadrao());
}

TConexao TAtualizacao::ConexaoDoSistema(const QUrl& servidor) {
    TConexao c{true, false};
    // Only a backend that knows can say "no connection"; without one the network is assumed.
    if (QNetworkInformation::loadDefaultBackend() && QNetworkInformation::instance() &&
        QNetworkInformation::instance()->supports(QNetworkInformation::Feature::Reachability))
        c.conectado = QNetworkInformation::instance()->reachability() !=
                      QNetworkInformation::Reachability::Disconnected;
    for (const QNetworkProxy& p : QNetworkProxyFactory::systemProxyForQuery(QNetworkProxyQuery(servidor)))
        if (p.type() != QNetworkProxy::NoProxy && p.type() != QNetworkProxy::DefaultProxy)
            c.viaProxy = true;
    return c;
}

QDateTime TAtualizacao::LeData(const QString& linha) {
    const QString t = linha.trimmed();
    for (const QString& formato : {u"d/M/yyyy H:mm:ss"_s, u"d/M/yyyy H:mm"_s, u"d/M/yyyy"_s}) {
        const QDateTime d = QDateTime::fromString(t, formato);
        if (d.isValid())
            return d;
    }
    return {};
}

TSubstituicao::Opcoes TAtualizacao::OpcoesSubstituicao(Tdm& dm) {
    TSubstituicao::Opcoes o;
    o.pasta = QFileInfo(dm.ArquivoCatalogo()).absolutePath() + u'/';
    o.arquivoZip = dm.ArquivoZip();
    o.verifica = &Tdm::VerificaCatalogo;
    o.moveVerificado = &Tdm::MoveCacheVerificado;
    o.desconecta = [&dm] { dm.Desconecta(); };
    o.conecta = [&dm] { dm.Conecta(); };
    return o;
}

void TAtualizacao::CarregaProxy() {
    TCripto::DefineMascara(uSO::LeIni(0, u"QAV"_s, u"MASCARA"_s, TCripto::MascaraPadrao()));
    ProxyPorta = uSO::LeIni(2, kSecao, u"PORTA"_s, {});
    ProxyHost = uSO::LeIni(2, kSecao, u"PROXY"_s, {});
    ProxyUsuario = uSO::LeIni(2, kSecao, u"USER"_s, {});
    ProxySenha = TCripto::Decifra(uSO::LeIni(2, kSecao, u"PASS"_s, {}));
    UsaProxy = false;
    if (ProxySenha.isEmpty() && !ProxyUsuario.isEmpty())
        m_cofre->Le([this](bool ok, const QString& senha) {
            if (ok && ProxySenha.isEmpty())
                ProxySenha = senha;
        });
}

bool TAtualizacao::TestaConexao() {
    const TConexao c = TesteConexao(m_servidor);
    if (c.conectado && c.viaProxy) {
        UsaProxy = true;
        if (ProxyPorta.isEmpty() || ProxyHost.isEmpty() || ProxySenha.isEmpty() || ProxyUsuario.isEmpty())
            m_janela.PedeProxy();
    }
    return c.conectado;
}

net::Pedido TAtualizacao::Pedido(const QString& caminho) const {
    net::Pedido p;
    QString base = m_servidor.toString();
    while (base.endsWith(u'/'))
        base.chop(1);
    p.url = QUrl(base + caminho);
    p.proxy = {ProxyHost, ProxyPorta, ProxyUsuario, ProxySenha};
    p.tempoLimiteMs = TempoLimiteMs;
    return p;
}

void TAtualizacao::Inicia() {
    if (m_ativa)
        return;
    m_ativa = true;
    VerificaAtualizacao();
}

void TAtualizacao::Cancela() {
    m_http->Cancela();
}

void TAtualizacao::Fim(bool substituiu, bool reconectado) {
    m_janela.FechaProgresso();
    m_ativa = false;
    emit Terminou(substituiu, reconectado);
}

void TAtualizacao::VerificaAtualizacao() {
    m_baixando = false;
    m_servidor = QUrl(Servidor());
    if (!TestaConexao()) {
        m_janela.Informacao(kSemInternet);
        Fim();
        return;
    }
    disconnect(m_http, &net::THttpCli::Concluido, this, nullptr);
    connect(m_http, &net::THttpCli::Concluido, this, &TAtualizacao::DataRecebida, Qt::SingleShotConnection);
    m_http->Get(Pedido(CaminhoData));
}

void TAtualizacao::DataRecebida(bool ok) {
    bool maisNova = false;
    if (ok) {
        try {
            QStringList linhas;
            DivideLinhas(m_http->Corpo(), linhas);
            const QDateTime servidor = linhas.isEmpty() ? QDateTime() : LeData(linhas.front());
            ok = servidor.isValid();
            if (ok)
                maisNova = Anterior(DataLocal(m_dm), servidor);
        } catch (const std::exception&) {
            ok = false;
        }
    }
    if (!ok) {
        FalhaConexao(&TAtualizacao::VerificaAtualizacao);
        return;
    }
    SalvaProxy([this, maisNova](bool salvo) {
        if (!salvo) {
            FalhaConexao(&TAtualizacao::VerificaAtualizacao);
        } else if (maisNova) {
            BaixaAtualizacao();
        } else {
            if (const QString texto = AtualizadoNaLingua(m_dm.Lingua()); !texto.isEmpty())
                m_janela.Informacao(texto);
            Fim();
        }
    });
}

void TAtualizacao::BaixaAtualizacao() {
    if (!TestaConexao()) {
        m_janela.Informacao(kSemInternet);
        Fim();
        return;
    }
    m_recebido = 0;
    m_total = -1;
    m_baixando = true;
    m_janela.AbreProgresso(u"Atualizando catálogo"_s);
    m_janela.Progresso(0, -1);
    net::Pedido p = Pedido(CaminhoArquivo);
    p.arquivo = m_dm.ArquivoZip();
    disconnect(m_http, &net::THttpCli::Concluido, this, nullptr);
    connect(m_http, &net::THttpCli::Concluido, this, &TAtualizacao::ArquivoRecebido,
            Qt::SingleShotConnection);
    m_http->Get(p);
}

void TAtualizacao::ArquivoRecebido(bool ok) {
    m_baixando = false;
    if (m_http->Cancelado()) {
        Fim();
        return;
    }
    if (!ok) {
        FalhaConexao(&TAtualizacao::BaixaAtualizacao);
        return;
    }
    SalvaProxy([this](bool salvo) {
        if (!salvo) {
            FalhaConexao(&TAtualizacao::BaixaAtualizacao);
            return;
        }
        m_janela.FechaProgresso();
        m_janela.Ocupado(true);
        TSubstituicao::Opcoes o = OpcoesSubstituicao(m_dm);
        o.limiteBytes = LimiteExtracao;
        o.antesDeApagarAntigo = AntesDeApagarAntigo;
        const TSubstituicao::Resultado r = TSubstituicao::Executa(o);
        m_janela.Ocupado(false);
        // A failed swap is reported as such, never followed by the success message.
        m_janela.Informacao(r.ok ? kConcluida : r.conectado ? kErroSubstituicao : kProblema);
        Fim(r.ok, r.conectado);
    });
}

void TAtualizacao::FalhaConexao(void (TAtualizacao::*repete)()) {
    m_janela.FechaProgresso();
    m_janela.Informacao(kProblema);
    if (UsaProxy && m_janela.PedeProxy())
        (this->*repete)();
    else
        Fim();
}

// The four keys together; the password goes to the keyring, and enciphered into the file only
// when no keyring takes it.
void TAtualizacao::SalvaProxy(std::function<void(bool ok)> depois) {
    try {
        uSO::GravaIni(2, kSecao, u"PORTA"_s, ProxyPorta);
        uSO::GravaIni(2, kSecao, u"PROXY"_s, ProxyHost);
        uSO::GravaIni(2, kSecao, u"USER"_s, ProxyUsuario);
    } catch (const std::exception&) {
        depois(false);
        return;
    }
    m_cofre->Grava(ProxySenha, [this, depois](bool noCofre) {
        try {
            uSO::GravaIni(2, kSecao, u"PASS"_s, noCofre ? QString() : TCripto::Cifra(ProxySenha));
        } catch (const std::exception&) {
            depois(false);
            return;
        }
        depois(true);
    });
}
