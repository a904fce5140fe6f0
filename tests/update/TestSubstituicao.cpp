// The swap of the catalogue: after every failure the old file byte for byte and the connection
// open; after a success the new file and neither the safety copy nor the archive; a swap killed
// at any step leaves a whole catalogue that the next start opens.
#include "Arquivos.h"
#include "Atualizacao.h"
#include "TestCommon.h"
#include "module.h"
#include <QDir>
#include <QLocale>
#include <QProcess>
#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>

using namespace Qt::StringLiterals;
using teste::Entrada;

namespace {

// The date of the new editions. The default Ambiente holds one of 2005-08-01, so the date alone
// tells which catalogue is open.
const QString kNova = u"2006-03-15 00:00:00"_s;

// Reads the date through the module's own connection, which shows both that it is open and which
// catalogue it is open on. An empty text stands for a closed connection, a failed query or no
// rows, and matches none of the expected dates.
QString DataAberta(const Tdm& modulo) {
    TuADOQuery q;
    q.Connection = modulo.ADOConnection;
    // Sorted by its single column, newest first, so the first row holds the date of the edition.
    if (!modulo.ADOConnection->Connected() || !q.Executa(u"data from atualizacao order by 1 desc"_s) ||
        q.IsEmpty())
        return {};
    return q.Fields().front()->AsDateTime().toString(u"yyyy-MM-dd"_s);
}

// Runs the swap with the program's own options and replaces just the size limit. The default is 64
// << 20, that is 67108864 bytes, far above what these small catalogues need.
TSubstituicao::Resultado Substitui(teste::Ambiente& amb, qint64 limite = 64 << 20) {
    TSubstituicao::Opcoes o = TAtualizacao::OpcoesSubstituicao(*amb.modulo);
    o.limiteBytes = limite;
    return TSubstituicao::Executa(o);
}

TEST(Substituicao, ArquivoBomSobPasta) {
    teste::Ambiente amb;
    const QByteArray nova = teste::Catalogo(amb.raiz.path(), kNova);
    // The entry lies two folders deep in the archive; the catalogue must still end up directly in
    // the program folder.
    ASSERT_TRUE(teste::GravaZip(amb.Arquivo(u"catalogo.zip"_s), {{u"qav/dados/catalogo.mdb"_s, nova}}));
    QString antigo;
    QByteArray bytesAntigos;
    TSubstituicao::Opcoes o = TAtualizacao::OpcoesSubstituicao(*amb.modulo);
    // The bytes are read inside the callback because the old file is deleted right after it and
    // can no longer be read once Executa returns.
    o.antesDeApagarAntigo = [&](const QString& a) {
        antigo = a;
        bytesAntigos = teste::Le(a);
    };
    const TSubstituicao::Resultado r = TSubstituicao::Executa(o);
    ASSERT_TRUE(r.ok) << r.erro.toStdString();
    EXPECT_TRUE(r.conectado);
    EXPECT_EQ(teste::Le(amb.Arquivo(u"catalogo.mdb"_s)), nova);
    EXPECT_EQ(amb.Arquivos(), QStringList{u"catalogo.mdb"_s});
    EXPECT_EQ(DataAberta(*amb.modulo), u"2006-03-15"_s);
    // The comparison of editions gets the old file while it still exists.
    EXPECT_EQ(antigo, amb.Arquivo(u"catalogoback.mdb"_s));
    EXPECT_EQ(bytesAntigos, amb.catalogo);
}

TEST(Substituicao, DoisMdbVaoAmbosParaAPasta) {
    teste::Ambiente amb;
    const QByteArray nova = teste::Catalogo(amb.raiz.path(), kNova);
    // The second file is not a catalogue at all, and the swap accepts it: the content check
    // applies to catalogo.mdb.
    ASSERT_TRUE(teste::GravaZip(amb.Arquivo(u"catalogo.zip"_s),
                                {{u"catalogo.mdb"_s, nova}, {u"ajuda.mdb"_s, "ajuda"}}));
    ASSERT_TRUE(Substitui(amb).ok);
    EXPECT_EQ(amb.Arquivos(), (QStringList{u"ajuda.mdb"_s, u"catalogo.mdb"_s}));
    EXPECT_EQ(teste::Le(amb.Arquivo(u"ajuda.mdb"_s)), "ajuda");
}

// The new catalogue takes the old one's mode, whatever the umask; an entry new to the folder
// follows the umask, as any program's new file does. The safety copy is the old file itself.
struct CasoModo {
    const char* nome;
    mode_t catalogo;
    mode_t umask;
};

class ModoDoCatalogo : public testing::TestWithParam<CasoModo> {};

TEST_P(ModoDoCatalogo, FicaODoArquivoSubstituido) {
    // Gives the nine permission bits, or 0 if the file cannot be read by stat, a value that none
    // of the expected modes has.
    const auto modo = [](const QString& caminho) {
        struct stat s {};
        return ::stat(QFile::encodeName(caminho).constData(), &s) == 0 ? s.st_mode & 0777 : 0u;
    };
    teste::Ambiente amb;
    const QString catalogo = amb.Arquivo(u"catalogo.mdb"_s);
    // chmod is not filtered by the umask, so the old catalogue has exactly the mode of the case
    // before the swap begins.
    ASSERT_EQ(::chmod(QFile::encodeName(catalogo).constData(), GetParam().catalogo), 0);
    ASSERT_TRUE(teste::GravaZip(
        amb.Arquivo(u"catalogo.zip"_s),
        {{u"catalogo.mdb"_s, teste::Catalogo(amb.raiz.path(), kNova)}, {u"ajuda.mdb"_s, "ajuda"}}));
    mode_t copia = 0;
    TSubstituicao::Opcoes o = TAtualizacao::OpcoesSubstituicao(*amb.modulo);
    // Read in the callback, while the safety copy still exists.
    o.antesDeApagarAntigo = [&](const QString& antigo) { copia = modo(antigo); };
    // The umask belongs to the whole process, so it is changed just around the swap and put back
    // before the first assertion that could leave the test.
    const mode_t antes = ::umask(GetParam().umask);
    const TSubstituicao::Resultado r = TSubstituicao::Executa(o);
    ::umask(antes);
    ASSERT_TRUE(r.ok) << r.erro.toStdString();
    EXPECT_EQ(DataAberta(*amb.modulo), u"2006-03-15"_s);
    EXPECT_EQ(modo(catalogo), GetParam().catalogo);
    EXPECT_EQ(copia, GetParam().catalogo);
    // A plain new file asks for 0666 and loses the umask's bits: 022 gives 0644, 077 gives 0600
    // and 002 gives 0664.
    EXPECT_EQ(modo(amb.Arquivo(u"ajuda.mdb"_s)), 0666u & ~GetParam().umask);
}

// In the last three cases a file simply created under the umask would get another mode than the
// old catalogue's: 0600 instead of 0644, 0664 instead of 0640, and 0644 instead of 0600. In the
// first the two agree.
INSTANTIATE_TEST_SUITE_P(Substituicao, ModoDoCatalogo,
                         testing::Values(CasoModo{"compartilhado", 0644, 022},
                                         CasoModo{"compartilhadoUmask077", 0644, 077},
                                         CasoModo{"doGrupo", 0640, 002}, CasoModo{"soDoDono", 0600, 022}),
                         testcommon::NomeCaso);
using Causa = TSubstituicao::Causa;

// `prepara` writes the archive of the case and tells whether it managed to, so a failed
// preparation is not taken for the failure under test.
struct CasoFalha {
    const char* nome;
    std::function<bool(const QString& zip, const QByteArray& nova)> prepara;
    Causa causa;
    const char16_t* trecho; // of the message
};

class FalhaNaSubstituicao : public testing::TestWithParam<CasoFalha> {};

// Whatever is wrong with the archive, the outcome is the same: the old bytes, an open connection
// on the old edition and a folder holding nothing else. Just the cause and the message differ.
TEST_P(FalhaNaSubstituicao, CatalogoAntigoIntacto) {
    teste::Ambiente amb;
    const QString zip = amb.Arquivo(u"catalogo.zip"_s);
    ASSERT_TRUE(GetParam().prepara(zip, teste::Catalogo(amb.raiz.path(), kNova)));
    // The limit is lowered to 1048576 bytes, so that the case "alemDoLimite" passes it with a
    // small amount of data.
    const TSubstituicao::Resultado r = Substitui(amb, 1 << 20);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.conectado);
    EXPECT_FALSE(r.erro.isEmpty());
    EXPECT_EQ(r.causa, GetParam().causa);
    EXPECT_TRUE(r.mensagem.contains(QString::fromUtf16(GetParam().trecho))) << r.mensagem.toStdString();
    EXPECT_EQ(teste::Le(amb.Arquivo(u"catalogo.mdb"_s)), amb.catalogo);
    // The archive is of no more use: the next update downloads it again.
    EXPECT_EQ(amb.Arquivos(), QStringList{u"catalogo.mdb"_s});
    EXPECT_EQ(DataAberta(*amb.modulo), u"2005-08-01"_s);
}

