// The program installed into a prefix as a package would lay it out, started by a user who cannot
// write there; and the Debian package made from the same install.
#include "TestCommon.h"
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// The desktop file, the metainfo file and the icons all carry this name.
const QString Id = u"br.com.qav.Catalogo"_s;

// An unreadable file gives an empty array, which never equals a real SHA-1 hash: that has 20 bytes
// even for an empty file.
QByteArray Hash(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1)
                                       : QByteArray();
}

struct Saida {
    // -1 stands for a run that did not end normally, so a check for status 0 cannot take a crash
    // for success.
    int status = -1;
    QString texto;
};

Saida Roda(const QString& programa, const QStringList& args, const QString& pasta = {}) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    if (!pasta.isEmpty())
        p.setWorkingDirectory(pasta);
    p.start(programa, args);
    // Five minutes, enough for the slow steps such as packaging, after which the program is
    // killed.
    if (!p.waitForFinished(300000))
        p.kill();
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromLocal8Bit(p.readAll())};
}

// Folders and executables become 0555 and other files 0444; with `gravavel` the owner may write
// too, which gives 0755 and 0644.
void Permissoes(const QString& raiz, bool gravavel) {
    QDirIterator it(raiz, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    // The iterator yields what lies below the root, so the root is added by hand. Paths are
    // gathered first and modes changed once the walk is over.
    QStringList caminhos{raiz};
    while (it.hasNext())
        caminhos << it.next();
    for (const QString& c : caminhos) {
        const QFileInfo info(c);
        QFile::Permissions p = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
        if (info.isDir() || info.isExecutable())
            p |= QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;
        if (gravavel)
            p |= QFile::WriteOwner;
        QFile::setPermissions(c, p);
    }
}

// Leaves a single row in `atualizacao`, for example '2001-01-01 00:00:00'. This changes the file,
// so its hash changes too.
void DataDaEdicao(const QString& catalogo, const char* data) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(catalogo).constData(), &db), SQLITE_OK);
    const QByteArray sql =
        "DELETE FROM atualizacao; INSERT INTO atualizacao VALUES ('"_ba + data + " 00:00:00');";
    EXPECT_EQ(sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

class Instalacao : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // A temporary folder is private to its owner. Search permission for others lets the
        // unprivileged user used under root reach the prefix and its own folders inside.
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                              QFile::ExeGroup | QFile::ExeOther);
        prefixo = dir.filePath(u"prefixo"_s);
        // Installs from the finished build tree into a fresh prefix for each test.
        const Saida s =
            Roda(u"cmake"_s, {u"--install"_s, QStringLiteral(CATALOGO_BUILD_DIR), u"--prefix"_s, prefixo});
        ASSERT_EQ(s.status, 0) << s.texto.toStdString();
        usuario = dir.filePath(u"usuario"_s);
        for (const char* p : {"dados", "config", "cache", "casa", "run"})
            QDir().mkpath(QDir(usuario).filePath(QString::fromLatin1(p)));
    }
    // Without write permission on its folders the prefix could not be deleted by an ordinary user.
    // This runs before `dir` is destroyed and removes the tree.
    void TearDown() override { Permissoes(prefixo, true); }

    QString Instalado(const QString& caminho) const { return QDir(prefixo).filePath(caminho); }
    QString DoUsuario(const QString& caminho) const { return QDir(usuario).filePath(caminho); }

    // Starts the installed program as a user who cannot write to the prefix (an ordinary user when
    // the test runs as root), offscreen, and waits until its main window is up: the main window
    // removes "Registro" from the program folder two seconds after it is made.
    void Inicia() {
        // The program's data folder follows from XDG_DATA_HOME set below; the catalogue copy and
        // the "Registro" marker are looked for here.
        const QString pasta = DoUsuario(u"dados/Catalogo"_s);
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
        env.insert(u"HOME"_s, DoUsuario(u"casa"_s));
        env.insert(u"XDG_DATA_HOME"_s, DoUsuario(u"dados"_s));
        env.insert(u"XDG_CONFIG_HOME"_s, DoUsuario(u"config"_s));
        env.insert(u"XDG_CACHE_HOME"_s, DoUsuario(u"cache"_s));
        env.insert(u"XDG_RUNTIME_DIR"_s, DoUsuario(u"run"_s));
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::MergedChannels);
        const QString programa = Instalado(u"bin/Catalogo"_s);
        // Root is not held back by permission bits, so a read-only prefix would prove nothing. The
        // program is therefore started under an unprivileged id, which must first own the user
        // folders.
        if (geteuid() == 0) {
            Roda(u"chown"_s, {u"-R"_s, u"65534:65534"_s, usuario});
            // A runtime folder has to be accessible to its owner alone.
            QFile::setPermissions(DoUsuario(u"run"_s),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            p.start(u"setpriv"_s,
                    {u"--reuid=65534"_s, u"--regid=65534"_s, u"--clear-groups"_s, u"--"_s, programa});
        } else {
            p.start(programa, {});
        }
        ASSERT_TRUE(p.waitForStarted());
        QDeadlineTimer prazo(60000);
        bool marcou = false;
        while (!prazo.hasExpired() && p.state() == QProcess::Running) {
            // First waits for the catalogue copy, which shows that the program has made its
            // folder, and then puts the marker there. From then on the marker's disappearance
            // means that the main window is up.
            if (!marcou && QFileInfo::exists(pasta + u"/catalogo.mdb"_s)) {
                QFile marca(pasta + u"/Registro"_s);
                marcou = marca.open(QIODevice::WriteOnly);
            } else if (marcou && !QFileInfo::exists(pasta + u"/Registro"_s)) {
                break;
            }
            // Serves as the pause between two looks and lets QProcess notice an early exit, which
            // ends the loop.
            p.waitForFinished(50);
        }
        // Decided before the program is stopped. A timeout or an early exit leaves this false
        // unless the marker was both placed and removed.
        const bool aberta = marcou && !QFileInfo::exists(pasta + u"/Registro"_s);
        p.terminate();
        // Ten seconds to close on request, then it is killed. The wait after that makes sure the
        // process is gone before its output is read.
        if (!p.waitForFinished(10000))
            p.kill();
        p.waitForFinished();
        EXPECT_TRUE(aberta) << "the main window did not come up: " << p.readAll().toStdString();
        // After a failed start the marker may still be there; removed, it cannot mislead the next
        // start or the listing of the folder.
        QFile::remove(pasta + u"/Registro"_s);
    }

    QTemporaryDir dir;
    QString prefixo;
    QString usuario;
};

