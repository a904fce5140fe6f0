#include "Diario.h"

#include <QFile>
#include <QFileInfo>
#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace db {

QString ArquivoDiario(const QString& path) {
    return path + u"-journal"_s;
}

QString MotivoDiarioPendente() {
    return u"gravação interrompida, que só pode ser desfeita numa pasta gravável"_s;
}

bool RecuperaDiario(const QString& path) {
    if (!QFileInfo::exists(ArquivoDiario(path)))
        return true;
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_busy_timeout(db, 2000);
        // The first read takes the shared lock, and with it the rollback of a hot journal.
        rc = sqlite3_exec(db, "select count(*) from sqlite_master", nullptr, nullptr, nullptr);
    }
    sqlite3_close(db);
    // Any other fault of the file is for the caller's own open to report.
    const int primario = rc & 0xff;
    const bool semGravacao = primario == SQLITE_READONLY || primario == SQLITE_CANTOPEN ||
                             primario == SQLITE_IOERR || primario == SQLITE_PERM;
    return !(semGravacao && QFileInfo::exists(ArquivoDiario(path)));
}

} // namespace db
