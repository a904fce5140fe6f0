#include "TestCommon.h"

#include <csignal>
#include <sys/resource.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <csignal>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zip.h>

namespace testcommon {

QString FixturePath(const QString& name) {
    return QDir(QStringLiteral(CATALOGO_FIXTURES_DIR)).filePath(name);
}

QString JetTestDataDir() {
    const QDir dir(QStringLiteral(CATALOGO_JET_TESTDATA));
    return dir.exists() ? dir.absolutePath() : QString();
}

QByteArray ZipEntry(const QString& zipPath, const QString& entry) {
    int err = 0;
    zip_t* z = zip_open(QFile::encodeName(zipPath).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &err);
    if (!z) {
        ADD_FAILURE() << "not a zip file: " << zipPath.toStdString();
        return {};
    }
    QByteArray out;
    zip_stat_t st;
    const QByteArray name = entry.toUtf8();
    if (zip_stat(z, name.constData(), 0, &st) == 0) {
        if (zip_file_t* f = zip_fopen(z, name.constData(), 0)) {
            out.resize(qsizetype(st.size));
            if (zip_fread(f, out.data(), st.size) != zip_int64_t(st.size))
                out.clear();
            zip_fclose(f);
        }
    }
    zip_close(z);
    return out;
}

QString ReadTextFile(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}

QString TextoPdf(const QString& path) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return QStringLiteral("<pdftotext falhou>");
    return QString::fromUtf8(p.readAllStandardOutput());
}

bool WriteCatalogue(const QString& path, const QString& sql, bool withSchema) {
    QFile::remove(path);
    sqlite3* db = nullptr;
    if (sqlite3_open(QFile::encodeName(path).constData(), &db) != SQLITE_OK) {
        ADD_FAILURE() << "cannot create " << path.toStdString();
        sqlite3_close(db);
        return false;
    }
    QString script = withSchema ? ReadTextFile(QStringLiteral(CATALOGO_SCHEMA_FILE)) : QString();
    script += u'\n' + sql;
    char* err = nullptr;
    const bool ok = sqlite3_exec(db, ("BEGIN;" + script.toUtf8() + "\nCOMMIT;").constData(), nullptr, nullptr,
                                 &err) == SQLITE_OK;
    if (!ok)
        ADD_FAILURE() << "fixture SQL failed: " << (err ? err : "?");
    sqlite3_free(err);
    sqlite3_close(db);
    return ok;
}

bool WriteCatalogueFromFixture(const QString& path, const QString& fixtureName) {
    return WriteCatalogue(path, ReadTextFile(FixturePath(fixtureName)));
}

LimiteDeEscrita::LimiteDeEscrita(long long bytes) {
    rlimit antes{};
    getrlimit(RLIMIT_FSIZE, &antes);
    m_antes[0] = antes.rlim_cur;
    m_antes[1] = antes.rlim_max;
    m_sinal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limite = antes;
    limite.rlim_cur = rlim_t(bytes);
    setrlimit(RLIMIT_FSIZE, &limite);
}

LimiteDeEscrita::~LimiteDeEscrita() {
    const rlimit antes{rlim_t(m_antes[0]), rlim_t(m_antes[1])};
    setrlimit(RLIMIT_FSIZE, &antes);
    std::signal(SIGXFSZ, m_sinal);
}

} // namespace testcommon

namespace testcommon {

bool LeaveHotJournal(const QString& path, const QByteArray& sql) {
    const pid_t pid = fork();
    if (pid == 0) {
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) !=
                SQLITE_OK ||
            sqlite3_exec(db, ("PRAGMA cache_size = 10; BEGIN; " + sql).constData(), nullptr, nullptr,
                         nullptr) != SQLITE_OK)
            _exit(1);
        kill(getpid(), SIGKILL);
        _exit(2);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer ended with " << status;
    const QFileInfo journal(path + QStringLiteral("-journal"));
    EXPECT_GT(journal.size(), 0) << "no journal left";
    return WIFSIGNALED(status) && journal.size() > 0;
}

QString WithoutWriteAccess(const QString& folder, const std::function<QString()>& f) {
    const QDir dir(folder);
    const auto files = dir.entryList(QDir::Files);
    for (const QString& n : files)
        QFile::setPermissions(dir.filePath(n), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup |
                                      QFile::ReadOther | QFile::ExeOther);
    int fds[2];
    if (pipe(fds) != 0)
        return QStringLiteral("pipe failed");
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        // Root writes anywhere: the child becomes an ordinary user.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
            _exit(1);
        const QByteArray out = f().toUtf8();
        const bool escreveu = write(fds[1], out.constData(), size_t(out.size())) == out.size();
        _exit(escreveu ? 0 : 1);
    }
    close(fds[1]);
    QByteArray out;
    char buf[4096];
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;)
        out.append(buf, n);
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    for (const QString& n : files)
        QFile::setPermissions(dir.filePath(n), QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child ended with " << status;
    return QString::fromUtf8(out);
}

bool DamagePages(const QString& path, const char* table) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    qint64 pagina = 0;
    qint64 tamanho = 0;
    if (sqlite3_prepare_v2(
            db, "select rootpage, (select page_size from pragma_page_size) from sqlite_master where name = ?",
            -1, &st, nullptr) == SQLITE_OK) {
        sqlite3_bind_text(st, 1, table, -1, SQLITE_STATIC);
        if (sqlite3_step(st) == SQLITE_ROW) {
            pagina = sqlite3_column_int64(st, 0);
            tamanho = sqlite3_column_int64(st, 1);
        }
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    QFile f(path);
    if (pagina < 2 || !f.open(QIODevice::ReadWrite) || !f.seek((pagina - 1) * tamanho))
        return false;
    return f.write(QByteArray(64, '\xff')) == 64;
}

QString IntegrityCheck(const QString& path) {
    sqlite3* db = nullptr;
    QStringList problems;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr) ==
        SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK)
            while (sqlite3_step(st) == SQLITE_ROW)
                problems << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
    }
    if (problems.isEmpty())
        problems << QString::fromUtf8(sqlite3_errmsg(db));
    sqlite3_close(db);
    return problems.join(u'\n');
}

} // namespace testcommon
