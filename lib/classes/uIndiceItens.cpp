#include "uIndiceItens.h"

#include <algorithm>
#include <numeric>

QString TuIndiceItens::MaiusculasAZ(const QString& s) {
    // Most codes are upper case already: they share the entry's text instead of a copy.
    const auto primeira = std::find_if(s.begin(), s.end(), [](QChar c) { return c >= u'a' && c <= u'z'; });
    if (primeira == s.end())
        return s;
    QString r = s;
    for (qsizetype i = primeira - s.begin(); i < r.size(); ++i)
        if (const QChar c = r.at(i); c >= u'a' && c <= u'z')
            r[i] = QChar(c.unicode() - (u'a' - u'A'));
    return r;
}

TuIndiceItens::TuIndiceItens(const QStringList& itens)
    : m_itens(itens) {
    const size_t n = size_t(itens.size());
    std::vector<QString> chaves;
    chaves.reserve(n);
    for (const QString& item : itens)
        chaves.push_back(MaiusculasAZ(item));
    std::vector<int> ordem(n);
    std::iota(ordem.begin(), ordem.end(), 0);
    std::stable_sort(ordem.begin(), ordem.end(),
                     [&](int a, int b) { return chaves[size_t(a)] < chaves[size_t(b)]; });
    m_chaves.reserve(n);
    m_arvore.assign(2 * n, 0);
    for (size_t i = 0; i < n; ++i) {
        m_chaves.push_back(chaves[size_t(ordem[i])]);
        m_arvore[n + i] = ordem[i];
    }
    for (size_t i = n; i-- > 1;)
        m_arvore[i] = std::min(m_arvore[2 * i], m_arvore[2 * i + 1]);
    m_iguais.reserve(itens.size());
    for (qsizetype i = itens.size(); i-- > 0;) // from the end: the first of equal entries stays
        m_iguais.insert(itens.at(i).toCaseFolded(), int(i));
}

int TuIndiceItens::PrimeiroComPrefixo(const QString& texto) const {
    const QString prefixo = MaiusculasAZ(texto);
    const auto inicio = std::lower_bound(m_chaves.begin(), m_chaves.end(), prefixo);
    const auto fim =
        std::partition_point(inicio, m_chaves.end(), [&](const QString& c) { return c.startsWith(prefixo); });
    // The smallest position among the sorted places [de, ate).
    const size_t n = m_chaves.size();
    size_t de = size_t(inicio - m_chaves.begin()) + n, ate = size_t(fim - m_chaves.begin()) + n;
    int menor = -1;
    const auto junta = [&](int p) { menor = menor < 0 ? p : std::min(menor, p); };
    for (; de < ate; de /= 2, ate /= 2) {
        if (de & 1)
            junta(m_arvore[de++]);
        if (ate & 1)
            junta(m_arvore[--ate]);
    }
    return menor;
}

int TuIndiceItens::Indice(const QString& texto) const {
    return m_iguais.value(texto.toCaseFolded(), -1);
}
