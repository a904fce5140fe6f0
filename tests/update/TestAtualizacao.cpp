// The update from the button on: the date check, the download and the swap against a real HTTP
// server (and a real proxy) on 127.0.0.1; for each case the messages the user saw and the files
// of the program folder afterwards.
#include "Arquivos.h"
#include "Assinatura.h"
#include "Atualizacao.h"
#include "Cofre.h"
#include "ConteudoGuardado.h"
#include "Cripto.h"
#include "Listas.h"
#include "Publicacao.h"
#include "Servidores.h"
#include "Sqlite.h"
#include "TestCommon.h"
#include "module.h"
#include "uSistemaOperacional.h"
#include <QBuffer>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QProcess>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <sys/stat.h>

using namespace Qt::StringLiterals;
using testcommon::ServidorHttp;

namespace {

const QString kAtualizado = u"Você já possui a versão atualizada do Catálogo QAV!"_s;
const QString kProblema =
    u"Ocorreram problemas na tentativa de conexão.\r\nPor favor verifique a sua conexão."_s;
const QString kConcluida = u"Atualização concluída com êxito"_s;
const QString kSemInternet = u"Você precisa estar conectado a internet para atualizar este software."_s;
const QString kProxyRecusou = u"O proxy não aceitou o usuário e a senha.\r\nVerifique-os e tente de novo."_s;
QString ErroServidor(int status) {
    return u"O servidor de atualização respondeu com um erro (HTTP %1).\r\nTente de novo mais tarde."_s.arg(
        status);
}

// The user in front of the window: reads the boxes, answers the proxy dialog.
struct Usuario : TJanelaAtualizacao {
    QStringList mensagens;
    int dialogos = 0;
    int progressoAberto = 0;
    qint64 ultimoTotal = -2;
    qint64 ultimoRecebido = 0;
    qint64 recebidoEmTudo = 0; // every byte shown, a body that started over counted again
    TAtualizacao* atualizacao = nullptr;
    // Answers of the proxy dialog in turn: host, port, user, password; none left: cancelled.
    QList<QStringList> respostasProxy;
    std::function<void()> noProgresso;

    void Informacao(const QString& texto) override { mensagens << texto; }
    bool PedeProxy() override {
        ++dialogos;
        if (respostasProxy.isEmpty())
            return false;
        const QStringList r = respostasProxy.takeFirst();
        atualizacao->ProxyHost = r[0];
        atualizacao->ProxyPorta = r[1];
        atualizacao->ProxyUsuario = r[2];
        atualizacao->ProxySenha = r[3];
        return true;
    }
    void AbreProgresso(const QString& atividade) override {
        EXPECT_EQ(atividade, u"Atualizando catálogo"_s);
        ++progressoAberto;
    }
    void Progresso(qint64 recebido, qint64 total) override {
        recebidoEmTudo += recebido >= ultimoRecebido ? recebido - ultimoRecebido : recebido;
        ultimoRecebido = recebido;
        ultimoTotal = total;
        if (recebido > 0 && noProgresso)
            std::exchange(noProgresso, {})();
    }
    void FechaProgresso() override { progressoAberto = 0; }
    void Ocupado(bool) override {}
};

// Bytes that do not compress, so that an archive is as large as what it holds.
QByteArray Ruido(qsizetype n) {
    QByteArray b(n, Qt::Uninitialized);
    QRandomGenerator(7).fillRange(reinterpret_cast<quint32*>(b.data()), n / 4);
    return b;
}

struct Fim {
    bool terminou = false;
    bool substituiu = false;
    bool reaberto = false;
};

// A program folder, a server and the update, wired as the frame wires them.
struct Cenario {
    teste::Ambiente amb;
    ServidorHttp srv;
    Usuario usuario;
    TAtualizacao atualizacao;
    QByteArray nova;

