// The session extension's declarations are compiled in only on request; Debian's library has it.
#ifndef SQLITE_ENABLE_SESSION
#define SQLITE_ENABLE_SESSION 1
#endif
#ifndef SQLITE_ENABLE_PREUPDATE_HOOK
#define SQLITE_ENABLE_PREUPDATE_HOOK 1
#endif
#include "Delta.h"

#include "Conteudo.h"
#include "Sqlite.h"
#include "uArquivos.h"
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <algorithm>
#include <bit>
#include <cstring>
#include <functional>
#include <future>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <sqlite3.h>
#include <tuple>
#include <unordered_map>
#include <utility>

using namespace Qt::StringLiterals;

namespace delta {

namespace {

// The record that names the editions a delta goes from and to; no catalogue has this table.
constexpr char kMarca[] = "catalogo_delta";

QString Nativo(const QString& arquivo) {
    return QDir::toNativeSeparators(arquivo);
}

std::string Sql(const QString& texto) {
    return texto.toStdString();
}

struct Sessao {
    sqlite3_session* s = nullptr;
    ~Sessao() { sqlite3session_delete(s); }
};

struct Changeset {
    int n = 0;
    void* p = nullptr;
    ~Changeset() { sqlite3_free(p); }
};

// ---- Writing a delta ----------------------------------------------------------------------

using Chave16 = std::array<unsigned char, 16>;
struct HashChave16 {
    size_t operator()(const Chave16& c) const {
        size_t h;
        std::memcpy(&h, c.data(), sizeof h);
        return h;
    }
};

// Half a row's digest pairs equal rows; a pair it got wrong would fail the proof apply.
Chave16 Curta(const conteudo::Digest& d) {
    Chave16 c;
    std::copy_n(d.begin(), c.size(), c.begin());
    return c;
}

bool AlgumaChaveNula(db::Sqlite& banco, const QString& esquema, const conteudo::Esquema& t) {
    QStringList nulas;
    for (int i = 0; i < t.colunas.size(); ++i)
        if (t.chave[i] > 0)
            nulas << conteudo::Citado(t.colunas[i]) + u" is null"_s;
    sqlite3_stmt* st = banco.Comando(Sql(u"select 1 from "_s + conteudo::Citado(esquema) + u'.' +
                                         conteudo::Citado(t.nome) + u" where "_s + nulas.join(u" or "_s)));
    const bool alguma = st && sqlite3_step(st) == SQLITE_ROW;
    if (st)
        sqlite3_reset(st);
    return alguma;
}

// A table without a usable key, as rows removed and rows added: the rows of `base` left over
// once each row of `nova` has taken an equal one go to the shadow of the base, the rows of `nova`
// that found none to the shadow of the new edition. The shadows number their rows apart, so the
// session's diff of the two writes a whole-row delete or insert for each.
bool Sombra(db::Sqlite& banco, const conteudo::Esquema& t, QString* erro) {
    const QString nome = conteudo::Citado(t.nome);
    QStringList colunas{u"k integer primary key"_s};
    for (int i = 1; i <= t.colunas.size(); ++i)
        colunas << u"c%1"_s.arg(i);
    const QString definicao = u" ("_s + colunas.join(u", "_s) + u')';
    const QString marcas = u"?"_s + u", ?"_s.repeated(int(t.colunas.size()));
    if (!banco.Executa(
            Sql(u"create table main."_s + nome + definicao + u";create table sbase."_s + nome + definicao))) {
        *erro = QString::fromStdString(banco.Erro());
        return false;
    }
    conteudo::Tabela digest(t.nome, t.colunas);
    std::unordered_multimap<Chave16, qint64, HashChave16> daBase;
    sqlite3_stmt* base = banco.Comando(Sql(u"select rowid, * from base."_s + nome));
    int rc = SQLITE_ERROR;
    qint64 maior = 0;
    while (base && (rc = sqlite3_step(base)) == SQLITE_ROW) {
        daBase.emplace(Curta(digest.Linha(base, 1)), sqlite3_column_int64(base, 0));
        maior = std::max(maior, sqlite3_column_int64(base, 0));
    }
    sqlite3_stmt* nova = banco.Comando(Sql(u"select * from nova."_s + nome));
    sqlite3_stmt* poeNova =
        banco.Comando(Sql(u"insert into main."_s + nome + u" values ("_s + marcas + u')'));
    sqlite3_stmt* poeBase =
        banco.Comando(Sql(u"insert into sbase."_s + nome + u" values ("_s + marcas + u')'));
    sqlite3_stmt* daBaseLinha = banco.Comando(Sql(u"select * from base."_s + nome + u" where rowid = ?"_s));
    if (rc != SQLITE_DONE || !nova || !poeNova || !poeBase || !daBaseLinha) {
        *erro = QString::fromStdString(banco.Erro());
        return false;
    }
    sqlite3_reset(base);
    // A row removed is numbered by its rowid in the base, where a copy of the base most likely
    // holds it too; the rows added after every rowid.
    qint64 k = maior;
    const auto poe = [&](sqlite3_stmt* destino, sqlite3_stmt* de, qint64 numero) {
        sqlite3_bind_int64(destino, 1, numero);
        for (int i = 0; i < sqlite3_column_count(de); ++i)
            sqlite3_bind_value(destino, i + 2, sqlite3_column_value(de, i));
        const bool feito = sqlite3_step(destino) == SQLITE_DONE;
        sqlite3_reset(destino);
        return feito;
    };
    bool ok = true;
    while (ok && (rc = sqlite3_step(nova)) == SQLITE_ROW) {
        const auto igual = daBase.find(Curta(digest.Linha(nova)));
        if (igual != daBase.end())
            daBase.erase(igual);
        else
            ok = poe(poeNova, nova, ++k);
    }
    ok = ok && rc == SQLITE_DONE;
    sqlite3_reset(nova);
    std::vector<qint64> removidas;
    for (const auto& [_, rowid] : daBase)
        removidas.push_back(rowid);
    std::sort(removidas.begin(), removidas.end());
    for (qint64 rowid : removidas) {
        if (!ok)
            break;
        sqlite3_bind_int64(daBaseLinha, 1, rowid);
        ok = sqlite3_step(daBaseLinha) == SQLITE_ROW && poe(poeBase, daBaseLinha, rowid);
        sqlite3_reset(daBaseLinha);
    }
    if (!ok)
        *erro = QString::fromStdString(banco.Erro());
    return ok;
}

// The same tables with the same columns and keys on both sides: a delta changes rows, not tables.
bool MesmasTabelas(const std::vector<conteudo::Esquema>& a, const std::vector<conteudo::Esquema>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const auto& x, const auto& y) {
        return x.nome == y.nome && x.colunas == y.colunas && x.chave == y.chave;
    });
}

