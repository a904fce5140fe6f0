#include "Edicoes.h"
#include "DbError.h"
#include "Formato.h"
#include "Idioma.h"
#include "module.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStandardPaths>
#include <algorithm>
#include <memory>
#include <sqlite3.h>
#include <tuple>
#include <unordered_map>

using namespace Qt::StringLiterals;

namespace edicao {

namespace {

struct FechaBanco {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};
struct FinalizaComando {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Banco = std::unique_ptr<sqlite3, FechaBanco>;
using Comando = std::unique_ptr<sqlite3_stmt, FinalizaComando>;

[[noreturn]] void Falha(sqlite3* db, const QString& contexto) {
    throw EDatabaseError(contexto + u": "_s + QString::fromUtf8(sqlite3_errmsg(db)));
}

Banco Abre(const QString& caminho, int flags) {
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(caminho.toUtf8().constData(), &db, flags, nullptr);
    Banco banco(db);
    if (rc != SQLITE_OK)
        Falha(db, caminho);
    return banco;
}

Comando Prepara(sqlite3* db, const QString& sql) {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &s, nullptr) != SQLITE_OK)
        Falha(db, sql.section(u' ', 0, 3));
    return Comando(s);
}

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
        const QString texto = QString::fromUtf8(erro ? erro : sqlite3_errmsg(db));
        sqlite3_free(erro);
        throw EDatabaseError(texto);
    }
}

QString Texto(sqlite3_stmt* s, int coluna) {
    const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s, coluna));
    return t ? QString::fromUtf8(t, sqlite3_column_bytes(s, coluna)) : QString();
}

// A value as the comparison keeps it: numbers as stored, at most four decimals and "." for the
// decimal mark whatever the language (the report writes them in its own), texts as they are.
QString Valor(sqlite3_stmt* s, int coluna) {
    switch (sqlite3_column_type(s, coluna)) {
    case SQLITE_NULL:
        return {};
    case SQLITE_FLOAT:
        return Currency::FromDouble(sqlite3_column_double(s, coluna)).ToSql();
    case SQLITE_INTEGER:
        return QString::number(sqlite3_column_int64(s, coluna));
    default:
        return Texto(s, coluna);
    }
}

// Two values are the same when both are empty or both hold the same bytes of the same kind.
bool Iguais(sqlite3_stmt* s, int a, int b) {
    const int ta = sqlite3_column_type(s, a);
    const int tb = sqlite3_column_type(s, b);
    if (ta == SQLITE_NULL || tb == SQLITE_NULL)
        return ta == tb;
    if ((ta == SQLITE_INTEGER || ta == SQLITE_FLOAT) && (tb == SQLITE_INTEGER || tb == SQLITE_FLOAT))
        return sqlite3_column_double(s, a) == sqlite3_column_double(s, b);
    const int na = sqlite3_column_bytes(s, a);
    const int nb = sqlite3_column_bytes(s, b);
    return na == nb &&
           std::equal(sqlite3_column_text(s, a), sqlite3_column_text(s, a) + na, sqlite3_column_text(s, b));
}

// A row's content as two independent 64-bit hashes: a change hides only when both collide.
struct Hash2 {
    size_t h1 = 0x5f3759df, h2 = 0x9e3779b97f4a7c15ULL;
    void Mistura(const void* dados, size_t n) {
        h1 = qHashBits(dados, n, h1);
        h2 = qHashBits(dados, n, h2);
    }
    // The kind of the value goes in too, so an empty value differs from an empty text.
    void Valor(sqlite3_stmt* s, int coluna) {
        const char tipo = char(sqlite3_column_type(s, coluna));
        Mistura(&tipo, 1);
        if (tipo != SQLITE_NULL)
            Mistura(sqlite3_column_text(s, coluna), size_t(sqlite3_column_bytes(s, coluna)));
    }
};

struct Assinatura {
    quint64 h1, h2;
    qint64 rowid;
    auto Chave() const { return std::pair(h1, h2); }
};

// A statement written with %1 for the schema ("main" the previous edition, "nova" the new one).
QString NaEdicao(const QString& sql, const QString& esquema) {
    return sql.arg(esquema);
}

// A key of a row that stands for the content of another table's row (a vehicle, an automaker):
// rows are compared by that content, so an edition may renumber the keys. `sql` selects the key
// (one or two columns) and then the content; `colunas` are the key's columns in the projection.
struct Referencia {
    QString sql;
    std::vector<int> colunas;
};

