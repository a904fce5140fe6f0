// The language tables: captions, headings with their blanks, the last-update prefix, the offset.
#include "Idioma.h"
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// One row of the control table: lingua is the position idioma::Posicao gives, so 0 is Portuguese,
// 1 English and 2 Spanish.
struct Caso {
    QString controle;
    int lingua;
    QString esperado;
};

TEST(Idioma, PosicaoDasLinguasExata) {
    EXPECT_EQ(idioma::Posicao(u"Português"_s), 0);
    EXPECT_EQ(idioma::Posicao(u"English"_s), 1);
    EXPECT_EQ(idioma::Posicao(u"Español"_s), 2);
    // The match is exact: another case, a missing accent, an empty name and a language outside the
    // three all give -1, the value callers must be ready for.
    for (const QString& outra : {u"english"_s, u"Portugues"_s, u""_s, u"Deutsch"_s})
        EXPECT_EQ(idioma::Posicao(outra), -1) << outra.toStdString();
}

TEST(Idioma, TextosDeControles) {
    // Keys are control names, and a tab adds its index after a dot, so "AcoesTabControl.1" is the
    // second tab. Leading blanks belong to the caption and are compared too. A control with no
    // entry gives an empty text instead of failing.
    const Caso casos[] = {
        {u"CatalogoLabel"_s, 1, u"  Products Catalog"_s},
        {u"CatalogoLabel"_s, 2, u"Catálogo de Productos"_s},
        {u"ImpressaoPanel"_s, 0, u"  .:: Impressões"_s},
        {u"ConsultaPanel"_s, 1, u".:: Search engine"_s},
        {u"CodMontCodigoLabel"_s, 1, u"Code"_s},
        {u"EquivalenciaButton"_s, 1, u"Other Manufacturers"_s},
        {u"EquivalenciaButton"_s, 2, u"Fabricantes de equivalencia"_s},
        {u"MontadoraLabel"_s, 2, u"Armador"_s},
        {u"LimpaButton"_s, 2, u"Limpio"_s},
        {u"EspMinTHMinLabel"_s, 0, u"Esp. Min  (TH Min)"_s},
        {u"DiamMaxLabel"_s, 1, u"Diâm. Máx (Ø Max.)"_s},
        {u"nfuroslabel"_s, 2, u"Cantidad De Agujeros"_s},
        {u"AcoesTabControl.0"_s, 1, u"Print View"_s},
        {u"AcoesTabControl.1"_s, 2, u"Especificaciones"_s},
        {u"MainForm"_s, 1, u"QAV - Products Catalog"_s},
        {u"Application"_s, 2, u"Catálogo de Productos - QAV"_s},
        {u"Label3"_s, 1, u"Product's line"_s},
        {u"NaoExiste"_s, 1, u""_s},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(idioma::TextoControle(c.controle, c.lingua), c.esperado)
            << c.controle.toStdString() << " " << c.lingua;
}

// The blanks before a heading are part of it: count them per language.
TEST(Idioma, TitulosComBrancosIniciais) {
    // brancos is indexed by language position, so {7, 2, 7} asks for seven blanks in Portuguese,
    // two in English and seven in Spanish.
    struct Titulo {
        QString grade, campo;
        int brancos[3];
    };
    const Titulo casos[] = {
        {u"GridCodigo"_s, u"veiculo_descricao"_s, {6, 6, 5}}, {u"GridCodigo"_s, u"eixo"_s, {6, 6, 7}},
        {u"GridCodigo"_s, u"produto"_s, {6, 6, 5}},           {u"DimensoesGrid"_s, u"alttotal"_s, {7, 2, 7}},
        {u"DimensoesGrid"_s, u"esppista"_s, {7, 4, 7}},       {u"DimensoesGrid"_s, u"produto"_s, {7, 6, 6}},
    };
    for (const Titulo& c : casos) {
        // begin() and end() come from separate calls here, so TitulosColunas() must hand back the
        // same container each time. Grid and field together make the key, since "produto" is a
        // heading of both grids.
        auto it = std::find_if(
            idioma::TitulosColunas().begin(), idioma::TitulosColunas().end(),
            [&](const idioma::TTituloColuna& t) { return t.grade == c.grade && t.campo == c.campo; });
        // Stops the test before a missing heading is dereferenced below.
        ASSERT_NE(it, idioma::TitulosColunas().end()) << c.campo.toStdString();
        for (int l = 0; l < 3; ++l) {
            const QString& t = it->texto.Em(l);
            // trimmed() cuts both ends, so the difference equals the leading blanks as long as the
            // heading has none at its end: "  Ab" gives 4 - 2 = 2.
            const qsizetype brancos = t.size() - QStringView(t).trimmed().size();
            EXPECT_EQ(brancos, c.brancos[l])
                << c.grade.toStdString() << "." << c.campo.toStdString() << " " << l;
        }
    }
    // Each heading of a grid appears once.
    QStringList chaves;
    // A repeated pair would be dropped by removeDuplicates, leaving fewer keys than headings.
    for (const auto& t : idioma::TitulosColunas())
        chaves << t.grade + u'.' + t.campo;
    chaves.removeDuplicates();
    EXPECT_EQ(chaves.size(), idioma::TitulosColunas().size());
}

TEST(Idioma, PrefixoDaUltimaAtualizacao) {
    const QString pt = u"Última atualização: 30/06/2025"_s;
    // The results are chained, Portuguese to English to Spanish and back, which shows that the
    // prefix is recognised in whichever language it stands and that the date behind it survives
    // each swap.
    const QString en = idioma::TrocaPrefixoAtualizacao(pt, 1);
    EXPECT_EQ(en, u"Last Update: 30/06/2025"_s);
    const QString es = idioma::TrocaPrefixoAtualizacao(en, 2);
    EXPECT_EQ(es, u"Última actualización: 30/06/2025"_s);
    EXPECT_EQ(idioma::TrocaPrefixoAtualizacao(es, 0), pt);
    EXPECT_EQ(idioma::TrocaPrefixoAtualizacao(es, 1), en);
    // Already in the language, or an unknown language: untouched.
    EXPECT_EQ(idioma::TrocaPrefixoAtualizacao(pt, 0), pt);
    EXPECT_EQ(idioma::TrocaPrefixoAtualizacao(en, -1), en);
    // Case-sensitive: a prefix in other case is not a prefix.
    EXPECT_EQ(idioma::TrocaPrefixoAtualizacao(u"last update: 1"_s, 0), u"last update: 1"_s);
}

TEST(Idioma, EntradasEmIngles40PixelsADireita) {
    // The distance is compared, not the positions, so the layout may move as long as English keeps
    // its 40 pixels and Spanish shares the Portuguese place.
    EXPECT_EQ(idioma::EsquerdaEntradas(1) - idioma::EsquerdaEntradas(0), 40);
    EXPECT_EQ(idioma::EsquerdaEntradas(2), idioma::EsquerdaEntradas(0));
}

TEST(Idioma, TitulosDeImpressaoPorPagina) {
    // The page comes first and the language second. Page 4, the dimension page, has no title here
    // and gives an empty text.
    EXPECT_EQ(idioma::TituloImpressao(1, 1), u"Original number"_s);
    EXPECT_EQ(idioma::TituloImpressao(2, 2), u"Otros Fabricantes"_s);
    EXPECT_EQ(idioma::TituloImpressao(3, 0), u"Aplicação"_s);
    EXPECT_EQ(idioma::TituloImpressao(4, 0), u""_s);
}

} // namespace
