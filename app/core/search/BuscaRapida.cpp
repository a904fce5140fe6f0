#include "BuscaRapida.h"

#include "Idioma.h"
#include "TADOConnection.h"
#include <QtEndian>
#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <numeric>
#include <sqlite3.h>

using namespace Qt::StringLiterals;
using namespace std::string_literals;

namespace {

// How many of the longest numbers and items MaisLargos offers.
constexpr size_t kLargos = 16;

bool EhBranco(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

std::string_view Apara(std::string_view t) {
    while (!t.empty() && EhBranco(t.front()))
        t.remove_prefix(1);
    while (!t.empty() && EhBranco(t.back()))
        t.remove_suffix(1);
    return t;
}

// Each byte of an ASCII number as its key keeps it: digits and capitals, small letters upper-cased;
// zero for what the key drops.
constexpr std::array<char, 128> kChaveAscii = [] {
    std::array<char, 128> t{};
    for (int c = 0; c < 128; ++c)
        if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z'))
            t[size_t(c)] = char(c);
        else if (c >= 'a' && c <= 'z')
            t[size_t(c)] = char(c - 'a' + 'A');
    return t;
}();

// The lengths that head each number's record in the text buffer: key, number, item.
constexpr size_t kCabecalho = 3 * sizeof(quint16);
constexpr size_t kMaximo = std::numeric_limits<quint16>::max();

std::string_view Coluna(sqlite3_stmt* st, int c) {
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, c));
    return p ? std::string_view(p, size_t(sqlite3_column_bytes(st, c))) : std::string_view();
}

// What Grava wrote: the key's length (zero for nothing written) and its first bytes, big-endian and
// zero-padded, and where the number and the item now lie.
struct Gravado {
    size_t chave = 0;
    quint64 inicio[2] = {};
    std::string_view numero, item;
};
constexpr size_t kInicio = sizeof(Gravado::inicio);

// Writes the record of a stored number at the end of `textos`: its key as Normaliza makes it, the
// number trimmed, and the item. A number with no letter or digit writes nothing. ASCII takes the
// short way, the key written in place (it is never longer than the number); anything else goes
// through QString.
Gravado Grava(std::string& textos, std::string_view numero, std::string_view item) {
    bool ascii = true;
    for (const char c : numero)
        ascii = ascii && uchar(c) < 0x80;
    std::string numeroLongo; // only for a number outside ASCII
    const size_t inicio = textos.size();
    size_t chave = 0;
    // The room past a short key stays zero, to be read as its padded first bytes.
    if (ascii) {
        numero = Apara(numero);
        textos.resize(inicio + kCabecalho + std::max(numero.size(), kInicio));
        char* const d = textos.data() + inicio + kCabecalho;
        for (const char c : numero) {
            d[chave] = kChaveAscii[size_t(uchar(c))];
            chave += d[chave] != 0;
        }
    } else {
        const QString n = QString::fromUtf8(numero.data(), qsizetype(numero.size())).trimmed();
        numeroLongo = n.toUtf8().toStdString();
        numero = numeroLongo;
        const QByteArray k = TBuscaRapida::Normaliza(n).toUtf8();
        chave = size_t(k.size());
        textos.resize(inicio + kCabecalho + std::max(chave, kInicio));
        std::memcpy(textos.data() + inicio + kCabecalho, k.constData(), chave);
    }
    Gravado g;
    if (chave == 0) {
        textos.resize(inicio);
        return g;
    }
    g.inicio[0] = qFromBigEndian<quint64>(textos.data() + inicio + kCabecalho);
    g.inicio[1] = qFromBigEndian<quint64>(textos.data() + inicio + kCabecalho + 8);
    const quint16 tamanhos[] = {quint16(std::min(chave, kMaximo)), quint16(std::min(numero.size(), kMaximo)),
                                quint16(std::min(item.size(), kMaximo))};
    textos.resize(inicio + kCabecalho + tamanhos[0]);
    textos.append(numero.substr(0, tamanhos[1]));
    textos.append(item.substr(0, tamanhos[2]));
    std::memcpy(textos.data() + inicio, tamanhos, kCabecalho);
    g.chave = chave;
    g.numero = {textos.data() + inicio + kCabecalho + tamanhos[0], tamanhos[1]};
    g.item = {g.numero.data() + tamanhos[1], tamanhos[2]};
    return g;
}