// The causes fall in two groups: ArquivoDanificado when the archive itself cannot be accepted
// (format, checksum, entry names, size), and EdicaoInutil when it unpacks but what it holds cannot
// serve as the catalogue.
INSTANTIATE_TEST_SUITE_P(
    Substituicao, FalhaNaSubstituicao,
    testing::Values(
        CasoFalha{"naoEZip", [](const QString& z, const QByteArray&) { return teste::Grava(z, "<html>"); },
                  Causa::ArquivoDanificado, u"está danificado"},
        CasoFalha{"semMdb",
                  [](const QString& z, const QByteArray& n) {
                      // A good catalogue under another extension: the name counts, not just the
                      // content.
                      return teste::GravaZip(z, {{u"c.sqlite"_s, n}});
                  },
                  Causa::EdicaoInutil, u"não contém catalogo.mdb"},
        CasoFalha{"semCatalogoMdb",
                  [](const QString& z, const QByteArray& n) {
                      // A good catalogue with the right extension but another name is not taken in
                      // place of catalogo.mdb.
                      return teste::GravaZip(z, {{u"outro.mdb"_s, n}});
                  },
                  Causa::EdicaoInutil, u"não contém catalogo.mdb"},
        CasoFalha{"textoComNomeMdb",
                  [](const QString& z, const QByteArray&) {
                      // Here the name is right and the content is not, so the file has to be
                      // opened and looked at.
                      return teste::GravaZip(z, {{u"catalogo.mdb"_s, "isto não é um banco de dados"}});
                  },
                  Causa::EdicaoInutil, u"não é um catálogo SQLite nem Jet/Access"},
        CasoFalha{"esquemaAdulterado",
                  [](const QString& z, const QByteArray& n) {
                      QByteArray b = n;
                      // A table's statement no longer matches its name in the schema.
                      const qsizetype i = b.indexOf("CREATE TABLE aplicacao");
                      // Fails the preparation if the statement is not found, as replace() needs a
                      // valid position.
                      if (i < 0)
                          return false;
                      // Both texts are 22 characters long, 13 for "CREATE TABLE " and 9 for the
                      // name. An equal length leaves every other byte of the database in its
                      // place, so the name is the one thing wrong.
                      b.replace(i, 22, "CREATE TABLE aplicacaX");
                      return teste::GravaZip(z, {{u"catalogo.mdb"_s, b}});
                  },
                  Causa::EdicaoInutil, u"o arquivo está danificado"},
        CasoFalha{"checksumErrado",
                  [](const QString& z, const QByteArray& n) {
                      // The byte is spoilt after the archive is written, so the checksum kept for
                      // the entry is that of the good content. The && leaves the file alone if it
                      // could not be written.
                      return teste::GravaZip(z, {{u"catalogo.mdb"_s, n}}, true) &&
                             teste::EstragaByte(z, "CREATE TABLE");
                  },
                  Causa::ArquivoDanificado, u"está danificado"},
        CasoFalha{"nomeQueSobe",
                  [](const QString& z, const QByteArray& n) {
                      // A name that climbs out of the folder makes the whole archive unacceptable.
                      // It is not cut down to its last part, as the harmless "qav/dados/" of
                      // ArquivoBomSobPasta is.
                      return teste::GravaZip(z, {{u"../catalogo.mdb"_s, n}});
                  },
                  Causa::ArquivoDanificado, u"está danificado"},
        CasoFalha{"nomeAbsoluto",
                  [](const QString& z, const QByteArray& n) {
                      // The same for an absolute path, which would ignore the program folder
                      // altogether.
                      return teste::GravaZip(z, {{u"/tmp/catalogo.mdb"_s, n}});
                  },
                  Causa::ArquivoDanificado, u"está danificado"},
        CasoFalha{"trazCatalogoback",
                  [](const QString& z, const QByteArray& n) {
                      // That name belongs to the safety copy: unpacking such an entry could
                      // overwrite the old catalogue, the one thing a failed swap goes back to.
                      return teste::GravaZip(z, {{u"catalogo.mdb"_s, n}, {u"catalogoback.mdb"_s, n}});
                  },
                  Causa::EdicaoInutil, u"contém catalogoback.mdb"},
        CasoFalha{"alemDoLimite",
                  [](const QString& z, const QByteArray& n) {
                      // The padding alone is 4194304 bytes, four times the limit this test sets.
                      return teste::GravaZip(z, {{u"catalogo.mdb"_s, n + QByteArray(4 << 20, '\0')}});
                  },
                  Causa::ArquivoDanificado, u"está danificado"}),
    testcommon::NomeCaso);

