// The main window by the keyboard alone and through what a screen reader gets, in each language.
#include "Principal.h"
#include "TestCommon.h"
#include "uComboBox.h"
#include "uTopDBGrid.h"
#include <QTabBar>
#include <QTabWidget>

using namespace Qt::StringLiterals;

namespace {

// Each object that claims the focus at a stop is the focused control or the item inside it.
void SoOControleTemFoco(const acessivel::Parada& p) {
    // Both texts take the form role 'name', as in "EditableText 'Mercado'", which is how the
    // entries of p.focados are written, so whole strings can be compared.
    const QString controle = u"%1 '%2'"_s.arg(acessivel::NomePapel(p.papel), p.nome);
    const QString item = u"%1 '%2'"_s.arg(acessivel::NomePapel(p.papelItem), p.nomeItem);
    EXPECT_TRUE(p.focados.contains(controle)) << acessivel::Descreve(p).toStdString();
    // The item may claim the focus only when the stop has one. With NoRole the item text describes
    // nothing, and a match with it must not count.
    for (const QString& f : p.focados)
        EXPECT_TRUE(f == controle || (p.papelItem != QAccessible::NoRole && f == item))
            << f.toStdString() << " also claims the focus at " << acessivel::Descreve(p).toStdString();
}

// One stop of the expected walk. The arrays are indexed by language, 0 to 2. An entry that leaves
// out `item` gets null pointers there, and the test then skips the check of the item's name.
struct Esperada {
    const char* objeto;
    QAccessible::Role papel;
    const char* nome[3]; // Português, English, Español
    const char* item[3] = {};
};

// From the search pages' tabs, on the first page, round to them again.
const Esperada kOrdem[] = {
    {"ConsultaAbas",
     QAccessible::PageTabList,
     {"Páginas de consulta", "Search pages", "Páginas de búsqueda"},
     {"Código QAV", "QAV Code", "Código QAV"}},
    {"ItemCombo", QAccessible::ComboBox, {"Código", "Code", "Código"}},
    {"LinhaCombo", QAccessible::ComboBox, {"Linha do produto", "Product's line", "Línea de producto"}},
    {"MercadoCombo", QAccessible::EditableText, {"Mercado", "Market", "Mercado"}},
    {"GridCodigo",
     QAccessible::Table,
     {"Aplicações encontradas", "Applications found", "Aplicaciones encontradas"}},
    {"AcoesTabControl.0", QAccessible::PushButton, {"Imprimir", "Print View", "Imprimir"}},
    {"AplicacoProdutoButton",
     QAccessible::PushButton,
     {"Aplicações por produto", "Applications for Product", "Aplicaciones por producto"}},
    {"ProdutoMontadoraButton",
     QAccessible::PushButton,
     {"Produtos por montadora", "Products/Original Number", "Productos por Montador"}},
    {"EquivalenciaButton",
     QAccessible::PushButton,
     {"Equivalência fabricantes", "Other Manufacturers", "Fabricantes de equivalencia"}},
    {"BuscaRapidaEdit", QAccessible::EditableText, {"Busca rápida", "Quick search", "Búsqueda rápida"}},
    {"LinguaCombo", QAccessible::ComboBox, {"Idioma", "Idioma", "Idioma"}},
    {"FecharLabel", QAccessible::Link, {"Fechar", "Close", "Cerrar"}},
    {"RzURLLabel1", QAccessible::Link, {"www.qav.com.br", "www.qav.com.br", "www.qav.com.br"}},
    {"LancamentoButton", QAccessible::PushButton, {"Lançamentos", "New Products", "Estrenos"}},
    {"AtualizarButton",
     QAccessible::PushButton,
     {"Atualizar catálogo", "Update catalog", "Actualización del Catálogo"}},
    {"Image3", QAccessible::Link, {"Créditos do programa", "Software credits", "Créditos del programa"}},
};

class OrdemTest : public PrincipalTest, public testing::WithParamInterface<int> {};

TEST_P(OrdemTest, TabSegueATelaEDizOPapelEONomeDeCadaParada) {
    // The same number picks the language to open the window in and the column of names in kOrdem,
    // so the list of languages below must keep the order of those columns.
    const int l = GetParam();
    Abre(QStringList{u"Português"_s, u"English"_s, u"Español"_s}[l]);
    // A search starts where the keys are when the window opens.
    EXPECT_EQ(Foco(), static_cast<QWidget*>(form->ItemCombo));
    // The walk starts on the tab bar, not on ItemCombo where the focus is at opening, so the tab
    // bar is the first entry of kOrdem.
    const QList<acessivel::Parada> ordem =
        acessivel::OrdemTab(form.get(), form->ConsultaPageControl->tabBar());
    QStringList objetos, esperados;
    for (const acessivel::Parada& p : ordem)
        objetos << p.objeto;
    for (const Esperada& e : kOrdem)
        esperados << QString::fromUtf8(e.objeto);
    // Has to be an ASSERT: the loop below indexes kOrdem by the position in `ordem`, which holds
    // only when both lists have the same length and order.
    ASSERT_EQ(objetos, esperados) << acessivel::Descreve(ordem).join(u'\n').toStdString();
    for (qsizetype i = 0; i < ordem.size(); ++i) {
        const acessivel::Parada& p = ordem[i];
        const Esperada& e = kOrdem[i];
        EXPECT_EQ(p.papel, e.papel) << acessivel::Descreve(p).toStdString();
        EXPECT_EQ(p.nome, QString::fromUtf8(e.nome[l]));
        // Of the entries in kOrdem, only the page tabs give an item: the tab that is current at
        // opening, such as "QAV Code" in English.
        if (e.item[l]) {
            EXPECT_EQ(p.nomeItem, QString::fromUtf8(e.item[l]));
        }
        SoOControleTemFoco(p);
    }
}

// The suffix makes a failing language readable in the test name, such as
// Linguas/OrdemTest.<test>/en for parameter 1.
INSTANTIATE_TEST_SUITE_P(Linguas, OrdemTest, testing::Values(0, 1, 2), [](const auto& i) {
    return std::string(i.param == 0 ? "pt" : i.param == 1 ? "en" : "es");
});

// Every page: its inputs after the page tabs, then the filters, the grid it shows, the strip; every
// stop named without layout blanks and alone in claiming the focus.
TEST_F(PrincipalTest, CadaPaginaTemSuasEntradasEntreAsAbasEOsFiltros) {
    Abre(u"English"_s);
    // Indexed by page number. These are the stops that differ from page to page; the ones around
    // them are added when the expected list is built.
    const QStringList entradas[] = {
        {u"ItemCombo"_s},
        {u"Montadora2Combo"_s, u"NumeroCombo"_s},
        {u"FabricantesCombo"_s, u"CodigoFabricantesCombo"_s},
        {u"MontadoraCombo"_s, u"VeiculoCombo"_s, u"AnoIniControl"_s, u"EixoCombo"_s},
        // The type and the other measures wait for a product.
        {u"ProdutoCombo"_s, u"DiamExtEdit"_s, u"AltTotalEdit"_s, u"LimpaButton"_s, u"ProximidadeCheck"_s},
    };
    // One window serves all five pages. Each walk is started from the tab bar again, so where the
    // previous one ended has no effect on the next.
    for (int pagina = 0; pagina < 5; ++pagina) {
        form->ConsultaPageControl->setCurrentIndex(pagina);
        const QList<acessivel::Parada> ordem =
            acessivel::OrdemTab(form.get(), form->ConsultaPageControl->tabBar());
        QStringList objetos;
        for (const acessivel::Parada& p : ordem) {
            objetos << p.objeto;
            EXPECT_FALSE(p.nome.isEmpty()) << acessivel::Descreve(p).toStdString();
            EXPECT_EQ(p.nome, p.nome.trimmed());
            SoOControleTemFoco(p);
        }
        // For page 1 this gives ConsultaAbas, Montadora2Combo, NumeroCombo, LinhaCombo,
        // MercadoCombo, GridCodigo, AcoesTabControl.0. Page 4, the dimension search, shows its own
        // grid in place of GridCodigo.
        const QStringList esperados =
            QStringList{u"ConsultaAbas"_s} + entradas[pagina] +
            QStringList{u"LinhaCombo"_s, u"MercadoCombo"_s,
                        pagina == 4 ? u"DimensoesGrid"_s : u"GridCodigo"_s, u"AcoesTabControl.0"_s};
        // Only the start of the walk is compared, up to the first button of the strip. mid() gives
        // a shorter list when the walk is too short, so that case fails the comparison and does
        // not read past the end.
        EXPECT_EQ(objetos.mid(0, esperados.size()), esperados) << "page " << pagina;
    }
}

} // namespace
