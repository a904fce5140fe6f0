/*
 * Checks the search that ranks catalogue items by how near they come to a set of measured
 * dimensions. The fixture opens a catalogue with extra discs, runs the ranking through pesquisa
 * and reads the outcome from modulo, where ProximidadeCDS holds the ranked rows and ItemConsQuery
 * is shared with the plain dimension search. The rules underneath are also checked without a
 * catalogue, by passing numbers straight to Avalia, MaisProximo and FaixaDoDesvio. The default
 * locale is shared by the whole process, so the fixture sets it for its tests and puts it back
 * afterwards.
 */
#include "CatalogoTeste.h"
#include "Proximidade.h"
#include "Traducao.h"

using namespace Qt::StringLiterals;
using namespace proximidade;

namespace {

// Discs around one measured part, 300 x 27 (track) x 46 (height), hole 65: RN as recorded,
// RW one whose track is worn down to the measure (and 1 mm wider), RP one worn past its minimum,
// RO one whose height is just outside its tolerance, RF one far away, RM one that does not
// record its height. The fixture's own discs are far away too.
const QString Discos = uR"(
insert into item (iditem, tipo, produto, diamext, esppista, espmin, alttotal, diamcentral, qtdfuros, idimagem, idlinha) values
    ('RN', 'Ventilado', 'Disco de Freio', 300, 27, 25, 46, 65, 5, 1, 1),
    ('RW', 'Ventilado', 'Disco de Freio', 301, 28, 26, 46, 65, 5, 1, 1),
    ('RP', 'Ventilado', 'Disco de Freio', 300, 30, 27.5, 46, 65, 5, 1, 1),
    ('RO', 'Ventilado', 'Disco de Freio', 300, 27, 25, 48.5, 65, 5, 1, 1),
    ('RF', 'Sólido', 'Disco de Freio', 250, 12, 10, 40, 60, 4, 1, 1),
    ('RM', 'Ventilado', 'Disco de Freio', 300, 27, 25, null, 65, 5, 1, 1),
    ('RT', 'S/ Cubo', 'Tambor de Freio', 300, 27, 25, 46, 65, 5, 2, 2);
)"_s;

// Dimensions are given as text, the way a user would type them. The four values are those of RN,
// so that disc deviates by zero in each. Tests that need a further filter change the returned
// copy.
EntradaDimensoes PecaMedida(const QString& produto = u"Disco de Freio"_s) {
    EntradaDimensoes e;
    e.Lingua = Traducao::Portugues;
    e.Produto = produto;
    e.DiamExt = u"300"_s;
    e.EspPista = u"27"_s;
    e.AltTotal = u"46"_s;
    e.DiamFuro = u"65"_s;
    return e;
}

class Proximidade : public CatalogoTeste {
protected:
    // The locale decides how numbers are displayed, and the expected rows below are written with a
    // decimal comma, such as "0,00".
    void SetUp() override {
        Abre(Discos);
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    }
    // Without the reset, later tests in the same process would run under the Brazilian locale.
    void TearDown() override {
        QLocale::setDefault(QLocale::c());
        CatalogoTeste::TearDown();
    }

    // The ranking table's rows as the grid shows the given columns, joined by "|".
    QStringList Linhas(const QStringList& campos) const {
        QStringList linhas;
        TDataSet& t = *modulo->ProximidadeCDS;
        // FieldByName is dereferenced directly, so each name in campos has to be a field of the
        // table. A null value becomes an empty cell between two bars, which keeps the columns
        // aligned.
        for (int r = 0; r < t.RecordCount(); ++r) {
            QStringList celulas;
            for (const QString& c : campos)
                celulas << t.DisplayTextAt(r, t.FieldByName(c)->Index());
            linhas << celulas.join(u'|');
        }
        return linhas;
    }
};