// With no archive in the folder the swap fails like the others: the catalogue is untouched and the
// connection open.
TEST(Substituicao, ArquivoAusente) {
    teste::Ambiente amb;
    const TSubstituicao::Resultado r = Substitui(amb);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.conectado);
    EXPECT_EQ(amb.Arquivos(), QStringList{u"catalogo.mdb"_s});
    EXPECT_EQ(teste::Le(amb.Arquivo(u"catalogo.mdb"_s)), amb.catalogo);
}

TEST(Substituicao, DiscoCheioNaExtracao) {
    teste::Ambiente amb;
    // One MiB of zeros after the database makes the edition larger than the 256 KiB that may be
    // written below.
    const QByteArray nova = teste::Catalogo(amb.raiz.path(), kNova) + QByteArray(1 << 20, '\0');
    ASSERT_TRUE(teste::GravaZip(amb.Arquivo(u"catalogo.zip"_s), {{u"catalogo.mdb"_s, nova}}));
    // The limit lives in the lambda's scope, so it covers the swap and nothing else: the archive
    // is written before it and the checks run after it.
    const TSubstituicao::Resultado r = [&] {
        testcommon::LimiteDeEscrita limite(256 * 1024);
        return Substitui(amb);
    }();
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.causa, Causa::SemEspaco);
    EXPECT_TRUE(r.mensagem.contains(u"na pasta \"%1\""_s.arg(QDir(amb.pasta).absolutePath())))
        << r.mensagem.toStdString();
    // Just the first digit is compared: the size is the 1 MiB of padding plus a catalogue whose
    // exact length is not fixed here.
    EXPECT_TRUE(r.mensagem.contains(u"são precisos 1"_s)) << r.mensagem.toStdString();
    // The archive does not stay behind on the full disk.
    EXPECT_EQ(amb.Arquivos(), QStringList{u"catalogo.mdb"_s});
    EXPECT_EQ(teste::Le(amb.Arquivo(u"catalogo.mdb"_s)), amb.catalogo);
}

