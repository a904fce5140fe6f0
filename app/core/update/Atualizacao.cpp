/*
 * Compares the server's edition date with the open catalogue's, fetches a later edition and swaps
 * it in. The work is a chain of callbacks on one HTTP client: date, manifest, signature, then a
 * delta or the whole archive, then Substitui. Each step connects the next reply handler before it
 * sends its request, and member fields carry the manifest's sizes and hashes from step to step. A
 * delta that cannot be used falls back to the archive. Fim closes a run, and until then m_ativa
 * keeps a second one from starting. CarregaProxy has to be called by the owner beforehand, as
 * nothing here calls it.
 */
#include "Atualizacao.h"

#include "Assinatura.h"
#include "Cofre.h"
#include "ConteudoGuardado.h"
#include "Cripto.h"
#include "Delta.h"
#include "Idioma.h"
#include "Publicacao.h"
#include "module.h"
#include "uSistemaOperacional.h"
#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QNetworkInformation>
#include <QNetworkProxyFactory>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryFile>

using namespace Qt::StringLiterals;

#ifndef CATALOGO_SERVIDOR
// Only a fallback: the build may define another server, and the setting SERVIDOR replaces either
// when the program runs.
#define CATALOGO_SERVIDOR "http://www.qav.com.br"
#endif
#ifndef CATALOGO_CHAVE
#define CATALOGO_CHAVE ""
#endif

namespace {

using idioma::TTexto;

const TTexto kSemInternet{u"Você precisa estar conectado a internet para atualizar este software."_s,
                          u"You need to be connected to the internet to update this software."_s,
                          u"Usted necesita estar conectado a internet para actualizar este software."_s};
const TTexto kProblema{
    u"Ocorreram problemas na tentativa de conexão.\r\nPor favor verifique a sua conexão."_s,
    u"There were problems trying to connect.\r\nPlease check your connection."_s,
    u"Hubo problemas al intentar conectarse.\r\nPor favor verifique su conexión."_s};
const TTexto kProxyRecusou{
    u"O proxy não aceitou o usuário e a senha.\r\nVerifique-os e tente de novo."_s,
    u"The proxy did not accept the user name and password.\r\nCheck them and try again."_s,
    u"El proxy no aceptó el usuario y la contraseña.\r\nVerifíquelos e intente de nuevo."_s};
const TTexto kErroServidor{
    u"O servidor de atualização respondeu com um erro (HTTP %1).\r\nTente de novo mais tarde."_s,
    u"The update server answered with an error (HTTP %1).\r\nPlease try again later."_s,
    u"El servidor de actualización respondió con un error (HTTP %1).\r\nIntente de nuevo más tarde."_s};
const TTexto kSemEspaco{
    u"Não há espaço livre suficiente na pasta \"%1\" para baixar a atualização: são necessários pelo "
    u"menos %2."_s,
    u"There is not enough free space in the folder \"%1\" to download the update: at least %2 are "
    u"needed."_s,
    u"No hay espacio libre suficiente en la carpeta \"%1\" para descargar la actualización: se "
    u"necesitan al menos %2."_s};
const TTexto kCatalogoAvulso{
    u"O catálogo aberto, \"%1\", foi indicado na linha de comando e não é substituído pela "
    u"atualização.\r\nPara atualizar o catálogo do programa, abra o programa sem --catalogo."_s,
    u"The open catalogue, \"%1\", was named on the command line and is not replaced by the "
    u"update.\r\nTo update the program's catalogue, start the program without --catalogo."_s,
    u"El catálogo abierto, \"%1\", fue indicado en la línea de comandos y no es reemplazado por la "
    u"actualización.\r\nPara actualizar el catálogo del programa, abra el programa sin --catalogo."_s};
const TTexto kNaoVerificada{
    u"A atualização oferecida pelo servidor não passou na verificação de autenticidade e não foi "
    u"instalada.\r\nO catálogo continua como estava."_s,
    u"The update offered by the server failed its authenticity check and was not installed.\r\nThe "
    u"catalogue is unchanged."_s,
    u"La actualización ofrecida por el servidor no pasó la verificación de autenticidad y no fue "
    u"instalada.\r\nEl catálogo sigue como estaba."_s};
const TTexto kSemAssinatura{
    u"O servidor de atualização não oferece uma edição assinada, e este programa só aceita edições "
    u"assinadas.\r\nO catálogo continua como estava."_s,
    u"The update server offers no signed edition, and this program accepts signed editions "
    u"only.\r\nThe catalogue is unchanged."_s,
    u"El servidor de actualización no ofrece una edición firmada, y este programa solo acepta "
    u"ediciones firmadas.\r\nEl catálogo sigue como estaba."_s};
// Substitui fills %1 with the delta's size and %2 with the size of the archive it stood in for.
const TTexto kParcial{u"Atualização parcial: %1 baixados em vez de %2."_s,
                      u"Partial update: %1 downloaded instead of %2."_s,
                      u"Actualización parcial: %1 descargados en lugar de %2."_s};
const TTexto kParcialFalhou{u"A atualização parcial não pôde ser usada: o arquivo completo foi baixado."_s,
                            u"The partial update could not be used: the whole archive was downloaded."_s,
                            u"La actualización parcial no pudo usarse: se descargó el archivo completo."_s};
const QString kConcluida = u"Atualização concluída com êxito"_s;
const QString kProgresso = u"Atualizando catálogo"_s;
const QString kSecao = u"IMPORTACAO"_s;

// A language other than these three gives an empty text, and DataRecebida then ends the run
// without a message.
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
    // Year 1 makes a catalogue without a recorded edition older than the server's, so the update
    // is offered instead of failing.
    if (q.IsEmpty() || q.Fields().front()->IsNull())
        return QDateTime(QDate(1, 1, 1), QTime(0, 0));
    QDateTime d = q.Fields().front()->AsDateTime();
    if (!d.isValid())
        throw Exception(u"data local ilegível"_s);
    return d;
}

