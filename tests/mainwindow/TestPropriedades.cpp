// The property rows of the item sheet: which rows each product shows and how values read.
#include "Catalogo.h"
#include "PropriedadesItem.h"
#include "TDataSet.h"

using namespace Qt::StringLiterals;

namespace {

// Checks the rows that propriedades::Linhas builds from the open item query. CatalogoDeTeste opens
// an item by code, Linhas turns the query's current item into rows, and the two helpers reduce
// these to what is compared: the visible field names in order, or the value of one field. AbreItem
// must come before Linhas, and again for each further item.
QStringList Visiveis(const QList<propriedades::TLinha>& linhas) {
    QStringList r;
    for (const auto& l : linhas)
        if (l.visivel)
            r << l.campo;
    return r;
}

// Hidden rows are searched too, and "<ausente>" tells a missing row from an empty value.
// DIAMMAXIMO of D100 is such a case: not among its visible rows, yet present with an empty text.
QString ValorDe(const QList<propriedades::TLinha>& linhas, const QString& campo) {
    for (const auto& l : linhas)
        if (l.campo == campo)
            return l.valor;
    return u"<ausente>"_s;
}

// Outer spaces are ignored but case and wording are not: "  Disco de Freio " gives 1, "disco de
// freio" gives 0. Zero is the class of the hub and also the answer for unknown or empty names, so
// "Sapatas de Freio" falls to 0 while the singular gives 8.
TEST(ClasseProduto, ComparaAparadoEExato) {
    struct {
        QString produto;
        int classe;
    } casos[] = {
        {u"Cubo de Roda"_s, 0},      {u"Disco de Freio"_s, 1},
        {u"  Disco de Freio "_s, 1}, {u"disco de freio"_s, 0},
        {u"Tambor de Freio"_s, 4},   {u"Cilindros de Roda"_s, 6},
        {u"Sapata de Freio"_s, 8},   {u"Sapatas de Freio"_s, 0},
        {u"Cilindro mestre"_s, 9},   {u""_s, 0},
    };
    for (const auto& c : casos)
        EXPECT_EQ(propriedades::ClasseProduto(c.produto), c.classe) << c.produto.toStdString();
}

// codigo is also used as the test's name, so it must be unique in the list and hold only letters,
// digits or underscores.
struct CasoItem {
    const char* codigo;
    QStringList visiveis;
};

class Propriedades : public testing::TestWithParam<CasoItem> {};

TEST_P(Propriedades, LinhasPorProduto) {
    CatalogoDeTeste cat;
    cat.AbreItem(QString::fromLatin1(GetParam().codigo));
    // The lists are compared in order, so a row that moves fails just like one that is missing.
    EXPECT_EQ(Visiveis(propriedades::Linhas(*cat.modulo->ItemQuery)), GetParam().visiveis);
}

INSTANTIATE_TEST_SUITE_P(
    Itens, Propriedades,
    testing::Values(CasoItem{"D100",
                             {u"PRODUTO"_s, u"TIPO"_s, u"DIAMEXT"_s, u"ALTTOTAL"_s, u"DIAMCENTRAL"_s,
                              u"DIAMCENTRAL2"_s, u"QTDFUROS"_s, u"ESPMIN"_s, u"ESPPISTA"_s}},
                    CasoItem{"T200",
                             {u"PRODUTO"_s, u"TIPO"_s, u"DIAMEXT"_s, u"ALTTOTAL"_s, u"DIAMCENTRAL"_s,
                              u"DIAMCENTRAL2"_s, u"DIAMMAXIMO"_s, u"QTDFUROS"_s, u"DIAMINTERNO"_s,
                              u"LARGURAPISTA"_s}},
                    CasoItem{"M400", {u"PRODUTO"_s, u"TIPO"_s, u"polegadas"_s, u"milimetros"_s}},
                    // The plural is no class of its own: it reads as a hub.
                    CasoItem{"S500",
                             {u"PRODUTO"_s, u"TIPO"_s, u"DIAMEXT"_s, u"ALTTOTAL"_s, u"DIAMCENTRAL"_s,
                              u"DIAMCENTRAL2"_s, u"QTDFUROS"_s}},
                    // An unknown code: the hub's rows, all empty.
                    CasoItem{"X999",
                             {u"PRODUTO"_s, u"TIPO"_s, u"DIAMEXT"_s, u"ALTTOTAL"_s, u"DIAMCENTRAL"_s,
                              u"DIAMCENTRAL2"_s, u"QTDFUROS"_s}}),
    [](const testing::TestParamInfo<CasoItem>& i) { return std::string(i.param.codigo); });

TEST(Propriedades, ValoresNoLocalDoUsuarioSemZerosAMais) {
    CatalogoDeTeste cat;
    cat.AbreItem(u"D100"_s);
    // The locale is passed explicitly so that the results do not depend on the machine: the same
    // ESPMIN reads "20,5" here and "20.5" in the American list below.
    const auto br =
        propriedades::Linhas(*cat.modulo->ItemQuery, QLocale(QLocale::Portuguese, QLocale::Brazil));
    EXPECT_EQ(ValorDe(br, u"PRODUTO"_s), u"Disco de Freio"_s);
    // A whole number shows no decimals, and fractions keep only the digits they need: 256, 20,5
    // and 60,25.
    EXPECT_EQ(ValorDe(br, u"DIAMEXT"_s), u"256"_s);
    EXPECT_EQ(ValorDe(br, u"ESPMIN"_s), u"20,5"_s);
    EXPECT_EQ(ValorDe(br, u"ALTTOTAL"_s), u"45,3"_s);
    EXPECT_EQ(ValorDe(br, u"DIAMCENTRAL2"_s), u"60,25"_s);
    EXPECT_EQ(ValorDe(br, u"QTDFUROS"_s), u"4"_s);
    EXPECT_EQ(ValorDe(br, u"DIAMMAXIMO"_s), u""_s); // null
    const auto us =
        propriedades::Linhas(*cat.modulo->ItemQuery, QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(ValorDe(us, u"ESPMIN"_s), u"20.5"_s);

    cat.AbreItem(u"M400"_s);
    const auto m =
        propriedades::Linhas(*cat.modulo->ItemQuery, QLocale(QLocale::Portuguese, QLocale::Brazil));
    // The two sizes agree, as 3/4 of an inch is 0.75 x 25.4 = 19.05 mm; the inches stay a fraction
    // while the millimetres follow the locale.
    EXPECT_EQ(ValorDe(m, u"milimetros"_s), u"19,05"_s);
    EXPECT_EQ(ValorDe(m, u"polegadas"_s), u"3/4"_s);

    // A double's binary tail is not shown.
    cat.AbreItem(u"C300"_s);
    EXPECT_EQ(
        ValorDe(propriedades::Linhas(*cat.modulo->ItemQuery, QLocale(QLocale::Portuguese, QLocale::Brazil)),
                u"DIAMCENTRAL2"_s),
        u"86,1"_s);
}

} // namespace