// The program folder on a small file system of its own: the lack of space is found before a
// byte is written, and the message names the folder and what the edition needs.
TEST(Substituicao, PastaSemEspacoParaAEdicao) {
    teste::Ambiente amb;
    // The module holds the catalogue open in the folder that the mount is about to cover, so it is
    // closed first.
    amb.modulo.reset();
    const QString pasta = QDir(amb.pasta).absolutePath();
    // Mounting takes privileges that a test run may lack; the test is then skipped, not failed.
    // The 512 KiB are less than half of the edition prepared below.
    if (::mount("tmpfs", QFile::encodeName(pasta).constData(), "tmpfs", 0, "size=512k") != 0)
        GTEST_SKIP() << "no tmpfs can be mounted here (" << std::strerror(errno)
                     << "); the write limit of DiscoCheioNaExtracao stands in for it";
    // Declared after `amb` and therefore destroyed before it, so the folder is unmounted before
    // the environment goes. MNT_DETACH lets that work even if an early exit leaves a file open in
    // it.
    struct Desmonta {
        QString pasta;
        ~Desmonta() { ::umount2(QFile::encodeName(pasta).constData(), MNT_DETACH); }
    } desmonta{pasta};
    // The new file system is empty and hides the catalogue that was there, so the same bytes are
    // written again before the module restarts.
    ASSERT_TRUE(teste::Grava(amb.Arquivo(u"catalogo.mdb"_s), amb.catalogo));
    amb.Reinicia();
    const QByteArray nova = teste::Catalogo(amb.raiz.path(), kNova) + QByteArray(1 << 20, '\0');
    // The archive itself has to fit in the 512 KiB; only its unpacked content may be too large, or
    // the test would fail here and not in the swap.
    ASSERT_TRUE(teste::GravaZip(amb.Arquivo(u"catalogo.zip"_s), {{u"catalogo.mdb"_s, nova}}));
    const TSubstituicao::Resultado r = Substitui(amb);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.conectado);
    EXPECT_EQ(r.causa, Causa::SemEspaco);
    // The whole message is compared, with the size written the Portuguese way in units of 1024 and
    // one decimal: 1572864 bytes would read "1,5 MB".
    EXPECT_EQ(r.mensagem,
              u"Não há espaço livre suficiente na pasta \"%1\" para a nova edição do catálogo: são "
              u"precisos %2. O catálogo atual foi mantido."_s.arg(
                  pasta, QLocale(QLocale::Portuguese)
                             .formattedDataSize(nova.size(), 1, QLocale::DataSizeTraditionalFormat)));
    EXPECT_EQ(amb.Arquivos(), QStringList{u"catalogo.mdb"_s});
    EXPECT_EQ(teste::Le(amb.Arquivo(u"catalogo.mdb"_s)), amb.catalogo);
    // Closes the catalogue before `desmonta` takes the file system away at the end of the scope.
    amb.modulo.reset();
}