struct HashChave {
    size_t operator()(const std::pair<qint64, qint64>& k) const {
        return qHash(k.first) ^ (qHash(k.second) << 1);
    }
};
using Conteudos = std::unordered_map<std::pair<qint64, qint64>, Hash2, HashChave>;

Conteudos LeConteudos(sqlite3* db, const Referencia& ref, const QString& esquema) {
    Conteudos c;
    Comando s = Prepara(db, NaEdicao(ref.sql, esquema));
    const int chaves = int(ref.colunas.size());
    while (Passo(db, s.get())) {
        Hash2 h;
        for (int i = chaves; i < sqlite3_column_count(s.get()); ++i)
            h.Valor(s.get(), i);
        c[{sqlite3_column_int64(s.get(), 0), chaves > 1 ? sqlite3_column_int64(s.get(), 1) : 0}] = h;
    }
    return c;
}

// The rows present in one edition and not in the other, counting repeats. `projecao` reads the
// rowid and then the content of every row, with the keys of `refs` standing for their content;
// `detalhe` reads the texts of one row (narrowed by "where <colunaRowid> = ?1"), which `leLinha`
// turns into a change.
template <class Le>
void DiferencaPorConteudo(sqlite3* db, const QString& projecao, const std::vector<Referencia>& refs,
                          const QString& detalhe, const QString& colunaRowid, TSecao incluida,
                          TSecao excluida, Le&& leLinha, std::vector<TMudanca>& saida) {
    std::vector<bool> ehChave;
    for (const Referencia& r : refs)
        for (int c : r.colunas) {
            ehChave.resize(std::max(ehChave.size(), size_t(c) + 1));
            ehChave[size_t(c)] = true;
        }
    auto assinaturas = [&](const QString& esquema) {
        std::vector<Conteudos> conteudos;
        for (const Referencia& r : refs)
            conteudos.push_back(LeConteudos(db, r, esquema));
        std::vector<Assinatura> v;
        Comando s = Prepara(db, NaEdicao(projecao, esquema));
        const int colunas = sqlite3_column_count(s.get());
        while (Passo(db, s.get())) {
            Hash2 h;
            for (int c = 1; c < colunas; ++c)
                if (size_t(c) >= ehChave.size() || !ehChave[size_t(c)])
                    h.Valor(s.get(), c);
            for (size_t i = 0; i < refs.size(); ++i) {
                const auto& k = refs[i].colunas;
                const auto it = conteudos[i].find({sqlite3_column_int64(s.get(), k[0]),
                                                   k.size() > 1 ? sqlite3_column_int64(s.get(), k[1]) : 0});
                const char achou = it != conteudos[i].end();
                h.Mistura(&achou, 1);
                if (achou)
                    h.Mistura(&it->second, sizeof(Hash2));
            }
            v.push_back({quint64(h.h1), quint64(h.h2), sqlite3_column_int64(s.get(), 0)});
        }
        std::sort(v.begin(), v.end(),
                  [](const Assinatura& a, const Assinatura& b) { return a.Chave() < b.Chave(); });
        return v;
    };
    const std::vector<Assinatura> antigas = assinaturas(u"main"_s);
    const std::vector<Assinatura> novas = assinaturas(u"nova"_s);

    std::vector<qint64> soAntigas, soNovas;
    auto a = antigas.begin();
    auto n = novas.begin();
    while (a != antigas.end() || n != novas.end()) {
        if (n == novas.end() || (a != antigas.end() && a->Chave() < n->Chave()))
            soAntigas.push_back((a++)->rowid);
        else if (a == antigas.end() || n->Chave() < a->Chave())
            soNovas.push_back((n++)->rowid);
        else
            ++a, ++n;
    }

    auto detalha = [&](const QString& esquema, const std::vector<qint64>& rowids, TSecao secao) {
        if (rowids.empty())
            return;
        Comando s = Prepara(db, NaEdicao(detalhe, esquema) + u" where "_s + colunaRowid + u" = ?1"_s);
        for (qint64 r : rowids) {
            sqlite3_reset(s.get());
            sqlite3_bind_int64(s.get(), 1, r);
            if (Passo(db, s.get()))
                saida.push_back(leLinha(s.get(), secao));
        }
    };
    detalha(u"nova"_s, soNovas, incluida);
    detalha(u"main"_s, soAntigas, excluida);
}

// Compared columns of `item`: the database name and the expression that reads it (the line by its
// description, since a line's key may be renumbered).
struct ColunaItem {
    const char16_t* nome;
    const char16_t* expressao;
    bool numero = false; // shown as a number in the report's language
};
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

