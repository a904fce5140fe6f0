// Publishing an edition: minisign-compatible signatures both ways, the folder the update reads,
// and a content hash that follows the rows, not the file's pages.
#include "Assinatura.h"
#include "Delta.h"
#include "Publicacao.h"
#include "Sqlite.h"
#include "TestCommon.h"
#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// A file that cannot be opened gives an empty array, the same as an empty file, so callers learn
// of a missing file only through what they check in the content.
QByteArray Le(const QString& arquivo) {
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Replaces the whole file. The QFile closes on return and flushes its buffer, so another process
// such as minisign can read the complete content straight away. ASSERT leaves only this helper;
// the calling test carries on.
void Grava(const QString& arquivo, const QByteArray& conteudo) {
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(conteudo);
}

// Reads the public key, then checks the signature over the bytes. A key that cannot be read stops
// it before the signature is looked at, with the reason in `erro`, so false covers both failures.
bool Verifica(const QByteArray& dados, const QByteArray& minisig, const QByteArray& publica, QString* erro) {
    QBuffer b;
    b.setData(dados);
    b.open(QIODevice::ReadOnly);
    const auto chave = assinatura::LePublica(publica, erro);
    return chave && assinatura::Verifica(b, minisig, *chave, erro);
}

// Signs with a fixed trusted comment, which the tamper test relies on when it turns file:x into
// file:y. `secreta` must be a key that LeSecreta accepts, since no reason is collected here.
QByteArray Assina(const QByteArray& dados, const QByteArray& secreta) {
    QBuffer b;
    b.setData(dados);
    b.open(QIODevice::ReadOnly);
    return assinatura::Assina(b, *assinatura::LeSecreta(secreta, nullptr), u"timestamp:1\tfile:x"_s);
}

// minisign itself, for signatures and keys made on either side.
int Minisign(const QStringList& argumentos) {
    // The input channel is closed so that a prompt meets the end of input instead of waiting. A
    // program that does not start, crashes or runs beyond 30 seconds gives -1, so 0 means only a
    // normal exit with success. Its error output goes to that of the test.
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(u"minisign"_s, argumentos);
    p.closeWriteChannel();
    return p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

// First shows that the untouched signature verifies, then changes one input at a time; without the
// first step the refusals would prove nothing.
TEST(Assinatura, TamperingOfAnyPartIsRefused) {
    const assinatura::ArquivosDoPar par = assinatura::NovoPar(), outro = assinatura::NovoPar();
    const QByteArray dados = "catalogo"_ba.repeated(1000);
    const QByteArray sig = Assina(dados, par.secreta);
    QString erro;
    EXPECT_TRUE(Verifica(dados, sig, par.publica, &erro)) << erro.toStdString();
    // The setting holds only the base64 line of the public key.
    EXPECT_TRUE(Verifica(dados, sig, par.publica.split('\n')[1], &erro)) << erro.toStdString();

    QByteArray alterado = dados;
    // The data repeats an 8-letter word, and 500 mod 8 is 4, so this replaces an 'l' and really
    // changes the content.
    alterado[500] = 'X';
    QByteArray comentario = sig;
    // The file and its signature stay valid here. Only the second signature, which in this format
    // covers the trusted comment, can reveal the change.
    comentario.replace("file:x", "file:y");
    struct Caso {
        const char* nome;
        QByteArray dados, sig, publica;
    } casos[] = {{"one byte of the file", alterado, sig, par.publica},
                 {"another key", dados, sig, outro.publica},
                 {"trusted comment", dados, comentario, par.publica},
                 {"not a signature", dados, "nada"_ba, par.publica}};
    for (const Caso& c : casos) {
        // Cleared for each case, so that a reason left by the one before cannot satisfy the check
        // that a refusal explains itself.
        erro.clear();
        EXPECT_FALSE(Verifica(c.dados, c.sig, c.publica, &erro)) << c.nome;
        EXPECT_FALSE(erro.isEmpty()) << c.nome;
    }
}

// Checks compatibility in both directions, which a test of our own code alone could not: an error
// made alike in signing and in verifying would cancel out.
TEST(Assinatura, MinisignChecksOursAndWeCheckMinisigns) {
    if (QStandardPaths::findExecutable(u"minisign"_s).isEmpty())
        GTEST_SKIP() << "minisign is not installed";
    QTemporaryDir d;
    // minisign looks for a signature beside the file under this very name unless told otherwise,
    // so the calls below need not pass its path. Each new signature overwrites the last.
    const QString arquivo = d.filePath(u"catalogo.zip"_s), sig = arquivo + u".minisig"_s;
    Grava(arquivo, "edição"_ba.repeated(5000));
    const assinatura::ArquivosDoPar nosso = assinatura::NovoPar();
    Grava(d.filePath(u"nossa.pub"_s), nosso.publica);
    Grava(d.filePath(u"nossa.key"_s), nosso.secreta);
    Grava(sig, Assina(Le(arquivo), nosso.secreta));
    EXPECT_EQ(Minisign({u"-V"_s, u"-q"_s, u"-p"_s, d.filePath(u"nossa.pub"_s), u"-m"_s, arquivo}), 0);

    // minisign's own key (unencrypted) and its signatures, hashed and legacy.
    ASSERT_EQ(Minisign({u"-G"_s, u"-W"_s, u"-p"_s, d.filePath(u"m.pub"_s), u"-s"_s, d.filePath(u"m.key"_s)}),
              0);
    // The first pass signs with minisign's default form. The second adds -l for the legacy form,
    // which signs the file itself instead of its hash, so Verifica has to tell the two apart from
    // the signature.
    for (const QStringList& forma : {QStringList{}, QStringList{u"-l"_s}}) {
        ASSERT_EQ(Minisign(QStringList{u"-S"_s, u"-s"_s, d.filePath(u"m.key"_s), u"-m"_s, arquivo} + forma),
                  0);
        QString erro;
        EXPECT_TRUE(Verifica(Le(arquivo), Le(sig), Le(d.filePath(u"m.pub"_s)), &erro)) << erro.toStdString();
    }
    // Our secret key signs through minisign too.
    ASSERT_EQ(Minisign({u"-S"_s, u"-s"_s, d.filePath(u"nossa.key"_s), u"-m"_s, arquivo}), 0);
    QString erro;
    EXPECT_TRUE(Verifica(Le(arquivo), Le(sig), nosso.publica, &erro)) << erro.toStdString();
    // A password-protected key is refused with a reason, not misread.
    QByteArray cifrada = Le(d.filePath(u"m.key"_s));
    // The second line of the key file holds the key in base64. Its first two bytes name the
    // signature algorithm and the next two the key derivation; writing "Sc" there marks the key as
    // protected by a password. The rest is left as it was, so the refusal must come from the
    // marker.
    QByteArray b = QByteArray::fromBase64(cifrada.split('\n')[1]);
    b[2] = 'S';
    b[3] = 'c';
    EXPECT_FALSE(assinatura::LeSecreta("untrusted comment: x\n"_ba + b.toBase64(), &erro));
    EXPECT_TRUE(erro.contains(u"senha"_s)) << erro.toStdString();
}

// Gives each test a fresh edition, a fresh key pair and an empty folder, so what one test
// publishes is never seen by another.
class Publicacao : public testing::Test {
protected:
    // The secret key goes to a file because the publishing options take a path, while the public
    // one stays in memory for checking. A fatal failure here keeps the test body from running.
    void SetUp() override {
        ASSERT_TRUE(d.isValid());
        nova = d.filePath(u"nova.mdb"_s);
        ASSERT_TRUE(testcommon::WriteCatalogueFromFixture(nova, u"listagens.sql"_s));
        const assinatura::ArquivosDoPar par = assinatura::NovoPar();
        publica = par.publica;
        Grava(d.filePath(u"sec.key"_s), par.secreta);
    }
    // Publishes `edicao` with fixed places for key, output and earlier editions. The folder of
    // earlier editions is not created here; a test that needs it makes it first.
    publicacao::Resultado Publica(const QString& edicao) {
        publicacao::Opcoes o;
        o.nova = edicao;
        o.chaveSecreta = d.filePath(u"sec.key"_s);
        o.saida = d.filePath(u"site"_s);
        o.anteriores = d.filePath(u"anteriores"_s);
        return publicacao::Publica(o);
    }
    QTemporaryDir d;
    QString nova;
    QByteArray publica;
};

// Reads back what was written the way a client would: archive, date, signatures, then the
// manifest's statements about them.
TEST_F(Publicacao, WritesTheFolderTheUpdateReadsSignedAndNamedInTheManifest) {
    QDir().mkpath(d.filePath(u"anteriores"_s));
    ASSERT_TRUE(QFile::copy(nova, d.filePath(u"anteriores/2024-01.mdb"_s)));
    const publicacao::Resultado r = Publica(nova);
    ASSERT_TRUE(r.ok) << r.erro.toStdString();
    const QDir site(d.filePath(u"site"_s));
    const QString zip = site.filePath(u"qav/Downloads/catalogo.zip"_s);
    // The entry has a fixed name whatever the edition's file was called, and its bytes are those
    // of the source file.
    EXPECT_EQ(testcommon::ZipEntry(zip, u"catalogo.mdb"_s), Le(nova));
    EXPECT_TRUE(QRegularExpression(u"^\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d\r\n$"_s)
                    .match(QString::fromLatin1(Le(site.filePath(u"qav/data_atualizacao.php"_s))))
                    .hasMatch());
    QString erro;
    EXPECT_TRUE(Verifica(Le(zip), Le(zip + u".minisig"_s), publica, &erro)) << erro.toStdString();
    const QByteArray manifesto = Le(site.filePath(u"qav/manifesto.json"_s));
    EXPECT_TRUE(Verifica(manifesto, Le(site.filePath(u"qav/manifesto.json.minisig"_s)), publica, &erro));
    const QJsonObject m = QJsonDocument::fromJson(manifesto).object();
    const QJsonObject arquivo = m[u"arquivo"_s].toObject();
    // Size and SHA-256 describe the zip as downloaded, whereas `conteudo` below is the hash of the
    // rows inside the catalogue. The two are not interchangeable.
    EXPECT_EQ(arquivo[u"tamanho"_s].toInteger(), QFileInfo(zip).size());
    EXPECT_EQ(arquivo[u"sha256"_s].toString().toLatin1(),
              QCryptographicHash::hash(Le(zip), QCryptographicHash::Sha256).toHex());
    EXPECT_EQ(m[u"conteudo"_s].toString().toLatin1(), *publicacao::HashConteudo(nova, &erro));
    EXPECT_EQ(m[u"anteriores"_s].toArray().size(), 1);
    // The secret key never goes into what is served.
    for (const QString& f : r.escritos)
        EXPECT_FALSE(Le(site.filePath(f)).contains(Le(d.filePath(u"sec.key"_s)).split('\n')[1]));
}

// By date the earlier editions run c, e, a, b, d. The limit is three deltas, and e, whose table
// has another column, yields a warning without using up a place, so b still gets one and d does
// not.
TEST_F(Publicacao, WritesSignedDeltasFromTheNewestEarlierEditions) {
    const QDir anteriores(d.filePath(u"anteriores"_s));
    QDir().mkpath(anteriores.path());
    // Makes an earlier edition by copying the new one and changing it with `sql`. The database
    // closes at the end of the lambda, so the change is on disk before publishing reads the file.
    const auto anterior = [&](const QString& nome, const std::string& sql) {
        const QString arquivo = anteriores.filePath(nome);
        EXPECT_TRUE(QFile::copy(nova, arquivo));
        db::Sqlite banco(QFile::encodeName(arquivo).toStdString(), db::Sqlite::Modo::Escrita);
        EXPECT_TRUE(banco.Executa(sql)) << banco.Erro();
    };
    // By date, newest first, whatever their names: c, a, b get deltas; d is the fourth.
    anterior(u"a.mdb"_s, "update atualizacao set data = '2007-02-01 00:00:00'; delete from aplicacao "
                         "where iditem = 'D100'");
    anterior(u"b.mdb"_s, "update atualizacao set data = '2007-01-01 00:00:00'; update item set tipo = 'X'");
    anterior(u"c.mdb"_s, "update atualizacao set data = '2007-03-01 00:00:00'; insert into "
                         "montadoraitemcodigo values (1, 'D100', 'VW-111')");
    anterior(u"d.mdb"_s, "update atualizacao set data = '2006-12-01 00:00:00'; delete from concorrenteitem");
    // Other tables get no delta and are named; the new edition itself needs none.
    anterior(u"e.mdb"_s,
             "update atualizacao set data = '2007-02-15 00:00:00'; alter table item add novo INTEGER");
    // Has the same content as the edition being published, so it must yield neither a delta nor a
    // warning.
    ASSERT_TRUE(QFile::copy(nova, anteriores.filePath(u"f.mdb"_s)));

    const publicacao::Resultado r = Publica(nova);
    ASSERT_TRUE(r.ok) << r.erro.toStdString();
    // Exactly one warning: e is named by its date, while d falls beyond the limit and f is passed
    // over in silence.
    ASSERT_EQ(r.avisos.size(), 1);
    EXPECT_TRUE(r.avisos[0].contains(u"2007-02-15"_s)) << r.avisos[0].toStdString();
    const QDir site(d.filePath(u"site/qav"_s));
    const QJsonObject m = QJsonDocument::fromJson(Le(site.filePath(u"manifesto.json"_s))).object();
    const QJsonArray deltas = m[u"deltas"_s].toArray();
    QString erro;
    QStringList bases;
    // Hashes in the expected order of the manifest, newest first, so the loop can compare by
    // position.
    for (const QString& nome : {u"c.mdb"_s, u"a.mdb"_s, u"b.mdb"_s})
        bases << QString::fromLatin1(*publicacao::HashConteudo(anteriores.filePath(nome), &erro));
    ASSERT_EQ(deltas.size(), 3);
    for (int i = 0; i < deltas.size(); ++i) {
        const QJsonObject o = deltas[i].toObject();
        SCOPED_TRACE(o[u"caminho"_s].toString().toStdString());
        EXPECT_EQ(o[u"base"_s].toString(), bases[i]);
        // The file name is the first 16 characters of the base's content hash, so it depends on
        // the rows of the earlier edition and not on its file name.
        EXPECT_EQ(o[u"caminho"_s].toString(), u"Downloads/deltas/"_s + bases[i].left(16) + u".delta"_s);
        EXPECT_EQ(o[u"assinatura"_s].toString(), o[u"caminho"_s].toString() + u".minisig"_s);
        const QString arquivo = site.filePath(o[u"caminho"_s].toString());
        EXPECT_TRUE(r.escritos.contains(u"qav/"_s + o[u"caminho"_s].toString()));
        EXPECT_EQ(o[u"tamanho"_s].toInteger(), QFileInfo(arquivo).size());
        EXPECT_EQ(o[u"sha256"_s].toString().toLatin1(),
                  QCryptographicHash::hash(Le(arquivo), QCryptographicHash::Sha256).toHex());
        EXPECT_TRUE(Verifica(Le(arquivo), Le(site.filePath(o[u"assinatura"_s].toString())), publica, &erro))
            << erro.toStdString();
        // An additional check where the tool is installed; without it the loop still verifies each
        // delta with our own code.
        if (!QStandardPaths::findExecutable(u"minisign"_s).isEmpty()) {
            Grava(d.filePath(u"chave.pub"_s), publica);
            EXPECT_EQ(Minisign({u"-V"_s, u"-q"_s, u"-p"_s, d.filePath(u"chave.pub"_s), u"-m"_s, arquivo}), 0);
        }
        // Applied to its base, it gives the edition the manifest names.
        const delta::Aplicado a =
            delta::Aplica(anteriores.filePath(QStringList{u"c.mdb"_s, u"a.mdb"_s, u"b.mdb"_s}[i]),
                          d.filePath(u"copia.mdb"_s), arquivo, bases[i].toLatin1());
        EXPECT_TRUE(a.ok) << a.erro.toStdString();
        // Compares row content instead of file bytes, because a patched copy may lay out its pages
        // differently from the published file.
        EXPECT_EQ(a.conteudo, m[u"conteudo"_s].toString().toLatin1());
    }
    // Three deltas with one signature each. The count shows that nothing was left behind for d, e
    // or f.
    EXPECT_EQ(QDir(site.filePath(u"Downloads/deltas"_s)).entryList(QDir::Files).size(), 6);
}

// Damages the edition after SetUp has written it intact. Publishing must fail with a message that
// names the file, and no archive may be left for clients to fetch.
TEST_F(Publicacao, AnEditionTheProgramWouldRefuseIsNotPublished) {
    ASSERT_TRUE(testcommon::DamagePages(nova));
    const publicacao::Resultado r = Publica(nova);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.erro.contains(u"nova.mdb"_s)) << r.erro.toStdString();
    EXPECT_FALSE(QFileInfo::exists(d.filePath(u"site/qav/Downloads/catalogo.zip"_s)));
}

TEST_F(Publicacao, ContentHashFollowsTheRowsNotThePages) {
    QString erro;
    const auto antes = publicacao::HashConteudo(nova, &erro);
    ASSERT_TRUE(antes) << erro.toStdString();
    const QString outra = d.filePath(u"outra.mdb"_s);
    ASSERT_TRUE(QFile::copy(nova, outra));
    // Opens the copy for one call and closes it on return, so the hash and the byte comparison
    // that follow read a finished file.
    const auto executa = [&](const char* sql) {
        db::Sqlite banco(QFile::encodeName(outra).toStdString(), db::Sqlite::Modo::Escrita);
        return banco.Executa(sql);
    };
    // The same rows in another order on other pages.
    ASSERT_TRUE(
        executa("CREATE TABLE t AS SELECT * FROM aplicacao ORDER BY iditem DESC; DELETE FROM aplicacao; "
                "INSERT INTO aplicacao SELECT * FROM t; DROP TABLE t; VACUUM;"));
    // Proves that the rewrite really changed the file; otherwise equal hashes could come simply
    // from equal bytes.
    EXPECT_NE(Le(outra), Le(nova));
    EXPECT_EQ(publicacao::HashConteudo(outra, &erro), antes);
    // One blank more in one value.
    ASSERT_TRUE(executa("UPDATE item SET produto = produto || ' ' WHERE rowid = 1"));
    EXPECT_NE(publicacao::HashConteudo(outra, &erro), antes);
}

} // namespace