// The swap speaks the data module's language, the check's cause included.
struct CasoLingua {
    const char* nome;
    const char16_t* lingua;
    const char16_t* mensagem;
};

class MensagemNaLingua : public testing::TestWithParam<CasoLingua> {};

TEST_P(MensagemNaLingua, EdicaoSemColuna) {
    teste::Ambiente amb;
    // Set on the module before the swap, whose options are taken from it.
    amb.modulo->DefineLingua(QString::fromUtf16(GetParam().lingua));
    // A readable database of the right date that lacks one column, so it passes the check of the
    // format and fails the one of the tables.
    ASSERT_TRUE(
        teste::GravaZip(amb.Arquivo(u"catalogo.zip"_s),
                        {{u"catalogo.mdb"_s, teste::Catalogo(amb.raiz.path(), kNova,
                                                             u"ALTER TABLE item DROP COLUMN tipo;"_s)}}));
    const TSubstituicao::Resultado r = Substitui(amb);
    EXPECT_EQ(r.causa, Causa::EdicaoInutil);
    EXPECT_EQ(r.mensagem, QString::fromUtf16(GetParam().mensagem));
    EXPECT_EQ(teste::Le(amb.Arquivo(u"catalogo.mdb"_s)), amb.catalogo);
}

// The sentence around the cause and the cause itself must be in the same language, while the names
// of the table and the column stay as they are in the database.
INSTANTIATE_TEST_SUITE_P(
    Substituicao, MensagemNaLingua,
    testing::Values(
        CasoLingua{"portugues", u"Português",
                   u"A nova edição do catálogo não pode ser usada: falta a coluna \"tipo\" na tabela "
                   u"\"item\". O catálogo atual foi mantido."},
        CasoLingua{"ingles", u"English",
                   u"The new catalogue edition cannot be used: the table \"item\" lacks the column "
                   u"\"tipo\". The current catalogue was kept."},
        CasoLingua{"espanhol", u"Español",
                   u"La nueva edición del catálogo no puede usarse: falta la columna \"tipo\" en la "
                   u"tabla \"item\". Se mantuvo el catálogo actual."}),
    testcommon::NomeCaso);