TEST_F(Instalacao, LaysOutTheUsualPlacesAndPassesTheValidators) {
    QStringList icones{u"scalable/apps/%1.svg"_s.arg(Id)};
    // The first arg() fills both "%1", the second the remaining "%2": 16 gives "16x16/apps/"
    // followed by the Id and ".png".
    for (int t : {16, 24, 32, 48, 64, 128, 256})
        icones << u"%1x%1/apps/%2.png"_s.arg(t).arg(Id);
    QStringList arquivos{u"bin/Catalogo"_s,
                         u"bin/Registro"_s,
                         u"lib/catalogo/mdb2sqlite"_s,
                         u"share/catalogo/catalogo.mdb"_s,
                         u"share/applications/%1.desktop"_s.arg(Id),
                         u"share/metainfo/%1.metainfo.xml"_s.arg(Id),
                         u"share/man/man1/Catalogo.1.gz"_s,
                         u"share/man/man1/Registro.1.gz"_s};
    for (const QString& i : icones)
        arquivos << u"share/icons/hicolor/"_s + i;
    for (const QString& a : arquivos)
        EXPECT_TRUE(QFileInfo::exists(Instalado(a))) << a.toStdString();

    for (const auto& [validador, args] :
         {std::pair{u"desktop-file-validate"_s,
                    QStringList{Instalado(u"share/applications/%1.desktop"_s.arg(Id))}},
          std::pair{u"appstreamcli"_s,
                    QStringList{u"validate"_s, u"--no-net"_s, u"--explain"_s,
                                Instalado(u"share/metainfo/%1.metainfo.xml"_s.arg(Id))}}}) {
        // A missing validator fails the test instead of skipping it, unlike lintian below.
        ASSERT_FALSE(QStandardPaths::findExecutable(validador).isEmpty()) << "scripts/setup installs it";
        const Saida s = Roda(validador, args);
        EXPECT_EQ(s.status, 0) << validador.toStdString() << ": " << s.texto.toStdString();
    }
}

