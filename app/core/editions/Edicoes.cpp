/*
 * Finds what differs between two catalogue editions held in SQLite files, keeps the result in a
 * small database of its own and lays it out as report rows. Compara cuts the tables into key
 * ranges and merges both editions of a range side by side, with a Fluxo per edition reading ahead
 * on its own thread; the merge works because both streams come in the order ComparaChaves expects.
 * The changes are then sorted, and Grava and Le carry them to disk and back in that order, which
 * LinhasRelatorio relies on to group them. Values are stored untranslated; language enters only
 * when the report is filled. The stored file also holds a flag, starting at 0, that tells whether
 * the comparison was already offered.
 */
#include "Edicoes.h"
#include "DbError.h"
#include "Formato.h"
#include "Idioma.h"
#include "Sqlite.h"
#include "module.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <future>
#include <memory>
#include <mutex>
#include <sqlite3.h>
#include <string>
#include <string_view>
#include <thread>
#include <tuple>
#include <unordered_map>

using namespace Qt::StringLiterals;

namespace edicao {

namespace {

// Lets Comando finalise its statement on every way out, exceptions included. The functions here
// declare the Banco before its statements, so the statements are finalised before the connection
// goes away.
struct FinalizaComando {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Comando = std::unique_ptr<sqlite3_stmt, FinalizaComando>;

// The message is read from the connection's last error, so this has to run before another call on
// `db` replaces it.
[[noreturn]] void Falha(sqlite3* db, const QString& contexto) {
    throw EDatabaseError(contexto + u": "_s + QString::fromUtf8(sqlite3_errmsg(db)));
}

// An open edition file; failing to open raises EDatabaseError naming the file.
class Banco {
public:
    // The connection object exists even when opening failed, which is why its state is tested
    // here: once a Banco is constructed, its handle belongs to an open database.
    Banco(const QString& caminho, db::Sqlite::Modo modo)
        : m_db(std::make_unique<db::Sqlite>(QFile::encodeName(caminho).toStdString(), modo)) {
        if (!m_db->Aberto())
            throw EDatabaseError(QString::fromStdString(m_db->Erro()));
    }
    sqlite3* get() const { return m_db->Handle(); }

private:
    std::unique_ptr<db::Sqlite> m_db;
};

Banco Abre(const QString& caminho, db::Sqlite::Modo modo) {
    return Banco(caminho, modo);
}

// Errors quote the first four words of the statement, enough to tell which one failed: "select
// count(*) from item" is quoted whole. On failure SQLite leaves `s` null, so nothing is left to
// finalise when Falha throws.
Comando Prepara(sqlite3* db, const QString& sql) {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &s, nullptr) != SQLITE_OK)
        Falha(db, sql.section(u' ', 0, 3));
    return Comando(s);
}

// True when a row is ready to read, false when the statement has finished; any other outcome
// raises EDatabaseError. Callers can therefore loop on it without checking codes.
bool Passo(sqlite3* db, sqlite3_stmt* s) {
    const int rc = sqlite3_step(s);
    if (rc == SQLITE_ROW)
        return true;
    if (rc != SQLITE_DONE)
        Falha(db, QString::fromUtf8(sqlite3_sql(s)).section(u' ', 0, 3));
    return false;
}

void Executa(sqlite3* db, const char* sql) {
    char* erro = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &erro) != SQLITE_OK) {
        // The text is copied before sqlite3_free releases it, and freed before the throw so that
        // it doesn't leak. SQLite may leave `erro` null, hence the connection's own message as a
        // second source.
        const QString texto = QString::fromUtf8(erro ? erro : sqlite3_errmsg(db));
        sqlite3_free(erro);
        throw EDatabaseError(texto);
    }
}

// NULL gives a null QString. The text is fetched before its length on purpose: sqlite3_column_text
// may convert the value, and sqlite3_column_bytes then counts the converted UTF-8 bytes.
QString Texto(sqlite3_stmt* s, int coluna) {
    const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s, coluna));
    return t ? QString::fromUtf8(t, sqlite3_column_bytes(s, coluna)) : QString();
}

// One value of a packed row (see Empacota).
struct Campo {
    int tipo = SQLITE_NULL;
    qint64 inteiro = 0;
    double real = 0;
    // A view into the packed row, not a copy: the Campo is good only while that row's string stays
    // where it is and unchanged.
    std::string_view texto;

    QString Texto() const {
        switch (tipo) {
        case SQLITE_NULL:
            return {};
        case SQLITE_INTEGER:
            return QString::number(inteiro);
        case SQLITE_FLOAT:
            // Fifteen significant digits hide the binary tail of a double: 17.900000000000002
            // comes out as 17.9.
            return QString::number(real, 'g', 15);
        default:
            return QString::fromUtf8(texto.data(), qsizetype(texto.size()));
        }
    }
    // As the comparison keeps it: numbers as stored, at most four decimals and "." for the
    // decimal mark whatever the language (the report writes them in its own), texts as they are.
    QString Guardado() const {
        if (tipo == SQLITE_FLOAT)
            return Currency::FromDouble(real).ToSql();
        return Texto();
    }
    bool Numero() const { return tipo == SQLITE_INTEGER || tipo == SQLITE_FLOAT; }
    double ComoReal() const { return tipo == SQLITE_INTEGER ? double(inteiro) : real; }
    // The same when both are empty, both numbers of the same value or both the same bytes.
    bool operator==(const Campo& o) const {
        // NULL equals only NULL, so a value going from NULL to an empty text counts as a change.
        // Further down, 18 and 18.0 are equal because both become doubles, while the number 5 and
        // the text "5" differ.
        if (tipo == SQLITE_NULL || o.tipo == SQLITE_NULL)
            return tipo == o.tipo;
        if (Numero() && o.Numero())
            return ComoReal() == o.ComoReal();
        return !Numero() && !o.Numero() && texto == o.texto;
    }
};

// A row's values packed one after the other: the kind, then a number's 8 bytes or a text's
// length and bytes. Two rows are the same when they pack the same.
void EmpacotaValor(sqlite3_stmt* s, int c, std::string& destino) {
    // The kind byte comes first so that Desempacota knows how much to read. An integer takes 9
    // bytes, a NULL takes 1, and the text "AB" takes 7: kind, four bytes of length, two letters.
    // Since the kind is part of the bytes, integer 1 and real 1.0 pack differently. The numbers
    // are in the machine's own byte order, which is enough for rows that live only in memory.
    const int tipo = sqlite3_column_type(s, c);
    destino.push_back(char(tipo));
    if (tipo == SQLITE_INTEGER) {
        const qint64 i = sqlite3_column_int64(s, c);
        destino.append(reinterpret_cast<const char*>(&i), 8);
    } else if (tipo == SQLITE_FLOAT) {
        const double d = sqlite3_column_double(s, c);
        destino.append(reinterpret_cast<const char*>(&d), 8);
    } else if (tipo != SQLITE_NULL) {
        // sqlite3_column_blob gives a null pointer for a zero-length blob, and std::string::append
        // must not receive one, hence the empty literal in its place.
        const auto* t = static_cast<const char*>(sqlite3_column_blob(s, c));
        const auto n = quint32(sqlite3_column_bytes(s, c));
        destino.append(reinterpret_cast<const char*>(&n), 4).append(t ? t : "", n);
    }
}

