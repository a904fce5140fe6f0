#include "TestCommon.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <sqlite3.h>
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

} // namespace testcommon