// Distinct owners by first appearance, in an open-addressed table of their positions; Ordena then
// numbers them in byte order.
struct Tabela {
    std::vector<std::string> textos;
    std::vector<quint32> posicoes{std::vector<quint32>(64, 0)}; // position + 1; 0 free
    quint32 ultimo = 0;

    // Owners' names are short, and one is looked up for every row: FNV-1a, inline.
    static size_t Hash(std::string_view t) {
        quint32 h = 2166136261U;
        for (const char c : t)
            h = (h ^ uchar(c)) * 16777619U;
        return h;
    }

    quint32 Indice(std::string_view t) {
        // Rows often come grouped by owner: the last one is asked again first.
        if (!textos.empty() && textos[ultimo] == t)
            return ultimo;
        const size_t mascara = posicoes.size() - 1;
        for (size_t i = Hash(t) & mascara;; i = (i + 1) & mascara) {
            if (posicoes[i] == 0) {
                ultimo = quint32(textos.size());
                textos.emplace_back(t);
                posicoes[i] = ultimo + 1;
                if (textos.size() * 2 > posicoes.size())
                    Cresce();
                return ultimo;
            }
            if (textos[posicoes[i] - 1] == t)
                return ultimo = posicoes[i] - 1;
        }
    }
    void Cresce() {
        std::vector<quint32> novas(posicoes.size() * 2, 0);
        const size_t mascara = novas.size() - 1;
        for (quint32 p = 0; p < textos.size(); ++p) {
            size_t i = Hash(textos[p]) & mascara;
            while (novas[i] != 0)
                i = (i + 1) & mascara;
            novas[i] = p + 1;
        }
        posicoes = std::move(novas);
    }
    // The new index of each old one, with the texts now in byte order.
    std::vector<quint32> Ordena() {
        std::vector<quint32> ordem(textos.size());
        std::iota(ordem.begin(), ordem.end(), 0);
        std::sort(ordem.begin(), ordem.end(), [&](quint32 a, quint32 b) { return textos[a] < textos[b]; });
        std::vector<quint32> novo(textos.size());
        std::vector<std::string> ordenados(textos.size());
        for (size_t i = 0; i < ordem.size(); ++i) {
            novo[ordem[i]] = quint32(i);
            ordenados[i] = std::move(textos[ordem[i]]);
        }
        textos = std::move(ordenados);
        return novo;
    }
};

// The longest distinct texts seen, by their place in the text buffer: a heap, the shortest on top.
// The longest in characters: a proportional font may draw a shorter one wider, which the list's
// margin absorbs.
struct Largos {
    std::vector<std::pair<size_t, size_t>> maiores; // length, offset

    void Ve(const std::string& textos, std::string_view t) {
        if (maiores.size() == kLargos && t.size() <= maiores.front().first)
            return;
        for (const auto& [tamanho, onde] : maiores)
            if (tamanho == t.size() && std::string_view(textos.data() + onde, tamanho) == t)
                return;
        const auto menor = std::greater<>();
        if (maiores.size() == kLargos) {
            std::pop_heap(maiores.begin(), maiores.end(), menor);
            maiores.pop_back();
        }
        maiores.emplace_back(t.size(), size_t(t.data() - textos.data()));
        std::push_heap(maiores.begin(), maiores.end(), menor);
    }
    QStringList Lista(const std::string& textos) const {
        QStringList r;
        for (const auto& [tamanho, onde] : maiores)
            r << QString::fromUtf8(textos.data() + onde, qsizetype(tamanho));
        return r;
    }
};

} // namespace

QString TBuscaRapida::Normaliza(QStringView texto) {
    QString n;
    n.reserve(texto.size());
    for (QChar c : texto)
        if (c.isLetterOrNumber())
            n += c.toUpper();
    return n;
}

void TBuscaRapida::Descarta() {
    m_entradas = {};
    m_textos = {};
    m_donos = {};
    m_largos[0] = m_largos[1] = {};
    m_construido = false;
}