TEST_F(Proximidade, OrdenaPeloMaiorDesvioNormalizadoEMarcaODesgaste) {
    const auto r = TProximidade(*pesquisa).Pesquisa(PecaMedida(), SemFiltros());
    // The rows are read next, so an unopened result has to end the test here.
    ASSERT_TRUE(r.aberto);
    EXPECT_EQ(modulo->ProximidadeCDS->RecNo(), 0);
    const QStringList linhas = Linhas({u"IDITEM"_s, u"desv_diamext"_s, u"desv_esppista"_s, u"desv_alttotal"_s,
                                       u"desv_diamcentral"_s, u"proximidade"_s, u"desgaste"_s});
    // RN, then RW (0.2 of a tolerance), RP (0.5 below its minimum), RO (1.25), then the far ones;
    // RM, whose height is unknown, after every disc that records all four measures.
    ASSERT_GE(linhas.size(), 6);
    // A deviation is the measured value minus the catalogue value, so RW shows 300 - 301 = -1. The
    // percentages agree with 1 / (1 + d), where d is the largest deviation divided by its
    // tolerance: RW 1/5 = 0.2 gives 83%, RP 0.5 gives 67%, RO 2.5/2 = 1.25 gives 44%. RW's track
    // shows zero because 27 lies between its minimum of 26 and its nominal 28.
    EXPECT_EQ(
        linhas.mid(0, 4),
        (QStringList{u"RN|0,00|0,00|0,00|0,00|100%|"_s, u"RW|-1,00|0,00|0,00|0,00|83%|"_s,
                     u"RP|0,00|-0,50|0,00|0,00|67%|abaixo do mínimo"_s, u"RO|0,00|0,00|-2,50|0,00|44%|"_s}));
    // Three exact measures do not make up for the unknown one: RM gets 0% and an empty height
    // cell, not a deviation of zero.
    EXPECT_EQ(linhas.last(), u"RM|0,00|0,00||0,00|0%|"_s);
    const QStringList itens = Itens(*modulo->ProximidadeCDS, u"IDITEM"_s);
    EXPECT_LT(itens.indexOf(u"RO"_s), itens.indexOf(u"RF"_s));
    // RT has the same measures as RN, so only its product can keep it out.
    EXPECT_FALSE(itens.contains(u"RT"_s)) << "a drum is no candidate for a disc";
    EXPECT_FALSE(itens.contains(u"C100"_s))
        << "an item without a picture is no result, as in the plain search";
    // The dimension query holds the same items, for whatever reads it.
    QStringList consulta = Itens(*modulo->ItemConsQuery, u"IDITEM"_s);
    // Both lists are compared in sorted order because only membership matters here. The ranked
    // order stays in itens.
    QStringList ordenados = itens;
    consulta.sort();
    ordenados.sort();
    EXPECT_EQ(consulta, ordenados);
}

TEST_F(Proximidade, FiltrosExatosContinuamValendo) {
    // One ranking for both: the candidates it keeps are those of its last statement only.
    TProximidade ranking(*pesquisa);
    EntradaDimensoes e = PecaMedida();
    // RN fits all four measures but is Ventilado, so an exact filter has to remove it however near
    // it is.
    e.Tipo = u"Sólido"_s;
    ASSERT_TRUE(ranking.Pesquisa(e, SemFiltros()).aberto);
    QStringList solidos = Itens(*modulo->ProximidadeCDS, u"IDITEM"_s);
    solidos.sort();
    EXPECT_EQ(solidos, (QStringList{u"D200"_s, u"D300"_s, u"RF"_s, u"X100"_s}));

    // Starting again from PecaMedida drops the type filter. D200 and X100 were in the first result
    // and are not expected in the second, so candidates left over from the first run would show
    // up.
    e = PecaMedida();
    e.NumeroFuros = u"4"_s;
    TFiltros leve = SemFiltros();
    leve.Linha.Texto = u"Leve"_s;
    ASSERT_TRUE(ranking.Pesquisa(e, leve).aberto);
    QStringList quatroFuros = Itens(*modulo->ProximidadeCDS, u"IDITEM"_s);
    quatroFuros.sort();
    EXPECT_EQ(quatroFuros, (QStringList{u"D100"_s, u"D300"_s, u"D400"_s, u"RF"_s}));
}

TEST_F(Proximidade, NaoMudaAPesquisaComum) {
    const auto plana = [&] {
        // EXPECT is used because ASSERT returns without a value, which a lambda returning a list
        // does not allow.
        EXPECT_TRUE(pesquisa->PesquisaDimensoes(PecaMedida(), SemFiltros()).aberto);
        QStringList itens = Itens(*modulo->ItemConsQuery, u"IDITEM"_s);
        itens.sort();
        return itens;
    };
    const QStringList antes = plana();
    // RW stays in with 1 mm more diameter and track. RP (track 30), RO (height 48.5) and RM (no
    // height) are ranked by the proximity search but are no hits here.
    EXPECT_EQ(antes, (QStringList{u"RN"_s, u"RW"_s}));
    // The ranking also fills ItemConsQuery, so the plain search is run again afterwards to show
    // that it still finds the same items.
    ASSERT_TRUE(TProximidade(*pesquisa).Pesquisa(PecaMedida(), SemFiltros()).aberto);
    EXPECT_EQ(plana(), antes);
}