std::optional<QByteArray> Diferenca(const QString& base, const QString& nova, const QString& pasta,
                                    QByteArray* hashBase, QByteArray* hashNova, QString* erro) {
    db::Sqlite banco(QFile::encodeName(pasta + u"/sombra-nova.db"_s).toStdString(), db::Sqlite::Modo::Cria);
    sqlite3* db = banco.Handle();
    sqlite3_stmt* anexa = banco.Comando("attach ?1 as ?2");
    const std::pair<QString, const char*> anexos[] = {
        {nova, "nova"}, {base, "base"}, {pasta + u"/sombra-base.db"_s, "sbase"}};
    for (const auto& [arquivo, nome] : anexos) {
        const QByteArray caminho = QFile::encodeName(arquivo);
        if (!anexa)
            break;
        sqlite3_bind_text(anexa, 1, caminho.constData(), int(caminho.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(anexa, 2, nome, -1, SQLITE_STATIC);
        const int rc = sqlite3_step(anexa);
        sqlite3_reset(anexa);
        if (rc != SQLITE_DONE) {
            *erro = u"%1: %2"_s.arg(Nativo(arquivo), QString::fromStdString(banco.Mensagem()));
            return std::nullopt;
        }
    }
    // The shadows are scratch files: written without a journal or a sync.
    if (!banco.Executa("pragma main.journal_mode = off; pragma main.synchronous = off;"
                       "pragma sbase.journal_mode = off; pragma sbase.synchronous = off")) {
        *erro = QString::fromStdString(banco.Erro());
        return std::nullopt;
    }
    const auto tabelasBase = conteudo::Tabelas(banco, u"base"_s, erro);
    const auto tabelasNova = tabelasBase ? conteudo::Tabelas(banco, u"nova"_s, erro) : std::nullopt;
    if (!anexa || !tabelasNova)
        return std::nullopt;
    if (!MesmasTabelas(*tabelasBase, *tabelasNova)) {
        *erro = u"%1 e %2 não têm as mesmas tabelas e colunas"_s.arg(Nativo(base), Nativo(nova));
        return std::nullopt;
    }
    for (const auto& [hash, esquema] : {std::pair{hashBase, u"base"_s}, {hashNova, u"nova"_s}}) {
        if (!hash->isEmpty())
            continue;
        const auto soma = conteudo::Calcula(banco, esquema, erro);
        if (!soma)
            return std::nullopt;
        *hash = soma->Hex();
    }

    Sessao chaves, linhas;
    if (sqlite3session_create(db, "nova", &chaves.s) != SQLITE_OK ||
        sqlite3session_create(db, "main", &linhas.s) != SQLITE_OK) {
        *erro = QString::fromStdString(banco.Erro());
        return std::nullopt;
    }
    const auto diff = [&](sqlite3_session* s, const char* de, const QString& tabela) {
        const QByteArray nome = tabela.toUtf8();
        char* mensagem = nullptr;
        if (sqlite3session_attach(s, nome.constData()) == SQLITE_OK &&
            sqlite3session_diff(s, de, nome.constData(), &mensagem) == SQLITE_OK)
            return true;
        *erro = u"%1: %2"_s.arg(tabela, QString::fromUtf8(mensagem ? mensagem : sqlite3_errmsg(db)));
        sqlite3_free(mensagem);
        return false;
    };
    for (const conteudo::Esquema& t : *tabelasNova) {
        const bool chave = std::any_of(t.chave.begin(), t.chave.end(), [](int c) { return c > 0; }) &&
                           !AlgumaChaveNula(banco, u"base"_s, t) && !AlgumaChaveNula(banco, u"nova"_s, t);
        if (chave ? !diff(chaves.s, "base", t.nome)
                  : !Sombra(banco, t, erro) || !diff(linhas.s, "sbase", t.nome))
            return std::nullopt;
    }
    const QString marca = QString::fromLatin1(kMarca);
    sqlite3_stmt* poeMarca = nullptr;
    if (!banco.Executa(Sql(u"create table main.%1 (base text primary key, resultado text);"
                           u"create table sbase.%1 (base text primary key, resultado text)"_s.arg(marca))) ||
        !(poeMarca = banco.Comando(Sql(u"insert into main.%1 values (?, ?)"_s.arg(marca))))) {
        *erro = QString::fromStdString(banco.Erro());
        return std::nullopt;
    }
    sqlite3_bind_text(poeMarca, 1, hashBase->constData(), int(hashBase->size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(poeMarca, 2, hashNova->constData(), int(hashNova->size()), SQLITE_TRANSIENT);
    const bool marcada = sqlite3_step(poeMarca) == SQLITE_DONE;
    sqlite3_reset(poeMarca);
    if (!marcada || !diff(linhas.s, "sbase", marca))
        return std::nullopt;

    Changeset a, b, junto;
    if (sqlite3session_changeset(chaves.s, &a.n, &a.p) != SQLITE_OK ||
        sqlite3session_changeset(linhas.s, &b.n, &b.p) != SQLITE_OK ||
        sqlite3changeset_concat(a.n, a.p, b.n, b.p, &junto.n, &junto.p) != SQLITE_OK) {
        *erro = QString::fromStdString(banco.Erro());
        return std::nullopt;
    }
    return QByteArray(static_cast<const char*>(junto.p), junto.n);
}

// ---- Applying a delta ---------------------------------------------------------------------

enum class Forma { Chave, Linhas };

struct Tabela {
    conteudo::Esquema esquema;
    std::optional<Forma> forma;
    std::unique_ptr<conteudo::Tabela> digest;
    std::optional<QString> indice; // the index whole-row removals look rows up by ("": none)
    // Prepared on first use: the lookups in the original, the writes in the copy.
    sqlite3_stmt *porChave = nullptr, *porRowid = nullptr;
    sqlite3_stmt *insere = nullptr, *remove = nullptr;
    std::map<std::string, sqlite3_stmt*> procura, atualiza; // by the values' types, by the columns set
};

// One pass over a changeset's records; `f` answers false to stop with `erro` set.
template <class F> bool Percorre(const QByteArray& changeset, QString* erro, F&& f) {
    sqlite3_changeset_iter* it = nullptr;
    if (sqlite3changeset_start(&it, int(changeset.size()), const_cast<char*>(changeset.constData())) !=
        SQLITE_OK) {
        *erro = u"o delta está danificado"_s;
        return false;
    }
    int rc;
    bool ok = true;
    while (ok && (rc = sqlite3changeset_next(it)) == SQLITE_ROW)
        ok = f(it);
    sqlite3changeset_finalize(it);
    if (ok && rc != SQLITE_DONE) {
        *erro = u"o delta está danificado"_s;
        ok = false;
    }
    return ok;
}

struct Registro {
    QString tabela;
    int colunas = 0, op = 0;
};

Registro Le(sqlite3_changeset_iter* it) {
    const char* tabela = nullptr;
    int colunas = 0, op = 0, indireto = 0;
    sqlite3changeset_op(it, &tabela, &colunas, &op, &indireto);
    return {QString::fromUtf8(tabela), colunas, op};
}

// The values of one side of a record (the old row of a delete or update, the new of an insert);
// null where the record has none (an update's unchanged columns).
std::vector<sqlite3_value*> Valores(sqlite3_changeset_iter* it, int colunas, bool antigos) {
    std::vector<sqlite3_value*> v(size_t(colunas), nullptr);
    for (int i = 0; i < colunas; ++i)
        (antigos ? sqlite3changeset_old : sqlite3changeset_new)(it, i, &v[size_t(i)]);
    return v;
}

// The same value in type and bytes: what the content hash tells apart.
bool Igual(sqlite3_value* v, sqlite3_stmt* st, int coluna) {
    const int tipo = sqlite3_value_type(v);
    if (tipo != sqlite3_column_type(st, coluna))
        return false;
    switch (tipo) {
    case SQLITE_NULL:
        return true;
    case SQLITE_INTEGER:
        return sqlite3_value_int64(v) == sqlite3_column_int64(st, coluna);
    case SQLITE_FLOAT: // bit for bit: 0.0 and -0.0 are two values
        return std::bit_cast<quint64>(sqlite3_value_double(v)) ==
               std::bit_cast<quint64>(sqlite3_column_double(st, coluna));
    default: {
        const void* a =
            tipo == SQLITE_TEXT ? static_cast<const void*>(sqlite3_value_text(v)) : sqlite3_value_blob(v);
        const void* b = tipo == SQLITE_TEXT ? static_cast<const void*>(sqlite3_column_text(st, coluna))
                                            : sqlite3_column_blob(st, coluna);
        const int n = sqlite3_value_bytes(v);
        return n == sqlite3_column_bytes(st, coluna) && (n == 0 || std::memcmp(a, b, size_t(n)) == 0);
    }
    }
}

// A value copied out of the iterator, whose values last only until its next record: its type,
// and its number or the place of its bytes in the apply's store.
struct Valor {
    int tipo = 0;       // SQLITE_INTEGER to SQLITE_NULL; 0 for an update's column that stays as it is
    qint64 inteiro = 0; // a text's or blob's length too
    double real = 0;
    size_t inicio = 0; // of a text's or blob's bytes
};

// One record of the changeset, its values `quantos` from `primeiro` in the apply's list.
struct Mudanca {
    enum Fase { RemovePorRowid, RemoveAchando, Atualiza, Insere };
    Tabela* tabela = nullptr;
    Fase fase = Insere;
    qint64 ordem = 0; // the row's rowid in the base, or an addition's place
    size_t primeiro = 0;
    int quantos = 0; // the row added or removed, or the update's columns
    // Removals first, so that a row found by its values is never one a later removal names by
    // its rowid, and additions after them; each phase in the order of the rows' places, where
    // pages and index entries change one after the other.
    std::tuple<Fase, const Tabela*, qint64> Ordem() const { return {fase, tabela, ordem}; }
};

// Reads the changeset against the original catalogue while the copy is being made, then writes
// it into the copy: every row it changes or removes is checked and counted off the content hash
// in the first step, and what it writes counted on, so the result's hash needs no full read.
class Aplicacao {
public:
    Aplicacao(const QString& original, const QString& copia)
        : m_original(QFile::encodeName(original).toStdString(), db::Sqlite::Modo::Leitura)
        , m_nomeOriginal(original)
        , m_nomeCopia(copia) {}

    // `confere`, run once the original is locked for reading, can stop the apply with its answer.
    Aplicado Executa(const QByteArray& changeset, const QByteArray& conteudoBase,
                     const std::function<QString()>& confere = {});

private:
    // Reads the changeset against the original and copies it; false with m_erro set.
    bool LeOriginal(const QByteArray& changeset, const QByteArray& conteudoBase,
                    const std::function<QString()>& confere);
    bool Confere(sqlite3_changeset_iter* it);
    bool Registra(sqlite3_changeset_iter* it);
    bool Chave(Tabela& t, const Registro& r, sqlite3_changeset_iter* it);
    bool Linhas(Tabela& t, const Registro& r, sqlite3_changeset_iter* it);
    bool Escreve(const Mudanca& m);
    bool Remove(Tabela& t, qint64 rowid);
    // Runs a write of one row of `t` in the copy; `semLinha` says what is missing when none changed.
    bool UmaLinha(sqlite3_stmt* st, const QString& semLinha, const Tabela& t);
    sqlite3_stmt* Procura(Tabela& t, const Valor* v, int n);
    QString Indice(const Tabela& t, const Valor* linha, int n);
    // Copies the values from `desde` on into the store, as the next record's.
    Mudanca Guarda(Tabela* t, Mudanca::Fase fase, qint64 ordem, const std::vector<sqlite3_value*>& valores,
                   size_t desde = 0);
    void Liga(sqlite3_stmt* st, int parametro, const Valor& v) const;
    bool Falha(const QString& erro) {
        if (m_erro.isEmpty())
            m_erro = erro;
        return false;
    }
    bool FalhaBanco(db::Sqlite& banco) { return Falha(QString::fromStdString(banco.Erro())); }
    // The statement kept in `st`, its text built only the first time.
    template <class F> sqlite3_stmt* Comando(db::Sqlite& banco, sqlite3_stmt*& st, F&& sql) {
        if (!st)
            st = banco.Comando(Sql(sql()));
        return st;
    }

    db::Sqlite m_original;
    std::optional<db::Sqlite> m_copia;
    QString m_nomeOriginal, m_nomeCopia;
    std::map<QString, Tabela> m_tabelas;
    QByteArray m_de, m_para;
    int m_marcas = 0;
    conteudo::Soma m_soma;
    std::set<std::pair<const Tabela*, qint64>> m_tocadas; // rows of the base already counted off
    std::vector<Mudanca> m_mudancas;
    std::vector<Valor> m_valores;
    std::vector<char> m_bytes; // of texts and blobs, in one block: no allocation per value
    QString m_erro;
};

Mudanca Aplicacao::Guarda(Tabela* t, Mudanca::Fase fase, qint64 ordem,
                          const std::vector<sqlite3_value*>& valores, size_t desde) {
    Mudanca m{t, fase, ordem, m_valores.size(), int(valores.size() - desde)};
    for (size_t i = desde; i < valores.size(); ++i) {
        Valor v;
        sqlite3_value* de = valores[i];
        v.tipo = de ? sqlite3_value_type(de) : 0;
        if (v.tipo == SQLITE_INTEGER) {
            v.inteiro = sqlite3_value_int64(de);
        } else if (v.tipo == SQLITE_FLOAT) {
            v.real = sqlite3_value_double(de);
        } else if (v.tipo == SQLITE_TEXT || v.tipo == SQLITE_BLOB) {
            const char* bytes = static_cast<const char*>(
                v.tipo == SQLITE_TEXT ? static_cast<const void*>(sqlite3_value_text(de))
                                      : sqlite3_value_blob(de));
            v.inteiro = sqlite3_value_bytes(de);
            v.inicio = m_bytes.size();
            m_bytes.insert(m_bytes.end(), bytes, bytes + v.inteiro);
        }
        m_valores.push_back(v);
    }
    return m;
}

// The store is complete before the first write: its bytes stay where they are while bound.
void Aplicacao::Liga(sqlite3_stmt* st, int parametro, const Valor& v) const {
    const char* bytes = v.inteiro ? m_bytes.data() + v.inicio : "";
    switch (v.tipo) {
    case SQLITE_INTEGER:
        sqlite3_bind_int64(st, parametro, v.inteiro);
        break;
    case SQLITE_FLOAT:
        sqlite3_bind_double(st, parametro, v.real);
        break;
    case SQLITE_TEXT:
        sqlite3_bind_text(st, parametro, bytes, int(v.inteiro), SQLITE_STATIC);
        break;
    case SQLITE_BLOB: // (a null pointer would bind NULL)
        sqlite3_bind_blob(st, parametro, bytes, int(v.inteiro), SQLITE_STATIC);
        break;
    default:
        sqlite3_bind_null(st, parametro);
    }
}

// A changeset table has the catalogue table's columns and key, or is its whole-row form: a
// number of its own as the key, then every column.
bool Aplicacao::Confere(sqlite3_changeset_iter* it) {
    const Registro r = Le(it);
    if (r.tabela == QLatin1StringView(kMarca)) {
        sqlite3_value* de = nullptr;
        sqlite3_value* para = nullptr;
        if (r.op != SQLITE_INSERT || r.colunas != 2 || sqlite3changeset_new(it, 0, &de) != SQLITE_OK ||
            sqlite3changeset_new(it, 1, &para) != SQLITE_OK || !de || !para)
            return Falha(u"o delta está danificado"_s);
        m_de = QByteArray(reinterpret_cast<const char*>(sqlite3_value_text(de)));
        m_para = QByteArray(reinterpret_cast<const char*>(sqlite3_value_text(para)));
        ++m_marcas;
        return true;
    }
    const auto t = m_tabelas.find(r.tabela);
    if (t == m_tabelas.end())
        return Falha(u"o delta altera a tabela %1, que o catálogo não tem"_s.arg(r.tabela));
    unsigned char* pk = nullptr;
    int n = 0;
    sqlite3changeset_pk(it, &pk, &n);
    const conteudo::Esquema& e = t->second.esquema;
    const int colunas = int(e.colunas.size());
    bool mesmaChave = n == colunas, linhas = n == colunas + 1 && pk[0];
    for (int i = 0; i < colunas; ++i) {
        mesmaChave = mesmaChave && bool(pk[i]) == (e.chave[i] > 0);
        linhas = linhas && !pk[i + 1];
    }
    const Forma forma = mesmaChave ? Forma::Chave : Forma::Linhas;
    if ((!mesmaChave && !linhas) || (t->second.forma && *t->second.forma != forma) ||
        (forma == Forma::Linhas && r.op == SQLITE_UPDATE))
        return Falha(u"o delta não confere com a tabela %1 do catálogo"_s.arg(r.tabela));
    t->second.forma = forma;
    return true;
}

bool Aplicacao::Registra(sqlite3_changeset_iter* it) {
    const Registro r = Le(it);
    if (r.tabela == QLatin1StringView(kMarca))
        return true;
    Tabela& t = m_tabelas[r.tabela];
    return *t.forma == Forma::Chave ? Chave(t, r, it) : Linhas(t, r, it);
}

// A keyed record: an insert's row goes on the sum; the row a delete or an update names by its key
// must hold the record's old values exactly, comes off the sum, and an update's row goes back on
// with the new values over its own. What is written is what is stored: the values come from a
// file of the same schema, whose affinities leave such values as they are, and the publisher's
// proof apply checked the sum against the new edition's rows.
bool Aplicacao::Chave(Tabela& t, const Registro& r, sqlite3_changeset_iter* it) {
    if (r.op == SQLITE_INSERT) {
        const std::vector<sqlite3_value*> novos = Valores(it, r.colunas, false);
        for (int i = 0; i < r.colunas; ++i)
            if (!novos[size_t(i)] ||
                (t.esquema.chave[i] > 0 && sqlite3_value_type(novos[size_t(i)]) == SQLITE_NULL))
                return Falha(u"o delta está danificado"_s);
        m_soma.Mais(t.digest->Linha(novos.data(), r.colunas));
        m_mudancas.push_back(Guarda(&t, Mudanca::Insere, 0, novos));
        return true;
    }
    const conteudo::Esquema& e = t.esquema;
    sqlite3_stmt* st = Comando(m_original, t.porChave, [&] {
        QStringList condicoes;
        for (int i = 0; i < e.colunas.size(); ++i)
            if (e.chave[i] > 0)
                condicoes << conteudo::Citado(e.colunas[i]) + u" = ?"_s + QString::number(i + 1);
        return u"select rowid, * from main."_s + conteudo::Citado(e.nome) + u" where "_s +
               condicoes.join(u" and "_s);
    });
    if (!st)
        return FalhaBanco(m_original);
    const std::vector<sqlite3_value*> antigos = Valores(it, r.colunas, true);
    std::vector<sqlite3_value*> novos;
    if (r.op == SQLITE_UPDATE)
        novos = Valores(it, r.colunas, false);
    // A session writes no key that is NULL: such tables travel as whole rows.
    for (int i = 0; i < r.colunas; ++i)
        if (e.chave[i] > 0) {
            if (!antigos[size_t(i)] || sqlite3_value_type(antigos[size_t(i)]) == SQLITE_NULL)
                return Falha(u"o delta está danificado"_s);
            sqlite3_bind_value(st, i + 1, antigos[size_t(i)]);
        }
    const int rc = sqlite3_step(st);
    bool ok =
        rc == SQLITE_ROW ||
        (rc == SQLITE_DONE ? Falha(u"uma linha de %1 que o delta muda não está no catálogo"_s.arg(r.tabela))
                           : FalhaBanco(m_original));
    for (int i = 0; ok && i < r.colunas; ++i)
        if (antigos[size_t(i)] && !Igual(antigos[size_t(i)], st, i + 1))
            ok = Falha(u"uma linha de %1 que o delta muda difere no catálogo"_s.arg(r.tabela));
    // No session writes a key twice, nor an update of the key itself.
    for (int i = 0; ok && r.op == SQLITE_UPDATE && i < r.colunas; ++i)
        if (e.chave[i] > 0 && novos[size_t(i)])
            ok = Falha(u"o delta está danificado"_s);
    const qint64 rowid = ok ? sqlite3_column_int64(st, 0) : 0;
    if (ok && !m_tocadas.insert({&t, rowid}).second)
        ok = Falha(u"o delta está danificado"_s);
    if (ok) {
        m_soma.Menos(t.digest->Linha(st, 1));
        m_mudancas.push_back(
            Guarda(&t, r.op == SQLITE_DELETE ? Mudanca::RemovePorRowid : Mudanca::Atualiza, rowid, novos));
        for (int i = 0; i < r.colunas && r.op == SQLITE_UPDATE; ++i)
            if (!novos[size_t(i)])
                novos[size_t(i)] = sqlite3_column_value(st, i + 1);
        if (r.op == SQLITE_UPDATE)
            m_soma.Mais(t.digest->Linha(novos.data(), r.colunas));
    }
    sqlite3_reset(st);
    return ok;
}

// A whole row: an addition goes on the sum; a removal is of one row equal to it in every column,
// type and byte, most likely the one under its rowid in the base, and else found by its values
// when the copy is written.
bool Aplicacao::Linhas(Tabela& t, const Registro& r, sqlite3_changeset_iter* it) {
    const bool insere = r.op == SQLITE_INSERT;
    const std::vector<sqlite3_value*> v = Valores(it, r.colunas, !insere);
    if (std::find(v.begin(), v.end(), nullptr) != v.end() || sqlite3_value_type(v[0]) != SQLITE_INTEGER)
        return Falha(u"o delta está danificado"_s);
    const qint64 numero = sqlite3_value_int64(v[0]);
    const int n = r.colunas - 1; // the table's columns, after the shadow's number
    Mudanca m = Guarda(&t, insere ? Mudanca::Insere : Mudanca::RemoveAchando, numero, v, 1);
    if (insere) {
        m_soma.Mais(t.digest->Linha(v.data() + 1, n));
    } else {
        sqlite3_stmt* st = Comando(m_original, t.porRowid, [&] {
            return u"select * from main."_s + conteudo::Citado(t.esquema.nome) + u" where rowid = ?"_s;
        });
        if (!st)
            return FalhaBanco(m_original);
        sqlite3_bind_int64(st, 1, numero);
        const int rc = sqlite3_step(st);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
            sqlite3_reset(st);
            return FalhaBanco(m_original);
        }
        bool igual = rc == SQLITE_ROW;
        for (int i = 0; igual && i < n; ++i)
            igual = Igual(v[size_t(i) + 1], st, i);
        sqlite3_reset(st);
        if (igual && m_tocadas.insert({&t, numero}).second) {
            m.fase = Mudanca::RemovePorRowid;
            m_soma.Menos(t.digest->Linha(v.data() + 1, n));
        }
    }
    m_mudancas.push_back(m);
    return true;
}

bool Aplicacao::Remove(Tabela& t, qint64 rowid) {
    sqlite3_stmt* st = Comando(*m_copia, t.remove, [&] {
        return u"delete from main."_s + conteudo::Citado(t.esquema.nome) + u" where rowid = ?"_s;
    });
    if (!st)
        return FalhaBanco(*m_copia);
    sqlite3_bind_int64(st, 1, rowid);
    return UmaLinha(st, u"uma linha de %1 que o delta remove não está no catálogo"_s, t);
}

// The copy is the original's bytes: a row the original had is there, and a write finds it.
bool Aplicacao::UmaLinha(sqlite3_stmt* st, const QString& semLinha, const Tabela& t) {
    const int rc = sqlite3_step(st);
    sqlite3_reset(st);
    if (rc != SQLITE_DONE)
        return FalhaBanco(*m_copia);
    return sqlite3_changes(m_copia->Handle()) == 1 || Falha(semLinha.arg(t.esquema.nome));
}

bool Aplicacao::Escreve(const Mudanca& m) {
    Tabela& t = *m.tabela;
    const Valor* v = m_valores.data() + m.primeiro;
    const int n = m.quantos;
    switch (m.fase) {
    case Mudanca::RemovePorRowid:
        return Remove(t, m.ordem);
    case Mudanca::RemoveAchando: {
        sqlite3_stmt* st = Procura(t, v, n);
        for (int i = 0; st && i < n; ++i)
            Liga(st, i + 1, v[i]);
        const int rc = st ? sqlite3_step(st) : SQLITE_ERROR;
        if (rc != SQLITE_ROW) {
            if (st)
                sqlite3_reset(st);
            return rc == SQLITE_DONE ? Falha(u"uma linha de %1 que o delta remove não está no catálogo"_s.arg(
                                           t.esquema.nome))
                                     : FalhaBanco(*m_copia);
        }
        const qint64 rowid = sqlite3_column_int64(st, 0);
        m_soma.Menos(t.digest->Linha(st, 1));
        sqlite3_reset(st);
        return Remove(t, rowid);
    }
    case Mudanca::Atualiza: {
        std::string colunas;
        for (int i = 0; i < n; ++i)
            colunas += v[i].tipo ? '1' : '0';
        sqlite3_stmt* st = Comando(*m_copia, t.atualiza[colunas], [&] {
            QStringList sets;
            for (int i = 0; i < n; ++i)
                if (v[i].tipo)
                    sets << conteudo::Citado(t.esquema.colunas[i]) + u" = ?"_s + QString::number(i + 1);
            return u"update main."_s + conteudo::Citado(t.esquema.nome) + u" set "_s + sets.join(u", "_s) +
                   u" where rowid = ?"_s + QString::number(n + 1);
        });
        if (!st)
            return FalhaBanco(*m_copia);
        for (int i = 0; i < n; ++i)
            if (v[i].tipo)
                Liga(st, i + 1, v[i]);
        sqlite3_bind_int64(st, n + 1, m.ordem);
        return UmaLinha(st, u"uma linha de %1 que o delta muda não está no catálogo"_s, t);
    }
    case Mudanca::Insere: {
        // (RETURNING would cost a temporary table per row.)
        sqlite3_stmt* st = Comando(*m_copia, t.insere, [&] {
            return u"insert into main."_s + conteudo::Citado(t.esquema.nome) + u" values (?"_s +
                   u", ?"_s.repeated(n - 1) + u")"_s;
        });
        for (int i = 0; st && i < n; ++i)
            Liga(st, i + 1, v[i]);
        const int rc = st ? sqlite3_step(st) : SQLITE_ERROR;
        if (st)
            sqlite3_reset(st);
        return rc == SQLITE_DONE || FalhaBanco(*m_copia);
    }
    }
    return false;
}

// The first row equal to a whole row removed in every column, type and byte (text compares without
// regard to case in the catalogue's own collation); one statement for each pattern of types.
sqlite3_stmt* Aplicacao::Procura(Tabela& t, const Valor* v, int n) {
    std::string tipos;
    for (int i = 0; i < n; ++i)
        tipos += char('0' + (v[i].tipo ? v[i].tipo : SQLITE_NULL));
    sqlite3_stmt*& procura = t.procura[tipos];
    if (procura)
        return procura;
    static constexpr const char* kTipos[] = {"", "integer", "real", "text", "blob", "null"};
    QStringList condicoes;
    for (size_t i = 0; i < tipos.size(); ++i) {
        const QString c = conteudo::Citado(t.esquema.colunas[qsizetype(i)]),
                      p = u'?' + QString::number(i + 1);
        const int tipo = tipos[i] - '0';
        condicoes << (tipo == SQLITE_NULL ? c + u" is null"_s
                                          : u"%1 = %2 and %1 = %2 collate binary and typeof(%1) = '%3'"_s.arg(
                                                c, p, QLatin1StringView(kTipos[tipo])));
    }
    if (!t.indice)
        t.indice = Indice(t, v, n);
    procura = m_copia->Comando(Sql(u"select rowid, * from main."_s + conteudo::Citado(t.esquema.nome) +
                                   (t.indice->isEmpty() ? QString() : u" indexed by "_s + *t.indice) +
                                   u" where "_s + condicoes.join(u" and "_s) + u" limit 1"_s));
    return procura;
}

// Without statistics SQLite takes the index that matches the most columns, which for the
// applications is the vehicle's, a thousand rows each, rather than the item's. The index that
// holds the fewest rows equal to the first row removed serves every removal from the table.
QString Aplicacao::Indice(const Tabela& t, const Valor* linha, int n) {
    QStringList indices;
    sqlite3_stmt* lista = m_copia->Comando(Sql(u"select name from pragma_index_list("_s +
                                               conteudo::Citado(t.esquema.nome) + u") where partial = 0"_s));
    while (lista && sqlite3_step(lista) == SQLITE_ROW)
        indices << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(lista, 0)));
    if (lista)
        sqlite3_reset(lista);
    QString melhor;
    qint64 menos = std::numeric_limits<qint64>::max();
    sqlite3_stmt* colunas = m_copia->Comando("select cid from pragma_index_info(?1)");
    for (const QString& indice : indices) {
        const QByteArray nome = indice.toUtf8();
        QStringList condicoes;
        std::vector<int> usadas;
        sqlite3_bind_text(colunas, 1, nome.constData(), int(nome.size()), SQLITE_TRANSIENT);
        while (colunas && sqlite3_step(colunas) == SQLITE_ROW) {
            const int cid = sqlite3_column_int(colunas, 0);
            if (cid < 0 || cid >= n) {
                condicoes.clear();
                break;
            }
            usadas.push_back(cid);
            condicoes << conteudo::Citado(t.esquema.colunas[cid]) + u" is ?"_s +
                             QString::number(usadas.size());
        }
        if (colunas)
            sqlite3_reset(colunas);
        if (condicoes.isEmpty())
            continue;
        sqlite3_stmt* conta = m_copia->Comando(Sql(u"select count(*) from (select 1 from main."_s +
                                                   conteudo::Citado(t.esquema.nome) + u" indexed by "_s +
                                                   conteudo::Citado(indice) + u" where "_s +
                                                   condicoes.join(u" and "_s) + u" limit 100000)"_s));
        if (!conta)
            continue;
        for (size_t i = 0; i < usadas.size(); ++i)
            Liga(conta, int(i + 1), linha[usadas[i]]);
        if (sqlite3_step(conta) == SQLITE_ROW && sqlite3_column_int64(conta, 0) < menos) {
            menos = sqlite3_column_int64(conta, 0);
            melhor = conteudo::Citado(indice);
        }
        sqlite3_reset(conta);
    }
    return melhor;
}

// The rows are read and the bytes copied under one read lock, held until both are done: no write
// comes between them.
bool Aplicacao::LeOriginal(const QByteArray& changeset, const QByteArray& conteudoBase,
                           const std::function<QString()>& confere) {
    const auto base = conteudo::Soma::DeHex(conteudoBase);
    if (!m_original.Aberto())
        return FalhaBanco(m_original);
    if (!base)
        return Falha(u"hash de conteúdo inválido"_s);
    // A write-ahead log holds rows that a copy of the file's bytes would lack.
    sqlite3_stmt* modo = m_original.Comando("pragma journal_mode");
    const bool wal =
        modo && sqlite3_step(modo) == SQLITE_ROW &&
        QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(modo, 0))).toLower() == "wal";
    if (modo)
        sqlite3_reset(modo);
    if (wal)
        return Falha(u"o catálogo está em modo WAL"_s);
    if (!m_original.Executa("begin; select count(*) from sqlite_master"))
        return FalhaBanco(m_original);
    const auto destrava = qScopeGuard([this] { m_original.Executa("rollback"); });
    if (confere)
        if (const QString erro = confere(); !erro.isEmpty())
            return Falha(erro);
    QString erro;
    auto tabelas = conteudo::Tabelas(m_original, u"main"_s, &erro);
    if (!tabelas)
        return Falha(erro);
    for (conteudo::Esquema& e : *tabelas) {
        Tabela& t = m_tabelas[e.nome];
        t.digest = std::make_unique<conteudo::Tabela>(e.nome, e.colunas);
        t.esquema = std::move(e);
    }
    m_soma = *base;
    // The copy is made while the changeset is read against the original.
    auto copiada = std::async(std::launch::async,
                              [this] { return uArquivo::CopiaArquivo(m_nomeOriginal, m_nomeCopia); });
    // After a record that does not fit the catalogue the rest are only checked: the record that
    // names the delta's base, the last, tells the better reason.
    bool ok = Percorre(changeset, &m_erro, [this](auto* it) {
        if (Confere(it) && m_erro.isEmpty())
            Registra(it);
        return true;
    });
    if (ok && m_marcas != 1)
        ok = Falha(u"o delta está danificado"_s);
    if (ok && m_de != conteudoBase.toLower()) {
        m_erro.clear();
        ok = Falha(u"o delta é de outra edição do catálogo"_s);
    }
    if (!copiada.get())
        Falha(u"o catálogo não pôde ser copiado para %1"_s.arg(Nativo(m_nomeCopia)));
    return ok && m_erro.isEmpty();
}