QString Em(const TTexto& texto, const Tdm& dm) {
    return texto.Em(idioma::Posicao(dm.Lingua()));
}

QLocale LocalDaLingua(const QString& lingua) {
    const int l = idioma::Posicao(lingua);
    return l == 1   ? QLocale(QLocale::English)
           : l == 2 ? QLocale(QLocale::Spanish)
                    : QLocale(QLocale::Portuguese);
}

// Wall-clock order, whatever time zone each side was read in.
bool Anterior(const QDateTime& a, const QDateTime& b) {
    // Dates are compared before times and offsets are ignored: 10:00 UTC and 10:00 local on the
    // same day count as equal. The order is strict, so an edition of the same moment is not newer.
    return std::pair(a.date(), a.time()) < std::pair(b.date(), b.time());
}

// The size first: a file of the wrong size is not read through for its hash.
bool Confere(const QString& arquivo, qint64 tamanho, const QByteArray& sha256) {
    return QFileInfo(arquivo).size() == tamanho && publicacao::Sha256(arquivo) == sha256;
}

} // namespace

const QString TAtualizacao::CaminhoData = u'/' + QString::fromUtf16(publicacao::kArquivoData);
const QString TAtualizacao::CaminhoArquivo = u'/' + QString::fromUtf16(publicacao::kArquivoZip);
const QString TAtualizacao::CaminhoManifesto = u'/' + QString::fromUtf16(publicacao::kManifesto);

// Appends to `linhas` without clearing it. For "10/5/2024\r\n" the CR is at 9 and the LF at 10, so
// the next line would start at 11, the buffer's size, and only one line comes out. Two breaks in a
// row give an empty line between them.
void DivideLinhas(const QByteArray& buffer, QStringList& linhas) {
    qsizetype inicio = 0;
    for (qsizetype i = 0; i < buffer.size(); ++i) {
        const char c = buffer.at(i);
        if (c != '\r' && c != '\n')
            continue;
        linhas << QString::fromLatin1(buffer.mid(inicio, i - inicio));
        // The LF of a CR LF pair is skipped here; otherwise it would end a second, empty line.
        if (c == '\r' && i + 1 < buffer.size() && buffer.at(i + 1) == '\n')
            ++i;
        inicio = i + 1;
    }
    if (inicio < buffer.size())
        linhas << QString::fromLatin1(buffer.mid(inicio));
}

// The HTTP client and the keyring are children of this object and are deleted with it. The data
// module and the window are held by reference and must outlive it.
TAtualizacao::TAtualizacao(Tdm& dm, TJanelaAtualizacao& janela, QObject* parent)
    : QObject(parent)
    , m_dm(dm)
    , m_janela(janela)
    , m_http(new net::THttpCli(this))
    , m_cofre(new TCofre(this)) {
    PastaCache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    // Only the download shows progress; the date check is a few bytes.
    // A body that starts over after a dropped connection is counted from zero again.
    connect(m_http, &net::THttpCli::DocBegin, this, [this](qint64 n) {
        m_recebido = 0;
        m_total = n;
        if (m_baixando)
            m_janela.Progresso(m_recebido, m_total);
    });
    connect(m_http, &net::THttpCli::DocData, this, [this](qint64 n) {
        // Counted even while no progress is shown, because MensagemFalha uses the count for the
        // space a failed write needed.
        m_recebido += n;
        if (m_baixando)
            m_janela.Progresso(m_recebido, m_total);
    });
}

