// The language box: the setting it writes, the texts it puts on the window, an unknown language.
#include "Janela.h"
#include "TDataSet.h"
#include "uSistemaOperacional.h"
#include "uTopDBGrid.h"
#include <QLayout>
#include <QTabWidget>

using namespace Qt::StringLiterals;

namespace {

// Drives the main window through its language box and compares what the widgets show with literal
// texts. A test first calls Abre, with or without a starting language, then makes choices with
// Escolhe and reads the form, the data module and the stored setting. LinguaGravada reads that
// setting back, and its default "<nenhuma>" tells a setting never written from one holding a
// language. The parameterized LinguaTest runs Confere twice, after the choice and after the window
// is built anew, while the plain JanelaTest cases cover starts, moves of focus and unknown names.
QString LinguaGravada(const Tdm& modulo) {
    return uSO::LeIni(modulo.Ambiente().Pastas, 2, u"QAV"_s, u"LINGUA"_s, u"<nenhuma>"_s);
}

// One row of expected texts. lingua serves both as the entry to choose in the box and as the value
// expected in the setting, so its spelling and accents must match both.
struct Textos {
    QString lingua;
    QString abaCodigo, limpar, eixo, tituloCodigo, tituloProduto, tituloEixo, tituloAltura, linha, janela;
    QStringList produtos;
};

class LinguaTest : public JanelaTest, public testing::WithParamInterface<Textos> {
protected:
    // Needs an open form. Columns are looked up by field name, so the checks do not depend on
    // column order, and EXPECT lets one run report each text that differs.
    void Confere(const Textos& t) {
        EXPECT_EQ(form->ConsultaPageControl->tabText(0), t.abaCodigo);
        EXPECT_EQ(form->LimpaButton->text(), t.limpar);
        EXPECT_EQ(form->EixoLabel->text(), t.eixo);
        EXPECT_EQ(form->Label3->text(), t.linha);
        EXPECT_EQ(form->windowTitle(), t.janela);
        TuTopDBGrid* g = form->GridCodigo;
        // Grid headings are compared with their leading spaces, so the padding in the rows below
        // is part of the expected value: "      Code" has six.
        EXPECT_EQ(g->Titulo(g->ColunaDoCampo(u"iditem"_s)), t.tituloCodigo);
        EXPECT_EQ(g->Titulo(g->ColunaDoCampo(u"produto"_s)), t.tituloProduto);
        EXPECT_EQ(g->Titulo(g->ColunaDoCampo(u"eixo"_s)), t.tituloEixo);
        TuTopDBGrid* d = form->DimensoesGrid;
        EXPECT_EQ(d->Titulo(d->ColunaDoCampo(u"ALTTOTAL"_s)), t.tituloAltura);
        EXPECT_EQ(form->ProdutoCombo->Items(), t.produtos);
    }
};

TEST_P(LinguaTest, EscolhaGravaLimpaERetextoa) {
    Abre();
    // A search on screen, to see the change clear it.
    Escolhe(form->ItemCombo, u"D100"_s);
    // Without a result here, the emptiness check after the language change would pass without
    // proving anything.
    ASSERT_FALSE(Resultado().isEmpty());

    Escolhe(form->LinguaCombo, GetParam().lingua);
    // The stored setting and the module's language in memory are checked apart, since either could
    // change without the other.
    EXPECT_EQ(LinguaGravada(*cat.modulo), GetParam().lingua);
    EXPECT_EQ(cat.modulo->Lingua(), GetParam().lingua);
    EXPECT_TRUE(Resultado().isEmpty());
    EXPECT_EQ(form->ItemCombo->Text(), u""_s);
    Confere(GetParam());

    // The next start is in the chosen language.
    form.reset();
    // Abre gets no language this time, so the one shown must come from what the choice left
    // behind.
    Abre();
    EXPECT_EQ(form->LinguaCombo->Text(), GetParam().lingua);
    Confere(GetParam());
}

// Cases are named by index because test names take only ASCII letters, digits and underscores,
// which "Español" would break. Index 0 is English and 1 is Spanish; Portuguese is tested
// separately below.
INSTANTIATE_TEST_SUITE_P(Linguas, LinguaTest,
                         testing::Values(Textos{u"English"_s,
                                                u"QAV Code"_s,
                                                u"Clear"_s,
                                                u"Axle"_s,
                                                u"      Code"_s,
                                                u"      Product"_s,
                                                u"      Axle"_s,
                                                u"  Height Total"_s,
                                                u"Product's line"_s,
                                                u"QAV - Products Catalog"_s,
                                                {u"Wheel Hub"_s, u"Brake Disc"_s, u"Brake Drum"_s}},
                                         Textos{u"Español"_s,
                                                u"Código QAV"_s,
                                                u"Limpio"_s,
                                                u"Eje"_s,
                                                u"      Código"_s,
                                                u"     Producto"_s,
                                                u"       Eje"_s,
                                                u"       Alt. Total"_s,
                                                u"Línea de producto"_s,
                                                u"QAV - Catálogo de Productos"_s,
                                                {u"Maza de Rueda"_s, u"Disco de Freno"_s,
                                                 u"Campana de Freno"_s}}),
                         [](const testing::TestParamInfo<Textos>& i) { return std::to_string(i.index); });

// With no language given, the window comes up in Portuguese, the first entry of the box, and
// starting alone must not write the setting.
TEST_F(JanelaTest, PrimeiraPartidaEmPortugues) {
    Abre();
    EXPECT_EQ(cat.modulo->Lingua(), u"Português"_s);
    EXPECT_EQ(form->LinguaCombo->currentIndex(), 0);
    EXPECT_FALSE(form->LinguaCombo->itemIcon(0).isNull());
    EXPECT_EQ(form->AtualizacaoLabel->text(), u"Última atualização: 30/06/2025"_s);
    EXPECT_EQ(form->EixoCombo->Items(), (QStringList{u"Ambos"_s, u"Dianteiro"_s, u"Traseiro"_s}));
    // Nothing written until the user chooses.
    EXPECT_EQ(LinguaGravada(*cat.modulo), u"<nenhuma>"_s);
}

TEST_F(JanelaTest, EntradasDeslocadasEmIngles) {
    Abre();
    form->ConsultaPageControl->setCurrentIndex(1);
    // The Portuguese position is the baseline: the entries must stand at pt + 40 in English and
    // back at pt in Spanish.
    const int pt = form->Montadora2Combo->x();
    Escolhe(form->LinguaCombo, u"English"_s);
    // Activating the layout applies pending geometry at once; otherwise x() could still give the
    // position from before the change.
    form->ConsultaPageControl->currentWidget()->layout()->activate();
    EXPECT_EQ(form->Montadora2Combo->x() - pt, 40);
    form->ConsultaPageControl->setCurrentIndex(3);
    form->ConsultaPageControl->currentWidget()->layout()->activate();
    EXPECT_EQ(form->MontadoraCombo->x(), form->Montadora2Combo->x());
    EXPECT_EQ(form->VeiculoCombo->x(), form->Montadora2Combo->x());
    Escolhe(form->LinguaCombo, u"Español"_s);
    form->ConsultaPageControl->currentWidget()->layout()->activate();
    // pt was measured on page 1 and is compared with a box on page 3, so this checks both the
    // return from the English shift and that the two pages line up.
    EXPECT_EQ(form->MontadoraCombo->x(), pt);
}

// Only the words before the date change with the language; the date stays 30/06/2025, and going
// back to Portuguese must restore the very same text.
TEST_F(JanelaTest, PrefixoDaAtualizacaoVoltaAoPortugues) {
    Abre();
    const QString antes = form->AtualizacaoLabel->text();
    Escolhe(form->LinguaCombo, u"Español"_s);
    EXPECT_EQ(form->AtualizacaoLabel->text(), u"Última actualización: 30/06/2025"_s);
    Escolhe(form->LinguaCombo, u"Português"_s);
    EXPECT_EQ(form->AtualizacaoLabel->text(), antes);
}

TEST_F(JanelaTest, SairDaCaixaSemMudarTambemLimpa) {
    Abre(u"English"_s);
    Escolhe(form->ItemCombo, u"D100"_s);
    ASSERT_FALSE(Resultado().isEmpty());
    // The box must hold the focus first, because it is leaving it with Tab that clears the search,
    // even though the language stays English.
    form->LinguaCombo->setFocus(Qt::TabFocusReason);
    Tab();
    EXPECT_TRUE(Resultado().isEmpty());
    EXPECT_EQ(LinguaGravada(*cat.modulo), u"English"_s);
}

// Delete leaves the box with no entry, index -1. Leaving it in that state must not take the blank
// as a language: module, setting and button texts stay English.
TEST_F(JanelaTest, DeleteNaCaixaNaoMudaALingua) {
    Abre(u"English"_s);
    form->LinguaCombo->setFocus(Qt::TabFocusReason);
    QTest::keyClick(form->LinguaCombo, Qt::Key_Delete);
    EXPECT_EQ(form->LinguaCombo->currentIndex(), -1);
    Tab();
    EXPECT_EQ(cat.modulo->Lingua(), u"English"_s);
    EXPECT_EQ(LinguaGravada(*cat.modulo), u"English"_s);
    EXPECT_EQ(form->LimpaButton->text(), u"Clear"_s);
}

// An unknown name is kept as the module's language but matches no entry, so the box shows index -1
// and the window keeps its Portuguese design texts. The product list, unlike the axle list, is
// then empty.
TEST_F(JanelaTest, LinguaDesconhecidaFicaComTextosDoDesenho) {
    Abre(u"Deutsch"_s);
    EXPECT_EQ(cat.modulo->Lingua(), u"Deutsch"_s);
    EXPECT_EQ(form->LinguaCombo->currentIndex(), -1);
    EXPECT_EQ(form->LimpaButton->text(), u"Limpar"_s);
    EXPECT_EQ(form->ConsultaPageControl->tabText(1), u"Código montadora"_s);
    EXPECT_TRUE(form->ProdutoCombo->Items().isEmpty());
    // The designer's axle list is there, and searches by it.
    EXPECT_EQ(form->EixoCombo->Items(), (QStringList{u"Ambos"_s, u"Dianteiro"_s, u"Traseiro"_s}));
    form->ConsultaPageControl->setCurrentIndex(3);
    Escolhe(form->MontadoraCombo, u"Fiat"_s);
    Escolhe(form->EixoCombo, u"Traseiro"_s);
    // Searching Fiat by the rear axle leaves T200 as the only item, which shows that the design's
    // axle texts still work as search values.
    EXPECT_EQ(Resultado(), (QStringList{u"0|Leve|"_s, u"2|Fiat|"_s, u"1|Uno Mille|T200"_s}));
    form->ConsultaPageControl->setCurrentIndex(0);
    // Catalogue values are shown as stored.
    Escolhe(form->ItemCombo, u"D100"_s);
    EXPECT_EQ(Linhas(cat.modulo->CDS, {u"produto"_s}).last(), u"Disco de Freio"_s);
    // Choosing an entry repairs it.
    Escolhe(form->LinguaCombo, u"Español"_s);
    EXPECT_EQ(LinguaGravada(*cat.modulo), u"Español"_s);
    EXPECT_EQ(form->LimpaButton->text(), u"Limpio"_s);
}

TEST_F(JanelaTest, ValoresDoCatalogoNaLinguaDaInterface) {
    Abre(u"English"_s);
    form->ConsultaPageControl->setCurrentIndex(3);
    Escolhe(form->MontadoraCombo, u"Fiat"_s);
    // mid(2) skips the first two rows; in the Fiat search of the test above, those are the "Leve"
    // and "Fiat" headings.
    EXPECT_EQ(Linhas(cat.modulo->CDS, {u"produto"_s, u"eixo"_s, u"tipo"_s}).mid(2),
              (QStringList{u"Brake Disc|Front|Vented"_s, u"Brake Drum|Rear|Without Hubs"_s}));
    // An axle chosen in English searches the stored value.
    Escolhe(form->EixoCombo, u"Rear"_s);
    // "Rear" must find the item that "Traseiro" finds in the Portuguese texts, T200, so the
    // displayed word has to be turned back before the search.
    EXPECT_EQ(Resultado().last(), u"1|Uno Mille|T200"_s);
}

} // namespace