QString ColunasItem(const QString& alias) {
    QStringList c;
    for (const ColunaItem& col : kColunas)
        c << QString::fromUtf16(col.expressao)
                 .replace(u"i."_s, alias + u"i."_s)
                 .replace(u"l."_s, alias + u"l."_s);
    return c.join(u", "_s);
}

bool Lancamento(const QString& marca) {
    return marca.compare(u"S"_s, Qt::CaseInsensitive) == 0;
}

void ComparaItens(sqlite3* db, std::vector<TMudanca>& saida) {
    // Items of one edition only, with their product, type and launch mark.
    auto sozinhos = [&](const QString& de, const QString& outra, TSecao secao) {
        Comando s = Prepara(
            db, u"select i.iditem, i.produto, i.tipo, i.lancamento from %1.item i "
                u"where not exists (select 1 from %2.item o where o.iditem = i.iditem)"_s.arg(de, outra));
        while (Passo(db, s.get())) {
            TMudanca m{secao, Texto(s.get(), 0), Texto(s.get(), 1), Texto(s.get(), 2), {}, {}};
            if (secao == TSecao::ItensIncluidos && Lancamento(Texto(s.get(), 3)))
                saida.push_back({TSecao::Lancamentos, m.iditem, m.texto1, m.texto2, {}, {}});
            saida.push_back(std::move(m));
        }
    };
    sozinhos(u"nova"_s, u"main"_s, TSecao::ItensIncluidos);
    sozinhos(u"main"_s, u"nova"_s, TSecao::ItensExcluidos);

    // Items in both: every compared column side by side, old first.
    Comando s = Prepara(db, u"select ni.iditem, ni.produto, ni.tipo, "_s + ColunasItem(u"a"_s) + u", "_s +
                                ColunasItem(u"n"_s) +
                                u" from main.item ai join nova.item ni on ni.iditem = ai.iditem"
                                u" left join main.linhaitem al on al.idlinha = ai.idlinha"
                                u" left join nova.linhaitem nl on nl.idlinha = ni.idlinha"_s);
    const int primeira = 3;
    while (Passo(db, s.get())) {
        const QString iditem = Texto(s.get(), 0);
        const QString produto = Texto(s.get(), 1);
        for (int c = 0; c < kNColunas; ++c) {
            const int a = primeira + c;
            const int n = primeira + kNColunas + c;
            if (Iguais(s.get(), a, n))
                continue;
            const QString nome = QString::fromUtf16(kColunas[c].nome);
            saida.push_back(
                {TSecao::ItensAlterados, iditem, produto, nome, Valor(s.get(), a), Valor(s.get(), n)});
            if (nome == u"lancamento" && Lancamento(Texto(s.get(), n)) && !Lancamento(Texto(s.get(), a)))
                saida.push_back({TSecao::Lancamentos, iditem, produto, Texto(s.get(), 2), {}, {}});
        }
    }
}

// The years of an application as printed: its own text, else its first and last dates.
QString Anos(sqlite3_stmt* s, int ano, int ini, int fim) {
    const QString texto = Texto(s, ano).trimmed();
    if (!texto.isEmpty())
        return texto;
    auto data = [&](int c) { return Texto(s, c).left(10); };
    const QString de = data(ini), ate = data(fim);
    if (de.isEmpty() && ate.isEmpty())
        return {};
    return DataEdicao(de) + u"..."_s + DataEdicao(ate);
}

QString DataMaisNova(sqlite3* db, const QString& esquema) {
    Comando s = Prepara(db, u"select max(data) from %1.atualizacao"_s.arg(esquema));
    return Passo(db, s.get()) ? Texto(s.get(), 0) : QString();
}

void Ordena(std::vector<TMudanca>& v) {
    // Changed columns keep the order of the item's columns; everything else reads by its texts.
    std::stable_sort(v.begin(), v.end(), [](const TMudanca& a, const TMudanca& b) {
        if (a.secao != b.secao)
            return a.secao < b.secao;
        if (a.iditem != b.iditem)
            return a.iditem < b.iditem;
        if (a.secao == TSecao::ItensAlterados)
            return false;
        return std::tie(a.texto1, a.texto2, a.antes, a.depois) <
               std::tie(b.texto1, b.texto2, b.antes, b.depois);
    });
}

} // namespace

std::array<int, kSecoes> TComparacao::Contagem() const {
    std::array<int, kSecoes> c{};
    for (const TMudanca& m : mudancas)
        ++c[size_t(m.secao)];
    return c;
}

