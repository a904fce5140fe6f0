// Text services, conversions and the small general routines.
#include "uAmbiente.h"
#include "uConversao.h"
#include "uGenerico.h"
#include "uStrings.h"

#include "Casos.h"
#include <QFile>
#include <QTemporaryDir>
#include <QWindow>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

struct Caso {
    const char* nome;
    // Held as a function so that the call runs inside its own test and not while the table is
    // being built. Results that are numbers go through `QString::number` to fit the same table.
    std::function<QString()> chamada;
    QString esperado;
};

class TextoTest : public ::testing::TestWithParam<Caso> {};

// QString compares a null and an empty string as equal, so cases that expect `QString()` accept
// either.
TEST_P(TextoTest, Resultado) {
    EXPECT_EQ(GetParam().chamada(), GetParam().esperado);
}

// Some rules are easy to break. `Substitui` goes forward once and never rereads what it put in:
// "ab" with "a" to "aa" gives "aab". It takes matches without overlap, so "aaaa" holds two "aa",
// while `Ocorrencias` counts the starts 0, 1 and 2 and gives 3. An empty search changes nothing
// and counts 0. `Campo` counts from 1, treats 0 as 1, and returns empty past the end. `Completa`
// makes an exact width, padding or cutting on the right. Negative sizes give empty text. Titles
// exist for codes 0 to 3 here; 4 and -1 give empty.
const Caso kTextos[] = {
    {"AspasDobraAspasInternas", [] { return uString::Aspas(u"d'água"_s); }, u"'d''água'"_s},
    {"AspasVazio", [] { return uString::Aspas({}); }, u"''"_s},
    {"CompletaPreenche", [] { return uString::Completa(u"abc"_s, 5); }, u"abc  "_s},
    {"CompletaCorta", [] { return uString::Completa(u"abc"_s, 2); }, u"ab"_s},
    {"CompletaLarguraNegativa", [] { return uString::Completa(u"abc"_s, -1); }, QString()},
    {"DireitaUltimos", [] { return uString::Direita(u"abcdef"_s, 2); }, u"ef"_s},
    {"DireitaMaiorQueTexto", [] { return uString::Direita(u"ab"_s, 5); }, u"ab"_s},
    {"DireitaZero", [] { return uString::Direita(u"ab"_s, 0); }, QString()},
    {"DireitaNegativo", [] { return uString::Direita(u"ab"_s, -2); }, QString()},
    {"SubstituiSemSobreposicao", [] { return uString::Substitui(u"aaaa"_s, u"aa"_s, u"b"_s); }, u"bb"_s},
    {"SubstituiDiferenciaCaixa", [] { return uString::Substitui(u"Aa"_s, u"a"_s, u"x"_s); }, u"Ax"_s},
    {"SubstituiBuscaVazia", [] { return uString::Substitui(u"abc"_s, {}, u"x"_s); }, u"abc"_s},
    {"SubstituiTrocaVaziaApaga", [] { return uString::Substitui(u"a-b-c"_s, u"-"_s, {}); }, u"abc"_s},
    {"SubstituiTrocaContemBusca", [] { return uString::Substitui(u"ab"_s, u"a"_s, u"aa"_s); }, u"aab"_s},
    {"SubstituiCaracteresEmSequencia",
     [] { return uString::SubstituiCaracteres(u"a/b\\c"_s, u"/\\"_s, u"_"_s); }, u"a_b_c"_s},
    // The second listed character also catches what the first replacement put in.
    {"SubstituiCaracteresUmAposOutro", [] { return uString::SubstituiCaracteres(u"ab"_s, u"ab"_s, u"b"_s); },
     u"bb"_s},
    {"Repete", [] { return uString::Repete(u"ab"_s, 3); }, u"ababab"_s},
    {"RepeteZero", [] { return uString::Repete(u"ab"_s, 0); }, QString()},
    {"RepeteNegativo", [] { return uString::Repete(u"ab"_s, -1); }, QString()},
    {"Espacos", [] { return uString::Espacos(3); }, u"   "_s},
    {"EspacosNegativo", [] { return uString::Espacos(-3); }, QString()},
    {"CampoUltimo", [] { return uString::Campo(u"a;b;c"_s, 3, u';'); }, u"c"_s},
    {"CampoAlem", [] { return uString::Campo(u"a;b;c"_s, 4, u';'); }, QString()},
    {"CampoZeroEhPrimeiro", [] { return uString::Campo(u"a;b;c"_s, 0, u';'); }, u"a"_s},
    {"CampoVazioNoMeio", [] { return uString::Campo(u"a;;c"_s, 2, u';'); }, QString()},
    {"CampoSemSeparador", [] { return uString::Campo(u"abc"_s, 1, u';'); }, u"abc"_s},
    {"OcorrenciasSobrepostas", [] { return QString::number(uString::Ocorrencias(u"aaaa"_s, u"aa"_s)); },
     u"3"_s},
    {"OcorrenciasNenhuma", [] { return QString::number(uString::Ocorrencias(u"abc"_s, u"d"_s)); }, u"0"_s},
    {"OcorrenciasBuscaVazia", [] { return QString::number(uString::Ocorrencias(u"abc"_s, {})); }, u"0"_s},
    {"SeVerdadeiro", [] { return uGenerico::Se(true, u"a"_s, u"b"_s); }, u"a"_s},
    {"SeFalso", [] { return uGenerico::Se(false, u"a"_s, u"b"_s); }, u"b"_s},
    {"TituloAtencao", [] { return uConv::TituloMensagem(0); }, u"Atenção"_s},
    {"TituloErro", [] { return uConv::TituloMensagem(1); }, u"Erro"_s},
    {"TituloInformacao", [] { return uConv::TituloMensagem(2); }, u"Informação"_s},
    {"TituloConfirme", [] { return uConv::TituloMensagem(3); }, u"Confirme"_s},
    {"TituloOutro", [] { return uConv::TituloMensagem(4); }, QString()},
    {"TituloNegativo", [] { return uConv::TituloMensagem(-1); }, QString()},
};