    explicit Cenario(const QString& dataLocal = u"2005-08-01 00:00:00"_s)
        : amb(dataLocal)
        , atualizacao(*amb.modulo, usuario) {
        usuario.atualizacao = &atualizacao;
        uSO::GravaIni(amb.pastas, 0, u"QAV"_s, u"SERVIDOR"_s, srv.Base());
        amb.modulo->DefineLingua(u"Português"_s);
        atualizacao.TesteConexao = [](const QUrl&) { return TConexao{true, false}; };
        atualizacao.TempoLimiteMs = 1500;
        atualizacao.CarregaProxy();
        nova = teste::Catalogo(amb.raiz.path(), u"2006-03-15 00:00:00"_s);
        ServeArquivo({{u"catalogo.mdb"_s, nova}});
    }
    void Data(const QByteArray& corpo, int status = 200) {
        ServidorHttp::Resposta r;
        r.status = status;
        r.corpo = corpo;
        srv.Define(TAtualizacao::CaminhoData, r);
    }
    void ServeArquivo(const QList<teste::Entrada>& entradas, ServidorHttp::Resposta r = {}) {
        const QString zip = amb.raiz.filePath(u"servido.zip"_s);
        ASSERT_TRUE(teste::GravaZip(zip, entradas));
        r.corpo = teste::Le(zip);
        srv.Define(TAtualizacao::CaminhoArquivo, r);
    }
    Fim Executa() {
        Fim f;
        QEventLoop laco;
        QObject::connect(&atualizacao, &TAtualizacao::Terminou, &laco, [&](bool s, bool r) {
            f = {true, s, r};
            laco.quit();
        });
        QTimer::singleShot(30000, &laco, &QEventLoop::quit);
        atualizacao.Inicia();
        if (atualizacao.Ativa())
            laco.exec();
        EXPECT_TRUE(f.terminou);
        EXPECT_EQ(usuario.progressoAberto, 0); // the progress window never outlives the update
        return f;
    }
    bool CatalogoAntigo() const { return teste::Le(amb.Arquivo(u"catalogo.mdb"_s)) == amb.catalogo; }
    bool CatalogoNovo() const { return teste::Le(amb.Arquivo(u"catalogo.mdb"_s)) == nova; }
    QString Ini(const QString& chave) const {
        return uSO::LeIni(amb.pastas, 2, u"IMPORTACAO"_s, chave, u"<nada>"_s);
    }
};

struct CasoData {
    const char* nome;
    const char* local;
    QByteArray resposta;
    int status;
    bool baixa;           // the server's edition is later: download and swap
    const char* mensagem; // the one box shown
};

class Verificacao : public testing::TestWithParam<CasoData> {};

TEST_P(Verificacao, ComparaAsDatas) {
    const CasoData& c = GetParam();
    Cenario cen{QString::fromUtf8(c.local)};
    cen.Data(c.resposta, c.status);
    const Fim f = cen.Executa();
    EXPECT_EQ(cen.usuario.mensagens, QStringList{QString::fromUtf8(c.mensagem)});
    EXPECT_EQ(f.substituiu, c.baixa);
    EXPECT_EQ(c.baixa ? cen.CatalogoNovo() : cen.CatalogoAntigo(), true);
    EXPECT_EQ(cen.amb.Arquivos(), QStringList{u"catalogo.mdb"_s});
    EXPECT_EQ(cen.srv.Pedidos(), c.baixa ? 3 : 1); // date, manifest (none), archive
    EXPECT_EQ(cen.usuario.dialogos, 0);            // a direct connection never asks for the proxy
}

INSTANTIATE_TEST_SUITE_P(
    Atualizacao, Verificacao,
    testing::Values(
        CasoData{"mesmaData", "2005-08-01 00:00:00", "01/08/2005", 200, false,
                 "Você já possui a versão atualizada do Catálogo QAV!"},
        CasoData{"umDiaDepois", "2005-08-01 00:00:00", "02/08/2005", 200, true,
                 "Atualização concluída com êxito"},
        CasoData{"diaAntes", "2005-08-01 00:00:00", "31/07/2005", 200, false,
                 "Você já possui a versão atualizada do Catálogo QAV!"},
        CasoData{"diaPrimeiroNaoMes", "2005-08-01 00:00:00", "08/01/2005", 200, false,
                 "Você já possui a versão atualizada do Catálogo QAV!"},
        CasoData{"localComHoraDepoisDaMeiaNoite", "2005-08-01 10:30:00", "01/08/2005", 200, false,
                 "Você já possui a versão atualizada do Catálogo QAV!"},
        CasoData{"servidorComHora", "2005-08-01 10:30:00", "01/08/2005 11:00:00", 200, true,
                 "Atualização concluída com êxito"},
        CasoData{"duasLinhas", "2005-08-01 00:00:00", "02/08/2005\r\n01/01/1990", 200, true,
                 "Atualização concluída com êxito"},
        CasoData{"soLF", "2005-08-01 00:00:00", "02/08/2005\n01/01/1990\n", 200, true,
                 "Atualização concluída com êxito"},
        CasoData{"soCR", "2005-08-01 00:00:00", "31/07/2005\r02/08/2006", 200, false,
                 "Você já possui a versão atualizada do Catálogo QAV!"},
        CasoData{"respostaVazia", "2005-08-01 00:00:00", "", 200, false,
                 "Ocorreram problemas na tentativa de conexão.\r\nPor favor verifique a sua conexão."},
        CasoData{"naoEData", "2005-08-01 00:00:00", "<html>erro</html>", 200, false,
                 "Ocorreram problemas na tentativa de conexão.\r\nPor favor verifique a sua conexão."},
        CasoData{"status404", "2005-08-01 00:00:00", "02/08/2005", 404, false,
                 "O servidor de atualização respondeu com um erro (HTTP 404).\r\nTente de novo mais tarde."},
        CasoData{"status500", "2005-08-01 00:00:00", "02/08/2005", 500, false,
                 "O servidor de atualização respondeu com um erro (HTTP 500).\r\nTente de novo mais tarde."}),
    testcommon::NomeCaso);

TEST(Atualizacao, TabelaSemLinhasLeComoADataMaisAntiga) {
    Cenario cen;
    TuADOQuery q;
    cen.amb.modulo->ADOConnection->Close();
    ASSERT_TRUE(testcommon::WriteCatalogue(cen.amb.Arquivo(u"catalogo.mdb"_s), {}));
    cen.amb.catalogo = teste::Le(cen.amb.Arquivo(u"catalogo.mdb"_s));
    cen.amb.modulo->Conecta();
    cen.Data("01/01/1990");
    EXPECT_TRUE(cen.Executa().substituiu);
    EXPECT_EQ(cen.usuario.mensagens, QStringList{kConcluida});
}

struct CasoLingua {
    const char* nome;
    const char* lingua;
    QStringList mensagens;
};

class AtualizadoNaLingua : public testing::TestWithParam<CasoLingua> {};

TEST_P(AtualizadoNaLingua, Mensagem) {
    Cenario cen;
    cen.amb.modulo->DefineLingua(QString::fromUtf8(GetParam().lingua));
    cen.Data("01/08/2005");
    cen.Executa();
    EXPECT_EQ(cen.usuario.mensagens, GetParam().mensagens);
}

INSTANTIATE_TEST_SUITE_P(
    Atualizacao, AtualizadoNaLingua,
    testing::Values(
        CasoLingua{"portugues", "Português", {u"Você já possui a versão atualizada do Catálogo QAV!"_s}},
        CasoLingua{"ingles", "English", {u"Do you have the newest version!"_s}},
        CasoLingua{"espanhol", "Español", {u"Usted ya tiene un catálogo actualizado QAV!"_s}},
        CasoLingua{"outra", "Deutsch", {}}),
    testcommon::NomeCaso);

TEST(Atualizacao, SemConexao) {
    Cenario cen;
    cen.atualizacao.TesteConexao = [](const QUrl&) { return TConexao{false, false}; };
    cen.Data("02/08/2005");
    cen.Executa();
    EXPECT_EQ(cen.usuario.mensagens, QStringList{kSemInternet});
    EXPECT_EQ(cen.srv.Pedidos(), 0);
    EXPECT_TRUE(cen.CatalogoAntigo());
}

// The download fails: one box, the old catalogue, no archive, no safety copy.
struct CasoDownload {
    const char* nome;
    ServidorHttp::Resposta resposta;
    bool cancela;
    QStringList mensagens;
};

class DownloadFalha : public testing::TestWithParam<CasoDownload> {};

TEST_P(DownloadFalha, CatalogoIntacto) {
    const CasoDownload& c = GetParam();
    Cenario cen;
    cen.Data("02/08/2005");
    cen.ServeArquivo({{u"catalogo.mdb"_s, cen.nova + Ruido(400000)}}, c.resposta);
    if (c.cancela)
        cen.usuario.noProgresso = [&] { cen.atualizacao.Cancela(); };
    const Fim f = cen.Executa();
    EXPECT_FALSE(f.substituiu);
    EXPECT_EQ(cen.usuario.mensagens, c.mensagens);
    EXPECT_TRUE(cen.CatalogoAntigo());
    EXPECT_EQ(cen.amb.Arquivos(), QStringList{u"catalogo.mdb"_s});
}

ServidorHttp::Resposta Resp(int status, qint64 corta = -1, qint64 para = -1) {
    ServidorHttp::Resposta r;
    r.status = status;
    r.cortaEm = corta;
    r.paraEm = para;
    return r;
}

INSTANTIATE_TEST_SUITE_P(Atualizacao, DownloadFalha,
                         testing::Values(CasoDownload{"status404", Resp(404), false, {ErroServidor(404)}},
                                         CasoDownload{"status500", Resp(500), false, {ErroServidor(500)}},
                                         CasoDownload{"cortadoNoMeio", Resp(200, 100000), false, {kProblema}},
                                         CasoDownload{
                                             "servidorParado", Resp(200, -1, 100000), false, {kProblema}},
                                         CasoDownload{"cancelado", Resp(200, -1, 100000), true, {}}),
                         testcommon::NomeCaso);

TEST(Atualizacao, DownloadSemTamanho) {
    Cenario cen;
    cen.Data("02/08/2005");
    ServidorHttp::Resposta r;
    r.semTamanho = true;
    cen.ServeArquivo({{u"catalogo.mdb"_s, cen.nova}}, r);
    EXPECT_TRUE(cen.Executa().substituiu);
    EXPECT_EQ(cen.usuario.ultimoTotal, -1);
    EXPECT_GT(cen.usuario.ultimoRecebido, 0);
    EXPECT_TRUE(cen.CatalogoNovo());
    EXPECT_EQ(cen.amb.Arquivos(), QStringList{u"catalogo.mdb"_s});
}

// The disk fills during the download: one message naming the folder and the space, the old
// catalogue, and neither the archive nor a piece of it left behind.
class Tmpfs {
public:
    Tmpfs(const QString& pasta, const QString& tamanho)
        : m_pasta(pasta) {
        QProcess p;
        p.start(u"mount"_s, {u"-t"_s, u"tmpfs"_s, u"-o"_s, u"size="_s + tamanho, u"tmpfs"_s, pasta});
        m_montado = p.waitForFinished(10000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
        m_erro = QString::fromLocal8Bit(p.readAllStandardError()).trimmed();
        if (m_erro.isEmpty() && !m_montado)
            m_erro = p.errorString();
    }
    ~Tmpfs() {
        if (m_montado)
            QProcess::execute(u"umount"_s, {m_pasta});
    }
    bool Montado() const { return m_montado; }
    QString Erro() const { return m_erro; }

private:
    QString m_pasta;
    bool m_montado = false;
    QString m_erro;
};

struct CasoDisco {
    const char* nome;
    bool tmpfs;      // else the process's file size limit
    bool semTamanho; // the server announces no length
};

class DiscoCheio : public testing::TestWithParam<CasoDisco> {};

TEST_P(DiscoCheio, NoDownloadDizPastaEEspaco) {
    const CasoDisco& c = GetParam();
    Cenario cen;
    cen.Data("02/08/2005");
    ServidorHttp::Resposta r;
    r.semTamanho = c.semTamanho;
    cen.ServeArquivo({{u"catalogo.mdb"_s, cen.nova + Ruido(2 << 20)}}, r);
    std::optional<Tmpfs> disco;
    if (c.tmpfs) {
        // The program folder on a disk of 512 KiB, the catalogue moved onto it.
        cen.amb.modulo->Desconecta();
        const QString fora = cen.amb.raiz.filePath(u"fora.mdb"_s);
        ASSERT_TRUE(QFile::rename(cen.amb.Arquivo(u"catalogo.mdb"_s), fora));
        disco.emplace(cen.amb.pasta, u"512k"_s);
        if (!disco->Montado()) {
            QFile::rename(fora, cen.amb.Arquivo(u"catalogo.mdb"_s));
            GTEST_SKIP() << "tmpfs não montado aqui: " << disco->Erro().toStdString();
        }
        ASSERT_TRUE(QFile::copy(fora, cen.amb.Arquivo(u"catalogo.mdb"_s)));
        uSO::GravaIni(cen.amb.pastas, 0, u"QAV"_s, u"SERVIDOR"_s, cen.srv.Base());
        cen.amb.modulo->Conecta();
    }
    const Fim f = [&] {
        std::optional<testcommon::LimiteDeEscrita> limite;
        if (!c.tmpfs)
            limite.emplace(512 * 1024);
        return cen.Executa();
    }();
    EXPECT_FALSE(f.substituiu);
    ASSERT_EQ(cen.usuario.mensagens.size(), 1);
    const QString& m = cen.usuario.mensagens[0];
    EXPECT_TRUE(m.startsWith(u"Não há espaço livre suficiente na pasta \""_s + cen.amb.pasta +
                             u"\" para baixar a atualização: são necessários pelo menos "_s))
        << m.toStdString();
    if (!c.semTamanho) { // the whole archive, as the server announced it
        EXPECT_TRUE(
            m.endsWith(QLocale(QLocale::Portuguese)
                           .formattedDataSize(teste::Le(cen.amb.raiz.filePath(u"servido.zip"_s)).size(), 1,
                                              QLocale::DataSizeSIFormat) +
                       u'.'))
            << m.toStdString();
    }
    EXPECT_TRUE(cen.CatalogoAntigo());
    EXPECT_EQ(cen.amb.Arquivos(), QStringList{u"catalogo.mdb"_s});
    EXPECT_EQ(cen.usuario.dialogos, 0);
    cen.amb.modulo->Desconecta(); // the disk can go
}

INSTANTIATE_TEST_SUITE_P(Atualizacao, DiscoCheio,
                         testing::Values(CasoDisco{"tmpfsComTamanho", true, false},
                                         CasoDisco{"tmpfsSemTamanho", true, true},
                                         CasoDisco{"limiteDeArquivo", false, false}),
                         testcommon::NomeCaso);

// A catalogue named on the command line is not the program's: nothing is asked of the server.
TEST(Atualizacao, CatalogoDaLinhaDeComandoNaoESubstituido) {
    Cenario cen;
    cen.Data("02/08/2005");
    const QString outro = cen.amb.raiz.filePath(u"outro.mdb"_s);
    ASSERT_TRUE(teste::Grava(outro, teste::Catalogo(cen.amb.raiz.path(), u"2001-01-01 00:00:00"_s)));
    const QByteArray antes = teste::Le(outro);
    cen.amb.modulo->Desconecta();
    cen.amb.modulo->DefineArquivoCatalogo(outro);
    cen.amb.modulo->Conecta();
    const Fim f = cen.Executa();
    EXPECT_FALSE(f.substituiu);
    EXPECT_EQ(cen.srv.Pedidos(), 0);
    EXPECT_EQ(cen.usuario.mensagens,
              QStringList{u"O catálogo aberto, \""_s + outro +
                          u"\", foi indicado na linha de comando e não é substituído pela atualização.\r\n"
                          u"Para atualizar o catálogo do programa, abra o programa sem --catalogo."_s});
    EXPECT_EQ(teste::Le(outro), antes);
    EXPECT_TRUE(cen.CatalogoAntigo());
    EXPECT_EQ(cen.amb.Arquivos(), QStringList{u"catalogo.mdb"_s});
    EXPECT_EQ(teste::Arquivos(cen.amb.raiz.path()).filter(u"catalogo.zip"_s), QStringList{});
}

// The keyring may ask the user: it is written once, when the update has succeeded, never between
// the date and the download.
struct CasoCofre {
    const char* nome;
    const char* data;
    int status;
    int gravacoes;
};

class CofreUmaVez : public testing::TestWithParam<CasoCofre> {};

TEST_P(CofreUmaVez, DepoisDoExito) {
    Cenario cen;
    cen.atualizacao.ProxyUsuario = u"maria"_s;
    cen.atualizacao.ProxySenha = u"çenha"_s;
    cen.Data(GetParam().data, GetParam().status);
    QSignalSpy gravando(cen.atualizacao.findChild<TCofre*>(), &TCofre::Gravando);
    QStringList vistas;
    QObject::connect(cen.atualizacao.findChild<TCofre*>(), &TCofre::Gravando,
                     [&] { vistas << QString::number(cen.usuario.mensagens.size()); });
    cen.Executa();
    EXPECT_EQ(gravando.count(), GetParam().gravacoes);
    // Written before the last message, so the user is not asked after "concluída".
    for (const QString& v : vistas)
        EXPECT_EQ(v, u"0"_s);
}

INSTANTIATE_TEST_SUITE_P(Atualizacao, CofreUmaVez,
                         testing::Values(CasoCofre{"jaAtualizado", "01/08/2005", 200, 1},
                                         CasoCofre{"baixadoETrocado", "02/08/2005", 200, 1},
                                         CasoCofre{"servidorComErro", "02/08/2005", 500, 0}),
                         testcommon::NomeCaso);

// A failed swap shows its own message and not the success one as well.
TEST(Atualizacao, SubstituicaoFalhaSemMensagemDeExito) {
    Cenario cen;
    cen.Data("02/08/2005");
    cen.ServeArquivo({{u"catalogo.mdb"_s, "texto qualquer"}});
    const Fim f = cen.Executa();
    EXPECT_FALSE(f.substituiu);
    EXPECT_TRUE(f.reaberto);
    EXPECT_EQ(
        cen.usuario.mensagens,
        QStringList{u"A nova edição do catálogo não pode ser usada: o arquivo não é um catálogo SQLite nem "
                    u"Jet/Access. O catálogo atual foi mantido."_s});
    EXPECT_TRUE(cen.CatalogoAntigo());
    EXPECT_EQ(cen.amb.Arquivos(), QStringList{u"catalogo.mdb"_s});
    EXPECT_TRUE(cen.amb.modulo->ADOConnection->Connected());
}

TEST(Atualizacao, ProxyGravadoSoDepoisDeUmPedidoBemSucedido) {
    Cenario cen;
    cen.atualizacao.ProxyUsuario = u"maria"_s;
    cen.atualizacao.ProxySenha = u"çenha"_s;
    cen.Data("x", 500);
    cen.Executa();
    EXPECT_EQ(cen.Ini(u"USER"_s), u"<nada>"_s);
    cen.usuario.mensagens.clear();
    cen.Data("01/08/2005");
    cen.Executa();
    EXPECT_EQ(cen.Ini(u"PORTA"_s), QString());
    EXPECT_EQ(cen.Ini(u"PROXY"_s), QString());
    EXPECT_EQ(cen.Ini(u"USER"_s), u"maria"_s);
    // No keyring answers here: the password goes enciphered into the file.
    EXPECT_EQ(TCripto::Decifra(cen.Ini(u"PASS"_s)), u"çenha"_s);
    EXPECT_FALSE(testcommon::ReadTextFile(uSO::ArquivoIni(cen.amb.pastas, 2)).contains(u"çenha"_s));
}

TEST(Atualizacao, ServidorLidoACadaVerificacao) {
    Cenario cen;
    cen.Data("01/08/2005");
    ServidorHttp outro;
    ServidorHttp::Resposta r;
    r.corpo = "01/08/2005";
    outro.Define(TAtualizacao::CaminhoData, r);
    uSO::GravaIni(cen.amb.pastas, 0, u"QAV"_s, u"SERVIDOR"_s, outro.Base() + u"/"_s);
    cen.Executa();
    EXPECT_EQ(outro.Pedidos(), 1);
    EXPECT_EQ(cen.srv.Pedidos(), 0);
}

// Two programs in one process, each on folders of its own: each asks the server of its own
// settings, keeps its proxy user in its own file and swaps its own catalogue.
TEST(Atualizacao, DoisProgramasLadoALadoCadaUmComSuasConfiguracoes) {
    Cenario um, dois;
    um.atualizacao.ProxyUsuario = u"maria"_s;
    dois.atualizacao.ProxyUsuario = u"jose"_s;
    um.Data("01/08/2005");
    dois.Data("15/03/2006");
    EXPECT_FALSE(um.Executa().substituiu);
    EXPECT_TRUE(dois.Executa().substituiu);
    EXPECT_EQ(um.srv.Pedidos(), 1);
    EXPECT_EQ(um.Ini(u"USER"_s), u"maria"_s);
    EXPECT_EQ(dois.Ini(u"USER"_s), u"jose"_s);
    EXPECT_TRUE(um.CatalogoAntigo());
    EXPECT_TRUE(dois.CatalogoNovo());
}

// Behind a proxy: the dialog when values are missing, and after a failed request.
struct CasoProxy {
    const char* nome;
    QStringList inicial;          // host, port, user, password before the click
    QList<QStringList> respostas; // the dialog's answers, in turn
    int dialogos;
    QStringList mensagens;
    bool substituiu;
};

class PeloProxy : public testing::TestWithParam<CasoProxy> {};

TEST_P(PeloProxy, Fluxo) {
    const CasoProxy& c = GetParam();
    testcommon::ProxyTeste proxy(u"joao"_s, u"s3nha"_s);
    if (!proxy.Iniciado())
        GTEST_SKIP() << proxy.Erro().toStdString();
    Cenario cen;
    cen.Data("02/08/2005");
    cen.atualizacao.TesteConexao = [](const QUrl&) { return TConexao{true, true}; };
    const QString porta = QString::number(proxy.Porta());
    const auto troca = [&](QStringList l) {
        l.replaceInStrings(u"$PORTA"_s, porta);
        return l;
    };
    const QStringList ini = troca(c.inicial);
    cen.atualizacao.ProxyHost = ini[0];
    cen.atualizacao.ProxyPorta = ini[1];
    cen.atualizacao.ProxyUsuario = ini[2];
    cen.atualizacao.ProxySenha = ini[3];
    for (const QStringList& r : c.respostas)
        cen.usuario.respostasProxy << troca(r);
    const Fim f = cen.Executa();
    EXPECT_EQ(cen.usuario.dialogos, c.dialogos);
    EXPECT_EQ(cen.usuario.mensagens, c.mensagens);
    EXPECT_EQ(f.substituiu, c.substituiu);
    EXPECT_EQ(c.substituiu ? cen.CatalogoNovo() : cen.CatalogoAntigo(), true);
    EXPECT_EQ(cen.amb.Arquivos(), QStringList{u"catalogo.mdb"_s});
    for (const QString& m : cen.usuario.mensagens)
        EXPECT_FALSE(m.contains(u"s3nha"_s) || m.contains(u"errada"_s));
    EXPECT_EQ(cen.Ini(u"USER"_s), c.substituiu ? u"joao"_s : u"<nada>"_s);
}

const QStringList kCertas{u"127.0.0.1"_s, u"$PORTA"_s, u"joao"_s, u"s3nha"_s};
const QStringList kErradas{u"127.0.0.1"_s, u"$PORTA"_s, u"joao"_s, u"errada"_s};

INSTANTIATE_TEST_SUITE_P(
    Atualizacao, PeloProxy,
    testing::Values(
        CasoProxy{"credenciaisCertas", kCertas, {}, 0, {kConcluida}, true},
        CasoProxy{"senhaErradaDialogoCancelado", kErradas, {}, 1, {kProxyRecusou}, false},
        CasoProxy{"senhaErradaCorrigida", kErradas, {kCertas}, 1, {kProxyRecusou, kConcluida}, true},
        CasoProxy{
            "semCredenciaisPedidasAntes", {u""_s, u""_s, u""_s, u""_s}, {kCertas}, 1, {kConcluida}, true},
        CasoProxy{"semCredenciaisDialogoCancelado",
                  {u"127.0.0.1"_s, u"$PORTA"_s, u""_s, u""_s},
                  {},
                  2,
                  {kProxyRecusou},
                  false}),
    testcommon::NomeCaso);

} // namespace

namespace {

// Runs events until `pronto` holds or the time runs out.
bool Espera(const std::function<bool()>& pronto, int ms = 10000) {
    QElapsedTimer t;
    t.start();
    while (!pronto() && t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return pronto();
}

// A keyring session is there only under com_chaveiro.sh.
#define EXIGE_CHAVEIRO()                                                                                     \
    if (qEnvironmentVariable("CATALOGO_CHAVEIRO") != u"1"_s)                                                 \
    GTEST_SKIP() << "sem chaveiro: estes casos correm pelo teste test_update_keyring (dbus-run-session e "   \
                    "gnome-keyring-daemon)"

QString SenhaNoCofre() {
    TCofre cofre;
    std::optional<QString> lida;
    cofre.Le([&](bool ok, const QString& senha) { lida = ok ? senha : u"<nenhuma>"_s; });
    Espera([&] { return lida.has_value(); });
    return lida.value_or(u"<sem resposta>"_s);
}

TEST(Chaveiro, SenhaVaiParaOChaveiroENaoParaOArquivo) {
    EXIGE_CHAVEIRO();
    Cenario cen;
    cen.atualizacao.ProxyUsuario = u"maria"_s;
    cen.atualizacao.ProxySenha = u"çenha secreta"_s;
    cen.Data("01/08/2005");
    cen.Executa();
    EXPECT_EQ(cen.usuario.mensagens, QStringList{kAtualizado});
    EXPECT_EQ(cen.Ini(u"USER"_s), u"maria"_s);
    EXPECT_EQ(cen.Ini(u"PASS"_s), QString());
    EXPECT_EQ(SenhaNoCofre(), u"çenha secreta"_s);

    // The next window reads it back from the keyring.
    Usuario outro;
    TAtualizacao nova(*cen.amb.modulo, outro);
    nova.CarregaProxy();
    EXPECT_TRUE(Espera([&] { return !nova.ProxySenha.isEmpty(); }));
    EXPECT_EQ(nova.ProxySenha, u"çenha secreta"_s);
}

TEST(Chaveiro, PassNoArquivoSempreLidoComDecifra) {
    EXIGE_CHAVEIRO();
    Cenario cen;
    bool gravou = false;
    TCofre cofre;
    cofre.Grava(u"do chaveiro"_s, [&](bool ok) { gravou = ok; });
    ASSERT_TRUE(Espera([&] { return gravou; }));
    uSO::GravaIni(cen.amb.pastas, 2, u"IMPORTACAO"_s, u"USER"_s, u"maria"_s);
    uSO::GravaIni(cen.amb.pastas, 2, u"IMPORTACAO"_s, u"PASS"_s, TCripto::Cifra(u"do arquivo"_s));
    Usuario outro;
    TAtualizacao a(*cen.amb.modulo, outro);
    a.CarregaProxy();
    Espera([] { return false; }, 300); // a keyring answer, if one were asked, has time to arrive
    EXPECT_EQ(a.ProxySenha, u"do arquivo"_s);
}

TEST(Chaveiro, SenhaVaziaApagaAEntrada) {
    EXIGE_CHAVEIRO();
    Cenario cen;
    cen.atualizacao.ProxyUsuario = u"maria"_s;
    cen.atualizacao.ProxySenha = u"x1"_s;
    cen.Data("01/08/2005");
    cen.Executa();
    ASSERT_EQ(SenhaNoCofre(), u"x1"_s);
    cen.atualizacao.ProxySenha.clear();
    cen.Executa();
    EXPECT_EQ(SenhaNoCofre(), u"<nenhuma>"_s);
    EXPECT_EQ(cen.Ini(u"PASS"_s), QString());
}

} // namespace

namespace {

// The system's proxy (the environment's http_proxy here) makes the connection a proxy one.
struct CasoSistema {
    const char* nome;
    const char* httpProxy; // null: unset
    const char* noProxy;
    bool viaProxy;
};

class ConexaoDoSistema : public testing::TestWithParam<CasoSistema> {};

TEST_P(ConexaoDoSistema, ProxyDoAmbiente) {
    const CasoSistema& c = GetParam();
    const QByteArray antes = qgetenv("http_proxy"), antesNo = qgetenv("no_proxy");
    c.httpProxy ? qputenv("http_proxy", c.httpProxy) : qunsetenv("http_proxy");
    qputenv("no_proxy", c.noProxy);
    const TConexao r = TAtualizacao::ConexaoDoSistema(QUrl(u"http://atualizacao.exemplo.com.br"_s));
    antes.isNull() ? qunsetenv("http_proxy") : qputenv("http_proxy", antes);
    antesNo.isNull() ? qunsetenv("no_proxy") : qputenv("no_proxy", antesNo);
    EXPECT_TRUE(r.conectado);
    EXPECT_EQ(r.viaProxy, c.viaProxy);
}

INSTANTIATE_TEST_SUITE_P(Atualizacao, ConexaoDoSistema,
                         testing::Values(CasoSistema{"semProxy", nullptr, "", false},
                                         CasoSistema{"comProxy", "http://127.0.0.1:3128", "", true},
                                         CasoSistema{"servidorForaDoProxy", "http://127.0.0.1:3128",
                                                     "atualizacao.exemplo.com.br", false}),
                         testcommon::NomeCaso);

// Editions the server may publish, good and faulty, through the whole update: either the new file
// takes the old one's place, or the old one stays byte for byte and the message names the cause;
// in every case the next start opens a usable catalogue and no safety copy is left.
struct CasoEdicao {
    const char* nome;
    const char* sql;                                      // run on a good edition of 2006
    std::function<QByteArray(const QByteArray&)> estraga; // applied to its bytes
    const char16_t* causa;                                // empty: the edition is swapped in
};

class EdicaoServida : public testing::TestWithParam<CasoEdicao> {};

TEST_P(EdicaoServida, TrocaOuRecusaComACausa) {
    const auto sha = [](const QByteArray& b) {
        return QCryptographicHash::hash(b, QCryptographicHash::Sha256);
    };
    Cenario cen;
    QByteArray edicao =
        teste::Catalogo(cen.amb.raiz.path(), u"2006-03-15 00:00:00"_s, QString::fromUtf8(GetParam().sql));
    if (GetParam().estraga)
        edicao = GetParam().estraga(edicao);
    ASSERT_FALSE(edicao.isEmpty());
    cen.ServeArquivo({{u"catalogo.mdb"_s, edicao}});
    cen.Data("15/03/2006");
    const QByteArray antes = sha(teste::Le(cen.amb.Arquivo(u"catalogo.mdb"_s)));
    ASSERT_EQ(antes, sha(cen.amb.catalogo));
    const Fim f = cen.Executa();
    const QString causa = QString::fromUtf16(GetParam().causa);
    const QByteArray depois = sha(teste::Le(cen.amb.Arquivo(u"catalogo.mdb"_s)));
    EXPECT_TRUE(f.reaberto);
    EXPECT_EQ(f.substituiu, causa.isEmpty());
    ASSERT_EQ(cen.usuario.mensagens.size(), 1) << cen.usuario.mensagens.join(u'|').toStdString();
    if (causa.isEmpty()) {
        EXPECT_EQ(cen.usuario.mensagens.front(), kConcluida);
        EXPECT_EQ(depois, sha(edicao));
    } else {
        EXPECT_EQ(
            cen.usuario.mensagens.front(),
            u"A nova edição do catálogo não pode ser usada: %1. O catálogo atual foi mantido."_s.arg(causa));
        EXPECT_EQ(depois, antes);
    }
    EXPECT_EQ(cen.amb.Arquivos(), QStringList{u"catalogo.mdb"_s});
    cen.amb.Reinicia();
    EXPECT_TRUE(cen.amb.modulo->AvisoInicio().isEmpty());
    TListasPrincipais listas;
    CarregaListas(*cen.amb.modulo, listas, false);
    EXPECT_GT(listas.Linha.Items.size(), 0);
}

QByteArray Danifica(const QByteArray& b) {
    QTemporaryDir d;
    const QString f = d.filePath(u"c.mdb"_s);
    return teste::Grava(f, b) && testcommon::DamagePages(f) ? teste::Le(f) : QByteArray();
}

INSTANTIATE_TEST_SUITE_P(
    Atualizacao, EdicaoServida,
    testing::Values(
        CasoEdicao{"boa", "", {}, u""},
        CasoEdicao{"semColuna",
                   "ALTER TABLE item DROP COLUMN produto;",
                   {},
                   u"falta a coluna \"produto\" na tabela \"item\""},
        CasoEdicao{"semTabela", "DROP TABLE mercado;", {}, u"falta a tabela \"mercado\""},
        CasoEdicao{"visaoNoLugarDaTabela",
                   "DROP TABLE linhaitem; CREATE VIEW linhaitem AS SELECT 1 AS idlinha, 'Leve' AS descricao;",
                   {},
                   u"\"linhaitem\" é uma visão, não uma tabela"},
        CasoEdicao{"paginasDanificadas", "", &Danifica, u"o arquivo está danificado"},
        CasoEdicao{"truncado", "", [](const QByteArray& b) { return b.left(b.size() / 2); },
                   u"o arquivo está danificado"},
        CasoEdicao{"atualizacaoVazia",
                   "DELETE FROM atualizacao;",
                   {},
                   u"a tabela \"atualizacao\" não traz a data da edição"}),
    testcommon::NomeCaso);

} // namespace

namespace {

const QString kNaoVerificada = u"A atualização oferecida pelo servidor não passou na verificação de "
                               u"autenticidade e não foi instalada.\r\nO catálogo continua como estava."_s;
const QString kSemAssinatura = u"O servidor de atualização não oferece uma edição assinada, e este "
                               u"programa só aceita edições assinadas.\r\nO catálogo continua como estava."_s;

QByteArray Sha256(const QByteArray& dados) {
    return QCryptographicHash::hash(dados, QCryptographicHash::Sha256).toHex();
}

QByteArray AssinaCom(const QByteArray& dados, const QByteArray& secreta);

// An edition as the maker's publishing command writes it, with deltas from the `anteriores`
// editions, each file by its path on the server.
struct Publicada {
    QTemporaryDir pasta;
    assinatura::ArquivosDoPar par = assinatura::NovoPar();
    QMap<QString, QByteArray> arquivos;
    QString erro;

