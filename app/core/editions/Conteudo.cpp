/*
 * Reduces the content of an SQLite database to one 256-bit sum that does not depend on the order
 * of its rows. A table adds a digest of its name and columns, and a row adds a digest of its typed
 * values prefixed with the table's own digest. Since additions can be undone, Mais and Menos can
 * carry a sum along with row changes without reading the whole database again. Rows read from a
 * statement and rows given as sqlite3_value arrays share DigestLinha, so equal rows give equal
 * digests either way.
 */
#include "Conteudo.h"

#include "Sqlite.h"
#include <cstring>
#include <sodium.h>
#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace conteudo {

namespace {

Digest Blake2b(const unsigned char* dados, size_t n) {
    Digest d;
    crypto_generichash(d.data(), d.size(), dados, n, nullptr, 0);
    return d;
}

// `i` goes from 0 to 3. Bytes are taken lowest first whatever the machine's own order: 01 02
// followed by six zeros is 513.
quint64 Limbo(const Digest& d, int i) {
    quint64 v = 0;
    for (int b = 7; b >= 0; --b)
        v = v << 8 | d[size_t(i) * 8 + size_t(b)];
    return v;
}

void Acrescenta(std::vector<unsigned char>& b, const void* dados, size_t n) {
    const auto* p = static_cast<const unsigned char*>(dados);
    b.insert(b.end(), p, p + n);
}

// Lowest byte first: 258 in four bytes is 02 01 00 00.
void AcrescentaInteiro(std::vector<unsigned char>& b, quint64 v, int bytes) {
    for (int i = 0; i < bytes; ++i)
        b.push_back(static_cast<unsigned char>(v >> (8 * i)));
}

QString Texto(sqlite3_stmt* st, int coluna) {
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, coluna)));
}

} // namespace

// Addition modulo 2^256, lowest limb first; the carry out of the last limb is dropped.
void Soma::Mais(const Digest& d) {
    quint64 vaiUm = 0;
    for (int i = 0; i < 4; ++i) {
        const quint64 parcela = Limbo(d, i);
        const quint64 s = m_p[size_t(i)] + parcela;
        const quint64 t = s + vaiUm;
        // A sum that wrapped is smaller than what was added: 2^64-1 plus 1 gives 0, so 1 is
        // carried. The two additions cannot both wrap, so the carry is at most 1.
        vaiUm = quint64(s < parcela) + quint64(t < s);
        m_p[size_t(i)] = t;
    }
}

// The exact inverse of Mais, also modulo 2^256, so rows may be taken out before others are added
// and the result is the same.
void Soma::Menos(const Digest& d) {
    quint64 emprestimo = 0;
    for (int i = 0; i < 4; ++i) {
        const quint64 parcela = Limbo(d, i);
        const quint64 a = m_p[size_t(i)];
        const quint64 s = a - parcela;
        const quint64 t = s - emprestimo;
        // The second test is true only for s = 0 with a borrow pending, which cannot happen when
        // the first subtraction has wrapped.
        emprestimo = quint64(a < parcela) + quint64(s < emprestimo);
        m_p[size_t(i)] = t;
    }
}

// Lowest byte first, unlike a number as usually written: a sum of 1 is "01" and then 62 zeros.
QByteArray Soma::Hex() const {
    QByteArray bytes(32, Qt::Uninitialized);
    for (int i = 0; i < 32; ++i)
        bytes[i] = char(m_p[size_t(i / 8)] >> (8 * (i % 8)));
    return bytes.toHex();
}

std::optional<Soma> Soma::DeHex(const QByteArray& hex) {
    const QByteArray bytes = QByteArray::fromHex(hex);
    // fromHex skips characters that are not hexadecimal, so the text is compared with its own
    // re-encoding. Upper case is accepted.
    if (hex.size() != 64 || bytes.size() != 32 || bytes.toHex() != hex.toLower())
        return std::nullopt;
    Soma s;
    for (int i = 0; i < 32; ++i)
        s.m_p[size_t(i / 8)] |= quint64(quint8(bytes[i])) << (8 * (i % 8));
    return s;
}

Tabela::Tabela(const QString& nome, const QStringList& colunas) {
    // The zero bytes keep the parts apart: table "ab" with column "c" differs from table "a" with
    // column "bc". Column order counts too.
    const QByteArray t = "tabela\0"_ba + nome.toUtf8() + '\0' + colunas.join(QChar(0)).toUtf8();
    m_propria = Blake2b(reinterpret_cast<const unsigned char*>(t.constData()), size_t(t.size()));
}