TAtualizacao::~TAtualizacao() = default;

const uArquivo& TAtualizacao::Pastas() const {
    return m_dm.Ambiente().Pastas;
}

QString TAtualizacao::ServidorPadrao() {
    return QString::fromUtf8(CATALOGO_SERVIDOR);
}

QString TAtualizacao::Servidor() const {
    return uSO::LeIni(Pastas(), 0, u"QAV"_s, u"SERVIDOR"_s, ServidorPadrao());
}

QString TAtualizacao::ChavePadrao() {
    return QString::fromUtf8(CATALOGO_CHAVE);
}

QString TAtualizacao::Chave() const {
    return uSO::LeIni(Pastas(), 0, u"QAV"_s, u"CHAVE"_s, ChavePadrao()).trimmed();
}

bool TAtualizacao::ExigeAssinatura() const {
    // Trimming and upper-casing let " sim " or "Yes" count as yes; any text outside this list
    // means no.
    const QString v = uSO::LeIni(Pastas(), 0, u"QAV"_s, u"EXIGE_ASSINATURA"_s, {}).trimmed().toUpper();
    return v == u"1"_s || v == u"S"_s || v == u"SIM"_s || v == u"TRUE"_s || v == u"YES"_s;
}

TConexao TAtualizacao::ConexaoDoSistema(const QUrl& servidor) {
    TConexao c{true, false};
    // Only a backend that knows can say "no connection"; without one the network is assumed.
    if (QNetworkInformation::loadDefaultBackend() && QNetworkInformation::instance() &&
        QNetworkInformation::instance()->supports(QNetworkInformation::Feature::Reachability))
        c.conectado = QNetworkInformation::instance()->reachability() !=
                      QNetworkInformation::Reachability::Disconnected;
    // One real proxy in the system's list is enough, even beside a direct entry. The flag makes
    // TestaConexao ask for proxy fields that are still empty.
    for (const QNetworkProxy& p : QNetworkProxyFactory::systemProxyForQuery(QNetworkProxyQuery(servidor)))
        if (p.type() != QNetworkProxy::NoProxy && p.type() != QNetworkProxy::DefaultProxy)
            c.viaProxy = true;
    return c;
}

QDateTime TAtualizacao::LeData(const QString& linha) {
    const QString t = linha.trimmed();
    // Each format must match the whole text, so the order only runs from the most to the least
    // detailed. "5/3/2024 14:30" fails the first for want of seconds and matches the second as 5
    // March; a bare date reads as midnight.
    for (const QString& formato : {u"d/M/yyyy H:mm:ss"_s, u"d/M/yyyy H:mm"_s, u"d/M/yyyy"_s}) {
        QDateTime d = QDateTime::fromString(t, formato);
        if (d.isValid())
            return d;
    }
    return {};
}

namespace {

// The catalogue's folder, where the swap and the delta's files work.
QString PastaDoCatalogo(const Tdm& dm) {
    return QFileInfo(dm.ArquivoCatalogo()).absolutePath() + u'/';
}

} // namespace

// Gathers what the swap needs from the data module, so that TSubstituicao gets folder, archive,
// check and connection handling as plain values and callbacks.
TSubstituicao::Opcoes TAtualizacao::OpcoesSubstituicao(Tdm& dm) {
    TSubstituicao::Opcoes o;
    o.pasta = PastaDoCatalogo(dm);
    o.arquivoZip = dm.ArquivoZip();
    o.lingua = dm.Lingua();
    o.verifica = [lingua = dm.Lingua()](const QString& a) { return Tdm::VerificaCatalogo(a, lingua, true); };
    o.moveVerificado = &Tdm::MoveCacheVerificado;
    // The connection callbacks hold `dm` by reference, so these options must not be kept longer
    // than the data module; the check above copies the language instead.
    o.desconecta = [&dm] { dm.Desconecta(); };
    o.conecta = [&dm] { dm.Conecta(); };
    return o;
}

void TAtualizacao::CarregaProxy() {
    // Kept for SalvaProxy, which enciphers the password with it when the keyring does not take it.
    m_mascara = TCripto::Mascara(uSO::LeIni(Pastas(), 0, u"QAV"_s, u"MASCARA"_s, TCripto::MascaraPadrao()));
    ProxyPorta = uSO::LeIni(Pastas(), 2, kSecao, u"PORTA"_s, {});
    ProxyHost = uSO::LeIni(Pastas(), 2, kSecao, u"PROXY"_s, {});
    ProxyUsuario = uSO::LeIni(Pastas(), 2, kSecao, u"USER"_s, {});
    ProxySenha = TCripto::Decifra(uSO::LeIni(Pastas(), 2, kSecao, u"PASS"_s, {}));
    UsaProxy = false;
    // The keyring is asked only when a user is set but the file gave no password. Its answer comes
    // through a callback, so the password is tested again there: one typed in the meantime is not
    // overwritten.
    if (ProxySenha.isEmpty() && !ProxyUsuario.isEmpty())
        m_cofre->Le([this](bool ok, const QString& senha) {
            if (ok && ProxySenha.isEmpty())
                ProxySenha = senha;
        });
}

