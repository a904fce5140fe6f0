// The frame's rules without windows: texts per language, page label, file names from captions,
// export table, zoom ticking rules, paper setting.
#include "RelatorioFrame.h"
#include "TestCommon.h"
#include "uArquivos.h"
#include "uSistemaOperacional.h"
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace relatorio;

namespace {

// One row of the page label table. posicao is the language position: 0 Portuguese, 1 English, 2
// Spanish, and -1 for none of them.
struct CasoPagina {
    std::string nome;
    int posicao;
    QString esperado;
};
// GoogleTest finds this overload by argument lookup and shows the case name on failure; without it
// the struct would be printed as raw bytes.
void PrintTo(const CasoPagina& c, std::ostream* os) {
    *os << c.nome;
}
class PaginaTest : public testing::TestWithParam<CasoPagina> {};

TEST_P(PaginaTest, PageLabelUsesTheLanguageWords) {
    EXPECT_EQ(TextoPagina(u"Page 2 of 5"_s, GetParam().posicao), GetParam().esperado);
}
// The names become test name suffixes, so they hold only letters and digits. The -1 row checks
// that a position with no language leaves the English label as it came.
INSTANTIATE_TEST_SUITE_P(Linguas, PaginaTest,
                         testing::Values(CasoPagina{"Portugues", 0, u"Página 2 de 5"_s},
                                         CasoPagina{"English", 1, u"Page 2 of 5"_s},
                                         CasoPagina{"Espanol", 2, u"Oja 2 de 5"_s},
                                         CasoPagina{"Outra", -1, u"Page 2 of 5"_s}),
                         [](const auto& i) { return i.param.nome; });

TEST(Regras, PageLabelReplacesOnlyTheFirstOfEachWord) {
    // The second "of" and the closing "Page" stay in English, so a replace-all would fail here.
    EXPECT_EQ(TextoPagina(u"Page 1 of 10 of Page"_s, 0), u"Página 1 de 10 of Page"_s);
}

TEST(Regras, StatusTextStaysPortugueseWithDecimalNumbers) {
    EXPECT_EQ(TextoStatusPagina(2, 5), u"Página 2 de 5"_s);
    // Numbers this large would gain a thousands separator if they were formatted through a locale,
    // for example 1.234; plain digits are expected.
    EXPECT_EQ(TextoStatusPagina(1234, 12345), u"Página 1234 de 12345"_s);
}

TEST(Regras, FooterNamePerLanguage) {
    EXPECT_EQ(NomeCatalogo(0), u"QAV - Catálogo de produtos"_s);
    EXPECT_EQ(NomeCatalogo(1), u"QAV - Products Catalog"_s);
    EXPECT_EQ(NomeCatalogo(2), u"QAV - Catálogo de productos"_s);
}

struct CasoNome {
    std::string nome;
    QString caption, email, exportacao;
};
void PrintTo(const CasoNome& c, std::ostream* os) {
    *os << c.nome;
}
class NomeArquivoTest : public testing::TestWithParam<CasoNome> {};

// Characters are removed, not replaced: in "C" | D the bar goes and the blanks on both sides stay,
// which gives two blanks. Both rules drop the backslash, *, ?, <, > and |, and an empty caption
// gives an empty name with no default.
TEST_P(NomeArquivoTest, FileNamesFromTheCaption) {
    EXPECT_EQ(NomeArquivoEmail(GetParam().caption), GetParam().email);
    EXPECT_EQ(NomeArquivoExportacao(GetParam().caption), GetParam().exportacao);
}
INSTANTIATE_TEST_SUITE_P(
    Legendas, NomeArquivoTest,
    testing::Values(CasoNome{"Acentos", u"Código QAV"_s, u"Código QAV"_s, u"Código QAV"_s},
                    // The e-mail keeps ":" and drops slashes and quotes; the export the other way.
                    CasoNome{"DoisPontosBarra", u"Itens: A/B \"C\" | D"_s, u"Itens: AB C  D"_s,
                             u"Itens A/B \"C\"  D"_s},
                    CasoNome{"Todos", u"a\\b/c*d?e\"f<g>h|i:j"_s, u"abcdefghi:j"_s, u"ab/cde\"fghij"_s},
                    CasoNome{"Vazio", QString(), QString(), QString()}),
    [](const auto& i) { return i.param.nome; });

TEST(Regras, EmailPathIsInTheGivenFolderWithOneSeparator) {
    // The caption goes through the e-mail rule before it is joined: the colon stays, the slash
    // goes, then ".PDF" is added.
    EXPECT_EQ(CaminhoEmail(u"/opt/catalogo"_s, u"Código: QAV/1"_s), u"/opt/catalogo/Código: QAV1.PDF"_s);
    EXPECT_EQ(CaminhoEmail(u"/opt/catalogo/"_s, u"X"_s), u"/opt/catalogo/X.PDF"_s);
}

TEST(Regras, ExportTableByTag) {
    ASSERT_EQ(Exportacoes().size(), 6);
    // Fatal checks, because the lines below dereference these pointers.
    for (int tag = 0; tag < 6; ++tag)
        ASSERT_NE(Exportacao(tag), nullptr) << tag;
    // One past the last tag gives a null pointer, so callers have to test the result before using
    // it.
    EXPECT_EQ(Exportacao(6), nullptr);
    // The workbook is a real .xlsx body, so extension and filter say so.
    EXPECT_EQ(Exportacao(0)->formato, TFormato::Excel);
    EXPECT_EQ(Exportacao(0)->extensao, u"XLSX"_s);
    EXPECT_EQ(FiltroDialogo(Exportacao(0)->filtro), u"Arquivo MS Excel (*.XLSX);;Todos os arquivos (*.*)"_s);
    EXPECT_EQ(Exportacao(0)->titulo, u"Exportar para MS Excel"_s);
    EXPECT_EQ(Exportacao(2)->legenda, u"Rich Text Formar..."_s);
    EXPECT_EQ(Exportacao(3)->titulo, u"Exportar para Portable Document Format"_s);
    EXPECT_EQ(Exportacao(5)->formato, TFormato::Arquivo);
    EXPECT_EQ(Exportacao(5)->entrada, u"ToolbarButton974"_s);
    EXPECT_EQ(FiltroDialogo(Exportacao(5)->filtro),
              u"Arquivo de relatório (*.RPT);;Todos os arquivos (*.*)"_s);
}

// The source filters are "label|patterns" pairs, while Qt's file dialog wants the patterns in
// parentheses, separated by blanks, and ";;" between entries. So "Imagens|*.png;*.jpg" becomes
// "Imagens (*.png *.jpg)".
TEST(Regras, DialogFilterAddsMissingPatterns) {
    EXPECT_EQ(FiltroDialogo(FiltroAbrirArquivo()),
              u"Arquivo de relatório (*.RPT);;Todos os Arquivos (*.*)"_s);
    EXPECT_EQ(FiltroDialogo(u"Imagens|*.png;*.jpg"_s), u"Imagens (*.png *.jpg)"_s);
}

// A sequence of zoom actions and the state after each.
struct PassoZoom {
    // Chooses the TZoom call of the step: ComboChange with valor, MenuPercentualClick with nome
    // and legenda, or MenuModoClick with nome and valor.
    enum { Combo, MenuPercentual, MenuModo } tipo;
    int valor;    // combo index or tag
    QString nome; // menu entry
    // Caption passed with a percentage click. One step sends "&250 %" with its shortcut mark and
    // still expects 250.
    QString legenda;
    // Combo index expected after the step; -1 means that no combo entry is chosen.
    int combo;
    QString marcado;
    TModoZoom modo;
    // Compared only when modo is Percentual, so the value in the other rows has no effect.
    int percentual;
};

TEST(Zoom, NothingTickedAtTheStartAndPageWidth) {
    TZoom z;
    EXPECT_EQ(z.Combo(), -1);
    EXPECT_TRUE(z.Marcado().isEmpty());
    EXPECT_EQ(z.Modo(), TModoZoom::LarguraPagina);
}

TEST(Zoom, TickingRulesAlongASequence) {
    using M = TModoZoom;
    // All steps act on one TZoom, so each row starts from the state the row before left behind. A
    // percentage click also moves the combo (Menu250 gives index 5), and a mode click clears it to
    // -1 and moves the tick to its own entry.
    const QList<PassoZoom> passos = {
        {PassoZoom::Combo, 3, {}, {}, 3, u"Menu150"_s, M::Percentual, 150},
        {PassoZoom::MenuModo,
         2,
         u"AjustarLarguraMenu"_s,
         {},
         -1,
         u"AjustarLarguraMenu"_s,
         M::LarguraPagina,
         150},
        {PassoZoom::MenuPercentual, 0, u"Menu250"_s, u"&250 %"_s, 5, u"Menu250"_s, M::Percentual, 250},
        {PassoZoom::Combo, 0, {}, {}, 0, u"Menu50"_s, M::Percentual, 50},
        {PassoZoom::MenuModo, 1, u"TamanhoRealMenu"_s, {}, -1, u"TamanhoRealMenu"_s, M::TamanhoReal, 50},
        {PassoZoom::MenuModo, 3, u"AjustarTelaMenu"_s, {}, -1, u"AjustarTelaMenu"_s, M::PaginaInteira, 50},
        {PassoZoom::MenuPercentual, 0, u"Menu75"_s, u"75 %"_s, 1, u"Menu75"_s, M::Percentual, 75},
    };
    TZoom z;
    for (qsizetype i = 0; i < passos.size(); ++i) {
        const PassoZoom& p = passos.at(i);
        bool ok = false;
        switch (p.tipo) {
        case PassoZoom::Combo:
            ok = z.ComboChange(p.valor);
            break;
        case PassoZoom::MenuPercentual:
            ok = z.MenuPercentualClick(p.nome, p.legenda);
            break;
        case PassoZoom::MenuModo:
            ok = z.MenuModoClick(p.nome, p.valor);
            break;
        }
        // Adds the step number to a failure message, since every step fails at the same source
        // lines.
        SCOPED_TRACE(i);
        EXPECT_TRUE(ok);
        EXPECT_EQ(z.Combo(), p.combo);
        EXPECT_EQ(z.Marcado(), p.marcado);
        EXPECT_EQ(z.Modo(), p.modo);
        if (p.modo == M::Percentual) {
            EXPECT_EQ(z.Percentual(), p.percentual);
        }
    }
}

TEST(Zoom, UnknownEntriesChangeNothing) {
    TZoom z;
    // Starts from a state other than the initial one, so a refused call that reset the zoom would
    // be noticed.
    z.ComboChange(2);
    EXPECT_FALSE(z.ComboChange(6));
    EXPECT_FALSE(z.ComboChange(-1));
    EXPECT_FALSE(z.MenuPercentualClick(u"Menu300"_s, u"300 %"_s));
    EXPECT_FALSE(z.MenuModoClick(u"X"_s, 4));
    EXPECT_EQ(z.Combo(), 2);
    EXPECT_EQ(z.Marcado(), u"Menu100"_s);
}

TEST(Zoom, EveryPercentageEntryMatchesItsComboEntry) {
    // The combo rule ticks "Menu" + percentage; each entry of that name must show that percentage.
    const QStringList combo = EntradasCombo();
    ASSERT_EQ(combo.size(), 6);
    // Three tables are tied together by position: the combo texts, the menu entries and
    // PercentualCombo. If their order differed, choosing a combo entry would tick a menu entry for
    // another percentage.
    for (int i = 0; i < 6; ++i) {
        const TEntradaZoom& e = EntradasZoom().at(i);
        EXPECT_EQ(e.nome, u"Menu"_s + QString::number(PercentualCombo(i)));
        EXPECT_EQ(e.legenda, combo.at(i));
    }
}

class PapelTest : public testing::Test {
protected:
    // Must stay declared before pastas: members are initialised in declaration order, and pastas
    // takes its paths from this folder.
    QTemporaryDir dir;
    const uArquivo pastas{dir.filePath(u"Catalogo"_s), dir.filePath(u"usuario"_s)};
};

TEST_F(PapelTest, A4WithoutSettingsFile) {
    EXPECT_EQ(PapelRelatorio(pastas), u"A4"_s);
}

TEST_F(PapelTest, PaperFromTheProgramFolderSettings) {
    // The number picks the settings file to write. PapelRelatorio reads the one written with 0, so
    // the A3 written with 2 further down must not replace Letter.
    uSO::GravaIni(pastas, 0, u"Relatórios"_s, u"TamanhoPapel"_s, u"Letter"_s);
    EXPECT_EQ(PapelRelatorio(pastas), u"Letter"_s);
    // Only the file beside the program counts.
    uSO::GravaIni(pastas, 2, u"Relatórios"_s, u"TamanhoPapel"_s, u"A3"_s);
    EXPECT_EQ(PapelRelatorio(pastas), u"Letter"_s);
}

} // namespace