Aplicado Aplicacao::Executa(const QByteArray& changeset, const QByteArray& conteudoBase,
                            const std::function<QString()>& confere) {
    Aplicado r;
    bool ok = LeOriginal(changeset, conteudoBase, confere);
    if (ok) {
        m_copia.emplace(QFile::encodeName(m_nomeCopia).toStdString(), db::Sqlite::Modo::Escrita);
        // The rows to undo on a failure are kept in memory, not in a journal file: the copy is the
        // caller's scratch file, and what a crash leaves of it is never used. A cache that holds
        // every page the apply touches, so none is written and read again before the commit.
        ok = (m_copia->Aberto() &&
              m_copia->Executa(
                  "pragma cache_size = -131072; pragma journal_mode = memory; begin immediate")) ||
             FalhaBanco(*m_copia);
    }
    if (ok) {
        std::stable_sort(m_mudancas.begin(), m_mudancas.end(),
                         [](const Mudanca& a, const Mudanca& b) { return a.Ordem() < b.Ordem(); });
        for (const Mudanca& m : m_mudancas)
            if (!(ok = Escreve(m)))
                break;
        if (ok && m_soma.Hex() != m_para)
            ok = Falha(u"o resultado do delta não tem o conteúdo da edição nova"_s);
        if (ok && !m_copia->Executa("commit"))
            ok = FalhaBanco(*m_copia);
        if (!ok)
            m_copia->Executa("rollback");
    }
    r.ok = ok;
    r.erro = ok ? QString() : m_erro;
    if (ok)
        r.conteudo = m_soma.Hex();
    return r;
}
} // namespace

