/*
 * Starts the generator as a child process and wraps the SQLite file it writes so that tests can
 * query it in plain SQL. CatalogoDemo runs the generator on its first call and hands the same path
 * to later callers, and Catalogo opens such a path. Linhas does the querying, while Numero reads a
 * single cell of its result.
 */
#include "Demo.h"

#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace demo {

int RodaGerador(const QStringList& args) {
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QString::fromUtf8(CATALOGO_GEN_EXE), args);
    // The wait ends after 120000 ms, two minutes, and a timeout gives the same -1 as a crash.
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit)
        return -1;
    return p.exitCode();
}

Catalogo::Catalogo(const QString& caminho) {
    if (sqlite3_open_v2(caminho.toUtf8().constData(), &db_, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        // The message belongs to the handle, so it is read before the close. A failed open can
        // still leave a handle to release, and the null stored afterwards is what Aberto and
        // Linhas test.
        ADD_FAILURE() << "cannot open " << caminho.toStdString() << ": " << sqlite3_errmsg(db_);
        sqlite3_close(db_);
        db_ = nullptr;
    }
}

Catalogo::~Catalogo() {
    sqlite3_close(db_);
}

std::int64_t Catalogo::Numero(const char* sql) const {
    // A statement that cannot be prepared yields no row and so gives -1, while a NULL cell reads
    // as 0.
    const auto l = Linhas(sql);
    return l.empty() || l[0].empty() ? -1 : l[0][0].toLongLong();
}

std::vector<std::vector<QVariant>> Catalogo::Linhas(const char* sql) const {
    std::vector<std::vector<QVariant>> linhas;
    sqlite3_stmt* st = nullptr;
    if (!db_ || sqlite3_prepare_v2(db_, sql, -1, &st, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << sql << ": " << (db_ ? sqlite3_errmsg(db_) : "not open");
        return linhas;
    }
    while (sqlite3_step(st) == SQLITE_ROW) {
        std::vector<QVariant> linha;
        for (int c = 0; c < sqlite3_column_count(st); ++c) {
            switch (sqlite3_column_type(st, c)) {
            case SQLITE_NULL:
                linha.emplace_back();
                break;
            case SQLITE_INTEGER:
                linha.emplace_back(qint64{sqlite3_column_int64(st, c)});
                break;
            case SQLITE_FLOAT:
                linha.emplace_back(sqlite3_column_double(st, c));
                break;
            case SQLITE_BLOB:
                linha.emplace_back(QByteArray(static_cast<const char*>(sqlite3_column_blob(st, c)),
                                              sqlite3_column_bytes(st, c)));
                break;
            default:
                linha.emplace_back(
                    QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c))));
            }
        }
        linhas.push_back(std::move(linha));
    }
    sqlite3_finalize(st);
    return linhas;
}

const QString& CatalogoDemo() {
    // Static, so the folder and the catalogue in it last until the program ends.
    static QTemporaryDir pasta;
    static const QString caminho = [] {
        const QString c = pasta.filePath(u"catalogo.mdb"_s);
        EXPECT_EQ(RodaGerador({c}), 0);
        return c;
    }();
    return caminho;
}

} // namespace demo
