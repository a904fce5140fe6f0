/*
 * Turns the current row of an item dataset into label, column, visibility and value rows. The
 * product text is first reduced to a class number, and a static table of rules then decides for
 * that number which rows show. Values are formatted by field type whether or not their row is
 * visible, so a caller has to check the flag before showing one.
 */
#include "PropriedadesItem.h"

#include "Formato.h"
#include "TDataSet.h"
#include <algorithm>
#include <initializer_list>

using namespace Qt::StringLiterals;

namespace propriedades {

namespace {

struct TRegra {
    const char16_t* rotulo;
    const char16_t* campo;
    std::initializer_list<int> classes; // empty: every class
    bool exceto = false;                // the classes listed are the ones that do not show it
};

// Row order here is the order of the returned list. The numbers are positions in the list inside
// ClasseProduto, so reordering that list changes what these rules mean.
const TRegra regras[] = {
    {u"Produto:", u"PRODUTO", {}},
    {u"Tipo:", u"TIPO", {}},
    {u"Diâmetro externo (A) :", u"DIAMEXT", {0, 1, 2, 3, 4, 5, 7, 8}},
    {u"Altura total (B) :", u"ALTTOTAL", {0, 1, 2, 3, 4, 5, 7, 8}},
    {u"Diamêtro Furo Piloto (C) :", u"DIAMCENTRAL", {0, 1, 2, 4}},
    {u"Diamêtro Furo Piloto 2 (C) :", u"DIAMCENTRAL2", {0, 1, 2, 4}},
    {u"Diâmetro máximo (Ø Max) :", u"DIAMMAXIMO", {4}},
    {u"Nº de furos (E) :", u"QTDFUROS", {6, 9}, true},
    {u"Espessura mínima (TH Min) :", u"ESPMIN", {1}},
    {u"Espessura pista (TH) :", u"ESPPISTA", {1}},
    {u"Polegadas :", u"polegadas", {6, 9}},
    {u"Milimetros :", u"milimetros", {6, 9}},
    {u"Diâmetro interno (Ø) :", u"DIAMINTERNO", {4}},
    {u"Largura de pista (D) :", u"LARGURAPISTA", {4}},
};

// The hole count lists 6 and 9 with exceto set: class 6 gives true != true, hidden; class 4 gives
// false != true, shown.
bool Mostra(const TRegra& r, int classe) {
    if (r.classes.size() == 0)
        return true;
    const bool listada = std::find(r.classes.begin(), r.classes.end(), classe) != r.classes.end();
    return listada != r.exceto;
}

} // namespace

// An unknown product gives index -1, raised to 0, so it shares the rows of "Cubo de Roda".
int ClasseProduto(const QString& produto) {
    static const QStringList classes = {u"Cubo de Roda"_s,      u"Disco de Freio"_s,  u"Polia"_s,
                                        u"Ponta do Eixo"_s,     u"Tambor de Freio"_s, u"Braço de Direção"_s,
                                        u"Cilindros de Roda"_s, u"Garfo da Tulipa"_s, u"Sapata de Freio"_s,
                                        u"Cilindro mestre"_s};
    return std::max(0, int(classes.indexOf(produto.trimmed())));
}

QString Valor(const TField& campo, const QLocale& local) {
    if (campo.IsNull())
        return {};
    switch (campo.DataType()) {
    case TFieldType::Currency:
        return Formato::Numero(campo.AsCurrency(), local);
    case TFieldType::Float:
        return Formato::Numero(campo.AsFloat(), local);
    case TFieldType::Integer:
    case TFieldType::SmallInt:
        return Formato::Numero(campo.AsInteger(), local);
    default:
        return campo.DisplayText();
    }
}

QList<TLinha> Linhas(const TDataSet& item, const QLocale& local) {
    const bool temLinha = item.Active() && !item.IsEmpty();
    const TField* produto = item.FindField(u"PRODUTO"_s);
    const int classe = temLinha && produto ? ClasseProduto(produto->AsString()) : 0;
    QList<TLinha> linhas;
    for (const TRegra& r : regras) {
        TLinha l{QString::fromUtf16(r.rotulo), QString::fromUtf16(r.campo), Mostra(r, classe), {}};
        // A column the dataset lacks still yields its row, with an empty value.
        if (const TField* f = item.FindField(l.campo); f && temLinha)
            l.valor = Valor(*f, local);
        linhas.append(l);
    }
    return linhas;
}

} // namespace propriedades
