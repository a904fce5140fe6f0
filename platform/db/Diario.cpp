#include "Diario.h"

#include "Sqlite.h"
#include <QFile>
#include <QFileInfo>
#include <sqlite3.h> // result codes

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
    int rc;
    {
        db::Sqlite banco(QFile::encodeName(path).toStdString(), db::Sqlite::Modo::Escrita);
        // The first read takes the shared lock, and with it the rollback of a hot journal.
        if (banco.Aberto())
            banco.Executa("select count(*) from sqlite_master");
        rc = banco.Codigo();
    }
    // Any other fault of the file is for the caller's own open to report.
    const int primario = rc & 0xff;
    const bool semGravacao = primario == SQLITE_READONLY || primario == SQLITE_CANTOPEN ||
                             primario == SQLITE_IOERR || primario == SQLITE_PERM;
    return !(semGravacao && QFileInfo::exists(ArquivoDiario(path)));
}

} // namespace db