TComparacao Compara(const QString& anterior, const QString& nova) {
    if (!QFile::exists(anterior))
        throw EDatabaseError(anterior);
    if (!QFile::exists(nova))
        throw EDatabaseError(nova);
    Banco banco = Abre(anterior, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX);
    sqlite3* db = banco.get();
    {
        Comando anexa = Prepara(db, u"attach database ?1 as nova"_s);
        const QByteArray caminho = nova.toUtf8();
        sqlite3_bind_text(anexa.get(), 1, caminho.constData(), int(caminho.size()), SQLITE_TRANSIENT);
        Passo(db, anexa.get());
    }

    TComparacao r;
    r.dataAnterior = DataMaisNova(db, u"main"_s);
    r.dataNova = DataMaisNova(db, u"nova"_s);
    ComparaItens(db, r.mudancas);

    const Referencia montadora{u"select idmontadora, descricao from %1.montadora"_s, {3}};
    DiferencaPorConteudo(
        db,
        u"select rowid, iditem, idveiculo, idmontadora, ano, anoini, anofim, eixo, sistema, lado, "
        u"classificacao, "
        u"emb from %1.aplicacao"_s,
        {Referencia{u"select idveiculo, idmontadora, descricao, modelo from %1.veiculo"_s, {2, 3}},
         montadora},
        u"select a.rowid, a.iditem, m.descricao, v.descricao, v.modelo, a.ano, a.anoini, a.anofim, a.eixo "
        u"from %1.aplicacao a "
        u"left join %1.veiculo v on v.idveiculo = a.idveiculo and v.idmontadora = a.idmontadora "
        u"left join %1.montadora m on m.idmontadora = a.idmontadora"_s,
        u"a.rowid"_s, TSecao::AplicacoesIncluidas, TSecao::AplicacoesExcluidas,
        [](sqlite3_stmt* s, TSecao secao) {
            QString veiculo = Texto(s, 3);
            const QString modelo = Texto(s, 4);
            if (!modelo.isEmpty() && modelo != veiculo)
                veiculo += veiculo.isEmpty() ? modelo : u" ("_s + modelo + u')';
            return TMudanca{secao, Texto(s, 1), Texto(s, 2), veiculo, Anos(s, 5, 6, 7), Texto(s, 8)};
        },
        r.mudancas);

    auto numeros = [](sqlite3_stmt* s, TSecao secao) {
        return TMudanca{secao, Texto(s, 1), Texto(s, 2), Texto(s, 3), {}, {}};
    };
    DiferencaPorConteudo(db, u"select rowid, iditem, codigo, idmontadora from %1.montadoraitemcodigo"_s,
                         {Referencia{montadora.sql, {3}}},
                         u"select r.rowid, r.iditem, m.descricao, r.codigo from %1.montadoraitemcodigo r "
                         u"left join %1.montadora m on m.idmontadora = r.idmontadora"_s,
                         u"r.rowid"_s, TSecao::NumerosMontadoraIncluidos, TSecao::NumerosMontadoraExcluidos,
                         numeros, r.mudancas);
    DiferencaPorConteudo(db, u"select rowid, iditem, numero, idconcorrente from %1.concorrenteitem"_s,
                         {Referencia{u"select idconcorrente, descricao from %1.concorrente"_s, {3}}},
                         u"select r.rowid, r.iditem, c.descricao, r.numero from %1.concorrenteitem r "
                         u"left join %1.concorrente c on c.idconcorrente = r.idconcorrente"_s,
                         u"r.rowid"_s, TSecao::NumerosFabricantesIncluidos,
                         TSecao::NumerosFabricantesExcluidos, numeros, r.mudancas);
    Ordena(r.mudancas);
    return r;
}