    explicit Publicada(const QByteArray& catalogo, const QList<QByteArray>& anteriores = {}) {
        publicacao::Opcoes o;
        o.nova = pasta.filePath(u"nova.mdb"_s);
        o.chaveSecreta = pasta.filePath(u"secreta.key"_s);
        o.saida = pasta.filePath(u"saida"_s);
        teste::Grava(o.nova, catalogo);
        teste::Grava(o.chaveSecreta, par.secreta);
        if (!anteriores.isEmpty()) {
            o.anteriores = pasta.filePath(u"anteriores"_s);
            QDir().mkpath(o.anteriores);
            for (qsizetype i = 0; i < anteriores.size(); ++i)
                teste::Grava(QDir(o.anteriores).filePath(u"edicao%1.mdb"_s.arg(i)), anteriores[i]);
        }
        const publicacao::Resultado r = publicacao::Publica(o);
        erro = r.erro;
        QDirIterator it(o.saida, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString f = it.next();
            arquivos[u"/"_s + QDir(o.saida).relativeFilePath(f)] = teste::Le(f);
        }
    }
    // The base64 line of the public key, as the setting holds it.
    QString Chave() const { return QString::fromLatin1(par.publica.split('\n').value(1)); }
    QJsonObject Manifesto() const {
        return QJsonDocument::fromJson(arquivos.value(TAtualizacao::CaminhoManifesto)).object();
    }
    // The manifest changed and signed again with the maker's key, as a faulty publication would be.
    void Reassina(const QJsonObject& manifesto) {
        QByteArray& m = arquivos[TAtualizacao::CaminhoManifesto];
        m = QJsonDocument(manifesto).toJson();
        arquivos[TAtualizacao::CaminhoManifesto + u".minisig"_s] = AssinaCom(m, par.secreta);
    }
    // The manifest's first delta changed by `muda`, and signed again.
    void MudaDelta(const std::function<void(QJsonObject&)>& muda) {
        QJsonObject m = Manifesto();
        QJsonArray deltas = m[u"deltas"_s].toArray();
        QJsonObject d = deltas[0].toObject();
        muda(d);
        deltas[0] = d;
        m[u"deltas"_s] = deltas;
        Reassina(m);
    }
    // The path on the server of the manifest's delta from the edition of content `base`.
    QString DeltaDe(const QByteArray& base) const {
        for (const auto& v : Manifesto().value(u"deltas"_s).toArray())
            if (v.toObject().value(u"base"_s).toString().toLatin1() == base)
                return u"/qav/"_s + v.toObject().value(u"caminho"_s).toString();
        return {};
    }
    void Serve(ServidorHttp& srv) const {
        for (auto it = arquivos.begin(); it != arquivos.end(); ++it) {
            ServidorHttp::Resposta r;
            r.corpo = it.value();
            srv.Define(it.key(), r);
        }
    }
};

QByteArray AssinaCom(const QByteArray& dados, const QByteArray& secreta) {
    QBuffer b;
    b.setData(dados);
    b.open(QIODevice::ReadOnly);
    return assinatura::Assina(b, *assinatura::LeSecreta(secreta, nullptr),
                              u"timestamp:1\tfile:manifesto.json"_s);
}

enum class Adulteracao {
    Nenhuma,
    ByteDoArquivo, // one byte of the archive on the way
    OutraChave,    // the manifest signed by someone else's key
    Manifesto,     // the manifest names a doctored archive, its signature left as it was
    SemManifesto,  // the server of today
    SemAssinatura, // a manifest without its signature
    EdicaoAntiga,  // an earlier signed edition offered again under a later date
};

struct CasoAssinatura {
    const char* nome;
    Adulteracao adulteracao;
    bool exige; // EXIGE_ASSINATURA
    bool substitui;
    QString mensagem;
};

class EdicaoAssinada : public testing::TestWithParam<CasoAssinatura> {};

TEST_P(EdicaoAssinada, SoOQueConfereSubstitui) {
    const CasoAssinatura& c = GetParam();
    Cenario cen;
    const bool antiga = c.adulteracao == Adulteracao::EdicaoAntiga;
    Publicada ed(antiga ? teste::Catalogo(cen.amb.raiz.path(), u"2005-07-01 00:00:00"_s) : cen.nova);
    ASSERT_TRUE(ed.erro.isEmpty()) << ed.erro.toStdString();
    uSO::GravaIni(cen.amb.pastas, 0, u"QAV"_s, u"CHAVE"_s, ed.Chave());
    uSO::GravaIni(cen.amb.pastas, 0, u"QAV"_s, u"EXIGE_ASSINATURA"_s, c.exige ? u"1"_s : u"0"_s);
    const QString zip = TAtualizacao::CaminhoArquivo, man = TAtualizacao::CaminhoManifesto,
                  sig = man + u".minisig"_s;
    QMap<QString, QByteArray>& a = ed.arquivos;
    ASSERT_TRUE(a.contains(zip) && a.contains(man) && a.contains(sig));
    switch (c.adulteracao) {
    case Adulteracao::ByteDoArquivo:
        a[zip][a[zip].size() / 2] ^= 1;
        break;
    case Adulteracao::OutraChave:
        a[sig] = AssinaCom(a[man], assinatura::NovoPar().secreta);
        break;
    case Adulteracao::Manifesto: {
        const QByteArray antes = Sha256(a[zip]);
        a[zip][a[zip].size() / 2] ^= 1;
        ASSERT_TRUE(a[man].contains(antes));
        a[man].replace(antes, Sha256(a[zip]));
        break;
    }
    case Adulteracao::SemManifesto:
        a.remove(man);
        a.remove(sig);
        break;
    case Adulteracao::SemAssinatura:
        a.remove(sig);
        break;
    case Adulteracao::EdicaoAntiga:
        a[TAtualizacao::CaminhoData] = "02/08/2005\r\n";
        break;
    case Adulteracao::Nenhuma:
        break;
    }
    ed.Serve(cen.srv);
    const QByteArray antes = Sha256(teste::Le(cen.amb.Arquivo(u"catalogo.mdb"_s)));

    const Fim f = cen.Executa();
    EXPECT_EQ(cen.usuario.mensagens, QStringList{c.mensagem});
    EXPECT_EQ(f.substituiu, c.substitui);
    const QByteArray depois = Sha256(teste::Le(cen.amb.Arquivo(u"catalogo.mdb"_s)));
    EXPECT_EQ(depois, c.substitui ? Sha256(cen.nova) : antes);
    // A refused archive does not stay behind.
    EXPECT_EQ(cen.amb.Arquivos(), QStringList{u"catalogo.mdb"_s});
}

INSTANTIATE_TEST_SUITE_P(
    Atualizacao, EdicaoAssinada,
    testing::Values(
        CasoAssinatura{"assinaturaValida", Adulteracao::Nenhuma, true, true, kConcluida},
        CasoAssinatura{"umByteDoArquivo", Adulteracao::ByteDoArquivo, false, false, kNaoVerificada},
        CasoAssinatura{"outraChave", Adulteracao::OutraChave, false, false, kNaoVerificada},
        CasoAssinatura{"manifestoAlterado", Adulteracao::Manifesto, false, false, kNaoVerificada},
        CasoAssinatura{"manifestoSemAssinatura", Adulteracao::SemAssinatura, false, false, kNaoVerificada},
        CasoAssinatura{"edicaoAntigaDeNovo", Adulteracao::EdicaoAntiga, false, false, kNaoVerificada},
        CasoAssinatura{"servidorDeHoje", Adulteracao::SemManifesto, false, true, kConcluida},
        CasoAssinatura{"servidorDeHojeExigindo", Adulteracao::SemManifesto, true, false, kSemAssinatura}),
    testcommon::NomeCaso);

TEST(Atualizacao, RecusaNaLinguaDaInterface) {
    Cenario cen;
    cen.amb.modulo->DefineLingua(u"English"_s);
    cen.Data("02/08/2005");
    uSO::GravaIni(cen.amb.pastas, 0, u"QAV"_s, u"EXIGE_ASSINATURA"_s, u"sim"_s);
    cen.Executa();
    EXPECT_EQ(cen.usuario.mensagens,
              QStringList{u"The update server offers no signed edition, and this program accepts signed "
                          u"editions only.\r\nThe catalogue is unchanged."_s});
    EXPECT_TRUE(cen.CatalogoAntigo());
}

struct CasoRetomada {
    const char* nome;
    QList<double> cortes; // where the connection drops, as a fraction of the archive
    bool semIntervalos;   // the server answers a Range with the whole archive
    double limite;        // bytes the server may send in all, per byte of the archive
};

class Retomada : public testing::TestWithParam<CasoRetomada> {};

TEST_P(Retomada, LinhaCaidaContinuaDeOndeParou) {
    const CasoRetomada& c = GetParam();
    Cenario cen;
    // A cut closes the connection at once; the short time-out of the other cases would, on a busy
    // machine, end a slow but live answer, and the bytes then in flight would count twice.
    cen.atualizacao.TempoLimiteMs = 15000;
    cen.Data("02/08/2005");
    const QByteArray dados = cen.nova + Ruido(400000);
    ServidorHttp::Resposta r;
    r.etag = "\"edicao-2006\"";
    r.semIntervalos = c.semIntervalos;
    const QString zip = cen.amb.raiz.filePath(u"servido.zip"_s);
    ASSERT_TRUE(teste::GravaZip(zip, {{u"catalogo.mdb"_s, dados}}));
    const qint64 tamanho = QFileInfo(zip).size();
    for (double f : c.cortes)
        r.cortes << qint64(f * double(tamanho));
    cen.ServeArquivo({{u"catalogo.mdb"_s, dados}}, r);

    const Fim f = cen.Executa();
    EXPECT_EQ(cen.usuario.mensagens, QStringList{kConcluida});
    EXPECT_TRUE(f.substituiu);
    EXPECT_EQ(teste::Le(cen.amb.Arquivo(u"catalogo.mdb"_s)), dados);
    // date, manifest (none), then the archive once and once more per drop (a stall under load
    // may add one)
    EXPECT_GE(cen.srv.Pedidos(), 3 + c.cortes.size());
    // What the program fetched. Not what the server wrote: after a drop Qt's HTTP layer at times
    // sends the dropped request again on its own and drops that answer with the reply, which on
    // a real line costs what arrives in that moment, while here the server writes it whole into
    // the loopback's buffers.
    EXPECT_LT(double(cen.usuario.recebidoEmTudo), c.limite * double(tamanho));
    EXPECT_GE(cen.srv.Enviados(), tamanho + (c.semIntervalos ? r.cortes.front() : 0));
    EXPECT_EQ(cen.usuario.ultimoRecebido, tamanho);
    EXPECT_EQ(cen.usuario.ultimoTotal, tamanho);
}

INSTANTIATE_TEST_SUITE_P(Atualizacao, Retomada,
                         testing::Values(CasoRetomada{"aos30", {0.3}, false, 1.1},
                                         CasoRetomada{"aos60", {0.6}, false, 1.1},
                                         CasoRetomada{"aos90", {0.9}, false, 1.1},
                                         CasoRetomada{"tresVezes", {0.3, 0.6, 0.9}, false, 1.1},
                                         // the archive again from zero: what the drop lost, once
                                         CasoRetomada{"servidorSemIntervalos", {0.6}, true, 1.65}),
                         testcommon::NomeCaso);

} // namespace

namespace {

// Editions with rows of their own, so that each delta carries real changes.
const QString kLinhas =
    u"insert into linhaitem values (1, 'Leve'); insert into montadora values (1, 'FIAT');"_s;
const QString kLinhasNova = kLinhas + u"insert into montadora values (2, 'VOLVO'); update linhaitem set "
                                      u"descricao = 'Pesada' where idlinha = 1;"_s;
const QString kLinhasOutra = kLinhas + u"insert into montadora values (3, 'SCANIA');"_s;
const QString kParcialFalhou = u"A atualização parcial não pôde ser usada: o arquivo completo foi baixado."_s;

QByteArray Conteudo(const QByteArray& catalogo) {
    QTemporaryDir d;
    const QString f = d.filePath(u"c.mdb"_s);
    QString erro;
    return teste::Grava(f, catalogo) ? publicacao::HashConteudo(f, &erro).value_or(QByteArray())
                                     : QByteArray();
}

QString Tamanho(qint64 n, QLocale::Language lingua = QLocale::Portuguese) {
    return QLocale(lingua).formattedDataSize(n, 1, QLocale::DataSizeSIFormat);
}

// What the server does to the delta from the open edition, or to the choice of it.
enum class Entrega {
    Usado,
    Retomado,           // the line drops half-way through the delta
    OutraBase,          // the manifest names the open edition, the file was made from another
    OutroConteudo,      // the delta applies but gives another edition; manifest signed again
    UmByte,             // one byte of the delta altered on the way
    Ausente,            // the manifest names a delta the server does not have
    SemDeltaParaABase,  // deltas only from other editions
    CacheVelho,         // the kept hash says the open file is another edition
    CacheDeOutroEstado, // a hash kept for the file before it last changed
    ReescritoNoLugar,   // the same, the file rewritten in place with the other edition's rows and
                        // one more, its size and modification time as they were: the delta would
                        // apply without a conflict
    MudaNoDownload      // a row more in the file while the delta comes down
};

struct CasoDelta {
    const char* nome;
    Entrega entrega;
    bool usaDelta;
    bool avisa; // the last message says the whole archive came after a failed delta
};

// The open catalogue and the editions around it, each with rows of its own so that a delta
// carries real changes; the content hash is kept in a cache folder of the test's.
struct CenarioDelta : Cenario {
    QString cache = amb.raiz.filePath(u"cache"_s);
    QByteArray aberta = teste::Catalogo(amb.raiz.path(), u"2005-08-01 00:00:00"_s, kLinhas);
    QByteArray edicao = teste::Catalogo(amb.raiz.path(), u"2006-03-15 00:00:00"_s, kLinhasNova);
    QByteArray outra = teste::Catalogo(amb.raiz.path(), u"2005-06-01 00:00:00"_s, kLinhasOutra);
    QByteArray hAberta = Conteudo(aberta), hNova = Conteudo(edicao), hOutra = Conteudo(outra);

