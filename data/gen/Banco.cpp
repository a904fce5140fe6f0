/*
 * Wraps SQLite for the generator and turns its error codes into ErroBanco exceptions. Banco owns
 * the connection and runs plain SQL text; a Comando, prepared once on that connection, binds a row
 * of values and runs with each call. A Comando must be destroyed before its Banco, because
 * sqlite3_close refuses to close while statements are still open.
 */
#include "Banco.h"

#include <sqlite3.h>
#include <type_traits>

namespace {

[[noreturn]] void Falha(sqlite3* db, const char* onde) {
    throw ErroBanco(std::string(onde) + ": " + sqlite3_errmsg(db));
}

} // namespace

Banco::Banco(const QString& caminho) {
    // These flags open an existing file as it stands, without emptying it.
    if (sqlite3_open_v2(caminho.toUtf8().constData(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                        nullptr) != SQLITE_OK) {
        // SQLite usually gives a handle even when opening fails, and its message must be copied
        // before the close frees it.
        const std::string msg = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        throw ErroBanco("cannot create " + caminho.toStdString() + ": " + msg);
    }
}

Banco::~Banco() {
    sqlite3_close(db_);
}

void Banco::Executa(const QByteArray& sql) {
    char* erro = nullptr;
    if (sqlite3_exec(db_, sql.constData(), nullptr, nullptr, &erro) != SQLITE_OK) {
        const std::string msg = erro ? erro : "unknown error";
        sqlite3_free(erro);
        throw ErroBanco(msg);
    }
}

Comando::Comando(sqlite3* db, const char* sql)
    : db_(db) {
    // A failed prepare leaves stmt_ null, so nothing leaks although the destructor does not run
    // after a throw.
    if (sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK)
        Falha(db, sql);
}

Comando::~Comando() {
    sqlite3_finalize(stmt_);
}

void Comando::Executa(std::initializer_list<Valor> valores) {
    int i = 1;
    for (const Valor& v : valores) {
        std::visit(
            [&](const auto& x) {
                using T = std::decay_t<decltype(x)>;
                if constexpr (std::is_same_v<T, std::monostate>) {
                    sqlite3_bind_null(stmt_, i);
                } else if constexpr (std::is_same_v<T, std::int64_t>) {
                    sqlite3_bind_int64(stmt_, i, x);
                } else if constexpr (std::is_same_v<T, double>) {
                    sqlite3_bind_double(stmt_, i, x);
                } else if constexpr (std::is_same_v<T, QString>) {
                    const QByteArray u = x.toUtf8();
                    // SQLITE_TRANSIENT makes SQLite copy the bytes, since u is gone before the
                    // step.
                    sqlite3_bind_text(stmt_, i, u.constData(), static_cast<int>(u.size()), SQLITE_TRANSIENT);
                } else {
                    sqlite3_bind_blob(stmt_, i, x.constData(), static_cast<int>(x.size()), SQLITE_TRANSIENT);
                }
            },
            v);
        ++i;
    }
    // A statement that returns a row counts as a failure too.
    if (sqlite3_step(stmt_) != SQLITE_DONE)
        Falha(db_, sqlite3_sql(stmt_));
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
}