void Grava(const TComparacao& comparacao, const QString& caminho) {
    // Written beside its place and renamed, so a reader never sees half a comparison.
    const QString temporario = caminho + u".tmp"_s;
    QFile::remove(temporario);
    {
        Banco banco = Abre(temporario, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        sqlite3* db = banco.get();
        Executa(db, "begin;"
                    "create table resumo (chave text primary key, valor text);"
                    "create table mudanca (secao integer, iditem text, texto1 text, texto2 text, antes text, "
                    "depois text);");
        Comando resumo = Prepara(db, u"insert into resumo values (?1, ?2)"_s);
        for (const auto& [chave, valor] :
             {std::pair(u"anterior"_s, comparacao.dataAnterior), std::pair(u"nova"_s, comparacao.dataNova),
              std::pair(u"oferecida"_s, u"0"_s)}) {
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
            for (const QString* t : {&m.iditem, &m.texto1, &m.texto2, &m.antes, &m.depois}) {
                const QByteArray b = t->toUtf8();
                sqlite3_bind_text(linha.get(), i++, b.constData(), int(b.size()), SQLITE_TRANSIENT);
            }
            Passo(db, linha.get());
        }
        Executa(db, "commit");
    }
    QFile::remove(caminho);
    if (!QFile::rename(temporario, caminho))
        throw EDatabaseError(caminho);
}

TComparacao Le(const QString& caminho) {
    if (!QFile::exists(caminho))
        throw EDatabaseError(caminho);
    Banco banco = Abre(caminho, SQLITE_OPEN_READONLY);
    sqlite3* db = banco.get();
    TComparacao r;
    {
        Comando s = Prepara(db, u"select chave, valor from resumo"_s);
        while (Passo(db, s.get())) {
            const QString chave = Texto(s.get(), 0);
            if (chave == u"anterior")
                r.dataAnterior = Texto(s.get(), 1);
            else if (chave == u"nova")
                r.dataNova = Texto(s.get(), 1);
        }
    }
    Comando s =
        Prepara(db, u"select secao, iditem, texto1, texto2, antes, depois from mudanca order by rowid"_s);
    while (Passo(db, s.get())) {
        const int secao = sqlite3_column_int(s.get(), 0);
        if (secao < 0 || secao >= kSecoes)
            continue;
        r.mudancas.push_back({TSecao(secao), Texto(s.get(), 1), Texto(s.get(), 2), Texto(s.get(), 3),
                              Texto(s.get(), 4), Texto(s.get(), 5)});
    }
    return r;
}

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

QString ArquivoComparacao() {
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + u"/novidades.db"_s;
}

bool Oferecida(const QString& caminho) {
    try {
        Banco banco = Abre(caminho, SQLITE_OPEN_READONLY);
        Comando s = Prepara(banco.get(), u"select valor from resumo where chave = 'oferecida'"_s);
        return !Passo(banco.get(), s.get()) || Texto(s.get(), 0) != u"0";
    } catch (const EDatabaseError&) {
        return true; // nothing to offer
    }
}

void MarcaOferecida(const QString& caminho) {
    Banco banco = Abre(caminho, SQLITE_OPEN_READWRITE);
    Executa(banco.get(), "update resumo set valor = '1' where chave = 'oferecida'");
}

// ---- texts ----

namespace {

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
    return it == Colunas().cend() ? coluna : it->Em(lingua);
}

QString TextoResumo(int chave, int lingua) {
    static const idioma::TTexto t[] = {{u"Edição anterior"_s, u"Previous edition"_s, u"Edición anterior"_s},
                                       {u"Nova edição"_s, u"New edition"_s, u"Nueva edición"_s},
                                       {u"Nenhuma mudança entre as duas edições."_s,
                                        u"No change between the two editions."_s,
                                        u"Ningún cambio entre las dos ediciones."_s}};
    return chave >= 0 && chave < int(std::size(t)) ? t[chave].Em(lingua) : QString();
}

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
    return c ? Formato::Numero(*c, idioma::Local(lingua)) : valor;
}

// Stored product, type and axle values in the interface language, as the grids show them; the
// numbers of a changed item in the language's marks.
TMudanca Traduzida(TMudanca m, int lingua) {
    if (m.secao == TSecao::ItensAlterados && ColunaNumerica(m.texto2))
        m.antes = NumeroExibido(m.antes, lingua), m.depois = NumeroExibido(m.depois, lingua);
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
        if (m.texto2 == u"produto")
            m.antes = produto(m.antes), m.depois = produto(m.depois);
        else if (m.texto2 == u"tipo")
            m.antes = tipo(m.antes), m.depois = tipo(m.depois);
        break;
    case TSecao::AplicacoesIncluidas:
    case TSecao::AplicacoesExcluidas:
        m.depois = Traducao::Eixo().Exibe(m.depois, nome);
        break;
    default:
        break;
    }
    return m;
}

} // namespace

QString DataEdicao(const QString& iso) {
    if (iso.size() < 10)
        return iso;
    return iso.mid(8, 2) + u'/' + iso.mid(5, 2) + u'/' + iso.left(4);
}

void LinhasRelatorio(const TComparacao& comparacao, int lingua, TDataSet& destino) {
    static const char16_t* const kCampos[] = {u"titulo", u"cab1",   u"cab2",   u"cab3",   u"cab4",
                                              u"cab5",   u"item",   u"texto1", u"texto2", u"antes",
                                              u"depois", u"rotulo", u"valor"};
    destino.Close();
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
        anterior = &original;
    }
    destino.First();
}

} // namespace edicao