    CenarioDelta() {
        atualizacao.PastaCache = cache;
        amb.modulo->Desconecta();
        teste::Grava(amb.Arquivo(u"catalogo.mdb"_s), aberta);
        amb.modulo->Conecta();
    }
    bool Pronto() const {
        return hAberta.size() == 64 && hNova.size() == 64 && hOutra.size() == 64 && hAberta != hOutra &&
               teste::Le(amb.Arquivo(u"catalogo.mdb"_s)) == aberta;
    }
};

class DeltaServido : public testing::TestWithParam<CasoDelta> {};

// Either the delta gives the new edition's content, or the whole archive does; the old file is
// never left half-changed, and nothing but the catalogue stays in the folder.
TEST_P(DeltaServido, NovaEdicaoPeloDeltaOuPeloArquivo) {
    const CasoDelta& c = GetParam();
    CenarioDelta cen;
    ASSERT_TRUE(cen.Pronto());
    teste::Ambiente* amb = &cen.amb;
    const QString& cache = cen.cache;
    const QByteArray &aberta = cen.aberta, &nova = cen.edicao, &outra = cen.outra;
    const QByteArray &hAberta = cen.hAberta, &hNova = cen.hNova, &hOutra = cen.hOutra;

    const Entrega e = c.entrega;
    const bool soOutra =
        e == Entrega::OutraBase || e == Entrega::SemDeltaParaABase || e == Entrega::ReescritoNoLugar;
    const bool ambas = e == Entrega::CacheVelho || e == Entrega::CacheDeOutroEstado;
    Publicada ed(nova, soOutra ? QList{outra} : ambas ? QList{aberta, outra} : QList{aberta});
    ASSERT_TRUE(ed.erro.isEmpty()) << ed.erro.toStdString();
    uSO::GravaIni(cen.amb.pastas, 0, u"QAV"_s, u"CHAVE"_s, ed.Chave());
    ASSERT_EQ(ed.Manifesto().value(u"conteudo"_s).toString().toLatin1(), hNova);
    const QString caminho = ed.DeltaDe(hAberta), caminhoOutra = ed.DeltaDe(hOutra);
    ASSERT_EQ(caminho.isEmpty(), soOutra);
    QMap<QString, QByteArray>& a = ed.arquivos;
    QString pedido = caminho; // the delta the program fetches
    ServidorHttp::Resposta respostaDelta;
    switch (e) {
    case Entrega::Retomado:
        respostaDelta.etag = "\"delta-2006\"";
        respostaDelta.cortes = {a[caminho].size() / 2};
        break;
    case Entrega::OutraBase:
        ed.MudaDelta([&](QJsonObject& d) { d[u"base"_s] = QString::fromLatin1(hAberta); });
        pedido = caminhoOutra;
        break;
    case Entrega::OutroConteudo: {
        // The delta to another new edition, under this one's name, its size and hash signed.
        Publicada outraNova(teste::Catalogo(amb->raiz.path(), u"2006-03-15 00:00:00"_s, kLinhasOutra),
                            {aberta});
        const QString de = outraNova.DeltaDe(hAberta);
        ASSERT_FALSE(de.isEmpty());
        a[caminho] = outraNova.arquivos[de];
        ed.MudaDelta([&](QJsonObject& d) {
            d[u"tamanho"_s] = a[caminho].size();
            d[u"sha256"_s] = QString::fromLatin1(Sha256(a[caminho]));
        });
        break;
    }
    case Entrega::UmByte:
        a[caminho][a[caminho].size() / 2] ^= 1;
        break;
    case Entrega::Ausente:
        a.remove(caminho);
        break;
    case Entrega::SemDeltaParaABase:
        pedido.clear();
        break;
    case Entrega::CacheVelho:
        conteudoguardado::Guarda(cache, amb->Arquivo(u"catalogo.mdb"_s), hOutra);
        pedido = caminhoOutra;
        break;
    case Entrega::ReescritoNoLugar: {
        const QString arquivo = amb->Arquivo(u"catalogo.mdb"_s);
        const QByteArray mais =
            teste::Catalogo(amb->raiz.path(), u"2005-06-01 00:00:00"_s,
                            kLinhasOutra + u"insert into montadora values (5, 'IVECO');"_s);
        ASSERT_EQ(mais.size(), outra.size());
        amb->modulo->Desconecta();
        ASSERT_TRUE(teste::Grava(arquivo, outra));
        conteudoguardado::Guarda(cache, arquivo, hOutra);
        struct stat antes {};
        ASSERT_EQ(::stat(QFile::encodeName(arquivo).constData(), &antes), 0);
        // A coarse file clock could give the rewrite the change time the hash was kept with.
        QThread::msleep(20);
        ASSERT_TRUE(teste::Grava(arquivo, mais));
        const timespec tempos[2] = {antes.st_atim, antes.st_mtim};
        ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(arquivo).constData(), tempos, 0), 0);
        amb->modulo->Conecta();
        pedido.clear(); // the file's own hash has no delta
        break;
    }
    case Entrega::CacheDeOutroEstado: {
        conteudoguardado::Guarda(cache, amb->Arquivo(u"catalogo.mdb"_s), hOutra);
        QFile f(amb->Arquivo(u"catalogo.mdb"_s));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(f.fileTime(QFileDevice::FileModificationTime).addSecs(-60),
                                  QFileDevice::FileModificationTime));
        break;
    }
    case Entrega::MudaNoDownload:
        cen.usuario.noProgresso = [arquivo = amb->Arquivo(u"catalogo.mdb"_s)] {
            db::Sqlite banco(QFile::encodeName(arquivo).toStdString(), db::Sqlite::Modo::Escrita);
            EXPECT_TRUE(banco.Executa("insert into montadora values (5, 'IVECO')")) << banco.Erro();
        };
        break;
    case Entrega::Usado:
        break;
    }
    ed.Serve(cen.srv);
    if (!pedido.isEmpty() && a.contains(pedido)) {
        respostaDelta.corpo = a[pedido];
        cen.srv.Define(pedido, respostaDelta);
    }
    const QByteArray antes = Sha256(teste::Le(amb->Arquivo(u"catalogo.mdb"_s)));

