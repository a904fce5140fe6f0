// Folders, file copy, clipboard and opening a program.
#include "TestCommon.h"
#include "uArquivos.h"
#include "uSistemaOperacional.h"

#include <QClipboard>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// Runs uArquivo's folder choice and file copy, and uSO's clipboard and program start, against real
// files in temporary folders. A test lays out folders, builds a uArquivo from an executable path
// inside them and compares the paths it returns; the executable itself mostly does not exist,
// since its path is enough. Several tests steer the choice through HOME and the XDG variables,
// which belong to the whole process and so can affect tests that run later. Le and Escreve go to
// the disk directly, so that results are checked without the code under test.
QByteArray Le(const QString& caminho) {
    QFile f(caminho);
    // A file that cannot be opened reads as empty, so a missing result shows up as a failed
    // comparison with the expected bytes.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// WriteOnly empties an existing file first. The result is true only when the file opened and took
// all the bytes.
bool Escreve(const QString& caminho, const QByteArray& bytes) {
    QFile f(caminho);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

TEST(Arquivo, IncluiBarra) {
    // The separator follows the path's own style: a path with a slash in it gets a slash, even
    // after a backslash as in c:\qav/dados, and one without gets a backslash, the empty path
    // included. A path already ending in a separator stays as it is.
    const std::pair<QString, QString> casos[] = {
        {u"/opt/qav"_s, u"/opt/qav/"_s},
        {u"/opt/qav/"_s, u"/opt/qav/"_s},
        {u"c:\\qav"_s, u"c:\\qav\\"_s},
        {u"c:\\qav\\"_s, u"c:\\qav\\"_s},
        {u"c:\\qav/dados"_s, u"c:\\qav/dados/"_s},
        {QString(), u"\\"_s},
    };
    for (const auto& [caminho, esperado] : casos)
        EXPECT_EQ(uArquivo::IncluiBarra(caminho), esperado) << caminho.toStdString();
}

TEST(Arquivo, CopiaArquivoCopiaCadaByte) {
    QTemporaryDir tmp;
    QByteArray bytes;
    // As 7 is odd, i * 7 % 256 goes through all 256 byte values before it repeats, so zero bytes
    // and line ends are in the data and a copy in text mode would be noticed.
    for (int i = 0; i < 200000; ++i)
        bytes += char(i * 7 % 256);
    ASSERT_TRUE(Escreve(tmp.filePath(u"catalogo.mdb"_s), bytes));
    // The old destination is 100000 bytes longer than the source, so a copy that did not truncate
    // it would leave a tail of x.
    ASSERT_TRUE(Escreve(tmp.filePath(u"catalogoback.mdb"_s), QByteArray(300000, 'x')));
    // The destination is overwritten, not appended to.
    EXPECT_TRUE(uArquivo::CopiaArquivo(tmp.filePath(u"catalogo.mdb"_s), tmp.filePath(u"catalogoback.mdb"_s)));
    EXPECT_EQ(Le(tmp.filePath(u"catalogoback.mdb"_s)), bytes);
}

TEST(Arquivo, CopiaArquivoFalhaSemOrigem) {
    QTemporaryDir tmp;
    EXPECT_FALSE(uArquivo::CopiaArquivo(tmp.filePath(u"nao.mdb"_s), tmp.filePath(u"copia.mdb"_s)));
    // A failed copy must not leave an empty destination behind that could pass for a catalogue.
    EXPECT_FALSE(QFileInfo::exists(tmp.filePath(u"copia.mdb"_s)));
    ASSERT_TRUE(Escreve(tmp.filePath(u"a.mdb"_s), "abc"));
    // Here the source exists and the destination's folder does not: the copy reports failure and
    // does not make the folder.
    EXPECT_FALSE(uArquivo::CopiaArquivo(tmp.filePath(u"a.mdb"_s), tmp.filePath(u"falta/copia.mdb"_s)));
}

class PastasTest : public ::testing::Test {
protected:
    QTemporaryDir tmp;
};

TEST_F(PastasTest, PastaProgramaGuardaAsMaiusculas) {
    EXPECT_EQ(uArquivo(tmp.filePath(u"Programas QAV/Catalogo"_s)).PastaPrograma(),
              tmp.filePath(u"Programas QAV/"_s));
}

TEST_F(PastasTest, PastaProgramaPadraoEhADoExecutavel) {
    // Without arguments, uArquivo works from the running executable, here the test program.
    EXPECT_EQ(uArquivo().PastaPrograma(), QCoreApplication::applicationDirPath() + u'/');
}

// Where the program keeps its catalogue, settings, cache and update files, by how it is laid out.
struct CasoPasta {
    const char* nome;
    const char* programa;     // the executable, under the temporary folder
    // A share/catalogo folder next to bin is what marks an installed program; with none, the
    // program keeps its files in its own folder.
    QStringList pastas;       // folders made beside it
    const char* xdg;          // XDG_DATA_HOME, under the temporary folder; empty: unset
    const char* esperada;     // the program folder, under the temporary folder ("~" for the home folder)
    const char* distribuicao; // the folder of the shipped edition
};

class PastaPrograma : public PastasTest, public testing::WithParamInterface<CasoPasta> {};

TEST_P(PastaPrograma, IsTheProgramsOwnOrTheUsersDataFolder) {
    const CasoPasta& c = GetParam();
    for (const QString& p : c.pastas)
        ASSERT_TRUE(QDir().mkpath(tmp.filePath(p)));
    const QString programa = tmp.filePath(QString::fromUtf8(c.programa));
    QDir().mkpath(QFileInfo(programa).path());
    // Built before the environment is changed, so the expected folders also show that the
    // variables are read when a folder is asked for and not at construction.
    const uArquivo arquivos(programa);
    const QByteArray antes = qgetenv("XDG_DATA_HOME");
    const QByteArray casa = qgetenv("HOME");
    // Sends the home folder into the temporary one, so that the folder made on first use does not
    // land in the real home of whoever runs the tests.
    qputenv("HOME", QFile::encodeName(tmp.filePath(u"casa"_s)));
    if (*c.xdg)
        qputenv("XDG_DATA_HOME", QFile::encodeName(tmp.filePath(QString::fromUtf8(c.xdg))));
    else
        qunsetenv("XDG_DATA_HOME");
    // "~/.local/share/Catalogo/" becomes casa/.local/share/Catalogo/ under the temporary folder,
    // because homePath() follows the HOME set above.
    const auto sob = [&](const char* p) {
        return *p == '~' ? QDir::homePath() + QString::fromUtf8(p + 1) : tmp.filePath(QString::fromUtf8(p));
    };

    const QString pasta = arquivos.PastaPrograma();
    EXPECT_EQ(pasta, sob(c.esperada));
    // True exactly when the program folder is not the executable's: false for build_folder, true
    // for the two installed layouts.
    EXPECT_EQ(arquivos.PastaDoUsuario(), pasta != arquivos.PastaExecutavel());
    EXPECT_TRUE(QFileInfo(pasta).isDir()) << "made on first use";
    EXPECT_EQ(arquivos.PastaDistribuicao(), sob(c.distribuicao));
    // The settings kept beside the program go with it.
    EXPECT_EQ(uSO::ArquivoIni(arquivos, 0), pasta + u"CATALOGO.ini"_s);
    qputenv("XDG_DATA_HOME", antes);
    qputenv("HOME", casa);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, PastaPrograma,
    testing::Values(CasoPasta{"build_folder", "build/bin/Catalogo", {}, "dados", "build/bin/", "build/bin/"},
                    CasoPasta{"installed",
                              "usr/bin/Catalogo",
                              {u"usr/share/catalogo"_s},
                              "dados",
                              "dados/Catalogo/",
                              "usr/share/catalogo/"},
                    CasoPasta{"installed_without_xdg",
                              "opt/qav/bin/Catalogo",
                              {u"opt/qav/share/catalogo"_s},
                              "",
                              "~/.local/share/Catalogo/",
                              "opt/qav/share/catalogo/"}),
    [](const auto& caso) { return std::string(caso.param.nome); });

TEST_F(PastasTest, PastaProgramaSemGravacaoEhADoUsuario) {
    const QString bin = tmp.filePath(u"copia/bin"_s);
    ASSERT_TRUE(QDir().mkpath(bin));
    // QTemporaryDir makes a folder that only its owner can enter. The execute bit for others lets
    // a different user pass through to bin without being able to write there.
    QFile::setPermissions(tmp.path(),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ExeOther);
    QFile::setPermissions(tmp.filePath(u"copia"_s),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ExeOther);
    // Kept outside `tmp`, where other users have no write permission. The process id keeps runs at
    // the same time apart, and the folder is removed by hand at the end.
    const QString dados = QDir::tempPath() + u"/catalogo-dados-"_s + QString::number(getpid());
    const QString pasta = testcommon::WithoutWriteAccess(bin, [&] {
        const uArquivo arquivos(bin + u"/Catalogo"_s);
        qputenv("XDG_DATA_HOME", QFile::encodeName(dados));
        // Both folders travel in one string, split by a bar, because the helper hands back a
        // single text.
        return arquivos.PastaPrograma() + u'|' + arquivos.PastaDistribuicao();
    });
    EXPECT_EQ(pasta, dados + u"/Catalogo/|"_s + bin + u'/');
    QDir(dados).removeRecursively();
}

TEST_F(PastasTest, FerramentaAoLadoOuOndeAInstalacaoAPos) {
    ASSERT_TRUE(QDir().mkpath(tmp.filePath(u"usr/bin"_s)));
    const uArquivo arquivos(tmp.filePath(u"usr/bin/Catalogo"_s));
    // With no tool in either place, the path under lib/catalogo is the answer. Once a file exists
    // beside the program that one wins, even for the same uArquivo, so the lookup is made at each
    // call.
    EXPECT_EQ(arquivos.Ferramenta(u"mdb2sqlite"_s), tmp.filePath(u"usr/lib/catalogo/mdb2sqlite"_s));
    ASSERT_TRUE(Escreve(tmp.filePath(u"usr/bin/mdb2sqlite"_s), "#!/bin/sh\n"));
    EXPECT_EQ(arquivos.Ferramenta(u"mdb2sqlite"_s), tmp.filePath(u"usr/bin/mdb2sqlite"_s));
}

TEST_F(PastasTest, PastaWindowsEhCriadaSemBarraNoFim) {
    EXPECT_EQ(uArquivo({}, tmp.filePath(u"cfg/Catalogo/"_s)).PastaWindowsAtual(),
              tmp.filePath(u"cfg/Catalogo"_s));
    EXPECT_TRUE(QFileInfo(tmp.filePath(u"cfg/Catalogo"_s)).isDir());
}

TEST_F(PastasTest, PastaWindowsPadraoSegueXdg) {
    const QByteArray antes = qgetenv("XDG_CONFIG_HOME");
    // qgetenv gives an empty value both for an unset variable and for an empty one; this flag
    // tells them apart for the restore at the end.
    const bool tinha = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(tmp.path()));
    EXPECT_EQ(uArquivo().PastaWindowsAtual(), tmp.filePath(u"Catalogo"_s));
    EXPECT_TRUE(QFileInfo(tmp.filePath(u"Catalogo"_s)).isDir());
    // A relative value is not a configuration folder.
    qputenv("XDG_CONFIG_HOME", "relativa");
    EXPECT_EQ(uArquivo().PastaWindowsAtual(), QDir::homePath() + u"/.config/Catalogo"_s);
    if (tinha)
        qputenv("XDG_CONFIG_HOME", antes);
    else
        qunsetenv("XDG_CONFIG_HOME");
}

TEST(SistemaOperacional, CopiaPoeNaAreaDeTransferencia) {
    uSO::Copia(u"QAV 1234 – disco"_s);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), u"QAV 1234 – disco"_s);
}

