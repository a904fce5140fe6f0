/*
 * Checks the code that turns values into text: numbers, money and dates rendered for a locale, and
 * Jet SQL rewritten for SQLite. The table-driven parts share one pattern: a plain struct holds an
 * input with its expected text, a parameterised test reads it through GetParam(), and the
 * instantiation below supplies the rows, so a new case is normally one more row. The formatting
 * calls receive their locale as an argument, which keeps the expected text independent of the
 * machine. Comparison is character for character, and the tests share no state that can change.
 */
#include "Formato.h"
#include "JetSql.h"
#include <gtest/gtest.h>
#include <variant>

using namespace Qt::StringLiterals;

namespace {

// The pt_BR text is expected twice, from the double and from the Currency path; the en_US text is
// checked for the double only.
struct NumCase {
    const char* format;
    double value;
    const char* ptBR;
    const char* enUS;
};

class FormatFloatTest : public testing::TestWithParam<NumCase> {};

TEST_P(FormatFloatTest, RendersInLocale) {
    const NumCase& c = GetParam();
    const QString fmt = QString::fromUtf8(c.format);
    EXPECT_EQ(Formato::FormatFloat(fmt, c.value, QLocale(u"pt_BR"_s)).toStdString(), c.ptBR);
    EXPECT_EQ(Formato::FormatFloat(fmt, c.value, QLocale(u"en_US"_s)).toStdString(), c.enUS);
    // The value goes through Currency as well, which counts ten-thousandths, and must print the
    // same. A row's value therefore has to survive four decimals: 1234567.891 becomes 12345678910
    // units and still gives 1.234.567,89.
    EXPECT_EQ(Formato::FormatCurrency(fmt, Currency::FromDouble(c.value), QLocale(u"pt_BR"_s)).toStdString(),
              c.ptBR);
}

// Halves round away from zero: 1234.5 gives 1.235, where rounding to even would give 1.234.
// 999.999 carries into a new group, 1.000,00. A negative value that rounds to nothing loses its
// sign, so -0.2 prints 0. With 0.### unused places vanish and 2.5 keeps one decimal.
INSTANTIATE_TEST_SUITE_P(Formats, FormatFloatTest,
                         testing::Values(NumCase{"#,##0.00", 1234567.891, "1.234.567,89", "1,234,567.89"},
                                         NumCase{"#,##0.00", 0, "0,00", "0.00"},
                                         NumCase{"#,##0.00", -12.345, "-12,35", "-12.35"},
                                         NumCase{"#,##0.00", 999.999, "1.000,00", "1,000.00"},
                                         NumCase{"#,##0", 1234.5, "1.235", "1,235"},
                                         NumCase{"#,##0", 12, "12", "12"}, NumCase{"#,##0", -0.2, "0", "0"},
                                         NumCase{"0.###", 2.5, "2,5", "2.5"}));

struct SimplesCase {
    double value;
    const char* ptBR;
};

class NumeroSimplesTest : public testing::TestWithParam<SimplesCase> {};

TEST_P(NumeroSimplesTest, AtMostFourDecimalsNoTrailingZeros) {
    EXPECT_EQ(Formato::NumeroSimples(GetParam().value, QLocale(u"pt_BR"_s)).toStdString(), GetParam().ptBR);
}

// Rounding at the fourth decimal hides binary noise: 0.1 + 0.2 is stored as 0.30000000000000004
// and prints 0,3. There are no thousands marks, and 1e15 must come out in full digits, not as an
// exponent.
INSTANTIATE_TEST_SUITE_P(Numbers, NumeroSimplesTest,
                         testing::Values(SimplesCase{86.10000000000001, "86,1"},
                                         SimplesCase{0.1 + 0.2, "0,3"}, SimplesCase{256, "256"},
                                         SimplesCase{1234.56789, "1234,5679"}, SimplesCase{60.25, "60,25"},
                                         SimplesCase{-0.00001, "0"}, SimplesCase{-12.5, "-12,5"},
                                         SimplesCase{1e15, "1000000000000000"}));

// What every window and report shows, in the three interface languages' locales.
struct NumeroCase {
    // Becomes the test's name, so GoogleTest needs it unique in the suite and made of letters,
    // digits or underscores.
    const char* nome;
    // The alternative held here decides which type Formato::Numero is called with, so a row must
    // be written with the intended type, as in qint64(2000).
    std::variant<double, Currency, qint64> value;
    const char* pt;
    const char* en;
    const char* es;
};

class NumeroTest : public testing::TestWithParam<NumeroCase> {};

TEST_P(NumeroTest, AsStoredWithTheLanguagesMarks) {
    const NumeroCase& c = GetParam();
    // std::visit passes the value on in its stored type, so a Currency reaches Numero without a
    // detour through double.
    const auto em = [&](const QLocale& l) {
        return std::visit([&](auto v) { return Formato::Numero(v, l).toStdString(); }, c.value);
    };
    EXPECT_EQ(em(QLocale(QLocale::Portuguese, QLocale::Brazil)), c.pt);
    EXPECT_EQ(em(QLocale(QLocale::English, QLocale::UnitedStates)), c.en);
    EXPECT_EQ(em(QLocale(QLocale::Spanish, QLocale::Spain)), c.es);
}

INSTANTIATE_TEST_SUITE_P(
    Numbers, NumeroTest,
    testing::Values(NumeroCase{"binaryTail", 17.8 + 0.1, "17,9", "17.9", "17,9"},
                    NumeroCase{"count", qint64(2000), "2.000", "2,000", "2.000"},
                    NumeroCase{"hundreds", qint64(999), "999", "999", "999"},
                    NumeroCase{"negativeCount", qint64(-1234567), "-1.234.567", "-1,234,567", "-1.234.567"},
                    NumeroCase{"groupedDecimals", 1234567.5, "1.234.567,5", "1,234,567.5", "1.234.567,5"},
                    NumeroCase{"fourDecimals", Currency::FromRaw(2495001), "249,5001", "249.5001",
                               "249,5001"},
                    NumeroCase{"fifthDecimalRounds", 0.00005, "0,0001", "0.0001", "0,0001"},
                    NumeroCase{"negativeZero", -0.00001, "0", "0", "0"},
                    NumeroCase{"whole", Currency::FromInt(256), "256", "256", "256"}),
    [](const testing::TestParamInfo<NumeroCase>& i) { return std::string(i.param.nome); });

struct DateCase {
    const char* format;
    const char* ptBR;
};

class FormatDateTest : public testing::TestWithParam<DateCase> {};

TEST_P(FormatDateTest, RendersWithLocaleSeparators) {
    // Day, month, hour, minute and second are all different single digits, so a swapped part or a
    // lost leading zero shows in the text.
    const QDateTime dt(QDate(1998, 3, 7), QTime(9, 5, 4));
    EXPECT_EQ(
        Formato::FormatDateTime(QString::fromUtf8(GetParam().format), dt, QLocale(u"pt_BR"_s)).toStdString(),
        GetParam().ptBR);
}

// The same mm means month next to dd and minutes after hh: dd/mm/yyyy hh:mm gives 03 for the first
// and 05 for the second.
INSTANTIATE_TEST_SUITE_P(Formats, FormatDateTest,
                         testing::Values(DateCase{"dd/mm/yyyy", "07/03/1998"},
                                         DateCase{"dd/mm/yy", "07/03/98"}, DateCase{"hh:mm:ss", "09:05:04"},
                                         DateCase{"dd/mm/yyyy hh:mm", "07/03/1998 09:05"},
                                         DateCase{"d/m/yyyy", "7/3/1998"}));

// The slash in a pattern stands for the locale's own separator, hence the dots in German. An
// invalid QDateTime gives empty text instead of an error.
TEST(FormatDate, DateSeparatorFollowsLocale) {
    const QDateTime dt(QDate(2005, 12, 31), QTime(0, 0));
    EXPECT_EQ(Formato::FormatDateTime(u"dd/mm/yyyy"_s, dt, QLocale(u"de_DE"_s)), u"31.12.2005"_s);
    EXPECT_EQ(Formato::FormatDateTime(u"dd/mm/yyyy"_s, QDateTime(), QLocale(u"pt_BR"_s)), QString());
}

// bruto counts ten-thousandths, so 249.5 is 2495000 and -0.0001 is -1, the smallest step. A fifth
// decimal is rounded: 1.00005 becomes 1.0001. ToSql writes a dot whatever separator was read and
// drops trailing zeros; malformed or empty text yields no value.
TEST(Currency, ReadsAndWritesExactly) {
    EXPECT_EQ(Currency::FromText(u"249.5")->bruto, 2495000);
    EXPECT_EQ(Currency::FromText(u"-0.0001")->bruto, -1);
    EXPECT_EQ(Currency::FromText(u"12,3456", u',')->ToSql(), u"12.3456"_s);
    EXPECT_EQ(Currency::FromText(u"1.00005")->ToSql(), u"1.0001"_s);
    EXPECT_FALSE(Currency::FromText(u"12a").has_value());
    EXPECT_FALSE(Currency::FromText(u"").has_value());
    EXPECT_EQ((Currency::FromInt(250) - *Currency::FromText(u"0.5")).ToSql(), u"249.5"_s);
    EXPECT_EQ(Currency::FromInt(255).ToSql(), u"255"_s);
}

struct JetCase {
    const char* name;
    const char* jet;
    const char* sqlite;
};

class JetSqlTest : public testing::TestWithParam<JetCase> {};

TEST_P(JetSqlTest, Translates) {
    EXPECT_EQ(JetSql::ParaSQLite(QString::fromUtf8(GetParam().jet)).sql.toStdString(), GetParam().sqlite);
}

// Dates between # signs are read day first, so #1/2/2003 10:30# is 1 February, and a missing time
// becomes midnight. #32/13/2005# is no date and passes through unchanged. Quoted text and
// bracketed names are left alone, so the & in [a&b] does not turn into ||. Double-quoted text
// becomes single-quoted, which means an apostrophe inside has to be doubled.
INSTANTIATE_TEST_SUITE_P(
    Rules, JetSqlTest,
    testing::Values(
        JetCase{"DayMonthYear", "a.anoini <= #31/12/2005#", "a.anoini <= '2005-12-31 00:00:00'"},
        JetCase{"FirstOfJanuary", "a.anofim >= #01/01/1999#", "a.anofim >= '1999-01-01 00:00:00'"},
        JetCase{"WithTime", "d = #1/2/2003 10:30#", "d = '2003-02-01 10:30:00'"},
        JetCase{"NotInsideQuotes", "x = '#31/12/2005#' and y = #31/12/2005#",
                "x = '#31/12/2005#' and y = '2005-12-31 00:00:00'"},
        JetCase{"QuotedQuote", "x = 'it''s #1/1/2000#'", "x = 'it''s #1/1/2000#'"},
        JetCase{"InvalidDateKept", "x = #32/13/2005#", "x = #32/13/2005#"},
        JetCase{"DoubleQuotedText", "x = \"a'b\"", "x = 'a''b'"},
        JetCase{"Concatenation", "a & 'x'", "a || 'x'"},
        JetCase{"BracketsKept", "select [Umsätze].[a&b] from [Umsätze]",
                "select [Umsätze].[a&b] from [Umsätze]"},
        JetCase{"ColonLeftAlone", "x = 'a:b' and y = :undeclared", "x = 'a:b' and y = :undeclared"}),
    [](const auto& p) { return std::string(p.param.name); });

// The declared name matches whatever its case: :IDITEM becomes ?1 and is listed as iditem. The
// same word inside quotes is plain text, and :other stays because it was not declared.
TEST(JetSql, BindsOnlyDeclaredParameters) {
    const auto t =
        JetSql::ParaSQLite(u"where iditem = :IDITEM and x = ':iditem' and y = :other"_s, {u"iditem"_s});
    EXPECT_EQ(t.sql, u"where iditem = ?1 and x = ':iditem' and y = :other"_s);
    EXPECT_EQ(t.parametros, QStringList{u"iditem"_s});
}

} // namespace