// Reverses EmpacotaValor and expects exactly its layout, without checking bounds. For a packed
// "AB", `p` goes from 0 to 1 past the kind, the length 2 is read there, the text is taken from 5
// and `p` ends at 7. The returned fields point into `linha`, so callers turn them into QStrings
// before the row is moved or dropped.
std::vector<Campo> Desempacota(std::string_view linha) {
    std::vector<Campo> v;
    for (size_t p = 0; p < linha.size();) {
        Campo& c = v.emplace_back();
        c.tipo = static_cast<unsigned char>(linha[p++]);
        if (c.tipo == SQLITE_INTEGER || c.tipo == SQLITE_FLOAT) {
            // Copied with memcpy because the 8 bytes start wherever the previous value ended, so
            // they needn't be aligned for a direct read.
            std::memcpy(c.tipo == SQLITE_INTEGER ? static_cast<void*>(&c.inteiro) : &c.real, linha.data() + p,
                        8);
            p += 8;
        } else if (c.tipo != SQLITE_NULL) {
            quint32 n = 0;
            std::memcpy(&n, linha.data() + p, 4);
            c.texto = linha.substr(p + 4, n);
            p += 4 + n;
        }
    }
    return v;
}

// A key of a row that stands for the content of another table's row (a vehicle, an automaker):
// rows are compared by that content, so an edition may renumber the keys. `sql` selects the key
// (one or two integer columns, `chaves`) and then the content. The rows compared select these
// keys last, one reference after the other; each packs as whether it was found, then the content.
struct Referencia {
    QString sql;
    int chaves = 1;
};

struct HashChave {
    size_t operator()(const std::pair<qint64, qint64>& k) const {
        // Without the shift the pairs (a, b) and (b, a) would hash alike, and any pair of equal
        // keys would give 0.
        return qHash(k.first) ^ (qHash(k.second) << 1);
    }
};

// A table read in the order of its key, `chave` (the first column `sql` selects), and the range
// of keys one merge covers: from `de` (included; empty: rows without a key first) up to `ate`
// (excluded; empty: to the end).
struct Tabela {
    // `sql` has to stop before any where or order by, since Fluxo appends both, built on `chave`.
    // The key must be the first column because Chave reads the first packed value.
    QString sql, chave;
    std::vector<Referencia> refs;
};
struct Faixa {
    QString de, ate;
};

// One edition's rows of a range of a table in the order of its key, packed, read on a connection
// and thread of their own a few hundred rows ahead of the merge.
class Fluxo {
public:
    Fluxo(const QString& arquivo, const Tabela& tabela, const Faixa& faixa)
        : m_banco(Abre(arquivo, db::Sqlite::Modo::Leitura))
        , m_refs(tabela.refs) {
        // Rows without a key come first, as the index orders them; a range is read as one.
        const QString ordem = u" order by "_s + tabela.chave;
        // Rows with a NULL key fail every `>=` and `<` test, so they need a statement of their
        // own. Only the range with no lower bound runs it, which keeps them from being reported by
        // several ranges.
        if (faixa.de.isEmpty())
            m_sql.push_back({tabela.sql + u" where "_s + tabela.chave + u" is null"_s + ordem, {}});
        QStringList condicoes;
        QStringList valores;
        // Conditions and values are added in pairs, so the n-th value belongs to the n-th question
        // mark when LeComando binds them. A range from "B" to "F" becomes `chave >= ? and chave <
        // ?`.
        if (!faixa.de.isEmpty())
            condicoes << tabela.chave + u" >= ?"_s, valores << faixa.de;
        if (!faixa.ate.isEmpty())
            condicoes << tabela.chave + u" < ?"_s, valores << faixa.ate;
        // With neither bound, the statement above has already taken the rows without a key; this
        // condition keeps them from being read a second time.
        if (condicoes.isEmpty())
            condicoes << tabela.chave + u" is not null"_s;
        m_sql.emplace_back(tabela.sql + u" where "_s + condicoes.join(u" and "_s) + ordem, valores);
        // Rows are read once, in order: a small cache does, and the memory stays flat.
        Executa(m_banco.get(), "pragma cache_size = -1024");
        // Started only when m_sql and m_refs are complete, because the reader uses them without a
        // lock. From here on the connection is used by that thread alone. The Avanca that follows
        // waits for the first block, so Tem and Linha can be used right after construction.
        m_leitor = std::thread([this] { Le(); });
        Avanca();
    }
    ~Fluxo() {
        {
            // The flag is set under the lock so that a reader about to wait on a full queue can't
            // miss it. Entrega then answers false and the reader returns; one in the middle of a
            // block goes on until its next delivery. Joining here keeps the members alive for as
            // long as the thread uses them.
            const std::lock_guard trava(m_trava);
            m_parar = true;
        }
        m_mudou.notify_all();
        m_leitor.join();
    }
    Fluxo(const Fluxo&) = delete;
    Fluxo& operator=(const Fluxo&) = delete;

    bool Tem() const { return m_pos < m_atual.size(); }
    // Valid only while Tem is true, and only until the next Avanca. The reference is not const
    // because Grupo swaps the string out instead of copying it.
    std::string& Linha() { return m_atual[m_pos]; }
    // Moves within the current block without locking; the lock is taken only when the block runs
    // out, once in 512 rows or fewer. It then waits for a block or for the end of the reading.
    // After the end m_atual stays empty, which is what makes Tem false.
    void Avanca() {
        if (++m_pos < m_atual.size())
            return;
        std::unique_lock trava(m_trava);
        m_mudou.wait(trava, [this] { return !m_fila.empty() || m_fim; });
        m_pos = 0;
        m_atual.clear();
        if (!m_fila.empty()) {
            m_atual = std::move(m_fila.front());
            m_fila.pop_front();
            // The reader may be waiting for room in a full queue, and the place just freed lets it
            // go on. One condition variable serves both directions.
            m_mudou.notify_all();
        } else if (m_erro) {
            // A failure on the reader's thread surfaces here, on the merge's thread, once the
            // blocks queued before it have been used up. Without this, a broken read would look
            // like the end of the table and the missing rows would be taken for differences.
            std::rethrow_exception(m_erro);
        }
    }

private:
    // Rows per block and blocks in the queue: at most 4 × 512 = 2048 rows wait there, besides the
    // block being merged and the one being filled. This bounds the memory of a stream whatever the
    // table's size.
    static constexpr size_t kBloco = 512, kBlocos = 4;

    // Body of the reader thread. It first loads the referenced tables whole into maps, then runs
    // the statements in turn, so rows without a key precede the others. One block is shared by all
    // the statements, and the last Entrega hands over what didn't fill it. Exceptions are kept for
    // Avanca, since one leaving a thread would end the program. An early return skips m_fim, which
    // is fine: m_parar is set only by the destructor, when nobody waits for rows.
    void Le() {
        try {
            using Conteudos = std::unordered_map<std::pair<qint64, qint64>, std::string, HashChave>;
            std::vector<Conteudos> conteudos;
            std::vector<int> largura; // content columns of each reference
            for (const Referencia& r : m_refs) {
                Conteudos& c = conteudos.emplace_back();
                Comando s = Prepara(m_banco.get(), r.sql);
                // The column count is known before any step, so an empty referenced table still
                // gives the width LeComando needs for padding. Vehicles select four columns with
                // two keys, which leaves 2.
                largura.push_back(sqlite3_column_count(s.get()) - r.chaves);
                while (Passo(m_banco.get(), s.get())) {
                    // A reference with a single key uses 0 as the second half of the pair; the
                    // lookup in LeComando does the same, and the two must agree.
                    std::string& conteudo = c[{sqlite3_column_int64(s.get(), 0),
                                               r.chaves > 1 ? sqlite3_column_int64(s.get(), 1) : 0}];
                    for (int i = r.chaves; i < sqlite3_column_count(s.get()); ++i)
                        EmpacotaValor(s.get(), i, conteudo);
                }
            }
            int chaves = 0;
            for (const Referencia& r : m_refs)
                chaves += r.chaves;
            std::vector<std::string> bloco;
            for (const auto& [sql, valores] : m_sql)
                if (!LeComando(sql, valores, conteudos, largura, chaves, bloco))
                    return;
            Entrega(bloco);
        } catch (...) {
            const std::lock_guard trava(m_trava);
            m_erro = std::current_exception();
        }
        const std::lock_guard trava(m_trava);
        m_fim = true;
        m_mudou.notify_all();
    }

