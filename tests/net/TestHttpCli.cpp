// The update's HTTP client: status rule, body events, time-out, cancel, the file that only
// appears whole, the proxy with Basic authentication.
#include "Servidores.h"
#include "THttpCli.h"
#include "TestCommon.h"
#include <QEventLoop>
#include <QFile>
#include <QSslConfiguration>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using testcommon::ProxyTeste;
using testcommon::ServidorHttp;

namespace {

// The -2 stays in anunciado when DocBegin never came, which tells that case from the client's own
// -1 for an unknown length.
struct Resultado {
    bool ok = false;
    QString erro;
    qint64 anunciado = -2;
    qint64 recebido = 0;
    int inicios = 0;
};

// Runs one GET to its end; `durante` runs at the first piece of body.
Resultado Executa(net::THttpCli& cli, const net::Pedido& pedido, std::function<void()> durante = {}) {
    Resultado r;
    QEventLoop laco;
    const auto c1 = QObject::connect(&cli, &net::THttpCli::DocBegin, [&](qint64 n) {
        r.anunciado = n;
        ++r.inicios;
    });
    // std::exchange empties durante before calling it, so it runs once at most, even when it
    // cancels the request or more pieces follow.
    const auto c2 = QObject::connect(&cli, &net::THttpCli::DocData, [&](qint64 n) {
        r.recebido += n;
        if (durante)
            std::exchange(durante, {})();
    });
    const auto c3 = QObject::connect(&cli, &net::THttpCli::Concluido, [&](bool ok, const QString& erro) {
        r.ok = ok;
        r.erro = erro;
        laco.quit();
    });
    // laco is the timer's context, so the timer dies with it and cannot fire after the return.
    // When it does fire, r keeps ok = false and an empty error.
    QTimer::singleShot(20000, &laco, &QEventLoop::quit); // a hung test ends
    cli.Get(pedido);
    // A request may end inside Get(); quit() then came before exec() and would have no effect, and
    // the loop would run until the 20 s timer.
    if (cli.Ocupado())
        laco.exec();
    // The lambdas refer to locals of this function, while cli lives on and may run another
    // request, as in the Https test.
    for (const auto& c : {c1, c2, c3})
        QObject::disconnect(c);
    return r;
}

net::Pedido Pede(const QString& url) {
    net::Pedido p;
    p.url = QUrl(url);
    return p;
}

// Letters in turn, starting again after z: byte 25 is z, byte 26 is a. A lost or repeated piece
// shifts the rest, unless its length is a multiple of 26.
QByteArray Corpo(int n) {
    QByteArray b;
    for (int i = 0; i < n; ++i)
        b += char('a' + i % 26);
    return b;
}

struct CasoResposta {
    const char* nome;
    ServidorHttp::Resposta resposta;
    bool ok;
    const char* erro; // contained in the error text
    qint64 anunciado; // -1 no length announced, -2 no body began
};

class Respostas : public testing::TestWithParam<CasoResposta> {};

TEST_P(Respostas, NaMemoria) {
    const CasoResposta& c = GetParam();
    ServidorHttp srv;
    srv.Define(u"/qav/x"_s, c.resposta);
    net::THttpCli cli;
    net::Pedido p = Pede(srv.Base() + u"/qav/x"_s);
    // Short only where the silence is the case: a slow first request (a loaded machine, the
    // thread sanitizer) must not read as one.
    if (c.resposta.paraEm >= 0)
        p.tempoLimiteMs = 700;
    const Resultado r = Executa(cli, p);
    EXPECT_EQ(r.ok, c.ok) << r.erro.toStdString();
    // An empty erro is contained in every text, so those cases check only whether the request
    // succeeded, not the wording.
    EXPECT_TRUE(r.erro.contains(QString::fromUtf8(c.erro))) << r.erro.toStdString();
    EXPECT_EQ(r.anunciado, c.anunciado);
    if (c.ok) {
        EXPECT_EQ(cli.Corpo(), c.resposta.corpo);
        EXPECT_EQ(r.recebido, c.resposta.corpo.size());
        // anunciado holds only the last length reported, so a second DocBegin would go unnoticed
        // without this count.
        EXPECT_LE(r.inicios, 1);
    }
}

// corta and para are positions in the body, with -1 for a case that does not use them; NaMemoria
// takes paraEm >= 0 as the sign of a server that falls silent.
ServidorHttp::Resposta R(int status, QByteArray corpo, bool semTamanho = false, qint64 corta = -1,
                         qint64 para = -1) {
    ServidorHttp::Resposta r;
    r.status = status;
    r.corpo = std::move(corpo);
    r.semTamanho = semTamanho;
    r.cortaEm = corta;
    r.paraEm = para;
    return r;
}

// The cut and the stalled answers still announce all 20000 bytes, because the length comes before
// the body. For 404 and 500 no DocBegin is expected, although both answers carry a body.
INSTANTIATE_TEST_SUITE_P(
    HttpCli, Respostas,
    testing::Values(CasoResposta{"comTamanho", R(200, Corpo(20000)), true, "", 20000},
                    CasoResposta{"semTamanho", R(200, Corpo(20000), true), true, "", -1},
                    CasoResposta{"vazia", R(200, {}), true, "", 0},
                    CasoResposta{"naoEncontrado", R(404, "nada"), false, "Not Found", -2},
                    CasoResposta{"erroDoServidor", R(500, "x"), false, "Internal Server Error", -2},
                    CasoResposta{"cortadaNoMeio", R(200, Corpo(20000), false, 8192), false, "", 20000},
                    CasoResposta{"servidorParado", R(200, Corpo(20000), false, -1, 4096), false, "", 20000}),
    testcommon::NomeCaso);

TEST(HttpCli, CabecalhosDoPedido) {
    ServidorHttp srv;
    srv.Define(u"/a"_s, R(200, "1"));
    net::THttpCli cli;
    ASSERT_TRUE(Executa(cli, Pede(srv.Base() + u"/a"_s)).ok);
    const QByteArray h = srv.UltimosCabecalhos();
    EXPECT_TRUE(h.contains("User-Agent: Mozilla/3.0 (compatible)\n")) << h.constData();
    EXPECT_TRUE(h.contains("Accept: image/gif, image/x-xbitmap, image/jpeg, image/pjpeg, */*\n"))
        << h.constData();
    // Lower-cased first, so the word is found however it is written.
    EXPECT_FALSE(h.toLower().contains("no-cache")) << h.constData();
}

TEST(HttpCli, ServidorAusente) {
    int porta;
    {
        // The server lives only in this block: its port could be bound a moment ago and loses its
        // listener with the server.
        ServidorHttp srv;
        porta = srv.Porta();
    }
    net::THttpCli cli;
    EXPECT_FALSE(Executa(cli, Pede(u"http://127.0.0.1:%1/a"_s.arg(porta))).ok);
}

TEST(HttpCli, RespostaLongaDemaisNaMemoria) {
    ServidorHttp srv;
    srv.Define(u"/a"_s, R(200, Corpo(5000)));
    net::THttpCli cli;
    net::Pedido p = Pede(srv.Base() + u"/a"_s);
    // 5000 bytes against a limit of 1000: the status is 200, so it is the limit that has to make
    // this request fail.
    p.limiteMemoria = 1000;
    EXPECT_FALSE(Executa(cli, p).ok);
}

// The file takes its name only when the body is complete; a failed request leaves an earlier
// file of that name as it was and no other file in the folder.
struct CasoArquivo {
    const char* nome;
    ServidorHttp::Resposta resposta;
    bool cancela;
    bool ok;
};

class ParaArquivo : public testing::TestWithParam<CasoArquivo> {};

TEST_P(ParaArquivo, SoInteiro) {
    const CasoArquivo& c = GetParam();
    ServidorHttp srv;
    srv.Define(u"/z"_s, c.resposta);
    QTemporaryDir pasta;
    const QString destino = pasta.filePath(u"catalogo.zip"_s);
    {
        // The block closes the file, so the old content is written out before the client touches
        // the name.
        QFile f(destino);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("antigo");
    }
    net::THttpCli cli;
    net::Pedido p = Pede(srv.Base() + u"/z"_s);
    p.arquivo = destino;
    p.tempoLimiteMs = 700;
    // Cancela() runs inside the client's own DocData signal, so this also covers a cancel in the
    // middle of reading.
    const Resultado r = Executa(cli, p, [&] {
        if (c.cancela)
            cli.Cancela();
    });
    EXPECT_EQ(r.ok, c.ok) << r.erro.toStdString();
    EXPECT_EQ(cli.Cancelado(), c.cancela);
    EXPECT_EQ(testcommon::ReadTextFile(destino).toUtf8(), c.ok ? c.resposta.corpo : "antigo"_ba);
    // A partial or temporary file left beside the target would make this list longer.
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files), QStringList{u"catalogo.zip"_s});
    EXPECT_TRUE(cli.Corpo().isEmpty());
}