bool TAtualizacao::TestaConexao() {
    // Reads m_servidor, so VerificaAtualizacao must have set it before this is called.
    const TConexao c = TesteConexao(m_servidor);
    if (c.conectado && c.viaProxy) {
        // FalhaConexao reads this flag later to decide whether the proxy dialog is worth showing.
        // It stays set until CarregaProxy clears it.
        UsaProxy = true;
        if (ProxyPorta.isEmpty() || ProxyHost.isEmpty() || ProxySenha.isEmpty() || ProxyUsuario.isEmpty())
            m_janela.PedeProxy();
    }
    // Only the connection decides the result. The dialog's answer is not looked at, so the request
    // goes out with whatever the proxy fields hold.
    return c.conectado;
}

net::Pedido TAtualizacao::Pedido(const QString& caminho) const {
    net::Pedido p;
    QString base = m_servidor.toString();
    // The request paths begin with "/", so trailing slashes of the setting are removed to keep the
    // joined address from having two in a row.
    while (base.endsWith(u'/'))
        base.chop(1);
    p.url = QUrl(base + caminho);
    // Taken from the public fields at each request, so a repeat after the dialog uses the values
    // just entered.
    p.proxy = {ProxyHost, ProxyPorta, ProxyUsuario, ProxySenha};
    p.tempoLimiteMs = TempoLimiteMs;
    return p;
}

void TAtualizacao::Inicia() {
    // A second start during a run is ignored; two runs would share the one HTTP client and the
    // same expected sizes and hashes.
    if (m_ativa)
        return;
    m_ativa = true;
    // A catalogue named for this run is the user's own file: the update never replaces it.
    if (m_dm.CatalogoAvulso()) {
        m_janela.Informacao(Em(kCatalogoAvulso, m_dm).arg(QDir::toNativeSeparators(m_dm.ArquivoCatalogo())));
        Fim();
        return;
    }
    VerificaAtualizacao();
}

void TAtualizacao::Cancela() {
    // Nothing is ended here. The download's reply handlers look at Cancelado() first and call Fim,
    // so m_ativa stays set until the reply arrives.
    m_http->Cancela();
}

// The flag is cleared before the signal goes out, so a slot on Terminou already sees the update as
// idle and may start another. By default it reports no swap and an open connection.
void TAtualizacao::Fim(bool substituiu, bool reconectado) {
    m_janela.FechaProgresso();
    m_ativa = false;
    emit Terminou(substituiu, reconectado);
}

void TAtualizacao::VerificaAtualizacao() {
    m_baixando = false;
    // Read again at each check, and set before TestaConexao because the proxy lookup depends on
    // the address.
    m_servidor = QUrl(Servidor());
    if (!TestaConexao()) {
        m_janela.Informacao(Em(kSemInternet, m_dm));
        Fim();
        return;
    }
    // A single-shot connection goes away only once it has fired. One left from a request that
    // never reported would answer this reply as well, so it is removed first.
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
            // Only the first line counts. An empty body or an unreadable date leaves an invalid
            // value, and the check is treated as failed.
            const QDateTime servidor = linhas.isEmpty() ? QDateTime() : LeData(linhas.front());
            ok = servidor.isValid();
            if (ok)
                maisNova = Anterior(DataLocal(m_dm), servidor);
        } catch (const std::exception&) {
            ok = false;
        }
    }
    if (!ok) {
        // The step to repeat is handed over as a member pointer; here the retry starts again from
        // the date check.
        FalhaConexao(&TAtualizacao::VerificaAtualizacao);
        return;
    }
    if (maisNova) {
        BaixaAtualizacao();
        return;
    }
    // Nothing to fetch: the check itself was the update, and its proxy settings worked.
    SalvaProxy([this] {
        if (const QString texto = AtualizadoNaLingua(m_dm.Lingua()); !texto.isEmpty())
            m_janela.Informacao(texto);
        Fim();
    });
}

void TAtualizacao::Pede(const QString& caminho, void (TAtualizacao::*resposta)(bool),
                        const QString& arquivo) {
    net::Pedido p = Pedido(caminho);
    p.arquivo = arquivo;
    // A dropped line costs only the bytes it lost; the check of the signed sizes and hashes
    // catches a resume that joined two different files.
    p.retomadas = arquivo.isEmpty() ? 0 : 3;
    disconnect(m_http, &net::THttpCli::Concluido, this, nullptr);
    connect(m_http, &net::THttpCli::Concluido, this, resposta, Qt::SingleShotConnection);
    m_http->Get(p);
}