bool Gera(const QString& base, const QString& nova, const QString& saida, QString* erro,
          const QByteArray& hashBase, const QByteArray& hashNova) {
    QTemporaryDir pasta;
    QByteArray de = hashBase.toLower(), para = hashNova.toLower();
    const auto changeset = Diferenca(base, nova, pasta.path(), &de, &para, erro);
    if (!changeset)
        return false;
    // What is published must do what it says: applied to a copy of the base, it gives the new
    // edition's rows, read whole here, not only counted as the program counts them.
    const QString prova = pasta.filePath(u"prova.mdb"_s);
    Aplicado aplicado = Aplicacao(base, prova).Executa(*changeset, de);
    if (aplicado.ok) {
        db::Sqlite banco(QFile::encodeName(prova).toStdString(), db::Sqlite::Modo::Leitura);
        const auto soma = conteudo::Calcula(banco, u"main"_s, &aplicado.erro);
        if (!soma || soma->Hex() != para) {
            aplicado.ok = false;
            if (soma)
                aplicado.erro = u"o resultado não tem o conteúdo da edição nova"_s;
        }
    }
    if (!aplicado.ok || aplicado.conteudo != para) {
        *erro = u"o delta de %1 para %2 não reproduz a edição nova: %3"_s.arg(Nativo(base), Nativo(nova),
                                                                              aplicado.erro);
        return false;
    }
    const QByteArray comprimido = qCompress(*changeset, 9);
    QSaveFile destino(saida);
    if (!destino.open(QIODevice::WriteOnly) || destino.write(comprimido) != comprimido.size() ||
        !destino.commit()) {
        *erro = u"%1: %2"_s.arg(Nativo(saida), destino.errorString());
        return false;
    }
    return true;
}

Aplicado Aplica(const QString& original, const QString& copia, const QString& arquivo,
                const QByteArray& conteudoBase, const std::function<QString()>& confere) {
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) {
        Aplicado r;
        r.erro = u"%1: %2"_s.arg(Nativo(arquivo), f.errorString());
        return r;
    }
    // zlib's checksum stops a damaged file before the session extension reads it: it trusts its
    // input, and some damage sends it into a loop.
    const QByteArray changeset = qUncompress(f.readAll());
    if (changeset.isEmpty()) {
        Aplicado r;
        r.erro = u"%1: o delta está danificado"_s.arg(Nativo(arquivo));
        return r;
    }
    return Aplicacao(original, copia).Executa(changeset, conteudoBase, confere);
}

} // namespace delta
