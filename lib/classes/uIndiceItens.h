#pragma once
// How a combo box looks its entries up, built once when its list is filled so that no key
// pays for it: the completion's "first entry, in list order, that starts with the text when a
// to z are raised", and the entry lookup's "first entry equal to the text without regard to
// case". Plain data, no widgets.
#include <QHash>
#include <QStringList>
#include <vector>

class TuIndiceItens {
public:
    TuIndiceItens() = default;
    explicit TuIndiceItens(const QStringList& itens);

    const QStringList& Itens() const { return m_itens; }
    // Position of the first entry whose beginning, a to z raised, is the text so raised; -1.
    int PrimeiroComPrefixo(const QString& texto) const;
    // Position of the first entry equal to the text without regard to case; -1.
    int Indice(const QString& texto) const;

    // Only a to z are raised: accented letters are compared as they are.
    static QString MaiusculasAZ(const QString& s);

private:
    QStringList m_itens;
    // Entries' raised texts in sorted order with their positions: the entries that start with a
    // text form one run of it, and the earliest position of a run is a range minimum.
    std::vector<QString> m_chaves;
    std::vector<int> m_arvore;    // segment tree of the positions: leaves at [n, 2n)
    QHash<QString, int> m_iguais; // case-folded text -> first position
};
