#pragma once
// The content hash of a catalogue: per table, a digest of its name and columns, plus for every
// row a digest of the table's and the row's typed values, all added modulo 2^256. A sum does not
// depend on the rows' order, so one scan hashes a file without sorting, and a delta updates it
// from its own rows alone: take off the rows removed, add the rows written.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

struct sqlite3_value;
struct sqlite3_stmt;
namespace db {
class Sqlite;
}

namespace conteudo {

using Digest = std::array<unsigned char, 32>;

class Soma {
public:
    void Mais(const Digest& d);
    void Menos(const Digest& d);
    QByteArray Hex() const;
    // Nothing for a text that is not 64 hex digits.
    static std::optional<Soma> DeHex(const QByteArray& hex);
    bool operator==(const Soma&) const = default;

private:
    std::array<quint64, 4> m_p{}; // little-endian limbs
};

// The digests of one table's rows.
class Tabela {
public:
    Tabela(const QString& nome, const QStringList& colunas);
    const Digest& Propria() const { return m_propria; }
    Digest Linha(sqlite3_value* const* valores, int n);
    // The row a statement stands on, its columns from `desde` on.
    Digest Linha(sqlite3_stmt* st, int desde = 0);

private:
    Digest m_propria;
    std::vector<unsigned char> m_buffer;
};

struct Esquema {
    QString nome;
    QStringList colunas;
    QList<int> chave; // per column its place in the primary key (1, 2, ...), 0 outside it
};
// The catalogue's tables in schema `esquema` ("main" or an attached name), by name; the import's
// own bookkeeping table is left out. Nothing, with `erro` set, when the schema cannot be read.
std::optional<std::vector<Esquema>> Tabelas(db::Sqlite& banco, const QString& esquema, QString* erro);

// The hash of every table of `esquema` in one scan.
std::optional<Soma> Calcula(db::Sqlite& banco, const QString& esquema, QString* erro);

// A name quoted for SQL.
QString Citado(const QString& nome);

} // namespace conteudo