// The last argument generates the test names, and gtest requires them to be unique within the
// suite and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Casos, TextoTest, ::testing::ValuesIn(kTextos), PeloNome());

// Passed explicitly so that the results don't depend on the machine's region. The two swap the
// roles of comma and point: 1.234,56 in the first is 1,234.56 in the second.
const QLocale kBR(QLocale::Portuguese, QLocale::Brazil);
const QLocale kUS(QLocale::English, QLocale::UnitedStates);

struct CasoMoeda {
    const char* nome;
    QLocale local;
    QString texto;
    // Kept as an integer so that money compares exactly; four decimals fit, so 12,3456 is 123456.
    qint64 bruto; // value * 10000
};

class ValorMoedaTest : public ::testing::TestWithParam<CasoMoeda> {};

TEST_P(ValorMoedaTest, Le) {
    EXPECT_EQ(uConv::ValorMoeda(GetParam().texto, GetParam().local).bruto, GetParam().bruto)
        << GetParam().texto.toStdString();
}

// Letters and currency symbols are dropped and the digits around them joined: "12ab34" reads as
// 1234, raw 12340000. The thousands separator goes the same way, so "1.5" in the Brazilian region
// is 15, raw 150000. Parentheses make the value negative only as a pair: "(12" stays positive.
// Text that still can't be read as a number, such as "1.2.3" with two decimal points, gives 0.
INSTANTIATE_TEST_SUITE_P(Casos, ValorMoedaTest,
                         ::testing::Values(CasoMoeda{"BrSimboloMilhar", kBR, u"R$ 1.234,56"_s, 12345600},
                                           CasoMoeda{"BrParenteses", kBR, u"(R$ 1.234,56)"_s, -12345600},
                                           CasoMoeda{"BrMenos", kBR, u"-R$ 10,00"_s, -100000},
                                           CasoMoeda{"BrSoUmParentese", kBR, u"(12"_s, 120000},
                                           CasoMoeda{"BrQuatroDecimais", kBR, u"R$ 12,3456"_s, 123456},
                                           CasoMoeda{"BrLetras", kBR, u"abc"_s, 0},
                                           CasoMoeda{"BrVazio", kBR, QString(), 0},
                                           CasoMoeda{"BrLetrasEntreDigitos", kBR, u"12ab34"_s, 12340000},
                                           CasoMoeda{"BrPontoEhMilhar", kBR, u"1.5"_s, 150000},
                                           CasoMoeda{"UsParenteses", kUS, u"($1,234.56)"_s, -12345600},
                                           CasoMoeda{"UsSimbolo", kUS, u"$1,234.56"_s, 12345600},
                                           CasoMoeda{"UsLetrasEntreDigitos", kUS, u"12ab34"_s, 12340000},
                                           CasoMoeda{"UsSimboloDeOutraRegiao", kUS, u"R$ 5.25"_s, 52500},
                                           CasoMoeda{"UsDoisSeparadoresDecimais", kUS, u"1.2.3"_s, 0}),
                         PeloNome());

// One text checked against three functions at once, to show where the lenient readers and the
// strict validity check part ways.
struct CasoNumero {
    const char* nome;
    QLocale local;
    QString texto;
    double real;
    qint64 moeda; // value * 10000
    bool moedaValida;
};

class NumeroTest : public ::testing::TestWithParam<CasoNumero> {};