// The manifest first: where the server signs its editions, nothing unchecked is downloaded.
void TAtualizacao::BaixaAtualizacao() {
    if (!TestaConexao()) {
        m_janela.Informacao(Em(kSemInternet, m_dm));
        Fim();
        return;
    }
    // A retry enters here again, so everything learnt from an earlier manifest is dropped. A
    // leftover size or hash would otherwise be held against an archive it does not describe, and a
    // leftover note would report a delta failure of the earlier try.
    m_manifesto.clear();
    m_tamanhoEsperado = -1;
    m_sha256Esperado.clear();
    m_conteudoEsperado.clear();
    m_delta = {};
    m_notaDelta.clear();
    Pede(CaminhoManifesto, &TAtualizacao::ManifestoRecebido);
}

void TAtualizacao::ManifestoRecebido(bool ok) {
    // Only a 404 answer counts as "no manifest". Any other failure goes to FalhaConexao, so a
    // broken line is not mistaken for a server that does not sign.
    if (!ok && m_http->Causa() == net::Causa::Servidor && m_http->Status() == 404) {
        // A server that signs nothing, as servers did before editions were signed.
        if (ExigeAssinatura()) {
            m_janela.Informacao(Em(kSemAssinatura, m_dm));
            Fim();
        } else {
            BaixaArquivo();
        }
        return;
    }
    if (!ok) {
        FalhaConexao(&TAtualizacao::BaixaAtualizacao);
        return;
    }
    // Copied before the next request, because the signature arrives through the same client and
    // takes the place of this body.
    m_manifesto = m_http->Corpo();
    Pede(CaminhoManifesto + QString::fromUtf16(publicacao::kExtensaoAssinatura),
         &TAtualizacao::AssinaturaRecebida);
}

void TAtualizacao::AssinaturaRecebida(bool ok) {
    // The manifest exists at this point, so a missing signature is a refusal and not, as in
    // ManifestoRecebido, a server without signed editions.
    if (!ok && m_http->Causa() == net::Causa::Servidor && m_http->Status() == 404) {
        Recusa(u"manifesto sem assinatura"_s);
        return;
    }
    if (!ok) {
        FalhaConexao(&TAtualizacao::BaixaAtualizacao);
        return;
    }
    QString erro;
    const auto chave = assinatura::LePublica(Chave().toLatin1(), &erro);
    if (!chave) {
        Recusa(u"chave pública: "_s + erro);
        return;
    }
    QBuffer dados(&m_manifesto);
    dados.open(QIODevice::ReadOnly);
    // The signature is checked over the exact bytes received, and the JSON is parsed only
    // afterwards, so no value of the manifest is used before it passes.
    if (!assinatura::Verifica(dados, m_http->Corpo(), *chave, &erro)) {
        Recusa(u"assinatura do manifesto: "_s + erro);
        return;
    }
    const QJsonObject manifesto = QJsonDocument::fromJson(m_manifesto).object();
    const QJsonObject arquivo = manifesto.value(u"arquivo"_s).toObject();
    // A missing or non-integer size becomes -1, which the test below refuses. A SHA-256 written in
    // hexadecimal has 64 characters; lower case is needed because Confere compares the text
    // exactly.
    const qint64 tamanho = arquivo.value(u"tamanho"_s).toInteger(-1);
    const QByteArray sha256 = arquivo.value(u"sha256"_s).toString().toLatin1().toLower();
    if (manifesto.value(u"formato"_s).toInt() != 2 || tamanho < 0 || sha256.size() != 64) {
        Recusa(u"manifesto ilegível"_s);
        return;
    }
    // A signed edition no later than the open one is an old edition offered again.
    const QDateTime data = QDateTime::fromString(manifesto.value(u"data"_s).toString(), Qt::ISODate);
    try {
        // The date service's answer is not signed, so the signed date is compared once more. An
        // edition with the very date of the open one is refused too.
        if (!data.isValid() || !Anterior(DataLocal(m_dm), data)) {
            Recusa(u"a edição assinada não é posterior à aberta"_s);
            return;
        }
    } catch (const std::exception& e) {
        Recusa(QString::fromUtf8(e.what()));
        return;
    }
    // Stored only after all the checks above, and before EscolheDelta, which compares each delta's
    // size with the archive's. From here on a size of 0 or more makes ArquivoRecebido check the
    // archive.
    m_tamanhoEsperado = tamanho;
    m_sha256Esperado = sha256;
    EscolheDelta(manifesto);
    // An empty path is the mark for "no delta chosen".
    if (m_delta.caminho.isEmpty())
        BaixaArquivo();
    else
        Baixa(m_delta.caminho, &TAtualizacao::DeltaRecebido, TSubstituicao::Delta(PastaDoCatalogo(m_dm)));
}

