#pragma once
// Runs the catalogue generator and reads the file it wrote with the SQLite API.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <cstdint>
#include <vector>

struct sqlite3;

namespace demo {

// Runs catalogo_gen with `args`; answers its exit code (-1 when it could not run or crashed).
int RodaGerador(const QStringList& args);

// A catalogue opened read-only; every helper fails the calling test on an SQL error.
class Catalogo {
public:
    explicit Catalogo(const QString& caminho);
    ~Catalogo();
    Catalogo(const Catalogo&) = delete;
    Catalogo& operator=(const Catalogo&) = delete;

    bool Aberto() const { return db_ != nullptr; }
    // First column of the first row as an integer.
    std::int64_t Numero(const char* sql) const;
    // Every row; a cell is null, qint64, double, QString or QByteArray.
    std::vector<std::vector<QVariant>> Linhas(const char* sql) const;

private:
    sqlite3* db_ = nullptr;
};

// The demo catalogue written once for the whole test program.
const QString& CatalogoDemo();

} // namespace demo