// The cancelled case stops sending at byte 100000 of 300000, so the request cannot complete before
// Cancela() is called.
INSTANTIATE_TEST_SUITE_P(
    HttpCli, ParaArquivo,
    testing::Values(CasoArquivo{"completo", R(200, Corpo(300000)), false, true},
                    CasoArquivo{"semTamanho", R(200, Corpo(300000), true), false, true},
                    CasoArquivo{"cancelado", R(200, Corpo(300000), false, -1, 100000), true, false},
                    CasoArquivo{"cortado", R(200, Corpo(300000), false, 100000), false, false},
                    CasoArquivo{"naoEncontrado", R(404, "x"), false, false}),
    testcommon::NomeCaso);

// A write limit stands for a full disk: the write fails and nothing is left behind.
TEST(HttpCli, DiscoCheioDuranteODownload) {
    ServidorHttp srv;
    srv.Define(u"/z"_s, R(200, Corpo(2 << 20)));
    QTemporaryDir pasta;
    net::THttpCli cli;
    net::Pedido p = Pede(srv.Base() + u"/z"_s);
    p.arquivo = pasta.filePath(u"catalogo.zip"_s);
    // The body of 2 MiB is eight times the limit of 256 KiB. The limit object lives only in the
    // lambda, so it is gone before the checks and the removal of the folder.
    const auto r = [&] {
        testcommon::LimiteDeEscrita limite(256 * 1024);
        return Executa(cli, p);
    }();
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(QDir(pasta.path()).isEmpty());
}

