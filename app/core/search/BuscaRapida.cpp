#include "BuscaRapida.h"

#include "Idioma.h"
#include "TLeitorSQL.h"
#include <QHash>
#include <algorithm>
#include <limits>

using namespace Qt::StringLiterals;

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
    m_construido = false;
}

size_t TBuscaRapida::Memoria() const {
    size_t n = m_entradas.capacity() * sizeof(Entrada) + m_chaves.capacity() + m_numeros.capacity();
    for (const std::vector<QString>* t : {&m_itens, &m_donos})
        for (const QString& s : *t)
            n += sizeof(QString) + size_t(s.capacity()) * sizeof(QChar);
    return n;
}

void TBuscaRapida::Constroi(TADOConnection& conexao) {
    Descarta();
    struct Fonte {
        Tipo tipo;
        QString sql; // number, owner, item
    };
    const Fonte fontes[] = {
        {Tipo::CodigoQAV, u"select iditem, '', iditem from item"_s},
        {Tipo::Montadora, u"select c.codigo, m.descricao, c.iditem from montadoraitemcodigo c, montadora m "
                          u"where m.idmontadora = c.idmontadora"_s},
        {Tipo::Fabricante, u"select n.numero, c.descricao, n.iditem from concorrenteitem n, concorrente c "
                           u"where c.idconcorrente = n.idconcorrente"_s},
    };
    QHash<QString, quint32> itens;
    QHash<QString, quint16> donos;
    const auto indice = [](auto& mapa, std::vector<QString>& tabela, const QString& texto) {
        const auto it = mapa.constFind(texto);
        if (it != mapa.constEnd())
            return *it;
        const auto i = typename std::decay_t<decltype(mapa)>::mapped_type(tabela.size());
        mapa.insert(texto, i);
        tabela.push_back(texto);
        return i;
    };
    const auto poe = [](std::string& buffer, const QString& texto, quint32& inicio, quint16& tamanho) {
        const QByteArray u = texto.toUtf8().left(std::numeric_limits<quint16>::max());
        inicio = quint32(buffer.size());
        tamanho = quint16(u.size());
        buffer.append(u.constData(), size_t(u.size()));
    };
    try {
        for (const Fonte& f : fontes) {
            TLeitorSQL linhas(conexao, f.sql);
            while (linhas.Proxima()) {
                const QString numero = linhas.Texto(0).trimmed();
                const QString chave = Normaliza(numero);
                if (chave.isEmpty())
                    continue;
                Entrada e{};
                poe(m_chaves, chave, e.chave, e.chaveTam);
                poe(m_numeros, numero, e.numero, e.numeroTam);
                e.item = indice(itens, m_itens, linhas.Texto(2).trimmed());
                e.dono = f.tipo == Tipo::CodigoQAV ? 0 : indice(donos, m_donos, linhas.Texto(1).trimmed());
                e.tipo = f.tipo;
                m_entradas.push_back(e);
            }
        }
    } catch (...) {
        Descarta();
        throw;
    }
    const auto numero = [this](const Entrada& e) {
        return std::string_view(m_numeros.data() + e.numero, e.numeroTam);
    };
    std::sort(m_entradas.begin(), m_entradas.end(), [&](const Entrada& a, const Entrada& b) {
        if (const int c = Chave(a).compare(Chave(b)))
            return c < 0;
        if (a.tipo != b.tipo)
            return a.tipo < b.tipo;
        if (a.dono != b.dono)
            return m_donos[a.dono] < m_donos[b.dono];
        if (const int c = numero(a).compare(numero(b)))
            return c < 0;
        return m_itens[a.item] < m_itens[b.item];
    });
    m_construido = true;
}

TBuscaRapida::TResultado TBuscaRapida::Resultado(const Entrada& e) const {
    return {QString::fromUtf8(m_numeros.data() + e.numero, e.numeroTam), e.tipo,
            e.tipo == Tipo::CodigoQAV ? QString() : m_donos[e.dono], m_itens[e.item]};
}

QList<TBuscaRapida::TResultado> TBuscaRapida::Procura(const QString& texto, int limite,
                                                      qsizetype* total) const {
    const QByteArray p = Normaliza(texto).toUtf8();
    const std::string_view prefixo(p.constData(), size_t(p.size()));
    QList<TResultado> achados;
    if (total)
        *total = 0;
    if (prefixo.empty())
        return achados;
    // The key cut to the prefix's length, so that every key starting with it compares equal.
    const auto corte = [&](const Entrada& e) { return Chave(e).substr(0, prefixo.size()); };
    const auto inicio = std::lower_bound(m_entradas.begin(), m_entradas.end(), prefixo,
                                         [&](const Entrada& e, std::string_view x) { return corte(e) < x; });
    const auto fim = std::upper_bound(inicio, m_entradas.end(), prefixo,
                                      [&](std::string_view x, const Entrada& e) { return x < corte(e); });
    if (total)
        *total = qsizetype(fim - inicio);
    for (auto it = inicio; it != fim && achados.size() < limite; ++it)
        achados << Resultado(*it);
    return achados;
}

QString TBuscaRapida::TextoTipo(const TResultado& r, int lingua) {
    if (r.tipo == Tipo::CodigoQAV)
        return idioma::TextoControle(u"CodigoQAVSheet"_s, lingua);
    return r.dono;
}