    // False when the merge stopped reading.
    template <class Conteudos>
    bool LeComando(const QString& sql, const QStringList& valores, const std::vector<Conteudos>& conteudos,
                   const std::vector<int>& largura, int chaves, std::vector<std::string>& bloco) {
        Comando s = Prepara(m_banco.get(), sql);
        for (int i = 0; i < valores.size(); ++i) {
            // `v` dies at the end of each turn of the loop, so SQLITE_TRANSIENT is needed to make
            // SQLite keep its own copy.
            const QByteArray v = valores[i].toUtf8();
            sqlite3_bind_text(s.get(), i + 1, v.constData(), int(v.size()), SQLITE_TRANSIENT);
        }
        // What remains after the trailing reference keys is the row's own content. For aplicacao,
        // 12 columns selected less 3 keys (two for the vehicle, one for the automaker) leaves 9.
        const int proprias = sqlite3_column_count(s.get()) - chaves;
        while (Passo(m_banco.get(), s.get())) {
            std::string& linha = bloco.emplace_back();
            for (int c = 0; c < proprias; ++c)
                EmpacotaValor(s.get(), c, linha);
            for (int c = proprias, r = 0; r < int(m_refs.size()); c += m_refs[size_t(r)].chaves, ++r) {
                const bool dupla = m_refs[size_t(r)].chaves > 1;
                const auto& mapa = conteudos[size_t(r)];
                // sqlite3_column_int64 reads NULL as 0, which could match a real key 0, so a NULL
                // in either half is treated as not found without looking it up.
                const bool nula = sqlite3_column_type(s.get(), c) == SQLITE_NULL ||
                                  (dupla && sqlite3_column_type(s.get(), c + 1) == SQLITE_NULL);
                const auto it = nula ? mapa.end()
                                     : mapa.find({sqlite3_column_int64(s.get(), c),
                                                  dupla ? sqlite3_column_int64(s.get(), c + 1) : 0});
                // Laid out as EmpacotaValor writes an integer, low byte first: the kind, then 1
                // when found or 0 when not. When nothing is found, one NULL per content column
                // follows, so later values keep their positions and the row-to-change functions
                // can index them by number. The mark also keeps a missing row apart from one found
                // with empty content.
                const char achou[] = {char(SQLITE_INTEGER), char(it != mapa.end()), 0, 0, 0, 0, 0, 0, 0};
                linha.append(achou, sizeof achou);
                if (it != mapa.end())
                    linha += it->second;
                else
                    linha.append(size_t(largura[size_t(r)]), char(SQLITE_NULL));
            }
            if (bloco.size() == kBloco && !Entrega(bloco))
                return false;
        }
        return true;
    }

    // False when the merge stopped reading.
    bool Entrega(std::vector<std::string>& bloco) {
        std::unique_lock trava(m_trava);
        // Waits for room, which is what keeps the reader only a few blocks ahead of the merge.
        // m_parar ends the wait as well, or the destructor could join a thread that never wakes.
        m_mudou.wait(trava, [this] { return m_fila.size() < kBlocos || m_parar; });
        if (m_parar)
            return false;
        // An empty block must not be queued: Avanca would take it as its current block, Tem would
        // turn false and the merge would believe the table had ended.
        if (!bloco.empty())
            m_fila.push_back(std::move(bloco));
        // A moved-from vector has no promised content, so it is cleared before the reader fills it
        // again.
        bloco.clear();
        m_mudou.notify_all();
        return true;
    }

    Banco m_banco;
    std::vector<std::pair<QString, QStringList>> m_sql; // run one after the other
    std::vector<Referencia> m_refs;
    std::vector<std::string> m_atual{1}; // Avanca moves past this empty start
    size_t m_pos = 0;
    // Guards m_fila, m_fim, m_parar and m_erro. m_atual and m_pos need no lock because the merge's
    // thread alone touches them.
    std::mutex m_trava;
    std::condition_variable m_mudou;
    std::deque<std::vector<std::string>> m_fila;
    bool m_fim = false, m_parar = false;
    std::exception_ptr m_erro;
    std::thread m_leitor;
};

// The key of a packed row: its first value, text compared without regard to case as the
// catalogue's columns and indexes compare it, empty values first as SQLite orders them.
std::pair<bool, std::string_view> Chave(std::string_view linha) {
    // The flag is true for a row without a key. The view returned points into `linha`; a text
    // starts at byte 5, after one byte of kind and four of length.
    if (linha.empty() || linha[0] == char(SQLITE_NULL))
        return {true, {}};
    if (linha[0] == char(SQLITE_INTEGER) || linha[0] == char(SQLITE_FLOAT))
        return {false, linha.substr(1, 8)};
    quint32 n = 0;
    std::memcpy(&n, linha.data() + 1, 4);
    return {false, linha.substr(5, n)};
}

// Must order texts as the statements' `order by` does, or the merge would take a key present in
// both editions for one removed and one added. sqlite3_strnicmp folds only ASCII letters, as
// SQLite's NOCASE does. When the common part is equal the shorter text comes first: "AB" before
// "abc". Two rows without a key compare equal and so form one group.
int ComparaChaves(std::string_view a, std::string_view b) {
    const auto [nulaA, ta] = Chave(a);
    const auto [nulaB, tb] = Chave(b);
    if (nulaA || nulaB)
        return int(nulaB) - int(nulaA);
    const int r = sqlite3_strnicmp(ta.data(), tb.data(), int(std::min(ta.size(), tb.size())));
    return r != 0 ? r : ta.size() < tb.size() ? -1 : ta.size() > tb.size() ? 1 : 0;
}

// Which of the two streams holds the smaller key: -1 the previous edition's, 1 the new one's,
// 0 both the same.
int Ordem(Fluxo& a, Fluxo& n) {
    // A stream that has ended lets the other one go on alone. Both ended is not a case here:
    // callers loop only while one of them has a row.
    if (!a.Tem())
        return 1;
    if (!n.Tem())
        return -1;
    return ComparaChaves(a.Linha(), n.Linha());
}

// The rows of one key, sorted; the room is kept for the next key.
struct Grupo {
    // Only the first `n` strings belong to the current key; those after it are left from larger
    // groups, so the vector is read through begin and end, not by its size.
    std::vector<std::string> linhas;
    size_t n = 0;

    // Takes rows while their key equals that of `primeira`, leaving the stream on the next key.
    // `primeira` must be a copy of its own: rows are swapped out of the stream, so a reference to
    // the current one would change during the loop.
    void Le(Fluxo& f, const std::string& primeira) {
        for (; f.Tem() && ComparaChaves(f.Linha(), primeira) == 0; f.Avanca()) {
            if (n == linhas.size())
                linhas.emplace_back();
            std::swap(linhas[n++], f.Linha());
        }
        // Sorted by raw bytes, an order that means nothing by itself but is the same for both
        // editions, as the merge of the two groups requires. SQLite promises no order among rows
        // of equal key.
        std::sort(linhas.begin(), linhas.begin() + ptrdiff_t(n));
    }
    auto begin() const { return linhas.begin(); }
    auto end() const { return linhas.begin() + ptrdiff_t(n); }
};

