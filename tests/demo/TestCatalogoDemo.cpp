// What the demo catalogue must hold to read as a real maker's catalogue and to exercise
// every search: counts, variety, year texts that agree with their dates, and the odd rows.
#include "Demo.h"

#include <QDate>
#include <QImage>
#include <QRegularExpression>
#include <QSet>
#include <cmath>
#include <gtest/gtest.h>
#include <map>

using namespace Qt::StringLiterals;
using demo::Catalogo;

namespace {

// Opened on the first call and shared by the tests below, which is fine because the connection is
// read-only. CatalogoDemo finishes building its own statics before db is complete, so at exit db
// is destroyed first and the file is closed before its folder is removed.
const Catalogo& Db() {
    static const Catalogo db(demo::CatalogoDemo());
    return db;
}

// One query that yields a single number, with the range it must fall in. Both ends are included,
// so equal ends ask for an exact count and 0, 0 asks that no such row exists.
struct Contagem {
    const char* oque;
    const char* sql;
    std::int64_t minimo;
    std::int64_t maximo;
};

class CatalogoDemoContagens : public ::testing::TestWithParam<Contagem> {};

TEST_P(CatalogoDemoContagens, IsInRange) {
    // A query that cannot run gives -1, which is below every minimum in the list, so it fails here
    // as well.
    const auto n = Db().Numero(GetParam().sql);
    EXPECT_GE(n, GetParam().minimo) << GetParam().sql;
    EXPECT_LE(n, GetParam().maximo) << GetParam().sql;
}

// Stands for "no upper limit": 1073741824, far above the counts expected here.
constexpr std::int64_t kMuitos = 1 << 30;

// Some entries rest on SQL details. The text idmontadora || '|' || modelo is NULL when either part
// is, and count(distinct) skips NULLs, so 300 models among 300 vehicles means that each has a
// model and none repeats within its automaker. The newest edition is a comparison, which SQLite
// answers with 1 or 0. "not in" is NULL for a NULL value, so those rows are not counted as other
// texts. GLOB heeds case: "AB1" fits the form, while "Ab1" and "A12" would be counted as misfits.
INSTANTIATE_TEST_SUITE_P(
    Tabelas, CatalogoDemoContagens,
    ::testing::Values(
        Contagem{"items", "select count(*) from item", 800, 2000},
        Contagem{"automakers", "select count(*) from montadora", 25, 25},
        Contagem{"vehicles", "select count(*) from veiculo", 300, 300},
        // Several models per vehicle: the search lists vehicles, the grid shows models.
        Contagem{"vehicles with several models",
                 "select count(*) from (select 1 from veiculo group by idmontadora, descricao having "
                 "count(*) > 1)",
                 50, kMuitos},
        Contagem{"distinct models", "select count(distinct idmontadora || '|' || modelo) from veiculo", 300,
                 300},
        Contagem{"applications", "select count(*) from aplicacao", 8000, 20000},
        Contagem{"front axle", "select count(*) from aplicacao where eixo = 'Dianteiro'", 1000, kMuitos},
        Contagem{"rear axle", "select count(*) from aplicacao where eixo = 'Traseiro'", 1000, kMuitos},
        Contagem{"other axle texts",
                 "select count(*) from aplicacao where eixo not in ('Dianteiro', 'Traseiro')", 0, 0},
        Contagem{"automakers with applications", "select count(distinct idmontadora) from aplicacao", 25, 25},
        Contagem{"automaker numbers", "select count(*) from montadoraitemcodigo", 800, kMuitos},
        Contagem{"other makers", "select count(*) from concorrente", 6, 20},
        Contagem{"equivalent numbers", "select count(*) from concorrenteitem", 800, kMuitos},
        Contagem{"makers with numbers", "select count(distinct idconcorrente) from concorrenteitem", 6, 20},
        Contagem{"product lines", "select count(*) from linhaitem", 3, 10},
        Contagem{"markets", "select count(*) from mercado", 4, 10},
        Contagem{"markets in use", "select count(distinct idmercado) from item_mercado", 4, 10},
        Contagem{
            "items in no market",
            "select count(*) from item i where not exists (select 1 from item_mercado m where m.iditem = "
            "i.iditem)",
            1, 100},
        Contagem{"launches", "select count(*) from item where lancamento = 'S'", 10, 200},
        Contagem{"launch flags other than S or N",
                 "select count(*) from item where lancamento not in ('S', 'N')", 0, 0},
        Contagem{"editions", "select count(*) from atualizacao", 2, 20},
        Contagem{"newest edition", "select max(data) = '2024-06-18 00:00:00' from atualizacao", 1, 1},
        Contagem{"items with components",
                 "select count(*) from item where componentesagregados like '%Rolamento%'", 20, kMuitos},
        Contagem{"codes of the maker's form",
                 "select count(*) from item where iditem not glob '[A-Z][A-Z][0-9]*'", 0, 0}));

// Every stored product, type and axle must be a value the translation tables know.
TEST(CatalogoDemo, StoresOnlyValuesTheTranslationTablesKnow) {
    // The lookup is exact, accents and capitals included, so a new product in the generator has to
    // be added here letter for letter.
    const QSet<QString> produtos{u"Disco de Freio"_s,    u"Tambor de Freio"_s, u"Braço de Direção"_s,
                                 u"Ponta do Eixo"_s,     u"Polia"_s,           u"Cilindros de Roda"_s,
                                 u"Sapatas de Freio"_s,  u"Cubo de Roda"_s,    u"Pivô"_s,
                                 u"Terminal esférico"_s, u"Cilindro mestre"_s};
    // Spellings with and without the blank after the slash are separate entries, since "C/Cubo"
    // and "C/ Cubo" are different strings to the set.
    const QSet<QString> tipos{u"Ventilado"_s,
                              u"Esquerdo"_s,
                              u"Direito"_s,
                              u"Oscilante"_s,
                              u"Auxiliar"_s,
                              u"C/Rolamento"_s,
                              u"C/ Rolamento"_s,
                              u"S/ Cubo"_s,
                              u"S/Cubo"_s,
                              u"C/ Cubo"_s,
                              u"C/Cubo"_s,
                              u"Encanelado"_s,
                              u"Encanelado C/ Rolam"_s,
                              u"Encanelado C/ Rolamento"_s,
                              u"Encanelado C/Rolamento"_s,
                              u"Sólido"_s};
    for (const auto& l : Db().Linhas("select iditem, produto, tipo from item")) {
        // A NULL product reads as an empty text, which is not in the set, so it fails too.
        EXPECT_TRUE(produtos.contains(l[1].toString()))
            << l[0].toString().toStdString() << " " << l[1].toString().toStdString();
        // A type may be missing, but only as NULL: an empty text is neither null nor in the set.
        EXPECT_TRUE(l[2].isNull() || tipos.contains(l[2].toString()))
            << l[0].toString().toStdString() << " " << l[2].toString().toStdString();
    }
}

TEST(CatalogoDemo, HasEveryProductKindTheSearchesOffer) {
    struct Caso {
        const char* oque;
        const char* sql;
    };
    // Each query must give more than 0. The pattern '%Rolam%' covers both the shortened and the
    // full word. "not like" is NULL for a NULL type, so a hub without any type does not count as
    // one without bearing. The last query is a yes or no: it gives 1 when items use at least three
    // lines and 0 otherwise.
    const std::vector<Caso> casos{
        {"solid discs", "select count(*) from item where produto = 'Disco de Freio' and tipo = 'Sólido'"},
        {"vented discs", "select count(*) from item where produto = 'Disco de Freio' and tipo = 'Ventilado'"},
        {"drums without hub",
         "select count(*) from item where produto = 'Tambor de Freio' and tipo = 'S/ Cubo'"},
        {"drums with hub",
         "select count(*) from item where produto = 'Tambor de Freio' and tipo = 'C/ Cubo'"},
        {"hubs with bearing",
         "select count(*) from item where produto = 'Cubo de Roda' and tipo like '%Rolam%'"},
        {"hubs without bearing",
         "select count(*) from item where produto = 'Cubo de Roda' and tipo not like '%Rolam%'"},
        {"pulleys", "select count(*) from item where produto = 'Polia'"},
        {"spindles", "select count(*) from item where produto = 'Ponta do Eixo'"},
        {"wheel cylinders", "select count(*) from item where produto = 'Cilindros de Roda'"},
        {"master cylinders", "select count(*) from item where produto = 'Cilindro mestre'"},
        {"brake shoes", "select count(*) from item where produto = 'Sapatas de Freio'"},
        // Both spellings of a type, to show that each translates.
        {"types written without the blank", "select count(*) from item where tipo in ('C/Cubo', 'S/Cubo')"},
        {"items in every line", "select count(distinct idlinha) >= 3 from item"},
    };
    for (const auto& c : casos)
        EXPECT_GT(Db().Numero(c.sql), 0) << c.oque;
}

// The start of a period counts from its first day and the end up to its last day:
// "1998...2005" is 1998-01-01 to 2005-12-31, "01/1998...05/2005" 1998-01-01 to 2005-05-31.
TEST(CatalogoDemo, YearTextsAgreeWithTheirDates) {
    // Groups 1 and 2 are the month and year of the start, 3 and 4 those of the end.
    // "01/1998...05/2005" captures 01, 1998, 05 and 2005; "...2005" captures group 4 alone, and
    // the others come back empty.
    static const QRegularExpression forma(uR"(^(?:(\d{1,2})/)?(\d{4})?\.\.\.(?:(\d{1,2})/)?(\d{4})?$)"_s);
    // Counts how many rows use each form of year text, so that the end of the test can ask for
    // enough of each.
    std::map<QString, int> formas;
    // Mismatches are counted, and the first few shown, so one fault does not print thousands of rows.
    int erradas = 0;
    std::string exemplos;
    // Counts every mismatch but keeps the text of the first five only.
    const auto errada = [&](const QString& linha) {
        if (++erradas <= 5)
            exemplos += "\n  " + linha.toStdString();
    };
    const auto linhas = Db().Linhas("select ano, anoini, anofim from aplicacao");
    ASSERT_FALSE(linhas.empty());
    for (const auto& l : linhas) {
        const QString ano = l[0].toString(), ini = l[1].toString(), fim = l[2].toString();
        const QString contexto = ano + u" | "_s + ini + u" | "_s + fim;
        // A NULL and an empty text both arrive here as empty. Without a year text the row may not
        // carry a date at either end.
        if (ano.isEmpty()) {
            if (!l[1].isNull() || !l[2].isNull())
                errada(contexto);
            ++formas[u"(none)"_s];
            continue;
        }
        const auto m = forma.match(ano);
        // An unknown form counts as a mismatch and is skipped, because no dates can be derived
        // from it.
        if (!m.hasMatch()) {
            errada(u"unexpected year text: "_s + contexto);
            continue;
        }
        QString esperadoIni, esperadoFim;
        if (!m.captured(2).isEmpty()) {
            // A start without a month begins in January, so "1998..." gives 1998-01-01.
            const int mes = m.captured(1).isEmpty() ? 1 : m.captured(1).toInt();
            esperadoIni = QDate(m.captured(2).toInt(), mes, 1).toString(u"yyyy-MM-dd 00:00:00"_s);
        }
        if (!m.captured(4).isEmpty()) {
            // An end without a month runs through December, so "...2005" gives 2005-12-31.
            const int mes = m.captured(3).isEmpty() ? 12 : m.captured(3).toInt();
            const QDate d(m.captured(4).toInt(), mes, 1);
            // The length of the month comes from the calendar, leap years included: "02/2004" ends
            // on 2004-02-29. The zeros in the format are copied as they stand and give the
            // midnight time the column stores.
            esperadoFim = QDate(d.year(), mes, d.daysInMonth()).toString(u"yyyy-MM-dd 00:00:00"_s);
        }
        // The texts alone cannot tell NULL from an empty string, so the null flags are compared as
        // well: an open end must be stored as NULL. Comparing ini and fim as texts orders them by
        // date, because year, month and day are zero-padded and come in that order.
        if (ini != esperadoIni || fim != esperadoFim || l[1].isNull() != esperadoIni.isEmpty() ||
            l[2].isNull() != esperadoFim.isEmpty() || (!ini.isEmpty() && !fim.isEmpty() && ini > fim))
            errada(contexto + u" (expected "_s + esperadoIni + u" | "_s + esperadoFim + u')');
        // The form, with the years and months replaced by placeholders.
        QString f = ano;
        // Years go first, so that the digits left belong to months. "01/1998...05/2005" becomes
        // "01/YYYY...05/YYYY" here and "MM/YYYY...MM/YYYY" after the next step.
        f.replace(QRegularExpression(u"\\d{4}"_s), u"YYYY"_s);
        f.replace(QRegularExpression(u"\\b0\\d/"_s), u"MM/"_s);
        // The word boundary keeps this from taking the 2 of "12/" for a month of one digit.
        f.replace(QRegularExpression(u"\\b[1-9]/"_s), u"M/"_s);
        // Months 10 to 12 look alike with and without zero padding, so they get a mark of their
        // own and count for neither the MM nor the M form.
        f.replace(QRegularExpression(u"\\b1[0-2]/"_s), u"NN/"_s);
        ++formas[f];
    }
    EXPECT_EQ(erradas, 0) << "applications whose dates disagree with their year text:" << exemplos;
    // Each form needs at least 11 rows. Looking up a form that never occurred adds it with a count
    // of 0, which fails the check.
    for (const auto& f : {u"...YYYY"_s, u"YYYY..."_s, u"YYYY...YYYY"_s, u"MM/YYYY...MM/YYYY"_s,
                          u"M/YYYY...M/YYYY"_s, u"(none)"_s})
        EXPECT_GT(formas[f], 10) << "year form " << f.toStdString();
}

// Rows that make the joins matter, and the references that must resolve everywhere else.
TEST(CatalogoDemo, JoinExercisingRowsExistAndEverythingElseResolves) {
    struct Caso {
        const char* oque;
        const char* sql;
        // True asks for at least one such row, false for none.
        bool existe;
    };
    // "not exists" is also true when the reference itself is NULL, so an application with a NULL
    // iditem counts as one without its item. A vehicle is matched on both idveiculo and
    // idmontadora, so a row that names the right vehicle under another automaker counts as
    // unresolved. The queries on shared numbers group by maker and number and count distinct
    // items, so the same number under two makers is not taken for a shared one.
    const std::vector<Caso> casos{
        {"an applied item whose line has no linhaitem row",
         "select count(*) from item i where not exists (select 1 from linhaitem l where l.idlinha = "
         "i.idlinha) "
         "and exists (select 1 from aplicacao a where a.iditem = i.iditem)",
         true},
        {"an item whose picture has no imagens row",
         "select count(*) from item i where i.idimagem is not null and not exists (select 1 from imagens m "
         "where "
         "m.idimagem = i.idimagem)",
         true},
        {"items without a picture", "select count(*) from item where idimagem is null", true},
        {"applications without their vehicle",
         "select count(*) from aplicacao a where not exists (select 1 from veiculo v where v.idveiculo = "
         "a.idveiculo and v.idmontadora = a.idmontadora)",
         false},
        {"applications without their item",
         "select count(*) from aplicacao a where not exists (select 1 from item i where i.iditem = a.iditem)",
         false},
        {"vehicles without their automaker",
         "select count(*) from veiculo v where not exists (select 1 from montadora m where m.idmontadora = "
         "v.idmontadora)",
         false},
        {"automaker numbers of an unknown item or automaker",
         "select count(*) from montadoraitemcodigo c where not exists (select 1 from item i where i.iditem = "
         "c.iditem) or not exists (select 1 from montadora m where m.idmontadora = c.idmontadora)",
         false},
        {"equivalent numbers of an unknown item or maker",
         "select count(*) from concorrenteitem c where not exists (select 1 from item i where i.iditem = "
         "c.iditem) "
         "or not exists (select 1 from concorrente o where o.idconcorrente = c.idconcorrente)",
         false},
        {"markets of an unknown item or market",
         "select count(*) from item_mercado x where not exists (select 1 from item i where i.iditem = "
         "x.iditem) "
         "or not exists (select 1 from mercado m where m.idmercado = x.idmercado)",
         false},
        {"an item sold twice in one market",
         "select count(*) from (select 1 from item_mercado group by idmercado, iditem having count(*) > 1)",
         false},
        {"an equivalent number shared by several items",
         "select count(*) from (select 1 from concorrenteitem group by idconcorrente, numero "
         "having count(distinct iditem) > 1)",
         true},
        {"an automaker number shared by several items",
         "select count(*) from (select 1 from montadoraitemcodigo group by idmontadora, codigo "
         "having count(distinct iditem) > 1)",
         true},
        {"a picture shown for two different products",
         "select count(*) from (select 1 from item where idimagem is not null group by idimagem "
         "having count(distinct produto) > 1)",
         false},
    };
    for (const auto& c : casos) {
        const auto n = Db().Numero(c.sql);
        // A query that cannot run gives -1 and fails either branch.
        if (c.existe)
            EXPECT_GT(n, 0) << c.oque;
        else
            EXPECT_EQ(n, 0) << c.oque;
    }
    // Most items have a picture the dimension search can show.
    EXPECT_GE(Db().Numero("select count(*) from item i, imagens m where i.idimagem = m.idimagem") * 10,
              Db().Numero("select count(*) from item") * 9);
}

TEST(CatalogoDemo, EveryPictureDecodes) {
    const auto linhas = Db().Linhas("select idimagem, imagem from imagens");
    ASSERT_GE(linhas.size(), 11u); // at least one look per product
    for (const auto& l : linhas) {
        // The format is recognised from the bytes themselves, as no file name goes with them.
        const QImage img = QImage::fromData(l[1].toByteArray());
        // Stops at the first picture that does not decode, since its size and pixels would mean
        // nothing.
        ASSERT_FALSE(img.isNull()) << "picture " << l[0].toInt();
        EXPECT_EQ(img.size(), QSize(240, 180)) << "picture " << l[0].toInt();
        // A drawing, not an empty canvas: a good share of the pixels is not background white.
        int tinta = 0;
        // Every fourth pixel in both directions is enough: 60 x 45 = 2700 samples of a 240x180
        // picture, of which more than 200 must differ from pure white.
        for (int y = 0; y < img.height(); y += 4)
            for (int x = 0; x < img.width(); x += 4)
                tinta += img.pixel(x, y) != qRgb(255, 255, 255);
        EXPECT_GT(tinta, 200) << "picture " << l[0].toInt();
    }
}

// Dimensions that contradict the product would show nonsense on the item sheet.
TEST(CatalogoDemo, DimensionsFitTheProduct) {
    struct Caso {
        const char* oque;
        const char* sql; // counts the offending rows
    };
    // A comparison with NULL is NULL, and so is its negation, so "not (a < b)" counts only rows
    // that have both values; missing values are asked for separately with "is null". The vented
    // case pairs each vented row with each solid disc, so the thinnest vented one must be thicker
    // than the thickest solid one. "between" includes its ends, so diameters of 200 and 480 are
    // accepted.
    const std::vector<Caso> casos{
        {"disc wear limit not below its thickness",
         "select count(*) from item where produto = 'Disco de Freio' and not (espmin < esppista)"},
        {"vented disc as thin as a solid one",
         "select count(*) from item v, item s where v.tipo = 'Ventilado' and s.tipo = 'Sólido' and "
         "s.produto = 'Disco de Freio' and v.esppista <= s.esppista"},
        {"disc without diameter, height, centre hole or holes",
         "select count(*) from item where produto = 'Disco de Freio' and (diamext is null or alttotal is "
         "null or "
         "diamcentral is null or qtdfuros is null)"},
        {"disc diameter out of range",
         "select count(*) from item where produto = 'Disco de Freio' and diamext not between 200 and 480"},
        {"drum maximum diameter not above its inner diameter",
         "select count(*) from item where produto = 'Tambor de Freio' and not (diammaximo > diaminterno)"},
        {"drum outer diameter not above its inner diameter",
         "select count(*) from item where produto = 'Tambor de Freio' and not (diamext > diaminterno)"},
        {"drum without track width",
         "select count(*) from item where produto = 'Tambor de Freio' and largurapista is null"},
        {"cylinder without its bore",
         "select count(*) from item where produto in ('Cilindros de Roda', 'Cilindro mestre') and "
         "(polegadas is null or milimetros is null)"},
        {"negative or zero dimension",
         "select count(*) from item where diamext <= 0 or alttotal <= 0 or diamcentral <= 0 or PESOLIQ <= 0"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(Db().Numero(c.sql), 0) << c.oque;

    // Bores in inches and millimetres agree: "1.1/8" is 28.575 mm.
    for (const auto& l : Db().Linhas("select polegadas, milimetros from item where polegadas is not null")) {
        // A whole number followed by a dot or the end of the text, then a fraction, either of
        // which may be absent. "1.1/8" gives 1, 1 and 8. In "3/4" the 3 is followed by a slash, so
        // it is not taken as a whole number and the text is read as a fraction alone.
        static const QRegularExpression pol(uR"(^(?:(\d+)(?:\.|$))?(?:(\d+)/(\d+))?$)"_s);
        const auto m = pol.match(l[0].toString());
        ASSERT_TRUE(m.hasMatch()) << l[0].toString().toStdString();
        // An absent whole part is an empty text, which converts to 0.
        const double inteiro = m.captured(1).toDouble();
        const double fracao =
            m.captured(2).isEmpty() ? 0 : m.captured(2).toDouble() / m.captured(3).toDouble();
        // "1.1/8" gives (1 + 0.125) * 25.4 = 28.575 and "3/4" gives 19.05. The tolerance of 0.001
        // mm leaves room for rounding in the stored value.
        EXPECT_NEAR((inteiro + fracao) * 25.4, l[1].toDouble(), 0.001) << l[0].toString().toStdString();
    }
}

// Currency columns hold at most four decimals, and some use all four.
TEST(CatalogoDemo, CurrencyValuesHaveAtMostFourDecimals) {
    // Counts the values whose fourth decimal is not zero.
    int comQuatro = 0;
    for (const auto& l : Db().Linhas("select diamext, esppista, espmin, alttotal, diamcentral, diaminterno, "
                                     "diammaximo, largurapista, PESOLIQ from item")) {
        for (const QVariant& v : l) {
            // A dimension that does not apply to an item is NULL and has no decimals to check.
            if (v.isNull())
                continue;
            const double escalado = v.toDouble() * 10000.0;
            // With four decimals the scaled value is whole, apart from the tiny error of a double
            // that the tolerance absorbs: 28.575 becomes 285750. A fifth decimal shows clearly, as
            // 1.23456 becomes 12345.6 and is off by 0.4.
            EXPECT_NEAR(escalado, std::round(escalado), 1e-4) << v.toDouble();
            // The last digit of the scaled value is the fourth decimal: 12.3456 gives 123456 and
            // counts, 12.345 gives 123450 and does not.
            comQuatro += std::llround(escalado) % 10 != 0;
        }
    }
    EXPECT_GT(comQuatro, 0);
}

} // namespace