TEST_F(Proximidade, EspessuraMinimaIlegivelDaOErroDaPesquisaComum) {
    EntradaDimensoes e = PecaMedida();
    e.EspMin = u"20.5"_s;
    const auto r = TProximidade(*pesquisa).Pesquisa(e, SemFiltros());
    EXPECT_FALSE(r.aberto);
    // The message is compared with the plain search's own, so the two cannot drift apart. The
    // check after it rules out a match between two empty messages.
    EXPECT_EQ(r.erroConversao, pesquisa->PesquisaDimensoes(e, SemFiltros()).erroConversao);
    EXPECT_FALSE(r.erroConversao.isEmpty());
}

// The 120 added discs measure 201 to 320 mm, which is more rows than the ranking returns. Z120 is
// 320 mm and fits exactly, and Z119 is 1 mm off, so the cut has to drop the far end and not the
// near one.
TEST_F(Proximidade, NoMaximoCemLinhas) {
    Abre(uR"(
with recursive n(i) as (select 1 union all select i + 1 from n where i < 120)
insert into item (iditem, tipo, produto, diamext, idimagem, idlinha)
    select printf('Z%03d', i), 'Sólido', 'Disco de Freio', 200 + i, 1, 1 from n;
)"_s);
    // Only the diameter is entered, because the added discs record no other dimension and would
    // otherwise count as lacking measures.
    EntradaDimensoes e;
    e.Produto = u"Disco de Freio"_s;
    e.DiamExt = u"320"_s;
    ASSERT_TRUE(TProximidade(*pesquisa).Pesquisa(e, SemFiltros()).aberto);
    const QStringList itens = Itens(*modulo->ProximidadeCDS, u"IDITEM"_s);
    EXPECT_EQ(itens.size(), MaximoLinhas);
    EXPECT_EQ(itens.value(0), u"Z120"_s);
    EXPECT_EQ(itens.value(1), u"Z119"_s);
}

std::optional<Currency> Mm(double v) {
    return Currency::FromDouble(v);
}

TEST_F(Proximidade, SomasIguaisEmDecimaisEmpatam) {
    // Against 300 x 27 x 46, hole 65: TA deviates 12/5 + 2.5 + 3.2 + 0.3/2, TB 0 + 3 + 3.2 + 4.1/2.
    // Both sums are 8.25 and both largest deviations 3.2, so the item code decides; added up in
    // doubles TA's sum came out 8.250000000000002 and put it after TB.
    Abre(uR"(
insert into item (iditem, tipo, produto, diamext, esppista, espmin, alttotal, diamcentral, idimagem, idlinha) values
    ('TB', 'Empate', 'Disco de Freio', 300, 24, 22, 41.9, 61.8, 1, 1),
    ('TA', 'Empate', 'Disco de Freio', 288, 24.5, 22, 45.7, 61.8, 1, 1);
)"_s);
    EntradaDimensoes e = PecaMedida();
    // The made-up type limits the ranking to the two tied rows.
    e.Tipo = u"Empate"_s;
    ASSERT_TRUE(TProximidade(*pesquisa).Pesquisa(e, SemFiltros()).aberto);
    // TB is inserted first, so insertion order alone would give the wrong result.
    EXPECT_EQ(Itens(*modulo->ProximidadeCDS, u"IDITEM"_s), (QStringList{u"TA"_s, u"TB"_s}));

    TMedidos medidos;
    medidos[DiamExt] = Currency::FromInt(300);
    medidos[EspPista] = Currency::FromInt(27);
    medidos[Furo] = Currency::FromInt(65);
    medidos[AltTotal] = Currency::FromInt(46);
    // Designated initialisers must follow the order in which TNominais declares its members, which
    // is why espmin comes first.
    const TAvaliacao a = Avalia(medidos, {.espmin = Mm(22),
                                          .diamext = Mm(288),
                                          .esppista = Mm(24.5),
                                          .diamcentral = Mm(61.8),
                                          .alttotal = Mm(45.7)});
    const TAvaliacao b = Avalia(medidos, {.espmin = Mm(22),
                                          .diamext = Mm(300),
                                          .esppista = Mm(24),
                                          .diamcentral = Mm(61.8),
                                          .alttotal = Mm(41.9)});
    EXPECT_EQ(a.soma, b.soma);
    // The multiplication has to come first: 825 / 100 alone is 8 in integer arithmetic and would
    // lose the .25.
    EXPECT_EQ(a.soma, 825 * UnidadeNormalizada / 100);
    // Neither is nearer than the other, so MaisProximo reports a tie as false both ways and leaves
    // the item code to decide outside it.
    EXPECT_FALSE(MaisProximo(a, b));
    EXPECT_FALSE(MaisProximo(b, a));
}