// The rows of a range of keys present in one edition and not in the other, counting repeats. The
// table's statement reads every row's content (the key first, the keys of its references last);
// `mudanca` turns the values of a row into a change.
template <class Mudanca>
std::vector<TMudanca> DiferencaPorConteudo(const QString& anterior, const QString& nova, const Tabela& tabela,
                                           const Faixa& faixa, TSecao incluida, TSecao excluida,
                                           Mudanca mudanca) {
    std::vector<TMudanca> saida;
    Fluxo a(anterior, tabela, faixa), n(nova, tabela, faixa);
    Grupo ga, gn;
    std::string primeira;
    while (a.Tem() || n.Tem()) {
        // One turn of the loop handles one key: whichever streams stand on the smallest key give
        // all their rows for it, and the other group stays empty because both counts are reset
        // first.
        const int ordem = Ordem(a, n);
        primeira = ordem <= 0 ? a.Linha() : n.Linha();
        ga.n = gn.n = 0;
        if (ordem <= 0)
            ga.Le(a, primeira);
        if (ordem >= 0)
            gn.Le(n, primeira);
        auto i = ga.begin();
        auto j = gn.begin();
        // Walks the two sorted groups together, cancelling equal rows one against one so that
        // repeats count. With x, x, y before and x, z now, the first x pairs off, the second x and
        // y are reported as removed and z as added.
        while (i != ga.end() || j != gn.end()) {
            if (j == gn.end() || (i != ga.end() && *i < *j))
                saida.push_back(mudanca(Desempacota(*i++), excluida));
            else if (i == ga.end() || *j < *i)
                saida.push_back(mudanca(Desempacota(*j++), incluida));
            else
                ++i, ++j;
        }
    }
    return saida;
}

// Compared columns of `item`: the database name and the expression that reads it (the line by its
// description, since a line's key may be renumbered).
struct ColunaItem {
    // `nome` is also what a change stores in texto2 and the key looked up in Colunas(), so the
    // same spelling has to be used there. `expressao` goes into the statement as it stands.
    const char16_t* nome;
    const char16_t* expressao;
    bool numero = false; // shown as a number in the report's language
};
// The order here is the order in which an item's changed columns appear in the report, and the
// positions of the values in the rows that Itens reads.
constexpr ColunaItem kColunas[] = {
    {u"produto", u"i.produto"},
    {u"tipo", u"i.tipo"},
    {u"linha", u"l.descricao"},
    {u"lancamento", u"i.lancamento"},
    {u"diamext", u"i.diamext", true},
    {u"esppista", u"i.esppista", true},
    {u"espmin", u"i.espmin", true},
    {u"alttotal", u"i.alttotal", true},
    {u"diamcentral", u"i.diamcentral", true},
    {u"diaminterno", u"i.diaminterno", true},
    {u"diammaximo", u"i.diammaximo", true},
    {u"largurapista", u"i.largurapista", true},
    {u"pesoliq", u"i.PESOLIQ", true},
    {u"qtdfuros", u"i.qtdfuros", true},
    {u"polegadas", u"i.polegadas"},
    {u"milimetros", u"i.milimetros", true},
    {u"diamcentral2", u"i.diamcentral2", true},
    {u"componentesagregados", u"i.componentesagregados"},
};

bool ColunaNumerica(const QString& nome) {
    return std::any_of(std::begin(kColunas), std::end(kColunas),
                       [&](const ColunaItem& c) { return c.numero && nome == QStringView(c.nome); });
}
constexpr int kNColunas = int(std::size(kColunas));
// Has to follow the `lancamento` entry if kColunas is reordered; otherwise launches would be
// detected from another column's value.
constexpr int kColunaLancamento = 3; // in kColunas

bool Lancamento(const QString& marca) {
    return marca.compare(u"S"_s, Qt::CaseInsensitive) == 0;
}

// iditem, product, type, then the compared columns.
constexpr int kPrimeira = 3;
// Product and type are selected twice, first to name the item and then among the compared columns.
// The left join keeps an item without a matching line; its description reads as NULL. Position 3 +
// 3 = 6 of a row is therefore the launch mark.
Tabela Itens() {
    QString sql = u"select i.iditem, i.produto, i.tipo"_s;
    for (const ColunaItem& c : kColunas)
        sql += u", "_s + QString::fromUtf16(c.expressao);
    return {sql + u" from item i left join linhaitem l on l.idlinha = i.idlinha"_s, u"i.iditem"_s, {}};
}

// Merges the two editions row against row, not by groups as DiferencaPorConteudo does, because an
// item present in both must be reported column by column instead of as one removal and one
// addition.
std::vector<TMudanca> ComparaItens(const QString& anterior, const QString& nova, const Faixa& faixa) {
    const Tabela itens = Itens();
    Fluxo a(anterior, itens, faixa), n(nova, itens, faixa);
    std::vector<TMudanca> saida;

    // An item of one edition only, with its product, type and launch mark.
    auto sozinho = [&](Fluxo& f, TSecao secao) {
        // The fields point into the stream's current row, so their texts are copied into the
        // change before Avanca moves on.
        const std::vector<Campo> v = Desempacota(f.Linha());
        TMudanca m{secao, v[0].Texto(), v[1].Texto(), v[2].Texto(), {}, {}};
        // A new item marked as a launch is listed twice, under launches and under items added. The
        // launch is stored first because `m` is moved away on the next line.
        if (secao == TSecao::ItensIncluidos && Lancamento(v[kPrimeira + kColunaLancamento].Texto()))
            saida.push_back({TSecao::Lancamentos, m.iditem, m.texto1, m.texto2, {}, {}});
        saida.push_back(std::move(m));
        f.Avanca();
    };
    while (a.Tem() || n.Tem()) {
        const int ordem = Ordem(a, n);
        if (ordem < 0) {
            sozinho(a, TSecao::ItensExcluidos);
            continue;
        }
        if (ordem > 0) {
            sozinho(n, TSecao::ItensIncluidos);
            continue;
        }
        // In both: every compared column side by side, the new product named.
        if (a.Linha() != n.Linha()) {
            // Reached only when the packed rows differ, so unchanged items cost one string
            // comparison. Differing bytes don't yet mean a change: 18 stored as integer in one
            // edition and as real in the other compares equal below and reports nothing.
            const std::vector<Campo> va = Desempacota(a.Linha()), vn = Desempacota(n.Linha());
            const QString iditem = vn[0].Texto(), produto = vn[1].Texto();
            for (int c = 0; c < kNColunas; ++c) {
                const auto k = size_t(kPrimeira) + size_t(c);
                const Campo &antes = va[k], &depois = vn[k];
                if (antes == depois)
                    continue;
                // texto2 carries the column's database name, not its title; the title is chosen
                // when the report is filled, in the language asked for.
                saida.push_back({TSecao::ItensAlterados, iditem, produto,
                                 QString::fromUtf16(kColunas[c].nome), antes.Guardado(), depois.Guardado()});
                // An item already in the catalogue counts as a launch only when its mark turns to
                // S in the new edition, so one marked in both isn't announced again.
                if (c == kColunaLancamento && Lancamento(depois.Texto()) && !Lancamento(antes.Texto()))
                    saida.push_back({TSecao::Lancamentos, iditem, produto, vn[2].Texto(), {}, {}});
            }
        }
        a.Avanca();
        n.Avanca();
    }
    return saida;
}