size_t TBuscaRapida::Memoria() const {
    size_t n = m_entradas.capacity() * sizeof(Entrada) + m_textos.capacity();
    for (const QString& s : m_donos)
        n += sizeof(QString) + size_t(s.capacity()) * sizeof(QChar);
    return n;
}

TBuscaRapida::Textos TBuscaRapida::Le(const Entrada& e) const {
    quint16 tamanhos[3];
    const char* p = m_textos.data() + e.texto;
    std::memcpy(tamanhos, p, kCabecalho);
    p += kCabecalho;
    return {{p, tamanhos[0]}, {p + tamanhos[0], tamanhos[1]}, {p + tamanhos[0] + tamanhos[1], tamanhos[2]}};
}

void TBuscaRapida::Constroi(TADOConnection& conexao, const std::stop_token& parar) {
    Descarta();
    struct Fonte {
        Tipo tipo;
        const char* sql; // number, owner, item
    };
    const Fonte fontes[] = {
        {Tipo::CodigoQAV, "select iditem, '', iditem from item"},
        {Tipo::Montadora, "select c.codigo, m.descricao, c.iditem from montadoraitemcodigo c, montadora m "
                          "where m.idmontadora = c.idmontadora"},
        {Tipo::Fabricante, "select n.numero, c.descricao, n.iditem from concorrenteitem n, concorrente c "
                           "where c.idconcorrente = n.idconcorrente"},
    };
    sqlite3* db = conexao.Handle();
    Tabela donos;
    donos.Indice({}); // a QAV code's
    Largos numeros, itens;
    bool demais = false; // past what the offsets of the text buffer reach
    // Room for every row at once, as the rows come by the hundred thousand.
    qint64 linhas = 0;
    for (const char* tabela : {"item", "montadoraitemcodigo", "concorrenteitem"}) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, ("select count(*) from "s + tabela).c_str(), -1, &st, nullptr) ==
                SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW)
            linhas += sqlite3_column_int64(st, 0);
        sqlite3_finalize(st);
    }
    m_entradas.reserve(size_t(linhas));
    m_textos.reserve(size_t(linhas) * 40); // a record takes some 35 bytes
    for (const Fonte& f : fontes) {
        sqlite3_stmt* st = nullptr;
        int rc = sqlite3_prepare_v2(db, f.sql, -1, &st, nullptr);
        if (rc == SQLITE_OK)
            rc = SQLITE_ROW;
        for (size_t linha = 0; rc == SQLITE_ROW && (rc = sqlite3_step(st)) == SQLITE_ROW; ++linha) {
            if (linha % 4096 == 0 && parar.stop_requested())
                break;
            if (m_textos.size() > std::numeric_limits<quint32>::max()) {
                demais = true;
                break;
            }
            const auto texto = quint32(m_textos.size());
            const Gravado g = Grava(m_textos, Coluna(st, 0), Apara(Coluna(st, 2)));
            if (g.chave == 0)
                continue;
            const quint16 dono = f.tipo == Tipo::CodigoQAV ? 0 : quint16(donos.Indice(Apara(Coluna(st, 1))));
            m_entradas.push_back({{g.inicio[0], g.inicio[1]}, texto, dono, f.tipo, g.chave > kInicio});
            numeros.Ve(m_textos, g.numero);
            itens.Ve(m_textos, g.item);
        }
        QString erro;
        if (demais)
            erro = u"too many numbers for the quick search"_s;
        else if (rc != SQLITE_DONE && rc != SQLITE_ROW)
            erro = QString::fromUtf8(sqlite3_errmsg(db));
        sqlite3_finalize(st);
        if (!erro.isEmpty()) {
            Descarta();
            throw EDatabaseError(erro);
        }
        if (parar.stop_requested()) {
            Descarta();
            return;
        }
    }
    if (donos.textos.size() > std::numeric_limits<quint16>::max()) {
        Descarta();
        throw EDatabaseError(u"too many makers for the quick search"_s);
    }
    // With owners numbered in their texts' order, their numbers sort as the texts do.
    const std::vector<quint32> dono = donos.Ordena();
    for (Entrada& e : m_entradas)
        e.dono = quint16(dono[e.dono]);
    // Equal first bytes are the rare case: the rest of the comparison reads the texts.
    const auto desempata = [this](const Entrada& a, const Entrada& b) {
        if (a.longa || b.longa)
            if (const int c = Le(a).chave.substr(kInicio).compare(Le(b).chave.substr(kInicio)))
                return c < 0;
        if (a.tipo != b.tipo)
            return a.tipo < b.tipo;
        if (a.dono != b.dono)
            return a.dono < b.dono;
        const Textos x = Le(a), y = Le(b);
        if (const int c = x.item.compare(y.item))
            return c < 0;
        return x.numero < y.numero;
    };
    std::sort(m_entradas.begin(), m_entradas.end(), [&](const Entrada& a, const Entrada& b) {
        // No key holds a zero byte, so the padding sorts a shorter key first.
        if (a.inicio[0] != b.inicio[0])
            return a.inicio[0] < b.inicio[0];
        if (a.inicio[1] != b.inicio[1])
            return a.inicio[1] < b.inicio[1];
        return desempata(a, b);
    });
    m_donos.reserve(donos.textos.size());
    for (const std::string& t : donos.textos)
        m_donos.push_back(QString::fromUtf8(t.data(), qsizetype(t.size())));
    m_largos[0] = numeros.Lista(m_textos);
    m_largos[1] = itens.Lista(m_textos);
    m_construido = true;
}