TEST_P(NumeroTest, RealMoedaEValidade) {
    const CasoNumero& c = GetParam();
    // The double is compared with a tolerance of a few units in the last place, while the scaled
    // money value has to match exactly.
    EXPECT_DOUBLE_EQ(uConv::Real(c.texto, c.local), c.real);
    EXPECT_EQ(uConv::Moeda(c.texto, c.local).bruto, c.moeda);
    EXPECT_EQ(uConv::MoedaValida(c.texto, c.local), c.moedaValida);
}

// Unreadable or empty text gives 0, so only `MoedaValida` can tell it from a typed zero. In the
// American region "12,5" loses its comma and reads as 125, raw 1250000, yet is reported as not
// valid.
INSTANTIATE_TEST_SUITE_P(
    Casos, NumeroTest,
    ::testing::Values(CasoNumero{"BrDecimal", kBR, u"12,5"_s, 12.5, 125000, true},
                      // Thousands separators are dropped by Real and Moeda, not by the validity check.
                      CasoNumero{"BrMilhar", kBR, u"1.234,5678"_s, 1234.5678, 12345678, false},
                      CasoNumero{"BrNegativo", kBR, u"-3,25"_s, -3.25, -32500, true},
                      CasoNumero{"BrLetras", kBR, u"abc"_s, 0, 0, false},
                      CasoNumero{"BrVazio", kBR, QString(), 0, 0, false},
                      CasoNumero{"UsDecimal", kUS, u"12.5"_s, 12.5, 125000, true},
                      CasoNumero{"UsMilhar", kUS, u"1,000.25"_s, 1000.25, 10002500, false},
                      CasoNumero{"UsVirgulaNaoEhDecimal", kUS, u"12,5"_s, 125, 1250000, false}),
    PeloNome());

TEST(Conversao, Inteiro) {
    // Text that isn't wholly an integer gives 0: "4.2" is not cut to 4. The last number is too
    // large for a 32-bit int and also gives 0, not the largest int.
    const std::pair<QString, int> casos[] = {{u"42"_s, 42}, {u"-3"_s, -3},  {u"4.2"_s, 0},
                                             {u"abc"_s, 0}, {QString(), 0}, {u"99999999999"_s, 0}};
    for (const auto& [texto, esperado] : casos)
        EXPECT_EQ(uConv::Inteiro(texto), esperado) << texto.toStdString();
}

TEST(Conversao, SeparadoresDaRegiaoPadrao) {
    // A default-constructed QLocale copies the current default. That default belongs to the whole
    // process, so it is put back at the end or later tests would inherit the American one. The
    // checks are `EXPECT`, which carry on after a failure and so still reach that step.
    const QLocale antes;
    QLocale::setDefault(kBR);
    EXPECT_EQ(uConv::ValorMoeda(u"(R$ 2,50)"_s).bruto, -25000);
    // The second switch shows that the separators are looked up at each call and not kept from the
    // first.
    QLocale::setDefault(kUS);
    EXPECT_EQ(uConv::ValorMoeda(u"($2.50)"_s).bruto, -25000);
    QLocale::setDefault(antes);
}

TEST(Generico, ModoDesenvolvedorSegueAMarca) {
    QTemporaryDir tmp;
    uAmbiente ambiente;
    QStringList avisos;
    ambiente.ErroDesenvolvedor = [&](const QString& mensagem, const QString&) { avisos << mensagem; };
    EXPECT_FALSE(ambiente.ModoDesenvolvedor());
    // A path alone isn't enough: nothing exists there yet, so the mode stays off and the notice
    // "sem marca" is dropped.
    ambiente.MarcaDesenvolvedor = tmp.filePath(u"uArquivos.pas"_s);
    EXPECT_FALSE(ambiente.ModoDesenvolvedor());
    ambiente.AvisaDesenvolvedor(u"sem marca"_s, {});
    QFile f(ambiente.MarcaDesenvolvedor);
    // Opening for writing creates the file, and it stays empty: its existence is what counts. The
    // same object then changes its answer, so the result can't be cached. The temporary directory
    // takes the file away with it.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    EXPECT_TRUE(ambiente.ModoDesenvolvedor());
    ambiente.AvisaDesenvolvedor(u"com marca"_s, {});
    EXPECT_EQ(avisos, QStringList{u"com marca"_s});
    // Another program's surroundings have no marker.
    EXPECT_FALSE(uAmbiente().ModoDesenvolvedor());
}

TEST(Generico, TextoJanela) {
    // The window is never shown; its title can be read without that.
    QWindow janela;
    janela.setTitle(u"Catálogo de Produtos - QAV"_s);
    EXPECT_EQ(uGenerico::TextoJanela(&janela), u"Catálogo de Produtos - QAV"_s);
    EXPECT_EQ(uGenerico::TextoJanela(nullptr), QString());
}

} // namespace