void TAtualizacao::Recusa(const QString& motivo) {
    qWarning().noquote() << "edição recusada:" << motivo;
    m_janela.FechaProgresso();
    // The note is empty unless a delta was given up earlier in the run; then the user also learns
    // why the whole archive was fetched.
    m_janela.Informacao(Em(kNaoVerificada, m_dm) + m_notaDelta);
    Fim();
}

void TAtualizacao::EscolheDelta(const QJsonObject& manifesto) {
    static const QRegularExpression hex(u"^[0-9a-f]{64}$"_s);
    // A path under qav/ on the same server, nothing that climbs out of it.
    static const QRegularExpression caminho(u"^[A-Za-z0-9_-][A-Za-z0-9._/-]*$"_s);
    // Kept even when no delta is chosen, since Substitui stores it after a swap from the archive
    // as well.
    m_conteudoEsperado = manifesto.value(u"conteudo"_s).toString().toLatin1().toLower();
    m_delta = {};
    // A delta rewrites an SQLite catalogue; a Jet file is opened through an import of its own.
    if (!hex.match(QString::fromLatin1(m_conteudoEsperado)).hasMatch() ||
        QFileInfo(m_dm.BancoAberto()).canonicalFilePath() !=
            QFileInfo(m_dm.ArquivoCatalogo()).canonicalFilePath())
        return;
    // Offers are sifted on the manifest's data alone first. Hashing the catalogue means reading
    // its content, and that is spared when no offer is left.
    QList<Delta> candidatos;
    for (const auto& v : manifesto.value(u"deltas"_s).toArray()) {
        const QJsonObject d = v.toObject();
        const Delta delta{u"/qav/"_s + d.value(u"caminho"_s).toString(),
                          d.value(u"tamanho"_s).toInteger(-1),
                          d.value(u"sha256"_s).toString().toLatin1().toLower(),
                          d.value(u"base"_s).toString().toLatin1().toLower(),
                          {}};
        // One no smaller than the archive saves nothing.
        if (hex.match(QString::fromLatin1(delta.sha256)).hasMatch() &&
            caminho.match(d.value(u"caminho"_s).toString()).hasMatch() && !delta.caminho.contains(u".."_s) &&
            delta.tamanho >= 0 && delta.tamanho < m_tamanhoEsperado)
            candidatos << delta;
    }
    if (candidatos.isEmpty())
        return;
    const QString catalogo = m_dm.ArquivoCatalogo();
    // The file as it was when its hash was read: the delta is applied only to that file.
    const QByteArray identidade = conteudoguardado::Identidade(catalogo);
    // The stored hash is looked up with the file's present identity; an empty result means it has
    // to be computed now.
    QByteArray base = conteudoguardado::Le(PastaCache, catalogo, identidade);
    if (base.isEmpty()) {
        QString erro;
        m_janela.Ocupado(true);
        // A failed read becomes an empty hash. That is no error for the user: m_delta stays empty
        // and the archive is downloaded.
        base = publicacao::HashConteudo(catalogo, &erro).value_or(QByteArray());
        m_janela.Ocupado(false);
        if (base.isEmpty()) {
            qWarning().noquote() << "conteúdo do catálogo aberto não lido:" << erro;
            return;
        }
        conteudoguardado::Guarda(PastaCache, catalogo, base, identidade);
    }
    // The first delta made from exactly this content wins. When none matches, m_delta stays empty
    // and the caller takes the archive.
    for (const Delta& d : std::as_const(candidatos))
        if (d.base == base) {
            m_delta = d;
            // DeltaRecebido compares this with the file again, as the catalogue could change while
            // the delta downloads.
            m_delta.identidade = identidade;
            return;
        }
}