std::pair<qsizetype, qsizetype> TBuscaRapida::Faixa(QStringView texto) const {
    const QByteArray p = Normaliza(texto).toUtf8();
    const std::string_view prefixo(p.constData(), size_t(p.size()));
    if (prefixo.empty())
        return {0, 0};
    // The key cut to the prefix's length, so that every key starting with it compares equal.
    const auto corte = [&](const Entrada& e) { return Le(e).chave.substr(0, prefixo.size()); };
    const auto inicio = std::lower_bound(m_entradas.begin(), m_entradas.end(), prefixo,
                                         [&](const Entrada& e, std::string_view x) { return corte(e) < x; });
    const auto fim = std::upper_bound(inicio, m_entradas.end(), prefixo,
                                      [&](std::string_view x, const Entrada& e) { return x < corte(e); });
    return {inicio - m_entradas.begin(), fim - m_entradas.begin()};
}

TBuscaRapida::TResultado TBuscaRapida::Resultado(qsizetype posicao) const {
    const Entrada& e = m_entradas[size_t(posicao)];
    const Textos t = Le(e);
    return {QString::fromUtf8(t.numero.data(), qsizetype(t.numero.size())), e.tipo,
            e.tipo == Tipo::CodigoQAV ? QString() : m_donos[e.dono],
            QString::fromUtf8(t.item.data(), qsizetype(t.item.size()))};
}

QList<TBuscaRapida::TResultado> TBuscaRapida::Procura(const QString& texto, int limite,
                                                      qsizetype* total) const {
    const auto [inicio, fim] = Faixa(texto);
    if (total)
        *total = fim - inicio;
    QList<TResultado> achados;
    for (qsizetype i = inicio; i < fim && achados.size() < limite; ++i)
        achados << Resultado(i);
    return achados;
}

QString TBuscaRapida::TextoTipo(const TResultado& r, int lingua) {
    if (r.tipo == Tipo::CodigoQAV)
        return idioma::TextoControle(u"CodigoQAVSheet"_s, lingua);
    return r.dono;
}

QStringList TBuscaRapida::MaisLargos(int coluna, int lingua) const {
    if (coluna != 1)
        return m_largos[coluna == 0 ? 0 : 1];
    QStringList r{TextoTipo({}, lingua)};
    r.append(QList<QString>(m_donos.begin(), m_donos.end()));
    return r;
}

// ---------------------------------------------------------------------------------------------

TBuscaRapidaPreparada::TBuscaRapidaPreparada(QObject* parent)
    : QObject(parent) {}

TBuscaRapidaPreparada::~TBuscaRapidaPreparada() {
    Para();
}

void TBuscaRapidaPreparada::Acompanha(TADOConnection& conexao) {
    connect(&conexao, &TADOConnection::AfterConnect, this,
            [this, &conexao] { Prepara(conexao.DatabasePath); });
    connect(&conexao, &TADOConnection::BeforeDisconnect, this, &TBuscaRapidaPreparada::Descarta);
    if (conexao.Connected())
        Prepara(conexao.DatabasePath);
}

