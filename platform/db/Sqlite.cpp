/*
 * Owns one SQLite handle together with the statements prepared on it. The constructor reports
 * failure through its state and not by an exception, so callers test Aberto() first; later
 * failures pass through Falhou, which stores the code. Statements are cached by their text and
 * finalized before the handle closes.
 */
#include "Sqlite.h"

#include <sqlite3.h>

namespace db {

namespace {

int Flags(Sqlite::Modo modo) {
    const int base = SQLITE_OPEN_NOMUTEX;
    switch (modo) {
    case Sqlite::Modo::Leitura:
        return base | SQLITE_OPEN_READONLY;
    case Sqlite::Modo::Escrita:
        return base | SQLITE_OPEN_READWRITE;
    case Sqlite::Modo::Cria:
        break;
    }
    return base | SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
}

} // namespace

Sqlite::Sqlite(const std::string& caminho, Modo modo, int esperaMs)
    : m_caminho(caminho) {
    m_codigo = sqlite3_open_v2(caminho.c_str(), &m_db, Flags(modo), nullptr);
    if (m_codigo != SQLITE_OK) {
        // The message is copied before the close frees the handle it belongs to; a failed open can
        // still leave a handle that has to be closed.
        m_erro = m_db ? sqlite3_errmsg(m_db) : sqlite3_errstr(m_codigo);
        sqlite3_close(m_db);
        m_db = nullptr;
        return;
    }
    sqlite3_busy_timeout(m_db, esperaMs);
}

Sqlite::~Sqlite() {
    Fecha();
}

std::string Sqlite::Erro() const {
    return m_caminho + ": " + Mensagem();
}

std::string Sqlite::Mensagem() const {
    return m_db ? std::string(sqlite3_errmsg(m_db)) : m_erro;
}

// Returns false so that callers can end with rc == SQLITE_OK || Falhou(rc); a later success leaves
// the stored code as it was.
bool Sqlite::Falhou(int codigo) {
    m_codigo = codigo;
    return false;
}

bool Sqlite::Executa(const std::string& sql) {
    if (!m_db)
        return false;
    const int rc = sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, nullptr);
    return rc == SQLITE_OK || Falhou(rc);
}

sqlite3_stmt* Sqlite::Comando(const std::string& sql) {
    if (!m_db)
        return nullptr;
    // The same text gives the same pointer, so asking again resets a statement whose rows are
    // still being read.
    if (const auto it = m_comandos.find(sql); it != m_comandos.end()) {
        sqlite3_reset(it->second);
        sqlite3_clear_bindings(it->second);
        return it->second;
    }
    sqlite3_stmt* st = nullptr;
    if (const int rc = sqlite3_prepare_v2(m_db, sql.c_str(), int(sql.size()), &st, nullptr);
        rc != SQLITE_OK) {
        Falhou(rc);
        return nullptr;
    }
    m_comandos.emplace(sql, st);
    return st;
}

bool Sqlite::Fecha() {
    if (!m_db)
        return true;
    for (auto& [sql, st] : m_comandos)
        sqlite3_finalize(st);
    m_comandos.clear();
    const int rc = sqlite3_close(m_db);
    if (rc != SQLITE_OK) { // a statement of someone else's is still open: SQLite closes after it
        // Copied now because Mensagem() turns to m_erro once m_db is null.
        m_erro = sqlite3_errmsg(m_db);
        sqlite3_close_v2(m_db);
    }
    m_db = nullptr;
    return rc == SQLITE_OK || Falhou(rc);
}

} // namespace db
