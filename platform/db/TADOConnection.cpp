/*
 * Holds the catalogue connection and announces its opening and closing to the objects that depend
 * on it. Open builds the connection in a local and stores it once the checks have passed, so a
 * failed attempt leaves Connected() false.
 */
#include "TADOConnection.h"
#include "Diario.h"
#include "Sqlite.h"

#include <QCollator>
#include <QFile>
#include <QFileInfo>

using namespace Qt::StringLiterals;

TADOConnection::TADOConnection(QObject* parent)
    : QObject(parent) {}

TADOConnection::~TADOConnection() {
    Close();
}

void TADOConnection::Open() {
    if (m_banco)
        return;
    if (!QFileInfo::exists(DatabasePath))
        throw EDatabaseError(u"Could not find file '%1'."_s.arg(DatabasePath));
    // Runs before the connection below is made; a false answer stops the open with an error type
    // of its own.
    if (!db::RecuperaDiario(DatabasePath))
        throw EDiarioPendente(DatabasePath);
    // One connection, used from the interface thread only.
    auto banco =
        std::make_unique<db::Sqlite>(QFile::encodeName(DatabasePath).toStdString(),
                                     ReadOnly ? db::Sqlite::Modo::Leitura : db::Sqlite::Modo::Escrita);
    // The header is only read on first use: make that happen now.
    if (!banco->Aberto() || !banco->Executa("select count(*) from sqlite_master"))
        throw EDatabaseError(QString::fromStdString(banco->Erro()));
    m_banco = std::move(banco);
    emit AfterConnect();
}

void TADOConnection::Close() {
    if (!m_banco)
        return;
    // Sent while the handle still works, so that queries can finalize their statements before the
    // reset closes it.
    emit BeforeDisconnect();
    m_banco.reset();
}

sqlite3* TADOConnection::Handle() const {
    if (!m_banco)
        throw EDatabaseError(u"Connection is not open"_s);
    return m_banco->Handle();
}
