#include "BuscaRapida.h"

#include "Idioma.h"
#include "TADOConnection.h"
#include <QHashFunctions>
#include <algorithm>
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

// The number and its key from a stored UTF-8 text, trimmed and normalised as Normaliza does; bytes
// of ASCII take the short way, anything else goes through QString.
void NumeroEChave(std::string_view texto, std::string& numero, std::string& chave) {
    chave.clear();
    bool ascii = true;
    for (const char c : texto)
        ascii = ascii && uchar(c) < 0x80;
    if (!ascii) {
        const QString n = QString::fromUtf8(texto.data(), qsizetype(texto.size())).trimmed();
        numero = n.toUtf8().toStdString();
        chave = TBuscaRapida::Normaliza(n).toUtf8().toStdString();
        return;
    }
    texto = Apara(texto);
    numero.assign(texto);
    for (const char c : texto)
        if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z'))
            chave += c;
        else if (c >= 'a' && c <= 'z')
            chave += char(c - 'a' + 'A');
}

std::string_view Coluna(sqlite3_stmt* st, int c) {
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, c));
    return p ? std::string_view(p, size_t(sqlite3_column_bytes(st, c))) : std::string_view();
}

// Distinct texts by first appearance, in an open-addressed table of their positions (hundreds of
// thousands of lookups: no node per text); Ordena then numbers them in byte order.
struct Tabela {
    std::vector<std::string> textos;
    std::vector<quint32> posicoes{std::vector<quint32>(1024, 0)}; // position + 1; 0 free
    quint32 ultimo = 0;

    static size_t Hash(std::string_view t) { return qHash(QByteArrayView(t.data(), qsizetype(t.size()))); }

    quint32 Indice(std::string_view t) {
        // Rows come grouped by item as often as not: the last one is asked again first.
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
    std::vector<QString> Qt() const {
        std::vector<QString> r;
        r.reserve(textos.size());
        for (const std::string& t : textos)
            r.push_back(QString::fromUtf8(t.data(), qsizetype(t.size())));
        return r;
    }
};

quint64 Oito(std::string_view chave, size_t de) {
    quint64 v = 0;
    for (size_t i = de; i < de + 8; ++i)
        v = (v << 8) | (i < chave.size() ? uchar(chave[i]) : 0);
    return v;
}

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
    m_chaves = {};
    m_numeros = {};
    m_itens = {};
    m_donos = {};
    m_largos[0] = m_largos[1] = {};
    m_construido = false;
}