// The safety copy cannot be made (its name is taken by a folder): the swap does not start.
TEST(Substituicao, CopiaDeSegurancaFalha) {
    teste::Ambiente amb;
    ASSERT_TRUE(teste::GravaZip(amb.Arquivo(u"catalogo.zip"_s),
                                {{u"catalogo.mdb"_s, teste::Catalogo(amb.raiz.path(), kNova)}}));
    // A folder with something in it, so neither a rename onto that name nor a plain removal can
    // free it.
    ASSERT_TRUE(QDir(amb.pasta).mkpath(u"catalogoback.mdb/x"_s));
    const TSubstituicao::Resultado r = Substitui(amb);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.conectado);
    EXPECT_TRUE(r.mensagem.contains(u"A cópia de segurança"_s)) << r.mensagem.toStdString();
    EXPECT_EQ(teste::Le(amb.Arquivo(u"catalogo.mdb"_s)), amb.catalogo);
    EXPECT_EQ(amb.Arquivos(), QStringList{u"catalogo.mdb"_s});
}

// A swap of the archive's catalogue, or of one already written in the folder (an edition built
// from a delta), killed at each step.
class Interrompida : public testing::TestWithParam<std::tuple<int, bool>> {};

TEST_P(Interrompida, ProximoInicioAchaUmCatalogoInteiro) {
    const auto [numero, jaEscrito] = GetParam();
    // The step travels as a number because testing::Range counts integers and the other program
    // takes it on its command line.
    const auto etapa = TSubstituicao::Etapa(numero);
    teste::Ambiente amb;
    const QByteArray nova = teste::Catalogo(amb.raiz.path(), kNova);
    QStringList argumentos{amb.pasta, QString::number(numero)};
    if (jaEscrito) {
        // Kept outside the program folder, so it does not count in the listing at the end.
        ASSERT_TRUE(teste::Grava(amb.raiz.filePath(u"nova.mdb"_s), nova));
        argumentos << amb.raiz.filePath(u"nova.mdb"_s);
        // The delta it was built from, still there.
        ASSERT_TRUE(teste::Grava(amb.Arquivo(u"catalogo.delta"_s), "delta"));
    } else {
        ASSERT_TRUE(teste::GravaZip(amb.Arquivo(u"catalogo.zip"_s), {{u"catalogo.mdb"_s, nova}}));
    }
    // Closed here so that the other process works on the folder alone, as the running program
    // would.
    amb.modulo.reset();
    QProcess p;
    // The swap runs in a process of its own because it has to die halfway, with no destructor or
    // error path left to tidy up after it.
    p.start(QString::fromUtf8(SUBSTITUI_INTERROMPIDA), argumentos);
    ASSERT_TRUE(p.waitForFinished(60000));
    // A normal exit would mean that the step was never reached and that the checks below prove
    // nothing.
    ASSERT_EQ(p.exitStatus(), QProcess::CrashExit) << p.readAllStandardError().toStdString();

    // This is the next start of the program: whatever recovery is needed happens here, with no
    // help from the test.
    amb.Reinicia();
    // Trocado is the dividing line: killed before it, the old edition must come back; from it
    // onwards the new one stays. The comparison relies on the steps being numbered in the order
    // they happen.
    const bool trocou = etapa >= TSubstituicao::Etapa::Trocado;
    EXPECT_EQ(teste::Le(amb.Arquivo(u"catalogo.mdb"_s)), trocou ? nova : amb.catalogo);
    EXPECT_EQ(DataAberta(*amb.modulo), trocou ? u"2006-03-15"_s : u"2005-08-01"_s);
    QStringList esperados{u"catalogo.mdb"_s};
    // A swap killed before its last step leaves the archive, and the start does not remove it. The
    // delta is expected in no case: it must be gone even when the swap did not get far.
    if (etapa != TSubstituicao::Etapa::Limpo && !jaEscrito)
        esperados << u"catalogo.zip"_s;
    EXPECT_EQ(amb.Arquivos(), esperados);
}

