#include "TADOConnection.h"
#include "Diario.h"

#include <QCollator>
#include <QFile>
#include <QFileInfo>
#include <sqlite3.h>

using namespace Qt::StringLiterals;

TADOConnection::TADOConnection(QObject* parent)
    : QObject(parent) {}

TADOConnection::~TADOConnection() {
    Close();
}

void TADOConnection::Open() {
    if (m_db)
        return;
    if (!QFileInfo::exists(DatabasePath))
        throw EDatabaseError(u"Could not find file '%1'."_s.arg(DatabasePath));
    if (!db::RecuperaDiario(DatabasePath))
        throw EDiarioPendente(DatabasePath);
    sqlite3* db = nullptr;
    // One connection, used from the interface thread only: no per-call locking.
    const int flags = (ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | SQLITE_OPEN_NOMUTEX;
    int rc = sqlite3_open_v2(QFile::encodeName(DatabasePath).constData(), &db, flags, nullptr);
    if (rc == SQLITE_OK) // the header is only read on first use: make that happen now
        rc = sqlite3_exec(db, "select count(*) from sqlite_master", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        const QString msg = QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
        sqlite3_close(db);
        throw EDatabaseError(u"%1: %2"_s.arg(DatabasePath, msg));
    }
    sqlite3_busy_timeout(db, 2000);
    m_db = db;
    emit AfterConnect();
}

void TADOConnection::Close() {
    if (!m_db)
        return;
    emit BeforeDisconnect();
    sqlite3_close_v2(m_db);
    m_db = nullptr;
}

sqlite3* TADOConnection::Handle() const {
    if (!m_db)
        throw EDatabaseError(u"Connection is not open"_s);
    return m_db;
}