// The years of an application as printed: its own text, else its first and last dates.
QString Anos(const QString& ano, const QString& ini, const QString& fim) {
    QString texto = ano.trimmed();
    if (!texto.isEmpty())
        return texto;
    // Only the date part is kept, the first ten characters. When one end is missing its side stays
    // blank: a start of 2010-01-01 without an end gives "01/01/2010...".
    const QString de = ini.left(10), ate = fim.left(10);
    if (de.isEmpty() && ate.isEmpty())
        return {};
    return DataEdicao(de) + u"..."_s + DataEdicao(ate);
}

// Where to cut a table's keys into `partes` ranges of about as many rows, by the previous
// edition: `sql` reads the keys in order after an offset (?1), `total` the number of rows.
std::vector<Faixa> Faixas(const QString& arquivo, const QString& sql, const QString& total, int partes) {
    Banco banco = Abre(arquivo, db::Sqlite::Modo::Leitura);
    Comando t = Prepara(banco.get(), total);
    const qint64 linhas = Passo(banco.get(), t.get()) ? sqlite3_column_int64(t.get(), 0) : 0;
    // Starts with one range open at both ends, and each cut closes the last range and opens the
    // next. The first and last stay open, so keys found only in the new edition also fall in some
    // range, even beyond the previous edition's extremes.
    std::vector<Faixa> faixas{{}};
    Comando s = Prepara(banco.get(), sql);
    for (int k = 1; k < partes; ++k) {
        sqlite3_reset(s.get());
        // With 900 rows and 3 parts the offsets are 300 and 600, giving the ranges before the
        // first cut, between the two and from the second on. The product comes before the
        // division, so little is lost to rounding.
        sqlite3_bind_int64(s.get(), 1, linhas * k / partes);
        // No row at this offset means `total` exceeded the keys there are, as may happen when it
        // is only an estimate. The last range then stays open and takes all the rest, so fewer
        // ranges come back but no key is left out.
        if (!Passo(banco.get(), s.get()) || sqlite3_column_type(s.get(), 0) == SQLITE_NULL)
            break;
        const QString corte = Texto(s.get(), 0);
        // A key repeated over more than one slice gives the same cut again, which would open an
        // empty range. Cutting by key value, and not by row, also keeps all the rows of one key in
        // one range, as the counting of repeats needs.
        if (corte.isEmpty() || corte == faixas.back().de)
            continue;
        // The same key closes one range, excluded, and opens the next, included, so its rows are
        // read once.
        faixas.back().ate = corte;
        faixas.push_back({corte, {}});
    }
    return faixas;
}

void Ordena(std::vector<TMudanca>& v) {
    // Changed columns keep the order of the item's columns; everything else reads by its texts.
    std::stable_sort(v.begin(), v.end(), [](const TMudanca& a, const TMudanca& b) {
        if (a.secao != b.secao)
            return a.secao < b.secao;
        if (a.iditem != b.iditem)
            return a.iditem < b.iditem;
        // Two changes of one item count as equivalent here, and the stable sort then leaves them
        // as ComparaItens stored them, in the order of kColunas.
        if (a.secao == TSecao::ItensAlterados)
            return false;
        return std::tie(a.texto1, a.texto2, a.antes, a.depois) <
               std::tie(b.texto1, b.texto2, b.antes, b.depois);
    });
}

} // namespace

QString DataMaisNova(const QString& arquivo) {
    Banco banco = Abre(arquivo, db::Sqlite::Modo::Leitura);
    Comando s = Prepara(banco.get(), u"select max(data) from atualizacao"_s);
    // max() over an empty table still gives one row, holding NULL, so an edition without updates
    // answers a null string. A missing table raises EDatabaseError.
    return Passo(banco.get(), s.get()) ? Texto(s.get(), 0) : QString();
}

std::array<int, kSecoes> TComparacao::Contagem() const {
    std::array<int, kSecoes> c{};
    // The section is used as an index without a check, so each change must carry one from 0 to
    // kSecoes - 1; Le drops the others when reading a file.
    for (const TMudanca& m : mudancas)
        ++c[size_t(m.secao)];
    return c;
}

TComparacao Compara(const QString& anterior, const QString& nova) {
    if (!QFile::exists(anterior))
        throw EDatabaseError(anterior);
    if (!QFile::exists(nova))
        throw EDatabaseError(nova);
    TComparacao r;
    r.dataAnterior = DataMaisNova(anterior);
    r.dataNova = DataMaisNova(nova);

    // Each table of both editions is read in the order of an index on its key and merged, so
    // only the rows of one key and the differences are held, whatever the size of the catalogue.
    // The tables, cut into ranges of keys, are compared side by side, each edition of a range
    // read on a thread of its own.
    const Referencia montadora{u"select idmontadora, descricao from montadora"_s, 1};
    // Also used for tables other than item that are keyed by iditem. Their rows per item vary, so
    // the parts are only roughly even, but any set of cuts gives the same result since the ranges
    // cover every key.
    const auto porItem = [&](int partes) {
        return Faixas(anterior,
                      u"select iditem from item where iditem is not null order by iditem limit 1 offset ?1"_s,
                      u"select count(*) from item"_s, partes);
    };
    std::vector<std::future<std::vector<TMudanca>>> partes;
    // Each range is a task with two reader threads. With the 2, 6, 3 and 4 parts asked for in this
    // function there are at most 15 tasks and 30 readers. `f` is captured by value because the
    // loop variable is gone before the task finishes.
    for (const Faixa& f : porItem(2))
        partes.push_back(std::async(std::launch::async, [&, f] { return ComparaItens(anterior, nova, f); }));
    const auto compara = [&](const Tabela& tabela, const std::vector<Faixa>& faixas, TSecao incluida,
                             TSecao excluida, auto mudanca) {
        // The table, range and function are copied into the task, since the arguments are
        // temporaries that end with the call. The two paths may be references: they outlive the
        // futures, which are waited for in this function.
        for (const Faixa& f : faixas)
            partes.push_back(std::async(std::launch::async, [=, &anterior, &nova] {
                return DiferencaPorConteudo(anterior, nova, tabela, f, incluida, excluida, mudanca);
            }));
    };
    // iditem, ano, anoini, anofim, eixo, sistema, lado, classificacao, emb; the vehicle (found,
    // descricao, modelo); the automaker (found, descricao).
    compara({u"select iditem, ano, anoini, anofim, eixo, sistema, lado, classificacao, emb, idveiculo, "
             u"idmontadora, "
             u"idmontadora from aplicacao"_s,
             u"iditem"_s,
             {Referencia{u"select idveiculo, idmontadora, descricao, modelo from veiculo"_s, 2}, montadora}},
            porItem(6), TSecao::AplicacoesIncluidas, TSecao::AplicacoesExcluidas,
            [](const std::vector<Campo>& v, TSecao secao) {
                // Positions follow the packed row: 0 to 8 are the table's own columns, 9 to 11 the
                // vehicle and 12 to 13 the automaker. idmontadora is selected twice because it is
                // both half of the vehicle's key and the key of the automaker.
                QString veiculo = v[10].Texto();
                const QString modelo = v[11].Texto();
                // The model goes in brackets only when it adds something to the description; if
                // the description is empty the model stands alone.
                if (!modelo.isEmpty() && modelo != veiculo)
                    veiculo += veiculo.isEmpty() ? modelo : u" ("_s + modelo + u')';
                return TMudanca{secao,
                                v[0].Texto(),
                                v[13].Texto(),
                                veiculo,
                                Anos(v[1].Texto(), v[2].Texto(), v[3].Texto()),
                                v[4].Texto()};
            });
    // The key, the item and the number; the automaker or maker (found, descricao).
    const auto numeros = [](const std::vector<Campo>& v, TSecao secao) {
        // The key is selected again as content, so both tables give the same layout: 0 the key, 1
        // the item, 2 the number, 3 whether the maker was found, 4 its description. One function
        // then serves automakers and other makers.
        return TMudanca{secao, v[1].Texto(), v[4].Texto(), v[2].Texto(), {}, {}};
    };
    compara(
        {u"select codigo, iditem, codigo, idmontadora from montadoraitemcodigo"_s, u"codigo"_s, {montadora}},
        Faixas(
            anterior,
            u"select codigo from montadoraitemcodigo where codigo is not null order by codigo limit 1 offset ?1"_s,
            u"select max(rowid) from montadoraitemcodigo"_s, 3),
        TSecao::NumerosMontadoraIncluidos, TSecao::NumerosMontadoraExcluidos, numeros);
    compara({u"select iditem, iditem, numero, idconcorrente from concorrenteitem"_s,
             u"iditem"_s,
             {Referencia{u"select idconcorrente, descricao from concorrente"_s, 1}}},
            porItem(4), TSecao::NumerosFabricantesIncluidos, TSecao::NumerosFabricantesExcluidos, numeros);
    // get() waits for the task and raises here whatever it threw. If that happens, the futures
    // still pending are destroyed on the way out, and those of std::async wait for their tasks, so
    // no task outlives the names it refers to.
    for (auto& p : partes) {
        std::vector<TMudanca> v = p.get();
        r.mudancas.insert(r.mudancas.end(), std::make_move_iterator(v.begin()),
                          std::make_move_iterator(v.end()));
    }
    Ordena(r.mudancas);
    return r;
}