// The end of Range is not included, hence the + 1 to reach Limpo. Combine then runs each step
// twice, from the archive and from a written catalogue.
INSTANTIATE_TEST_SUITE_P(Substituicao, Interrompida,
                         testing::Combine(testing::Range(int(TSubstituicao::Etapa::Extraido),
                                                         int(TSubstituicao::Etapa::Limpo) + 1),
                                          testing::Bool()),
                         [](const testing::TestParamInfo<std::tuple<int, bool>>& i) {
                             // Test names may hold letters and digits and must differ, so the step
                             // number is followed by a word for the second variant.
                             return "etapa" + std::to_string(std::get<0>(i.param)) +
                                    (std::get<1>(i.param) ? "JaEscrito" : "");
                         });

// A new catalogue already written in the folder takes the archive's place: the same check, the
// same safety copy; a failure before the swap begins leaves the folder as it was but for that file.
struct CasoJaEscrito {
    const char* nome;
    const char* sql;  // run on a good edition of 2006; null: not a catalogue
    bool foraDaPasta; // written beside the program folder, not in it
    bool ok;
    const char16_t* trecho; // of the message after a failure
};

class JaEscrito : public testing::TestWithParam<CasoJaEscrito> {};

TEST_P(JaEscrito, TrocaComoOArquivo) {
    const CasoJaEscrito& c = GetParam();
    teste::Ambiente amb;
    // A null `sql` stands for a file that is no database; otherwise the statements alter a good
    // edition.
    const QByteArray nova = c.sql ? teste::Catalogo(amb.raiz.path(), kNova, QString::fromUtf8(c.sql))
                                  : QByteArray("não é um catálogo");
    const QString arquivo = c.foraDaPasta ? amb.raiz.filePath(u"catalogo.mdb.novo-Abc123"_s)
                                          : amb.Arquivo(u"catalogo.mdb.novo-Abc123"_s);
    ASSERT_TRUE(teste::Grava(arquivo, nova));
    QByteArray bytesAntigos;
    TSubstituicao::Opcoes o = TAtualizacao::OpcoesSubstituicao(*amb.modulo);
    // Naming a file here makes it the source of the swap. No archive is put in the folder, so
    // nothing else could supply the edition.
    o.novo = arquivo;
    // Reached after the new catalogue is in place, so in the cases that fail the variable keeps
    // its empty initial value.
    o.antesDeApagarAntigo = [&](const QString& antigo) { bytesAntigos = teste::Le(antigo); };
    const TSubstituicao::Resultado r = TSubstituicao::Executa(o);
    EXPECT_EQ(r.ok, c.ok) << r.erro.toStdString();
    EXPECT_TRUE(r.conectado);
    // Each failure of this table is found by the checks made before the swap, so in these cases
    // "started" and "succeeded" agree.
    EXPECT_EQ(r.iniciada, c.ok);
    EXPECT_TRUE(r.mensagem.contains(QString::fromUtf16(c.trecho))) << r.mensagem.toStdString();
    EXPECT_EQ(teste::Le(amb.Arquivo(u"catalogo.mdb"_s)), c.ok ? nova : amb.catalogo);
    EXPECT_EQ(DataAberta(*amb.modulo), c.ok ? u"2006-03-15"_s : u"2005-08-01"_s);
    EXPECT_EQ(bytesAntigos, c.ok ? amb.catalogo : QByteArray());
    EXPECT_EQ(amb.Arquivos(), QStringList{u"catalogo.mdb"_s});
    // The swap uses up the file it was given: gone after a success as after a refusal, even when
    // it lay outside the program folder.
    EXPECT_FALSE(QFileInfo::exists(arquivo));
}