void TAtualizacao::DeltaRecebido(bool ok) {
    m_baixando = false;
    const QString pasta = PastaDoCatalogo(m_dm);
    const QString arquivo = TSubstituicao::Delta(pasta);
    // Tested before `ok`, because a cancelled download would otherwise look like a failed delta
    // and start the larger download of the archive.
    if (m_http->Cancelado()) {
        Fim();
        return;
    }
    if (!ok) {
        DesisteDoDelta(u"download (HTTP %1)"_s.arg(m_http->Status()));
        return;
    }
    // Size and hash come from the verified manifest, so a truncated or wrongly joined download is
    // caught before it is applied.
    if (!Confere(arquivo, m_delta.tamanho, m_delta.sha256)) {
        DesisteDoDelta(u"o arquivo baixado não confere com o manifesto"_s);
        return;
    }
    m_janela.FechaProgresso();
    m_janela.Ocupado(true);
    // The copy is named as an extraction's file, so a crash leaves nothing the next start keeps.
    QTemporaryFile copia(TSubstituicao::Temporario(pasta));
    delta::Aplicado a;
    if (copia.open()) {
        // Opening created the file under a unique name; closing gives up the handle so that the
        // delta can be written to it by name. The file stays on disk and is deleted with `copia`
        // on each early return below.
        copia.close();
        const QString catalogo = m_dm.BancoAberto();
        // The callback yields an empty text while the file still has the identity noted when its
        // hash was read, and otherwise the reason for giving up.
        a = delta::Aplica(catalogo, copia.fileName(), arquivo, m_delta.base, [&] {
            return conteudoguardado::Identidade(catalogo) == m_delta.identidade
                       ? QString()
                       : u"o catálogo mudou desde que seu conteúdo foi lido"_s;
        });
    } else {
        a.erro = copia.errorString();
    }
    // Not needed any more, whether or not it could be applied.
    QFile::remove(arquivo);
    m_janela.Ocupado(false);
    if (!a.ok) {
        DesisteDoDelta(a.erro);
        return;
    }
    // Applying without an error is not enough: the result must have the content hash the signed
    // manifest names, or the archive is used.
    if (a.conteudo.toLower() != m_conteudoEsperado) {
        DesisteDoDelta(u"o conteúdo do catálogo resultante não é o do manifesto"_s);
        return;
    }
    copia.setAutoRemove(false); // the swap owns it now
    // False means the new edition failed before the swap began, so the archive can still be tried.
    // In the other cases Substitui has already reported the outcome and seen to the end of the
    // run.
    if (!Substitui(copia.fileName()))
        DesisteDoDelta(u"a edição resultante não passou na verificação"_s);
}

void TAtualizacao::DesisteDoDelta(const QString& motivo) {
    qWarning().noquote() << "delta não usado:" << motivo;
    // Some callers have removed the file already; removing it again merely fails without effect.
    QFile::remove(TSubstituicao::Delta(PastaDoCatalogo(m_dm)));
    m_notaDelta = u"\r\n"_s + Em(kParcialFalhou, m_dm);
    BaixaArquivo();
}

void TAtualizacao::Baixa(const QString& caminho, void (TAtualizacao::*resposta)(bool),
                         const QString& arquivo) {
    m_recebido = 0;
    m_total = -1;
    // Set before the request goes out, because the client's signals update the progress only while
    // it is true. The total stays -1, unknown, until DocBegin brings a length.
    m_baixando = true;
    m_janela.AbreProgresso(kProgresso);
    m_janela.Progresso(0, -1);
    Pede(caminho, resposta, arquivo);
}

void TAtualizacao::BaixaArquivo() {
    // Saved at the same path that OpcoesSubstituicao gives the swap, so Substitui needs no file
    // name for it.
    Baixa(CaminhoArquivo, &TAtualizacao::ArquivoRecebido, m_dm.ArquivoZip());
}

void TAtualizacao::ArquivoRecebido(bool ok) {
    m_baixando = false;
    if (m_http->Cancelado()) {
        Fim();
        return;
    }
    if (!ok) {
        // The retry goes back to the manifest and not just to the archive, so the expected size
        // and hash are read afresh along with the file.
        FalhaConexao(&TAtualizacao::BaixaAtualizacao);
        return;
    }
    // A size of -1 means there was no manifest and so nothing to compare with. An archive that
    // does not match is deleted before the refusal, so it does not stay at the path the swap
    // reads.
    if (m_tamanhoEsperado >= 0 && !Confere(m_dm.ArquivoZip(), m_tamanhoEsperado, m_sha256Esperado)) {
        QFile::remove(m_dm.ArquivoZip());
        Recusa(u"o arquivo baixado não confere com o manifesto"_s);
        return;
    }
    m_janela.FechaProgresso();
    Substitui();
}