void Grava(const TComparacao& comparacao, const QString& caminho) {
    // Written beside its place and renamed, so a reader never sees half a comparison.
    const QString temporario = caminho + u".tmp"_s;
    // A leftover from an interrupted write would already hold the tables, and `create table` would
    // fail on it.
    QFile::remove(temporario);
    {
        // The inner block ends the statements and closes the file before the rename, which Windows
        // may refuse for an open file. One transaction covers all the inserts, so they don't each
        // pay for a commit; an exception before the commit leaves `caminho` untouched.
        Banco banco = Abre(temporario, db::Sqlite::Modo::Cria);
        sqlite3* db = banco.get();
        Executa(db, "begin;"
                    "create table resumo (chave text primary key, valor text);"
                    "create table mudanca (secao integer, iditem text, texto1 text, texto2 text, antes text, "
                    "depois text);");
        Comando resumo = Prepara(db, u"insert into resumo values (?1, ?2)"_s);
        for (const auto& [chave, valor] :
             {std::pair(u"anterior"_s, comparacao.dataAnterior), std::pair(u"nova"_s, comparacao.dataNova),
              std::pair(u"oferecida"_s, u"0"_s)}) {
            // A statement that has been stepped must be reset before it accepts new values, and
            // the previous ones stay bound until replaced, so every parameter is bound again in
            // each turn.
            sqlite3_reset(resumo.get());
            const QByteArray c = chave.toUtf8(), v = valor.toUtf8();
            sqlite3_bind_text(resumo.get(), 1, c.constData(), int(c.size()), SQLITE_TRANSIENT);
            sqlite3_bind_text(resumo.get(), 2, v.constData(), int(v.size()), SQLITE_TRANSIENT);
            Passo(db, resumo.get());
        }
        Comando linha = Prepara(db, u"insert into mudanca values (?1, ?2, ?3, ?4, ?5, ?6)"_s);
        for (const TMudanca& m : comparacao.mudancas) {
            sqlite3_reset(linha.get());
            sqlite3_bind_int(linha.get(), 1, int(m.secao));
            int i = 2;
            // The order of this list must match the columns after `secao`, parameters 2 to 6. Null
            // strings are stored as empty texts, not as NULL, since constData never returns a null
            // pointer.
            for (const QString* t : {&m.iditem, &m.texto1, &m.texto2, &m.antes, &m.depois}) {
                const QByteArray b = t->toUtf8();
                sqlite3_bind_text(linha.get(), i++, b.constData(), int(b.size()), SQLITE_TRANSIENT);
            }
            Passo(db, linha.get());
        }
        Executa(db, "commit");
    }
    // QFile::rename doesn't overwrite an existing file, so the old comparison has to go first.
    QFile::remove(caminho);
    if (!QFile::rename(temporario, caminho))
        throw EDatabaseError(caminho);
}

TComparacao Le(const QString& caminho) {
    if (!QFile::exists(caminho))
        throw EDatabaseError(caminho);
    Banco banco = Abre(caminho, db::Sqlite::Modo::Leitura);
    sqlite3* db = banco.get();
    TComparacao r;
    {
        // Other keys, such as the offered flag, are passed over; a missing date simply stays
        // empty.
        Comando s = Prepara(db, u"select chave, valor from resumo"_s);
        while (Passo(db, s.get())) {
            const QString chave = Texto(s.get(), 0);
            if (chave == u"anterior")
                r.dataAnterior = Texto(s.get(), 1);
            else if (chave == u"nova")
                r.dataNova = Texto(s.get(), 1);
        }
    }
    // Reading by rowid gives back the order in which Grava inserted, which is the order Ordena
    // made. The report depends on it to show an item's changes together.
    Comando s =
        Prepara(db, u"select secao, iditem, texto1, texto2, antes, depois from mudanca order by rowid"_s);
    while (Passo(db, s.get())) {
        const int secao = sqlite3_column_int(s.get(), 0);
        // A section outside the known range is skipped, because Contagem and TituloSecao use the
        // value as an array index.
        if (secao < 0 || secao >= kSecoes)
            continue;
        r.mudancas.push_back({TSecao(secao), Texto(s.get(), 1), Texto(s.get(), 2), Texto(s.get(), 3),
                              Texto(s.get(), 4), Texto(s.get(), 5)});
    }
    return r;
}

// Answers false instead of raising std::exception from the comparison or the writing, so an update
// can go on without its comparison. The earlier file is removed before anything that can fail:
// otherwise a failed comparison would leave the old one to be shown as current. The closing call
// on `antigo` runs in both cases.
bool GuardaComparacao(const QString& antigo, const QString& nova, const QString& destino) {
    QFile::remove(destino); // an earlier update's comparison no longer tells this one
    bool ok = false;
    try {
        const TComparacao c = Compara(Tdm::ArquivoSQLite(antigo), nova);
        QDir().mkpath(QFileInfo(destino).path());
        Grava(c, destino);
        ok = true;
    } catch (const std::exception&) {
    }
    // An old Jet edition was imported for the comparison only.
    Tdm::MoveCacheVerificado(antigo, {});
    return ok;
}

QString ArquivoComparacao(const QString& pastaSistema) {
    return QDir(pastaSistema).filePath(u"novidades.db"_s);
}

bool Oferecida(const QString& caminho) {
    try {
        Banco banco = Abre(caminho, db::Sqlite::Modo::Leitura);
        Comando s = Prepara(banco.get(), u"select valor from resumo where chave = 'oferecida'"_s);
        // False only when the row exists and still holds "0", the value Grava writes. A file
        // without the row counts as already offered, the same answer as for one that can't be
        // read.
        return !Passo(banco.get(), s.get()) || Texto(s.get(), 0) != u"0";
    } catch (const EDatabaseError&) {
        return true; // nothing to offer
    }
}