    const Fim f = cen.Executa();
    const QString zip = TAtualizacao::CaminhoArquivo, man = TAtualizacao::CaminhoManifesto;
    const qint64 tamanhoZip = a[zip].size();
    QString esperada = kConcluida;
    if (c.usaDelta)
        esperada += u"\r\nAtualização parcial: %1 baixados em vez de %2."_s.arg(Tamanho(a[caminho].size()),
                                                                                Tamanho(tamanhoZip));
    else if (c.avisa)
        esperada += u"\r\n"_s + kParcialFalhou;
    EXPECT_EQ(cen.usuario.mensagens, QStringList{esperada});
    EXPECT_TRUE(f.substituiu);
    const QString catalogo = amb->Arquivo(u"catalogo.mdb"_s);
    EXPECT_NE(Sha256(teste::Le(catalogo)), antes);
    EXPECT_EQ(Conteudo(teste::Le(catalogo)), hNova);
    if (!c.usaDelta) {
        EXPECT_EQ(teste::Le(catalogo), nova);
    }
    EXPECT_EQ(amb->Arquivos(), QStringList{u"catalogo.mdb"_s});

    // What was fetched: the delta alone, or the archive after it.
    QStringList caminhos = cen.srv.Caminhos();
    caminhos.erase(std::unique(caminhos.begin(), caminhos.end()), caminhos.end());
    QStringList esperados{TAtualizacao::CaminhoData, man, man + u".minisig"_s};
    if (!pedido.isEmpty())
        esperados << pedido;
    if (!c.usaDelta)
        esperados << zip;
    EXPECT_EQ(caminhos, esperados);
    const qint64 pequenos =
        a[TAtualizacao::CaminhoData].size() + a[man].size() + a[man + u".minisig"_s].size();
    if (c.usaDelta) {
        EXPECT_LT(double(cen.srv.Enviados() - pequenos), 1.1 * double(a[caminho].size()));
    }
    // The next update knows the new file's content without reading it.
    EXPECT_EQ(conteudoguardado::Le(cache, catalogo), hNova);
}

