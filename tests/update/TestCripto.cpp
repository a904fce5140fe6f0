// The proxy password's cipher and its place in the settings file.
#include "Arquivos.h"
#include "Cripto.h"
#include "DbError.h"
#include "TestCommon.h"
#include "uSistemaOperacional.h"
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The salt is random, so fifty draws are checked instead of one.
TEST(Cripto, SalSaoQuinzeCaracteresDe64a127) {
    for (int i = 0; i < 50; ++i) {
        const QString sal = TCripto::GeraSal();
        ASSERT_EQ(sal.size(), 15);
        for (QChar c : sal) {
            EXPECT_GE(c.unicode(), 64);
            EXPECT_LE(c.unicode(), 127);
        }
    }
}

struct CasoVolta {
    const char* nome;
    const char* texto;
};

class VoltaCifra : public testing::TestWithParam<CasoVolta> {};

TEST_P(VoltaCifra, DecifraDevolveOTexto) {
    // Converted from UTF-8 so that an accented letter counts as one character in the length check
    // below.
    const QString texto = QString::fromUtf8(GetParam().texto);
    const QString a = TCripto::Cifra(texto);
    const QString b = TCripto::Cifra(texto);
    // The cipher text is the 15 characters of salt followed by one character for each of the text:
    // "ab" gives 17.
    EXPECT_EQ(a.size(), 15 + texto.size());
    EXPECT_EQ(TCripto::Decifra(a), texto);
    EXPECT_EQ(TCripto::Decifra(b), texto);
    EXPECT_NE(a, b); // a new salt each time
}

// The lengths lie on both sides of the salt's 15: 1, 2, 16 and 34 characters, so the last two need
// more key than one pass over the salt has characters.
INSTANTIATE_TEST_SUITE_P(Cripto, VoltaCifra,
                         testing::Values(CasoVolta{"acentos", "Senha: çãéíõú ÀÉ"},
                                         CasoVolta{"menorQueOSal", "ab"}, CasoVolta{"umCaractere", "x"},
                                         CasoVolta{"maiorQueOSal", "uma senha bem comprida, com blanks"}),
                         testcommon::NomeCaso);

// An empty text gets no salt: it stays empty instead of becoming 15 characters, so the length rule
// above holds for non-empty texts.
TEST(Cripto, TextoVazioETextosCurtos) {
    EXPECT_EQ(TCripto::Cifra({}), QString());
    EXPECT_EQ(TCripto::Decifra({}), QString());
    // Nothing after the salt, or not even a salt: empty, never a failure.
    EXPECT_EQ(TCripto::Decifra(u"ABCDEFGHIJKLMNO"_s), QString());
    // Five characters, fewer than the 15 of a salt.
    EXPECT_EQ(TCripto::Decifra(u"curto"_s), QString());
}

// Decifra is given no mask and still reads both texts, so passwords stored under one mask stay
// readable after another is chosen.
TEST(Cripto, OutraMascaraAindaDecifra) {
    const QString antes = TCripto::Cifra(u"segredo"_s);
    const QString depois = TCripto::Cifra(u"segredo"_s, u"ZyxwvUTSRqponML"_s);
    EXPECT_EQ(TCripto::Mascara(u"ZyxwvUTSRqponML"_s), u"ZyxwvUTSRqponML"_s);
    EXPECT_EQ(TCripto::Mascara(u"curta"_s), TCripto::MascaraPadrao()); // not 15 letters: the default
    EXPECT_EQ(TCripto::Decifra(antes), u"segredo"_s);
    EXPECT_EQ(TCripto::Decifra(depois), u"segredo"_s);
}

// The enciphered body can hold any code; the settings file must give it back whole.
TEST(Cripto, ValorCifradoVoltaInteiroDoArquivo) {
    teste::Ambiente amb;
    for (const QString& senha : {u"çã"_s, u"p"_s, u"senha com \t tab"_s, u"\u00ff\u0080"_s}) {
        // Each round draws a new salt and so yields other cipher characters; one that the file
        // could not hold might appear in some rounds and not in others.
        for (int i = 0; i < 20; ++i) {
            const QString cifrado = TCripto::Cifra(senha);
            uSO::GravaIni(amb.pastas, 2, u"IMPORTACAO"_s, u"PASS"_s, cifrado);
            // The default is empty, so a value that was not stored fails here instead of passing
            // for the cipher text.
            ASSERT_EQ(uSO::LeIni(amb.pastas, 2, u"IMPORTACAO"_s, u"PASS"_s, {}), cifrado);
            ASSERT_EQ(TCripto::Decifra(uSO::LeIni(amb.pastas, 2, u"IMPORTACAO"_s, u"PASS"_s, {})), senha);
        }
    }
}

} // namespace