void MarcaOferecida(const QString& caminho) {
    Banco banco = Abre(caminho, db::Sqlite::Modo::Escrita);
    // An update and not an insert: if the file has no such row, nothing changes and Oferecida
    // already answers true for it.
    Executa(banco.get(), "update resumo set valor = '1' where chave = 'oferecida'");
}

// ---- texts ----

namespace {

// Indexed by the numeric value of TSecao, so the rows must stay in the order of that enumeration.
const idioma::TTexto kSecoesTexto[kSecoes] = {
    {u"Lançamentos"_s, u"Launches"_s, u"Lanzamientos"_s},
    {u"Itens incluídos"_s, u"Items added"_s, u"Ítems incluidos"_s},
    {u"Itens excluídos"_s, u"Items withdrawn"_s, u"Ítems excluidos"_s},
    {u"Itens alterados"_s, u"Items changed"_s, u"Ítems modificados"_s},
    {u"Aplicações incluídas"_s, u"Applications added"_s, u"Aplicaciones incluidas"_s},
    {u"Aplicações excluídas"_s, u"Applications removed"_s, u"Aplicaciones excluidas"_s},
    {u"Números de montadora incluídos"_s, u"Automaker numbers added"_s, u"Números de montadora incluidos"_s},
    {u"Números de montadora excluídos"_s, u"Automaker numbers removed"_s,
     u"Números de montadora excluidos"_s},
    {u"Números de outros fabricantes incluídos"_s, u"Other makers' numbers added"_s,
     u"Números de otros fabricantes incluidos"_s},
    {u"Números de outros fabricantes excluídos"_s, u"Other makers' numbers removed"_s,
     u"Números de otros fabricantes excluidos"_s},
};

const QHash<QString, idioma::TTexto>& Colunas() {
    // Built on the first call and kept for the rest of the run. The keys have to match the `nome`
    // of each entry in kColunas, because that is what a stored change carries.
    static const QHash<QString, idioma::TTexto> t = {
        {u"produto"_s, {u"Produto"_s, u"Product"_s, u"Producto"_s}},
        {u"tipo"_s, {u"Tipo"_s, u"Type"_s, u"Tipo"_s}},
        {u"linha"_s, {u"Linha"_s, u"Line"_s, u"Línea"_s}},
        {u"lancamento"_s, {u"Lançamento"_s, u"Launch"_s, u"Lanzamiento"_s}},
        {u"diamext"_s, {u"Diâmetro externo"_s, u"Outer diameter"_s, u"Diámetro externo"_s}},
        {u"esppista"_s, {u"Espessura da pista"_s, u"Track thickness"_s, u"Espesor de la pista"_s}},
        {u"espmin"_s, {u"Espessura mínima"_s, u"Minimum thickness"_s, u"Espesor mínimo"_s}},
        {u"alttotal"_s, {u"Altura total"_s, u"Total height"_s, u"Altura total"_s}},
        {u"diamcentral"_s, {u"Diâmetro central"_s, u"Centre diameter"_s, u"Diámetro central"_s}},
        {u"diaminterno"_s, {u"Diâmetro interno"_s, u"Inner diameter"_s, u"Diámetro interno"_s}},
        {u"diammaximo"_s, {u"Diâmetro máximo"_s, u"Maximum diameter"_s, u"Diámetro máximo"_s}},
        {u"largurapista"_s, {u"Largura da pista"_s, u"Track width"_s, u"Ancho de la pista"_s}},
        {u"pesoliq"_s, {u"Peso líquido"_s, u"Net weight"_s, u"Peso neto"_s}},
        {u"qtdfuros"_s, {u"Quantidade de furos"_s, u"Number of holes"_s, u"Cantidad de agujeros"_s}},
        {u"polegadas"_s, {u"Polegadas"_s, u"Inches"_s, u"Pulgadas"_s}},
        {u"milimetros"_s, {u"Milímetros"_s, u"Millimetres"_s, u"Milímetros"_s}},
        {u"diamcentral2"_s, {u"Diâmetro central 2"_s, u"Centre diameter 2"_s, u"Diámetro central 2"_s}},
        {u"componentesagregados"_s,
         {u"Componentes agregados"_s, u"Attached components"_s, u"Componentes agregados"_s}},
    };
    return t;
}

} // namespace

QString TituloRelatorio(int lingua) {
    return idioma::TTexto{u"Novidades da edição"_s, u"What's new in this edition"_s,
                          u"Novedades de la edición"_s}
        .Em(lingua);
}

QString PerguntaVerMudancas(int lingua) {
    return idioma::TTexto{u"Ver o que mudou nesta edição?"_s, u"See what changed in this edition?"_s,
                          u"¿Ver qué cambió en esta edición?"_s}
        .Em(lingua);
}

QString TituloSecao(TSecao secao, int lingua) {
    return kSecoesTexto[size_t(secao)].Em(lingua);
}

QString NomeColuna(const QString& coluna, int lingua) {
    const auto it = Colunas().constFind(coluna);
    // A name not in the table is returned as it is, so a comparison holding an unfamiliar column
    // still shows something legible.
    return it == Colunas().cend() ? coluna : it->Em(lingua);
}

QString TextoResumo(int chave, int lingua) {
    static const idioma::TTexto t[] = {{u"Edição anterior"_s, u"Previous edition"_s, u"Edición anterior"_s},
                                       {u"Nova edição"_s, u"New edition"_s, u"Nueva edición"_s},
                                       {u"Nenhuma mudança entre as duas edições."_s,
                                        u"No change between the two editions."_s,
                                        u"Ningún cambio entre las dos ediciones."_s}};
    // Keys are 0 for the previous edition, 1 for the new one and 2 for no change; any other gives
    // an empty string instead of reading outside the array.
    return chave >= 0 && chave < int(std::size(t)) ? t[chave].Em(lingua) : QString();
}

// The five headings stand over iditem, texto1, texto2, antes and depois, in that order, so they
// change with what each section stores there: for applications, antes holds the years and depois
// the axle. An empty heading marks a column the section doesn't use.
std::array<QString, 5> Cabecalhos(TSecao secao, int lingua) {
    const QString item = idioma::TTexto{u"Código QAV"_s, u"QAV Code"_s, u"Código QAV"_s}.Em(lingua);
    switch (secao) {
    case TSecao::ItensAlterados:
        return {item, Colunas()[u"produto"_s].Em(lingua),
                idioma::TTexto{u"Dado"_s, u"Data"_s, u"Dato"_s}.Em(lingua),
                idioma::TTexto{u"Antes"_s, u"Before"_s, u"Antes"_s}.Em(lingua),
                idioma::TTexto{u"Depois"_s, u"After"_s, u"Después"_s}.Em(lingua)};
    case TSecao::AplicacoesIncluidas:
    case TSecao::AplicacoesExcluidas:
        return {item, idioma::TTexto{u"Montadora"_s, u"Automaker"_s, u"Montadora"_s}.Em(lingua),
                idioma::TTexto{u"Veículo"_s, u"Vehicle"_s, u"Vehículo"_s}.Em(lingua),
                idioma::TTexto{u"Ano"_s, u"Year"_s, u"Año"_s}.Em(lingua),
                idioma::TTexto{u"Eixo"_s, u"Axle"_s, u"Eje"_s}.Em(lingua)};
    case TSecao::NumerosMontadoraIncluidos:
    case TSecao::NumerosMontadoraExcluidos:
        return {item,
                idioma::TTexto{u"Montadora"_s, u"Automaker"_s, u"Montadora"_s}.Em(lingua),
                idioma::TTexto{u"Número"_s, u"Number"_s, u"Número"_s}.Em(lingua),
                {},
                {}};
    case TSecao::NumerosFabricantesIncluidos:
    case TSecao::NumerosFabricantesExcluidos:
        return {item,
                idioma::TTexto{u"Fabricante"_s, u"Maker"_s, u"Fabricante"_s}.Em(lingua),
                idioma::TTexto{u"Número"_s, u"Number"_s, u"Número"_s}.Em(lingua),
                {},
                {}};
    default:
        return {item, Colunas()[u"produto"_s].Em(lingua), Colunas()[u"tipo"_s].Em(lingua), {}, {}};
    }
}

} // namespace edicao