TEST_F(Instalacao, ReadOnlyProgramKeepsTheCatalogueInTheUsersDataFolder) {
    // Done after SetUp, because the installation itself needs to write to the prefix.
    Permissoes(prefixo, false);
    const QString edicao = Instalado(u"share/catalogo/catalogo.mdb"_s);
    const QString copia = DoUsuario(u"dados/Catalogo/catalogo.mdb"_s);
    // Makes sure that the folder found later was made by the program and not by the fixture.
    ASSERT_FALSE(QFileInfo::exists(DoUsuario(u"dados/Catalogo"_s)));

    Inicia(); // first start: the folder is made and the shipped edition copied into it
    EXPECT_EQ(Hash(copia), Hash(edicao));
    // Nothing but the catalogue may stay behind, neither the marker nor a temporary file from the
    // copying.
    EXPECT_EQ(QDir(DoUsuario(u"dados/Catalogo"_s)).entryList(QDir::Files), QStringList{u"catalogo.mdb"_s});

    DataDaEdicao(copia, "2001-01-01"); // a copy older than the installed edition is replaced
    Inicia();
    EXPECT_EQ(Hash(copia), Hash(edicao));

    DataDaEdicao(copia, "2099-12-31"); // a newer one, as the update fetches it, stays
    // Taken after the date was changed, since that already makes the copy differ from the
    // installed edition. An equal hash after the start shows that it was left alone.
    const QByteArray nova = Hash(copia);
    Inicia();
    EXPECT_EQ(Hash(copia), nova);
}

TEST_F(Instalacao, DebianPackageHoldsTheInstallAndLintianFindsNoError) {
    const QString saida = dir.filePath(u"pacote"_s);
    const Saida s =
        Roda(u"cpack"_s, {u"-G"_s, u"DEB"_s, u"--config"_s,
                          QStringLiteral(CATALOGO_BUILD_DIR) + u"/CPackConfig.cmake"_s, u"-B"_s, saida});
    ASSERT_EQ(s.status, 0) << s.texto.toStdString();
    const QStringList pacotes = QDir(saida).entryList({u"catalogo_*.deb"_s}, QDir::Files);
    // Exactly one package must come out; the next line takes the first entry.
    ASSERT_EQ(pacotes.size(), 1) << s.texto.toStdString();
    const QString deb = QDir(saida).filePath(pacotes[0]);

    const Saida conteudo = Roda(u"dpkg-deb"_s, {u"-c"_s, deb});
    for (const QString& a :
         {u"./usr/bin/Catalogo"_s, u"./usr/lib/catalogo/mdb2sqlite"_s, u"./usr/share/catalogo/catalogo.mdb"_s,
          u"./usr/share/applications/%1.desktop"_s.arg(Id), u"./usr/share/metainfo/%1.metainfo.xml"_s.arg(Id),
          u"./usr/share/doc/catalogo/copyright"_s})
        EXPECT_TRUE(conteudo.texto.contains(a)) << a.toStdString();
    // These dependencies must appear in the package's control data; the library names are those
    // found from the binaries.
    const Saida campos = Roda(u"dpkg-deb"_s, {u"-f"_s, deb, u"Depends"_s});
    for (const QString& d : {u"libqt6widgets6"_s, u"libsqlite3-0"_s, u"libmdb3"_s, u"fonts-liberation2"_s})
        EXPECT_TRUE(campos.texto.contains(d)) << "shlibdeps: " << campos.texto.toStdString();

    // Skipping here loses nothing from above: the contents and the dependencies have been checked
    // by now.
    if (QStandardPaths::findExecutable(u"lintian"_s).isEmpty())
        GTEST_SKIP() << "lintian is not installed";
    const Saida l = Roda(u"lintian"_s, {u"--fail-on"_s, u"error"_s, deb});
    EXPECT_EQ(l.status, 0) << l.texto.toStdString();
    // Lintian starts an error line with "E: ". It is looked for at the start of the output and
    // after a line break, so the same letters within a line do not count.
    EXPECT_FALSE(l.texto.contains(u"\nE: "_s) || l.texto.startsWith(u"E: "_s)) << l.texto.toStdString();
}

} // namespace