INSTANTIATE_TEST_SUITE_P(
    Atualizacao, DeltaServido,
    testing::Values(CasoDelta{"usado", Entrega::Usado, true, false},
                    CasoDelta{"retomado", Entrega::Retomado, true, false},
                    CasoDelta{"deltaDeOutraBase", Entrega::OutraBase, false, true},
                    CasoDelta{"daOutroConteudo", Entrega::OutroConteudo, false, true},
                    CasoDelta{"umByteAlterado", Entrega::UmByte, false, true},
                    CasoDelta{"ausenteNoServidor", Entrega::Ausente, false, true},
                    CasoDelta{"semDeltaParaABase", Entrega::SemDeltaParaABase, false, false},
                    CasoDelta{"cacheVelho", Entrega::CacheVelho, false, true},
                    CasoDelta{"cacheDeOutroEstado", Entrega::CacheDeOutroEstado, true, false},
                    CasoDelta{"reescritoNoLugar", Entrega::ReescritoNoLugar, false, false},
                    CasoDelta{"mudaNoDownload", Entrega::MudaNoDownload, false, true}),
    testcommon::NomeCaso);

} // namespace

namespace {

// The last message in the interface language: which was used, and the bytes it saved.
struct CasoParcial {
    const char* nome;
    const char* lingua;
    QLocale::Language local;
    bool umByte; // the delta spoilt on the way: the whole archive
    const char16_t* linha;
};

class ParcialNaLingua : public testing::TestWithParam<CasoParcial> {};

TEST_P(ParcialNaLingua, Mensagem) {
    const CasoParcial& c = GetParam();
    CenarioDelta cen;
    ASSERT_TRUE(cen.Pronto());
    cen.amb.modulo->DefineLingua(QString::fromUtf8(c.lingua));
    Publicada ed(cen.edicao, {cen.aberta});
    ASSERT_TRUE(ed.erro.isEmpty()) << ed.erro.toStdString();
    uSO::GravaIni(cen.amb.pastas, 0, u"QAV"_s, u"CHAVE"_s, ed.Chave());
    const QString caminho = ed.DeltaDe(cen.hAberta);
    ASSERT_FALSE(caminho.isEmpty());
    const qint64 delta = ed.arquivos[caminho].size(), zip = ed.arquivos[TAtualizacao::CaminhoArquivo].size();
    if (c.umByte)
        ed.arquivos[caminho][0] ^= 1;
    ed.Serve(cen.srv);
    cen.Executa();
    const QString linha = QString::fromUtf16(c.linha);
    EXPECT_EQ(cen.usuario.mensagens,
              QStringList{kConcluida + u"\r\n"_s +
                          (c.umByte ? linha : linha.arg(Tamanho(delta, c.local), Tamanho(zip, c.local)))});
}

INSTANTIATE_TEST_SUITE_P(
    Atualizacao, ParcialNaLingua,
    testing::Values(CasoParcial{"portugues", "Português", QLocale::Portuguese, false,
                                u"Atualização parcial: %1 baixados em vez de %2."},
                    CasoParcial{"ingles", "English", QLocale::English, false,
                                u"Partial update: %1 downloaded instead of %2."},
                    CasoParcial{"espanhol", "Español", QLocale::Spanish, false,
                                u"Actualización parcial: %1 descargados en lugar de %2."},
                    CasoParcial{"inglesArquivoCompleto", "English", QLocale::English, true,
                                u"The partial update could not be used: the whole archive was downloaded."},
                    CasoParcial{
                        "espanholArquivoCompleto", "Español", QLocale::Spanish, true,
                        u"La actualización parcial no pudo usarse: se descargó el archivo completo."}),
    testcommon::NomeCaso);

// A delta no smaller than the archive saves nothing: the archive alone, as from a server without
// deltas. A picture replaced travels in the delta twice (the old bytes and the new).
TEST(Atualizacao, DeltaMaiorQueOArquivoNaoEPedido) {
    Cenario cen;
    cen.atualizacao.PastaCache = cen.amb.raiz.filePath(u"cache"_s);
    const auto comFigura = [&](const QString& data, qsizetype tamanho) {
        return teste::Catalogo(
            cen.amb.raiz.path(), data,
            u"insert into imagens values (1, x'%1');"_s.arg(QString::fromLatin1(Ruido(tamanho).toHex())));
    };
    const QByteArray aberta = comFigura(u"2005-08-01 00:00:00"_s, 60000);
    const QByteArray nova = comFigura(u"2006-03-15 00:00:00"_s, 60004);
    cen.amb.modulo->Desconecta();
    ASSERT_TRUE(teste::Grava(cen.amb.Arquivo(u"catalogo.mdb"_s), aberta));
    cen.amb.modulo->Conecta();
    Publicada ed(nova, {aberta});
    ASSERT_TRUE(ed.erro.isEmpty()) << ed.erro.toStdString();
    uSO::GravaIni(cen.amb.pastas, 0, u"QAV"_s, u"CHAVE"_s, ed.Chave());
    const QString caminho = ed.DeltaDe(Conteudo(aberta));
    ASSERT_FALSE(caminho.isEmpty());
    ASSERT_GE(ed.arquivos[caminho].size(), ed.arquivos[TAtualizacao::CaminhoArquivo].size());
    ed.Serve(cen.srv);
    EXPECT_TRUE(cen.Executa().substituiu);
    EXPECT_EQ(cen.usuario.mensagens, QStringList{kConcluida});
    EXPECT_FALSE(cen.srv.Caminhos().contains(caminho));
    EXPECT_EQ(teste::Le(cen.amb.Arquivo(u"catalogo.mdb"_s)), nova);
}

// Cancelled during the delta: nothing more is fetched, the catalogue and the folder as they were.
TEST(Atualizacao, DeltaCanceladoNaoBaixaOArquivo) {
    CenarioDelta cen;
    ASSERT_TRUE(cen.Pronto());
    Publicada ed(cen.edicao, {cen.aberta});
    ASSERT_TRUE(ed.erro.isEmpty()) << ed.erro.toStdString();
    uSO::GravaIni(cen.amb.pastas, 0, u"QAV"_s, u"CHAVE"_s, ed.Chave());
    const QString caminho = ed.DeltaDe(cen.hAberta);
    ASSERT_FALSE(caminho.isEmpty());
    ed.Serve(cen.srv);
    ServidorHttp::Resposta r;
    r.corpo = ed.arquivos[caminho];
    r.paraEm = r.corpo.size() / 2;
    cen.srv.Define(caminho, r);
    cen.usuario.noProgresso = [&] { cen.atualizacao.Cancela(); };
    const Fim f = cen.Executa();
    EXPECT_FALSE(f.substituiu);
    EXPECT_EQ(cen.usuario.mensagens, QStringList{});
    EXPECT_EQ(teste::Le(cen.amb.Arquivo(u"catalogo.mdb"_s)), cen.aberta);
    EXPECT_EQ(cen.amb.Arquivos(), QStringList{u"catalogo.mdb"_s});
    EXPECT_FALSE(cen.srv.Caminhos().contains(TAtualizacao::CaminhoArquivo));
}

} // namespace