size_t TBuscaRapida::Memoria() const {
    size_t n = m_entradas.capacity() * sizeof(Entrada) + m_chaves.capacity() + m_numeros.capacity();
    for (const std::vector<QString>* t : {&m_itens, &m_donos})
        for (const QString& s : *t)
            n += sizeof(QString) + size_t(s.capacity()) * sizeof(QChar);
    return n;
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
    Tabela itens, donos;
    donos.Indice({}); // a QAV code's
    std::string numero, chave;
    const auto poe = [](std::string& buffer, std::string_view texto, quint32& inicio, quint16& tamanho) {
        texto = texto.substr(0, std::numeric_limits<quint16>::max());
        inicio = quint32(buffer.size());
        tamanho = quint16(texto.size());
        buffer.append(texto);
    };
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
    m_chaves.reserve(size_t(linhas) * 12);
    m_numeros.reserve(size_t(linhas) * 12);
    for (const Fonte& f : fontes) {
        sqlite3_stmt* st = nullptr;
        int rc = sqlite3_prepare_v2(db, f.sql, -1, &st, nullptr);
        if (rc == SQLITE_OK)
            rc = SQLITE_ROW;
        for (size_t linha = 0; rc == SQLITE_ROW && (rc = sqlite3_step(st)) == SQLITE_ROW; ++linha) {
            if (linha % 4096 == 0 && parar.stop_requested())
                break;
            NumeroEChave(Coluna(st, 0), numero, chave);
            if (chave.empty())
                continue;
            Entrada e{};
            e.inicio[0] = Oito(chave, 0);
            e.inicio[1] = Oito(chave, 8);
            poe(m_chaves, chave, e.chave, e.chaveTam);
            poe(m_numeros, numero, e.numero, e.numeroTam);
            e.item = itens.Indice(Apara(Coluna(st, 2)));
            e.dono = f.tipo == Tipo::CodigoQAV ? 0 : quint16(donos.Indice(Apara(Coluna(st, 1))));
            e.tipo = f.tipo;
            m_entradas.push_back(e);
        }
        const QString erro =
            rc == SQLITE_DONE || rc == SQLITE_ROW ? QString() : QString::fromUtf8(sqlite3_errmsg(db));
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
    // With items and owners numbered in their texts' order, their numbers sort as the texts do.
    const std::vector<quint32> item = itens.Ordena(), dono = donos.Ordena();
    for (Entrada& e : m_entradas) {
        e.item = item[e.item];
        e.dono = quint16(dono[e.dono]);
    }
    std::sort(m_entradas.begin(), m_entradas.end(), [this](const Entrada& a, const Entrada& b) {
        // No key holds a zero byte, so the padding sorts a shorter key first.
        for (int i = 0; i < 2; ++i)
            if (a.inicio[i] != b.inicio[i])
                return a.inicio[i] < b.inicio[i];
        if (a.chaveTam > 16 || b.chaveTam > 16)
            if (const int c = Chave(a).substr(16).compare(Chave(b).substr(16)))
                return c < 0;
        if (a.tipo != b.tipo)
            return a.tipo < b.tipo;
        if (a.dono != b.dono)
            return a.dono < b.dono;
        if (a.item != b.item)
            return a.item < b.item;
        return Numero(a) < Numero(b);
    });
    m_itens = itens.Qt();
    m_donos = donos.Qt();
    GuardaLargos();
    m_construido = true;
}

std::pair<qsizetype, qsizetype> TBuscaRapida::Faixa(QStringView texto) const {
    const QByteArray p = Normaliza(texto).toUtf8();
    const std::string_view prefixo(p.constData(), size_t(p.size()));
    if (prefixo.empty())
        return {0, 0};
    // The key cut to the prefix's length, so that every key starting with it compares equal.
    const auto corte = [&](const Entrada& e) { return Chave(e).substr(0, prefixo.size()); };
    const auto inicio = std::lower_bound(m_entradas.begin(), m_entradas.end(), prefixo,
                                         [&](const Entrada& e, std::string_view x) { return corte(e) < x; });
    const auto fim = std::upper_bound(inicio, m_entradas.end(), prefixo,
                                      [&](std::string_view x, const Entrada& e) { return x < corte(e); });
    return {inicio - m_entradas.begin(), fim - m_entradas.begin()};
}

TBuscaRapida::TResultado TBuscaRapida::Resultado(qsizetype posicao) const {
    const Entrada& e = m_entradas[size_t(posicao)];
    const std::string_view n = Numero(e);
    return {QString::fromUtf8(n.data(), qsizetype(n.size())), e.tipo,
            e.tipo == Tipo::CodigoQAV ? QString() : m_donos[e.dono], m_itens[e.item]};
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

void TBuscaRapida::GuardaLargos() {
    // The longest in characters; a proportional font may draw a shorter one wider, which the
    // list's margin absorbs.
    // One pass keeping the longest seen so far, the shortest of them first.
    std::vector<std::pair<quint16, qsizetype>> numeros;
    const auto menor = std::greater<>();
    for (qsizetype i = 0; i < Tamanho(); ++i) {
        const quint16 tamanho = m_entradas[size_t(i)].numeroTam;
        if (numeros.size() == kLargos && tamanho <= numeros.front().first)
            continue;
        if (numeros.size() == kLargos) {
            std::pop_heap(numeros.begin(), numeros.end(), menor);
            numeros.pop_back();
        }
        numeros.emplace_back(tamanho, i);
        std::push_heap(numeros.begin(), numeros.end(), menor);
    }
    m_largos[0].clear();
    for (const auto& [tamanho, i] : numeros)
        m_largos[0] << Resultado(i).numero;
    std::vector<QString> itens = m_itens;
    const auto m = qsizetype(std::min(kLargos, itens.size()));
    std::partial_sort(itens.begin(), itens.begin() + m, itens.end(),
                      [](const QString& a, const QString& b) { return a.size() > b.size(); });
    m_largos[1] = QStringList(itens.begin(), itens.begin() + m);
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