bool TAtualizacao::Substitui(const QString& novo) {
    m_janela.Ocupado(true);
    TSubstituicao::Opcoes o = OpcoesSubstituicao(m_dm);
    o.novo = novo;
    o.limiteBytes = LimiteExtracao;
    o.antesDeApagarAntigo = AntesDeApagarAntigo;
    const TSubstituicao::Resultado r = TSubstituicao::Executa(o);
    m_janela.Ocupado(false);
    // Silent only for a delta's edition whose swap never began, because DeltaRecebido then falls
    // back to the archive. A failure of the archive itself, or of a swap already begun, is
    // reported below.
    if (!r.ok && !r.iniciada && !novo.isEmpty())
        return false;
    QString mensagem = r.ok ? kConcluida : r.mensagem;
    if (r.ok && !novo.isEmpty()) {
        const QLocale local = LocalDaLingua(m_dm.Lingua());
        // Sizes are shown in SI units with one decimal: a delta of 1,500,000 bytes against an
        // archive of 80,000,000 reads 1.5 MB and 80.0 MB in English, with a decimal comma in
        // Portuguese.
        mensagem +=
            u"\r\n"_s + Em(kParcial, m_dm)
                            .arg(local.formattedDataSize(m_delta.tamanho, 1, QLocale::DataSizeSIFormat),
                                 local.formattedDataSize(m_tamanhoEsperado, 1, QLocale::DataSizeSIFormat));
    } else {
        // Empty unless a delta was given up, in which case it says that the whole archive was
        // downloaded.
        mensagem += m_notaDelta;
    }
    // The next update finds the new edition's content without reading it.
    if (r.ok && !m_conteudoEsperado.isEmpty())
        conteudoguardado::Guarda(PastaCache, m_dm.ArquivoCatalogo(), m_conteudoEsperado);
    // Captures the result and the message by value, because the keyring's callback may run it
    // after this function has returned.
    const auto informa = [this, r, mensagem] {
        // A failed swap is reported by its cause, never followed by the success message.
        m_janela.Informacao(mensagem);
        Fim(r.ok, r.conectado);
    };
    // Proxy settings are saved only after a successful swap; a failure is reported at once and
    // leaves the stored ones alone.
    if (r.ok)
        SalvaProxy(informa);
    else
        informa();
    // True says the outcome was handled here, not that the swap succeeded.
    return true;
}

QString TAtualizacao::MensagemFalha() const {
    switch (m_http->Causa()) {
    case net::Causa::Proxy:
        return Em(kProxyRecusou, m_dm);
    case net::Causa::Servidor:
        return Em(kErroServidor, m_dm).arg(m_http->Status());
    case net::Causa::Gravacao: {
        // The larger of the two, so the message never names less space than the bytes already
        // received.
        const qint64 falta = std::max(m_http->Anunciado(), m_recebido);
        return Em(kSemEspaco, m_dm)
            .arg(QDir::toNativeSeparators(QFileInfo(m_dm.ArquivoZip()).absolutePath()),
                 LocalDaLingua(m_dm.Lingua()).formattedDataSize(falta, 1, QLocale::DataSizeSIFormat));
    }
    default:
        return Em(kProblema, m_dm);
    }
}

void TAtualizacao::FalhaConexao(void (TAtualizacao::*repete)()) {
    m_janela.FechaProgresso();
    m_janela.Informacao(MensagemFalha());
    // Another try helps only where the connection or its proxy may be set right in the dialog.
    const net::Causa causa = m_http->Causa();
    // A refusal by the proxy always brings up the dialog. Other failures do so only when a proxy
    // is in use, except a failed write, which no proxy setting can cure.
    const bool pede = causa == net::Causa::Proxy || (UsaProxy && causa != net::Causa::Gravacao);
    if (pede && m_janela.PedeProxy())
        (this->*repete)();
    else
        Fim();
}

// Once per update, after it succeeded: the four keys together; the password goes to the keyring,
// and enciphered into the file only when no keyring takes it. Settings that cannot be written do
// not undo the update: the next one asks again.
void TAtualizacao::SalvaProxy(const std::function<void()>& depois) {
    try {
        uSO::GravaIni(Pastas(), 2, kSecao, u"PORTA"_s, ProxyPorta);
        uSO::GravaIni(Pastas(), 2, kSecao, u"PROXY"_s, ProxyHost);
        uSO::GravaIni(Pastas(), 2, kSecao, u"USER"_s, ProxyUsuario);
    } catch (const std::exception& e) {
        // The password is not stored when the other three keys could not be written, but `depois`
        // still runs so that the update can finish.
        qWarning().noquote() << "configuração do proxy não gravada:" << e.what();
        depois();
        return;
    }
    m_cofre->Grava(ProxySenha, [this, depois](bool noCofre) {
        try {
            // When the keyring has taken the password an empty PASS is written, which also clears
            // an enciphered one left from before.
            uSO::GravaIni(Pastas(), 2, kSecao, u"PASS"_s,
                          noCofre ? QString() : TCripto::Cifra(ProxySenha, m_mascara));
        } catch (const std::exception& e) {
            qWarning().noquote() << "configuração do proxy não gravada:" << e.what();
        }
        // Reached after a failed write too. `depois` leads to the last message and to Fim; without
        // it m_ativa would stay set and Inicia would ignore later starts.
        depois();
    });
}
