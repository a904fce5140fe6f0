#pragma once
// The thin layer of the SQLite C API the generator needs: one file, statements prepared once.
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

class ErroBanco : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One bound value; monostate is SQL null.
using Valor = std::variant<std::monostate, std::int64_t, double, QString, QByteArray>;

inline Valor Opcional(const std::optional<double>& v) {
    return v ? Valor(*v) : Valor();
}
inline Valor Opcional(const std::optional<int>& v) {
    return v ? Valor(std::int64_t{*v}) : Valor();
}
inline Valor Texto(const QString& s) {
    return s.isNull() ? Valor() : Valor(s);
}

class Comando {
public:
    Comando(sqlite3* db, const char* sql);
    ~Comando();
    Comando(const Comando&) = delete;
    Comando& operator=(const Comando&) = delete;

    void Executa(std::initializer_list<Valor> valores);

private:
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
};

class Banco {
public:
    explicit Banco(const QString& caminho); // creates the file
    ~Banco();
    Banco(const Banco&) = delete;
    Banco& operator=(const Banco&) = delete;

    void Executa(const QByteArray& sql);
    sqlite3* Handle() const { return db_; }

private:
    sqlite3* db_ = nullptr;
};