void TBuscaRapidaPreparada::Para() {
    if (m_trabalho.joinable()) {
        m_trabalho.request_stop();
        m_trabalho.join();
    }
}

void TBuscaRapidaPreparada::Prepara(const QString& banco) {
    Para();
    m_indice.reset();
    m_estado = Estado::Preparando;
    const quint64 geracao = ++m_geracao;
    m_trabalho = std::jthread([this, banco, geracao](const std::stop_token& parar) {
        auto indice = std::make_shared<TBuscaRapida>();
        try {
            // A connection of this thread's own: the module's belongs to the interface thread.
            TADOConnection conexao;
            conexao.DatabasePath = banco;
            conexao.Open();
            indice->Constroi(conexao, parar);
        } catch (const std::exception&) {
            // A catalogue that cannot be read finds nothing, as the other searches show nothing.
            indice->Descarta();
        }
        if (parar.stop_requested())
            return;
        QMetaObject::invokeMethod(
            this,
            [this, indice = std::shared_ptr<const TBuscaRapida>(std::move(indice)), geracao] {
                if (geracao != m_geracao)
                    return;
                // The thread ends right after posting this; joining it orders its writes before
                // our reads in a way that needs no trust in the event queue's locking.
                m_trabalho.join();
                m_indice = indice;
                m_estado = Estado::Pronto;
                emit Mudou();
            },
            Qt::QueuedConnection);
    });
    emit Mudou();
}

void TBuscaRapidaPreparada::Descarta() {
    Para();
    ++m_geracao;
    m_indice.reset();
    if (m_estado == Estado::Vazio)
        return;
    m_estado = Estado::Vazio;
    emit Mudou();
}

QString TBuscaRapidaPreparada::TextoPreparando(int lingua) {
    static const idioma::TTexto texto{u"Preparando a busca…"_s, u"Preparing the search…"_s,
                                      u"Preparando la búsqueda…"_s};
    return texto.Em(lingua);
}

// ---------------------------------------------------------------------------------------------

TBuscaRapidaModelo::TBuscaRapidaModelo(QObject* parent)
    : QAbstractTableModel(parent) {}

void TBuscaRapidaModelo::Mostra(std::shared_ptr<const TBuscaRapida> indice, QStringView texto, int limite) {
    beginResetModel();
    m_aviso.clear();
    m_indice = std::move(indice);
    const auto [inicio, fim] = m_indice ? m_indice->Faixa(texto) : std::pair<qsizetype, qsizetype>();
    m_inicio = inicio;
    m_linhas = std::min(fim - inicio, qsizetype(limite));
    endResetModel();
}

void TBuscaRapidaModelo::MostraAviso(const QString& aviso) {
    beginResetModel();
    m_indice.reset();
    m_linhas = 0;
    m_aviso = aviso;
    endResetModel();
}

void TBuscaRapidaModelo::Limpa() {
    MostraAviso({});
}

void TBuscaRapidaModelo::DefineLingua(int lingua) {
    if (lingua == m_lingua)
        return;
    m_lingua = lingua;
    if (m_linhas > 0)
        emit dataChanged(index(0, 1), index(int(m_linhas) - 1, 1), {Qt::DisplayRole});
}

QString TBuscaRapidaModelo::Item(int linha) const {
    if (Aviso() || linha < 0 || linha >= m_linhas)
        return {};
    return m_indice->Resultado(m_inicio + linha).item;
}

int TBuscaRapidaModelo::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : Aviso() ? 1 : int(m_linhas);
}

int TBuscaRapidaModelo::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 3;
}

QVariant TBuscaRapidaModelo::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rowCount())
        return {};
    if (Aviso())
        return index.column() == 0 ? m_aviso : QString();
    const TBuscaRapida::TResultado r = m_indice->Resultado(m_inicio + index.row());
    switch (index.column()) {
    case 0:
        return r.numero;
    case 1:
        return TBuscaRapida::TextoTipo(r, m_lingua);
    default:
        return r.item;
    }
}

Qt::ItemFlags TBuscaRapidaModelo::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    // The notice is read, not picked.
    return Aviso() ? Qt::ItemIsEnabled : Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}
