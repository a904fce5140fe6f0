#include "TestCommon.h"

#include <csignal>
#include <sys/resource.h>

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace testcommon {

QString FixturePath(const QString& name) {
    return QDir(QStringLiteral(CATALOGO_FIXTURES_DIR)).filePath(name);
}

QString JetTestDataDir() {
    const QDir dir(QStringLiteral(CATALOGO_JET_TESTDATA));
    return dir.exists() ? dir.absolutePath() : QString();
}

QString ReadTextFile(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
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