TEST(SistemaOperacional, AbreDocumentoIniciaProgramaComParametros) {
    QTemporaryDir tmp;
    const QString programa = tmp.filePath(u"programa"_s);
    // Writes its working folder and each argument on a line; the parameters reach no shell.
    ASSERT_TRUE(Escreve(programa, "#!/bin/sh\n{ pwd; for a in \"$@\"; do echo \"$a\"; done; } > saida.tmp\n"
                                  "mv saida.tmp saida\n"));
    // A newly written file has no execute permission, and without it the script could not be
    // started.
    ASSERT_TRUE(QFile::setPermissions(programa, QFile::permissions(programa) | QFileDevice::ExeOwner));
    QDir().mkpath(tmp.filePath(u"trabalho"_s));
    // The quotes group "b c" into one argument and are dropped, while the semicolon is an ordinary
    // character: the script gets -a, then b c, then ;touch, then x.
    uSO::AbreDocumento(programa, u"-a \"b c\" ;touch x"_s, tmp.filePath(u"trabalho"_s));
    const QString saida = tmp.filePath(u"trabalho/saida"_s);
    QDeadlineTimer prazo(10000);
    // The program runs on its own, so its result has to be waited for. The script writes saida.tmp
    // and renames it at the end, so once `saida` exists it is complete.
    while (!QFileInfo::exists(saida) && !prazo.hasExpired())
        QThread::msleep(20);
    // pwd can print the folder with symbolic links resolved, which the temporary path may contain,
    // hence the canonical path.
    EXPECT_EQ(QString::fromUtf8(Le(saida)),
              QFileInfo(tmp.filePath(u"trabalho"_s)).canonicalFilePath() + u"\n-a\nb c\n;touch\nx\n"_s);
    // A shell would have taken the semicolon as the end of a command and run touch, leaving a file
    // x.
    EXPECT_FALSE(QFileInfo::exists(tmp.filePath(u"trabalho/x"_s)));
}

} // namespace