struct CasoProxy {
    const char* nome;
    const char* usuario;
    const char* senha;
    bool ok;
};

class PeloProxy : public testing::TestWithParam<CasoProxy> {};

TEST_P(PeloProxy, AutenticacaoBasica) {
    const CasoProxy& c = GetParam();
    ProxyTeste proxy(u"joao"_s, u"s3nha"_s);
    if (!proxy.Iniciado())
        GTEST_SKIP() << proxy.Erro().toStdString();
    ServidorHttp srv;
    srv.Define(u"/qav/data_atualizacao.php"_s, R(200, "02/08/2005\r\n"));
    net::THttpCli cli;
    net::Pedido p = Pede(srv.Base() + u"/qav/data_atualizacao.php"_s);
    p.proxy = {u"127.0.0.1"_s, QString::number(proxy.Porta()), QString::fromUtf8(c.usuario),
               QString::fromUtf8(c.senha)};
    const Resultado r = Executa(cli, p);
    EXPECT_EQ(r.ok, c.ok) << r.erro.toStdString();
    // Neither the right nor the wrong password may reach a text that can be shown or logged.
    EXPECT_FALSE(r.erro.contains(u"s3nha"_s));
    EXPECT_FALSE(r.erro.contains(u"errada"_s));
    // Zero for a refused login also shows that the client did not go round the proxy and ask the
    // server itself.
    EXPECT_EQ(srv.Pedidos(), c.ok ? 1 : 0);
    EXPECT_EQ(cli.Corpo(), c.ok ? "02/08/2005\r\n"_ba : QByteArray());
}

INSTANTIATE_TEST_SUITE_P(HttpCli, PeloProxy,
                         testing::Values(CasoProxy{"credenciaisCertas", "joao", "s3nha", true},
                                         CasoProxy{"senhaErrada", "joao", "errada", false},
                                         CasoProxy{"semCredenciais", "", "", false}),
                         testcommon::NomeCaso);

TEST(HttpCli, PortaNoTextoDoProxy) {
    ProxyTeste proxy({}, {});
    if (!proxy.Iniciado())
        GTEST_SKIP() << proxy.Erro().toStdString();
    ServidorHttp srv;
    srv.Define(u"/a"_s, R(200, "ok"));
    net::THttpCli cli;
    net::Pedido p = Pede(srv.Base() + u"/a"_s);
    p.proxy.host = u"127.0.0.1:%1"_s.arg(proxy.Porta());
    p.proxy.porta = u"1"_s; // the host's own port wins
    EXPECT_TRUE(Executa(cli, p).ok);
    EXPECT_EQ(srv.Pedidos(), 1);
}

} // namespace

namespace {

// An https address works with a certificate the system trusts (here: one the test adds).
TEST(HttpCli, Https) {
    ServidorHttp srv(true);
    if (srv.Base().isEmpty())
        GTEST_SKIP() << "sem certificado (openssl)";
    srv.Define(u"/qav/data_atualizacao.php"_s, R(200, "02/08/2005"));
    const QSslConfiguration antes = QSslConfiguration::defaultConfiguration();
    net::THttpCli cli;
    // Runs before the certificate is added; afterwards the same address has to succeed with the
    // same client, so a refusal must not leave it unusable.
    const Resultado desconhecido = Executa(cli, Pede(srv.Base() + u"/qav/data_atualizacao.php"_s));
    QSslConfiguration conf = antes;
    conf.addCaCertificates(srv.Certificado());
    // The default configuration is shared by the whole process, so it is put back right after the
    // request, before the checks.
    QSslConfiguration::setDefaultConfiguration(conf);
    const Resultado confiavel = Executa(cli, Pede(srv.Base() + u"/qav/data_atualizacao.php"_s));
    QSslConfiguration::setDefaultConfiguration(antes);
    EXPECT_FALSE(desconhecido.ok); // an unknown certificate is refused
    EXPECT_TRUE(confiavel.ok) << confiavel.erro.toStdString();
    EXPECT_EQ(cli.Corpo(), "02/08/2005");
}

} // namespace