namespace {

// Column reads of a statement or of a changeset's values, for one way of digesting both.
struct DeComando {
    sqlite3_stmt* st;
    // The first column digested; those before it are left out.
    int desde;
    int Tipo(int i) const { return sqlite3_column_type(st, desde + i); }
    qint64 Inteiro(int i) const { return sqlite3_column_int64(st, desde + i); }
    double Real(int i) const { return sqlite3_column_double(st, desde + i); }
    const void* Texto(int i) const { return sqlite3_column_text(st, desde + i); }
    const void* Blob(int i) const { return sqlite3_column_blob(st, desde + i); }
    int Bytes(int i) const { return sqlite3_column_bytes(st, desde + i); }
};

struct DeValores {
    sqlite3_value* const* v;
    int Tipo(int i) const { return sqlite3_value_type(v[i]); }
    qint64 Inteiro(int i) const { return sqlite3_value_int64(v[i]); }
    double Real(int i) const { return sqlite3_value_double(v[i]); }
    const void* Texto(int i) const { return sqlite3_value_text(v[i]); }
    const void* Blob(int i) const { return sqlite3_value_blob(v[i]); }
    int Bytes(int i) const { return sqlite3_value_bytes(v[i]); }
};

// Every value with its type, so that 1, 1.0, '1' and x'31' differ; text and blobs with their length.
template <class Fonte>
Digest DigestLinha(const Digest& tabela, std::vector<unsigned char>& b, const Fonte& f, int n) {
    // assign keeps the capacity, so one buffer serves row after row without new allocations.
    b.assign(tabela.begin(), tabela.end());
    for (int i = 0; i < n; ++i) {
        const int tipo = f.Tipo(i);
        b.push_back(tipo == SQLITE_INTEGER ? 'I'
                    : tipo == SQLITE_FLOAT ? 'F'
                    : tipo == SQLITE_TEXT  ? 'T'
                    : tipo == SQLITE_BLOB  ? 'B'
                                           : 'N');
        if (tipo == SQLITE_INTEGER) {
            AcrescentaInteiro(b, quint64(f.Inteiro(i)), 8);
        } else if (tipo == SQLITE_FLOAT) {
            const double d = f.Real(i);
            quint64 bits;
            std::memcpy(&bits, &d, sizeof bits);
            AcrescentaInteiro(b, bits, 8);
        } else if (tipo != SQLITE_NULL) {
            // The value is fetched before its size, because fetching text may convert it and
            // change the byte count.
            const void* dados = tipo == SQLITE_TEXT ? f.Texto(i) : f.Blob(i);
            const auto bytes = size_t(f.Bytes(i));
            // With the length in front, the row 'ab', 'c' cannot give the same bytes as 'a', 'bc'.
            AcrescentaInteiro(b, bytes, 4);
            Acrescenta(b, dados, bytes);
        }
    }
    return Blake2b(b.data(), b.size());
}

} // namespace

Digest Tabela::Linha(sqlite3_value* const* valores, int n) {
    return DigestLinha(m_propria, m_buffer, DeValores{valores}, n);
}

Digest Tabela::Linha(sqlite3_stmt* st, int desde) {
    return DigestLinha(m_propria, m_buffer, DeComando{st, desde}, sqlite3_column_count(st) - desde);
}

// Quotes an SQL identifier, doubling the quotes inside: a"b becomes "a""b". Names cannot be bound
// as parameters, so they go through here.
QString Citado(const QString& nome) {
    return u'"' + QString(nome).replace(u'"', u"\"\""_s) + u'"';
}

// Leaves out SQLite's own tables and mdb2sqlite_origem, so changes in them do not alter the sum.
// `erro` must not be null.
std::optional<std::vector<Esquema>> Tabelas(db::Sqlite& banco, const QString& esquema, QString* erro) {
    std::vector<Esquema> tabelas;
    sqlite3_stmt* st = banco.Comando(
        (u"select name from "_s + Citado(esquema) +
         u".sqlite_master where type = 'table' and name not like 'sqlite_%' and name <> 'mdb2sqlite_origem' "
         u"order by name"_s)
            .toStdString());
    while (st && sqlite3_step(st) == SQLITE_ROW)
        tabelas.push_back({Texto(st, 0), {}, {}});
    // `pk` is 0 for a column outside the primary key, otherwise its place in the key counted from
    // 1.
    sqlite3_stmt* colunas = banco.Comando("select name, pk from pragma_table_info(?1, ?2)");
    for (Esquema& t : tabelas) {
        const QByteArray nome = t.nome.toUtf8(), e = esquema.toUtf8();
        sqlite3_bind_text(colunas, 1, nome.constData(), int(nome.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(colunas, 2, e.constData(), int(e.size()), SQLITE_TRANSIENT);
        while (colunas && sqlite3_step(colunas) == SQLITE_ROW) {
            t.colunas << Texto(colunas, 0);
            t.chave << sqlite3_column_int(colunas, 1);
        }
        // The statement is reused for the next table, and a new binding is refused until it is
        // reset.
        sqlite3_reset(colunas);
    }
    if (!st || !colunas || banco.Codigo() != SQLITE_OK) {
        *erro = QString::fromStdString(banco.Erro());
        return std::nullopt;
    }
    return tabelas;
}

std::optional<Soma> Calcula(db::Sqlite& banco, const QString& esquema, QString* erro) {
    const auto tabelas = Tabelas(banco, esquema, erro);
    if (!tabelas)
        return std::nullopt;
    Soma soma;
    for (const Esquema& t : *tabelas) {
        Tabela tabela(t.nome, t.colunas);
        // Counted even for a table without rows, so adding an empty table or renaming a column
        // changes the sum.
        soma.Mais(tabela.Propria());
        sqlite3_stmt* linhas =
            banco.Comando((u"select * from "_s + Citado(esquema) + u'.' + Citado(t.nome)).toStdString());
        // Starts as an error so that a statement that could not be prepared takes the failure path
        // below.
        int rc = SQLITE_ERROR;
        while (linhas && (rc = sqlite3_step(linhas)) == SQLITE_ROW)
            soma.Mais(tabela.Linha(linhas));
        if (linhas)
            sqlite3_reset(linhas);
        // Only SQLITE_DONE means that the rows were read to the end; a partial sum is not
        // returned.
        if (rc != SQLITE_DONE) {
            *erro = QString::fromStdString(banco.Erro());
            return std::nullopt;
        }
    }
    return soma;
}

} // namespace conteudo