// A disc wears thinner and a drum wears wider, so their limits lie on opposite sides of the
// nominal size. Between nominal and limit, both ends included, the deviation is zero. Past the
// limit it is counted from the limit (25.9 - 26 = -0.1, 282.5 - 282 = 0.5), and on the unworn side
// from the nominal (28.4 - 28 = 0.4, 279 - 280 = -1). With two centre holes the nearer one counts:
// 61 is 3 from 58 but only 0.5 from 61.5.
TEST(RegraDoDesgaste, DosDoisLadosDoLimite) {
    struct Caso {
        const char* nome;
        Medida medida;
        double medido;
        TNominais item;
        std::optional<Currency> desvio;
        Desgaste desgaste;
    };
    const Caso casos[] = {
        {"disco gasto acima do minimo",
         EspPista,
         27,
         {.espmin = Mm(26), .esppista = Mm(28)},
         Mm(0),
         Desgaste::Nenhum},
        {"disco no minimo", EspPista, 26, {.espmin = Mm(26), .esppista = Mm(28)}, Mm(0), Desgaste::Nenhum},
        {"disco abaixo do minimo",
         EspPista,
         25.9,
         {.espmin = Mm(26), .esppista = Mm(28)},
         Mm(-0.1),
         Desgaste::AbaixoDoMinimo},
        {"disco mais grosso",
         EspPista,
         28.4,
         {.espmin = Mm(26), .esppista = Mm(28)},
         Mm(0.4),
         Desgaste::Nenhum},
        {"disco sem minimo", EspPista, 27, {.esppista = Mm(28)}, Mm(-1), Desgaste::Nenhum},
        {"tambor gasto",
         DiamInt,
         281,
         {.diammaximo = Mm(282), .diaminterno = Mm(280)},
         Mm(0),
         Desgaste::Nenhum},
        {"tambor no maximo",
         DiamInt,
         282,
         {.diammaximo = Mm(282), .diaminterno = Mm(280)},
         Mm(0),
         Desgaste::Nenhum},
        {"tambor acima do maximo",
         DiamInt,
         282.5,
         {.diammaximo = Mm(282), .diaminterno = Mm(280)},
         Mm(0.5),
         Desgaste::AcimaDoMaximo},
        {"tambor mais estreito",
         DiamInt,
         279,
         {.diammaximo = Mm(282), .diaminterno = Mm(280)},
         Mm(-1),
         Desgaste::Nenhum},
        {"furo pelo mais proximo",
         Furo,
         61,
         {.diamcentral = Mm(58), .diamcentral2 = Mm(61.5)},
         Mm(-0.5),
         Desgaste::Nenhum},
        {"furo so no segundo", Furo2, 61, {.diamcentral2 = Mm(60)}, Mm(1), Desgaste::Nenhum},
        {"sem valor no catalogo", DiamExt, 300, {}, std::nullopt, Desgaste::Nenhum},
    };
    for (const Caso& c : casos) {
        TMedidos medidos;
        medidos[size_t(c.medida)] = Mm(c.medido);
        const TAvaliacao a = Avalia(medidos, c.item);
        // The comparison is between optionals, so an unknown deviation does not pass for a
        // deviation of zero.
        EXPECT_EQ(a.desvio[size_t(c.medida)], c.desvio) << c.nome;
        EXPECT_EQ(a.desgaste, c.desgaste) << c.nome;
        // Only a measure that was entered can be missing: the item without any values still counts
        // 1, not one for each dimension.
        EXPECT_EQ(a.faltando, c.desvio ? 0 : 1) << c.nome;
    }
}

// The band depends on the size of the deviation, not its sign, and each limit belongs to the
// nearer band. For the diameter, 5 is still Dentro and 10 still AteODobro, while 0.0001 more moves
// on to the next. A height of -4.5 is past twice its tolerance of 2. Field names match in either
// case, and a column without a tolerance, such as the hole count, gets no band.
TEST(RegraDoDesgaste, CoresPorTamanhoDoDesvio) {
    struct Caso {
        const char* campo;
        double desvio;
        std::optional<Faixa> faixa;
    };
    const Caso casos[] = {
        {"desv_diamext", 5, Faixa::Dentro},     {"desv_diamext", -5.0001, Faixa::AteODobro},
        {"desv_diamext", 10, Faixa::AteODobro}, {"desv_diamext", 10.0001, Faixa::Alem},
        {"desv_espmin", 0.5, Faixa::Dentro},    {"desv_espmin", 0.6, Faixa::AteODobro},
        {"DESV_ALTTOTAL", -4.5, Faixa::Alem},   {"desv_esppista", 0, Faixa::Dentro},
        {"desv_qtdfuros", 1, std::nullopt},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(FaixaDoDesvio(QString::fromLatin1(c.campo), *Mm(c.desvio)), c.faixa)
            << c.campo << ' ' << c.desvio;
}

} // namespace