// The last case has nothing wrong with its content: it is refused for lying outside the program
// folder.
INSTANTIATE_TEST_SUITE_P(
    Substituicao, JaEscrito,
    testing::Values(CasoJaEscrito{"bom", "", false, true, u""},
                    CasoJaEscrito{"semColuna", "ALTER TABLE item DROP COLUMN produto;", false, false,
                                  u"falta a coluna \"produto\" na tabela \"item\""},
                    CasoJaEscrito{"naoECatalogo", nullptr, false, false, u"não é um catálogo SQLite"},
                    CasoJaEscrito{"foraDaPasta", "", true, false, u"Erro na substituição"}),
    testcommon::NomeCaso);

// A start that finds the safety copy and no usable catalogue puts the copy back.
struct CasoRecupera {
    const char* nome;
    // When true no catalogue is written at all and `catalogo` goes unused, which keeps a missing
    // file apart from an empty one.
    bool semCatalogo;
    QByteArray catalogo;
    const char16_t* causa; // told to the user
};

// Called while the table of cases is built, outside any test, so it makes a temporary folder of
// its own. The bytes are returned by value and survive its removal.
QByteArray SemColuna() {
    QTemporaryDir d;
    return teste::Catalogo(d.path(), kNova, u"ALTER TABLE veiculo DROP COLUMN modelo;"_s);
}

class Recupera : public testing::TestWithParam<CasoRecupera> {};

TEST_P(Recupera, CopiaVoltaQuandoOCatalogoFalta) {
    teste::Ambiente amb;
    // The module has the catalogue open; it is closed before the file is renamed under it.
    amb.modulo.reset();
    // Reproduces the state of a swap stopped after the old file took the name of the safety copy.
    ASSERT_TRUE(QFile::rename(amb.Arquivo(u"catalogo.mdb"_s), amb.Arquivo(u"catalogoback.mdb"_s)));
    if (!GetParam().semCatalogo) {
        ASSERT_TRUE(teste::Grava(amb.Arquivo(u"catalogo.mdb"_s), GetParam().catalogo));
    }
    // Remains of an unpacking and of a download, with the random endings of temporary files. The
    // start has to remove both, or they would pile up in the folder.
    ASSERT_TRUE(teste::Grava(amb.Arquivo(u"catalogo.mdb.novo-AbC123"_s), "pedaço"));
    ASSERT_TRUE(teste::Grava(amb.Arquivo(u"catalogo.zip.XyZ789"_s), "download pela metade"));
    amb.Reinicia();
    // The safety copy wins over a damaged catalogue as well as over a missing one, and it is moved
    // back, not copied: the listing below has no catalogoback.mdb.
    EXPECT_EQ(teste::Le(amb.Arquivo(u"catalogo.mdb"_s)), amb.catalogo);
    EXPECT_EQ(amb.Arquivos(), QStringList{u"catalogo.mdb"_s});
    EXPECT_EQ(DataAberta(*amb.modulo), u"2005-08-01"_s);
    // The user is told which file failed, why, and that the previous one is back. Both values go
    // in one arg() call, so a percent sign in the path is not taken for a placeholder.
    EXPECT_EQ(
        amb.modulo->AvisoInicio(),
        u"O catálogo \"%1\" não pôde ser usado (%2). O catálogo anterior, guardado em \"catalogoback.mdb\", "
        u"foi reposto."_s.arg(amb.Arquivo(u"catalogo.mdb"_s), QString::fromUtf16(GetParam().causa)));
}

// From the crudest damage to the subtlest: no file, zero bytes, the first 15 bytes of an SQLite
// header, and a sound database that lacks a column. The last carries the 2006 date, so reading
// 2005 afterwards proves that it was replaced.
INSTANTIATE_TEST_SUITE_P(Substituicao, Recupera,
                         testing::Values(CasoRecupera{"semCatalogo", true, {}, u"o arquivo não existe"},
                                         CasoRecupera{"catalogoVazio", false, {}, u"o arquivo está vazio"},
                                         CasoRecupera{"catalogoPelaMetade", false, "SQLite format 3",
                                                      u"o arquivo não é um catálogo SQLite nem Jet/Access"},
                                         CasoRecupera{"catalogoSemColuna", false, SemColuna(),
                                                      u"falta a coluna \"modelo\" na tabela \"veiculo\""}),
                         testcommon::NomeCaso);

} // namespace