#include "TDataSet.h"
#include "Traducao.h"

namespace edicao {

namespace {

// A number the comparison kept ("17.9") as the language writes it ("17,9"); an old comparison's
// binary tail ("17.900000000000002") goes with the fifth decimal.
QString NumeroExibido(const QString& valor, int lingua) {
    const std::optional<Currency> c = Currency::FromText(valor);
    // A value that doesn't read as a number, such as a column that was empty in one edition, is
    // shown unchanged.
    return c ? Formato::Numero(*c, idioma::Local(lingua)) : valor;
}

// Stored product, type and axle values in the interface language, as the grids show them; the
// numbers of a changed item in the language's marks.
TMudanca Traduzida(TMudanca m, int lingua) {
    // Done before the early return below, since the decimal mark depends on the language in
    // Portuguese too. It tests texto2 while that is still the database name; LinhasRelatorio swaps
    // in the title only afterwards.
    if (m.secao == TSecao::ItensAlterados && ColunaNumerica(m.texto2))
        m.antes = NumeroExibido(m.antes, lingua), m.depois = NumeroExibido(m.depois, lingua);
    // Language 1 is English and 2 is Spanish; any other leaves the stored values as they are,
    // needing no translation.
    const QString nome = lingua == 1 ? Traducao::Ingles : lingua == 2 ? Traducao::Espanhol : QString();
    if (nome.isEmpty())
        return m;
    auto produto = [&](const QString& v) { return Traducao::Produto().Exibe(v, nome); };
    auto tipo = [&](const QString& v) { return Traducao::Tipo().Exibe(v, nome); };
    switch (m.secao) {
    case TSecao::Lancamentos:
    case TSecao::ItensIncluidos:
    case TSecao::ItensExcluidos:
        m.texto1 = produto(m.texto1);
        m.texto2 = tipo(m.texto2);
        break;
    case TSecao::ItensAlterados:
        m.texto1 = produto(m.texto1);
        // For a changed item the old and new values are translated only when the changed column is
        // one with a dictionary; texto2 says which it is. The product in texto1 is translated
        // whatever the column.
        if (m.texto2 == u"produto")
            m.antes = produto(m.antes), m.depois = produto(m.depois);
        else if (m.texto2 == u"tipo")
            m.antes = tipo(m.antes), m.depois = tipo(m.depois);
        break;
    case TSecao::AplicacoesIncluidas:
    case TSecao::AplicacoesExcluidas:
        // In these sections depois holds the axle, not a later value.
        m.depois = Traducao::Eixo().Exibe(m.depois, nome);
        break;
    default:
        break;
    }
    return m;
}

} // namespace

QString DataEdicao(const QString& iso) {
    // A date of ten characters or more is rearranged, 2024-03-15 becoming 15/03/2024, and anything
    // after the day, such as a time, is dropped. Shorter texts, the empty one included, come back
    // unchanged, which Anos relies on for a missing end.
    if (iso.size() < 10)
        return iso;
    return iso.mid(8, 2) + u'/' + iso.mid(5, 2) + u'/' + iso.left(4);
}

void LinhasRelatorio(const TComparacao& comparacao, int lingua, TDataSet& destino) {
    // The rows below address these by position: 0 is the title, 1 to 5 the headings, 6 to 10 the
    // change itself, 11 and 12 the label and value of a summary line. A new field in the middle
    // would shift those numbers.
    static const char16_t* const kCampos[] = {u"titulo", u"cab1",   u"cab2",   u"cab3",   u"cab4",
                                              u"cab5",   u"item",   u"texto1", u"texto2", u"antes",
                                              u"depois", u"rotulo", u"valor"};
    destino.Close();
    // Fields are defined only when the data set brings none of its own; in that case its own must
    // include all the names used here, as they are looked up by name after opening. It is closed
    // first because the fields are set up before Open.
    if (!destino.HasPersistentFields()) {
        destino.AddField({u"secao"_s, TFieldType::Integer, 0, false});
        for (const char16_t* c : kCampos)
            destino.AddField({QString::fromUtf16(c), TFieldType::String, 200, false});
    }
    destino.Open();
    const TControlsDisabled desligados(&destino);
    std::vector<TField*> f;
    for (const char16_t* c : kCampos)
        f.push_back(destino.FieldByName(QString::fromUtf16(c)));
    TField* secao = destino.FieldByName(u"secao"_s);

    const QString resumo = idioma::TTexto{u"Resumo"_s, u"Summary"_s, u"Resumen"_s}.Em(lingua);
    auto linhaResumo = [&](const QString& rotulo, const QString& valor) {
        // Summary lines use section 0, and the changes use the section's number plus one, so the
        // two never share a group.
        destino.AppendRow({{secao, 0}, {f[0], resumo}, {f[11], rotulo}, {f[12], valor}});
    };
    linhaResumo(TextoResumo(0, lingua), DataEdicao(comparacao.dataAnterior));
    linhaResumo(TextoResumo(1, lingua), DataEdicao(comparacao.dataNova));
    const auto contagem = comparacao.Contagem();
    const auto Contados = [&, local = idioma::Local(lingua)](TSecao k) {
        return Formato::Numero(qint64(contagem[size_t(k)]), local);
    };
    if (comparacao.Vazia())
        linhaResumo(TextoResumo(2, lingua), {});
    else
        for (int k = 0; k < kSecoes; ++k)
            linhaResumo(TituloSecao(TSecao(k), lingua), Contados(TSecao(k)));

    const TMudanca* anterior = nullptr;
    for (const TMudanca& original : comparacao.mudancas) {
        const TMudanca m = Traduzida(original, lingua);
        const auto cab = Cabecalhos(m.secao, lingua);
        // The item's code is written only on the first of its consecutive rows within a section,
        // so a changed item with three columns shows it once. This needs the changes to arrive
        // grouped by section and item, as Compara leaves them.
        const bool primeira = !anterior || anterior->secao != m.secao || anterior->iditem != m.iditem;
        const QString texto2 = m.secao == TSecao::ItensAlterados ? NomeColuna(m.texto2, lingua) : m.texto2;
        destino.AppendRow({{secao, int(m.secao) + 1},
                           {f[0], TituloSecao(m.secao, lingua) + u" ("_s + Contados(m.secao) + u')'},
                           {f[1], cab[0]},
                           {f[2], cab[1]},
                           {f[3], cab[2]},
                           {f[4], cab[3]},
                           {f[5], cab[4]},
                           {f[6], primeira ? m.iditem : QString()},
                           {f[7], m.texto1},
                           {f[8], texto2},
                           {f[9], m.antes},
                           {f[10], m.depois}});
        // Points into the comparison itself and not to `m`, the translated copy, which is gone
        // when this turn of the loop ends.
        anterior = &original;
    }
    destino.First();
}

} // namespace edicao
