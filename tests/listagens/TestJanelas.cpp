// Each listing generated through its window over a fixture catalogue, as a user runs it: the
// filter typed or ticked, "&Listar" pressed, and the pages read back from the PDF text and the
// workbook cells.
#include "ProgramaDeTeste.h"
#include "RelCodigoAplicacao.h"
#include "RelEquivalencia.h"
#include "RelNumeroMontadora.h"
#include "ReportFixture.h"
#include "RptDevices.h"
#include "TRptViewer.h"
#include "TestCommon.h"
#include "module.h"
#include "uArquivos.h"
#include "uCheckCombo.h"
#include "uComboBox.h"
#include "uMensagens.h"
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace {

// Prepares a catalogue for each test. A test opens a window with Abre, sets its filters, presses
// the button with Lista and reads the pages back through Pdf or Linhas.
class ListagemTest : public testing::Test, protected ProgramaDeTeste {
protected:
    // The statements in depois are appended to the fixture script, so they can use its tables and
    // rows; the long listing adds its applications this way.
    void Prepara(const QString& lingua, const QString& depois = {}) {
        PreparaPrograma(testcommon::ReadTextFile(testcommon::FixturePath(u"listagens.sql"_s)) + depois,
                        lingua);
    }
    void SetUp() override { Prepara(u"Português"_s); }

    // The window as the main window opens it, with its Portuguese parameter.
    template <class T> std::unique_ptr<T> Abre() {
        auto f = std::make_unique<T>(*modulo);
        // The parameter is looked up by the window's own Tipo(), so a test names only the window
        // class.
        f->Parametro = listagem::Definicao(f->Tipo()).parametro;
        // One print time, so two runs of the same list give the same pages.
        f->Relatorio.PrintDateTime = QDateTime(QDate(2026, 12, 31), QTime(10, 0));
        f->show();
        return f;
    }

    // The click runs its handler before returning, but a long listing may still be adding pages
    // afterwards; Gerando() tells.
    static void Lista(TRelListagemForm& f) { QTest::mouseClick(f.AtualizaButton, Qt::LeftButton); }

    // Ticks products by their text and leaves earlier ticks in place. An unknown name fails here,
    // though the ASSERT leaves only this helper and the test goes on.
    static void Marca(TRelListagemForm& f, const QStringList& produtos) {
        for (const QString& p : produtos) {
            const int i = int(f.ProdutoCheck->Items().indexOf(p));
            ASSERT_GE(i, 0) << p.toStdString();
            f.ProdutoCheck->Marcado(i, true);
        }
    }

    // Writes the pages shown in the preview in `formato`; empty when there are none.
    QString Exporta(const TRelListagemForm& f, TRptFormat formato, const QString& nome) {
        EXPECT_TRUE(f.Visualiza->Document());
        if (!f.Visualiza->Document())
            return {};
        const QString caminho = pasta.filePath(nome);
        // Writes the document directly, without the window's own Exporta and its progress window.
        // Pages still to be generated are not waited for here.
        RptExport(*f.Visualiza->Document(), formato, caminho);
        return caminho;
    }

    QString Pdf(const TRelListagemForm& f) {
        const QString caminho = Exporta(f, TRptFormat::Pdf, u"l.pdf"_s);
        // -layout keeps the columns of a printed line side by side, and "-" sends the text to
        // standard output.
        return caminho.isEmpty() ? QString() : RunTool(u"pdftotext"_s, {u"-layout"_s, caminho, u"-"_s});
    }

    // The workbook's rows below the heading bar, each as its non-empty cells joined by "|";
    // the page frame (title, date, page label, footer) left out.
    QStringList Linhas(const TRelListagemForm& f) {
        const QString caminho = Exporta(f, TRptFormat::Xlsx, u"l.xlsx"_s);
        QStringList linhas;
        if (caminho.isEmpty())
            return linhas;
        // True while the rows belong to the body of a page. A row starting with "QAV - " ends the
        // body and the headings of the next page begin it again, so page frames in the middle of a
        // listing are dropped too.
        bool corpo = false;
        for (const auto& linha : WorkbookCells(caminho)) {
            const QString texto = QStringList(linha.values()).join(u'|');
            if (texto.startsWith(u"QAV - "_s)) {
                corpo = false;
                continue;
            }
            // Tested before corpo is updated, so the heading row switches the body on without
            // being added itself.
            if (corpo)
                linhas << texto;
            // The headings on the bar end the page header.
            corpo = corpo || texto.contains(u"Código QAV"_s) || texto.contains(u"QAV Code"_s) ||
                    texto.contains(u"Tipo"_s) || texto.contains(u"Type"_s);
        }
        return linhas;
    }
};

// --- Applications by product ---------------------------------------------------------------

TEST_F(ListagemTest, PreviewStaysEmptyUntilTheFirstList) {
    auto f = Abre<TRelCodigoAplicacaoForm>();
    // Opening the window fills the filters but runs no listing: there is no document and the query
    // is closed until the button is pressed.
    EXPECT_FALSE(f->Visualiza->Document());
    EXPECT_FALSE(f->Query->Active());
    EXPECT_EQ(f->ProdutoCheck->Items(),
              (QStringList{u"Cubo de Roda"_s, u"Disco de Freio"_s, u"Polia"_s, u"Tambor de Freio"_s}));
    EXPECT_EQ(f->ItemCombo->count(), 5);
    EXPECT_EQ(f->windowTitle(), u"Aplicações por produtos"_s);
    // The two trailing blanks are part of the expected caption.
    EXPECT_EQ(f->CodigoLabel->text(), u"Código QAV  "_s);
    Lista(*f);
    ASSERT_TRUE(f->Visualiza->Document());
    EXPECT_EQ(f->Visualiza->PageCount(), 1);
}

TEST_F(ListagemTest, ApplicationsPrintTheYearRangesAndTheGroups) {
    auto f = Abre<TRelCodigoAplicacaoForm>();
    Lista(*f);
    const QString pdf = Pdf(*f);
    // These only show that the texts are printed: "até 2005" is also found inside "1998 até 2005".
    // The row comparison below ties each range to its application.
    for (const QString& ano : {u"até 2005"_s, u"1998 em diante"_s, u"1998 até 2005"_s,
                               u"01/1998 até 05/2005"_s, u"1/1998 até 5/2005"_s})
        EXPECT_TRUE(pdf.contains(ano)) << ano.toStdString();
    EXPECT_TRUE(pdf.contains(u"Aplicações por produto"_s));
    EXPECT_TRUE(pdf.contains(u"Página 1 de 1"_s));
    // Items in code order, each heading its own applications, automakers in name order.
    EXPECT_EQ(Linhas(*f), (QStringList{
                              u"C500"_s,
                              u"Fiat|Palio EX|2001|Traseiro|Cubo de Roda|C/Rolamento"_s,
                              u"D100"_s,
                              u"Fiat|Palio EX|1998 em diante|Traseiro|Disco de Freio|Ventilado"_s,
                              u"Volkswagen|Gol 1.6|até 2005|Dianteiro|Disco de Freio|Ventilado"_s,
                              u"D200"_s,
                              u"Volkswagen|Golf GTI|1998 até 2005|Dianteiro|Disco de Freio|Sólido"_s,
                              u"P400"_s,
                              u"Volkswagen|Gol 1.6|1/1998 até 5/2005|Dianteiro|Polia|Oscilante"_s,
                              u"T300"_s,
                              u"Ford|Ka 1.0|01/1998 até 05/2005|Traseiro|Tambor de Freio|S/ Cubo"_s,
                          }));
}

TEST_F(ListagemTest, CodeWithALeadingBlankFindsNothing) {
    auto f = Abre<TRelCodigoAplicacaoForm>();
    f->ItemCombo->SetText(u"D100"_s);
    Lista(*f);
    // Three lines: the D100 heading and its two applications.
    EXPECT_EQ(Linhas(*f).size(), 3);
    f->ItemCombo->SetText(u" D100"_s);
    Lista(*f);
    // The blank reaches the condition untrimmed, so no code matches and the listing is empty
    // without any message.
    EXPECT_TRUE(f->Query->LastCommand().contains(u" and (i.iditem = ' D100')"_s));
    EXPECT_TRUE(Linhas(*f).isEmpty());
    EXPECT_FALSE(Pdf(*f).contains(u"D100"_s));
    EXPECT_TRUE(caixas.isEmpty());
}

TEST_F(ListagemTest, TwoTickedProductsStayInsideTheirParentheses) {
    auto f = Abre<TRelCodigoAplicacaoForm>();
    Marca(*f, {u"Disco de Freio"_s, u"Polia"_s});
    // The filter text alone has no outer parentheses; the statement adds them. They are needed
    // because "and" binds tighter than "or": without them the Polia condition would stand alone
    // and let rows through that fail the joins and the other filters.
    EXPECT_EQ(f->MontaFiltroProduto(),
              u" and ( i.produto = 'Disco de Freio' ) or \r\n( i.produto = 'Polia' )"_s);
    Lista(*f);
    EXPECT_TRUE(f->Query->LastCommand().contains(
        u"a.idmontadora = v.idmontadora\n and (( i.produto = 'Disco de Freio' ) or \r\n"
        u"( i.produto = 'Polia' ))  order by"_s))
        << f->Query->LastCommand().toStdString();
    QStringList itens;
    // A heading row has a single cell and so no separator, which leaves just the item codes.
    for (const QString& l : Linhas(*f))
        if (!l.contains(u'|'))
            itens << l;
    EXPECT_EQ(itens, (QStringList{u"D100"_s, u"D200"_s, u"P400"_s}));

    // With a code that is neither product, the "or" cannot reach past the code's condition.
    f->ItemCombo->SetText(u"T300"_s);
    // T300 is a Tambor de Freio, so the code and the products exclude each other. A product
    // condition outside the parentheses would still list P400.
    Lista(*f);
    EXPECT_TRUE(Linhas(*f).isEmpty());
}

TEST_F(ListagemTest, NothingTickedListsTheSameAsEverythingTicked) {
    auto f = Abre<TRelNumeroMontadoraForm>();
    Lista(*f);
    const QString nada = Pdf(*f);
    const QStringList linhasNada = Linhas(*f);
    Marca(*f, f->ProdutoCheck->Items());
    Lista(*f);
    // The whole PDF text can be compared because Abre fixes the print time.
    EXPECT_EQ(Pdf(*f), nada);
    EXPECT_EQ(Linhas(*f), linhasNada);
    // Three automaker headings and six numbers.
    EXPECT_EQ(linhasNada.size(), 9);
}

TEST_F(ListagemTest, QuotedTextListsNothingAndChangesNoCondition) {
    const QString ataque = u"D10' or '1'='1"_s;
    auto f = Abre<TRelCodigoAplicacaoForm>();
    f->ItemCombo->SetText(ataque);
    Lista(*f);
    // Each quote in the typed text is doubled, so the whole text stays one SQL string that matches
    // no code.
    EXPECT_TRUE(f->Query->LastCommand().contains(u"(i.iditem = 'D10'' or ''1''=''1')"_s));
    EXPECT_TRUE(Linhas(*f).isEmpty());

    auto m = Abre<TRelNumeroMontadoraForm>();
    Lista(*m);
    const QString semFiltro = m->Query->LastCommand();
    m->MontadoraCombo->SetText(ataque);
    Lista(*m);
    // The automaker filter behaves differently from the code filter: text that is no name in the
    // list adds no condition, so the statement is the same as with an empty filter.
    EXPECT_EQ(m->Query->LastCommand(), semFiltro);
}

// --- Products by automaker -------------------------------------------------------------------

TEST_F(ListagemTest, AnItemInTwoAutomakersListsUnderEachHeadingOnce) {
    auto f = Abre<TRelNumeroMontadoraForm>();
    Lista(*f);
    // Rows stored out of name order come together under one heading per automaker.
    EXPECT_EQ(Linhas(*f),
              (QStringList{u"Fiat"_s, u"FI-005|C500"_s, u"FI-222|D100"_s, u"Ford"_s, u"FO-444|P400"_s,
                           u"Volkswagen"_s, u"VW-000|D200"_s, u"VW-033|T300"_s, u"VW-111|D100"_s}));
    const QString pdf = Pdf(*f);
    // One occurrence in the whole text means the name is printed as a heading and not repeated on
    // its three rows.
    EXPECT_EQ(pdf.count(u"Volkswagen"_s), 1);
    EXPECT_TRUE(pdf.contains(u"Código Montadora"_s));
    EXPECT_TRUE(pdf.contains(u"Produtos por montadora"_s));
}

TEST_F(ListagemTest, AutomakerTypedAnyCaseNarrowsAndPartOfANameListsAll) {
    auto f = Abre<TRelNumeroMontadoraForm>();
    EXPECT_EQ(f->MontadoraCombo->Items(), (QStringList{u"Fiat"_s, u"Ford"_s, u"Volkswagen"_s}));
    const struct {
        QString texto;
        QStringList linhas;
    } casos[] = {
        {u"volkswagen"_s, {u"Volkswagen"_s, u"VW-000|D200"_s, u"VW-033|T300"_s, u"VW-111|D100"_s}},
        {u"FIAT"_s, {u"Fiat"_s, u"FI-005|C500"_s, u"FI-222|D100"_s}},
    };
    for (const auto& c : casos) {
        f->MontadoraCombo->SetText(c.texto);
        Lista(*f);
        EXPECT_EQ(Linhas(*f), c.linhas) << c.texto.toStdString();
    }
    // "Volks" is only part of a name, so no filter applies and all nine lines come back, the same
    // count as with nothing chosen.
    f->MontadoraCombo->SetText(u"Volks"_s);
    Lista(*f);
    EXPECT_EQ(Linhas(*f).size(), 9);
}

TEST_F(ListagemTest, AutomakerChosenByKeyboard) {
    auto f = Abre<TRelNumeroMontadoraForm>();
    f->activateWindow();
    // Keyboard focus belongs to the active window, so the focus checks below would fail before
    // activation.
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
    f->MontadoraCombo->setFocus(Qt::TabFocusReason);
    // Two letters are needed: "f" alone fits both Fiat and Ford.
    QTest::keyClicks(f->MontadoraCombo, u"fo"_s); // completes to Ford
    // The filters first, then "&Listar".
    QTest::keyClick(f->MontadoraCombo, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), f->ProdutoCheck);
    QTest::keyClick(f->ProdutoCheck, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), f->AtualizaButton);
    // Space presses the button that has the focus, so the listing runs without the mouse.
    QTest::keyClick(f->AtualizaButton, Qt::Key_Space);
    EXPECT_EQ(Linhas(*f), (QStringList{u"Ford"_s, u"FO-444|P400"_s}));
}

// --- Maker equivalence ---------------------------------------------------------------------

TEST_F(ListagemTest, EquivalenceGroupsByMakerWithNumbersInOrder) {
    auto f = Abre<TRelEquivalenciaForm>();
    EXPECT_EQ(f->FabricantesCombo->Items(), (QStringList{u"Fremax"_s, u"Hipper"_s}));
    Lista(*f);
    // Hipper comes before Fremax although the combo lists them by name, so the groups don't follow
    // the combo's order. Within a maker the numbers ascend.
    EXPECT_EQ(Linhas(*f), (QStringList{u"Hipper"_s, u"HP-1|T300"_s, u"HP-9|D100"_s, u"Fremax"_s,
                                       u"FX-1|C500"_s, u"FX-2|D100"_s}));
    f->FabricantesCombo->SetText(u"fremax"_s);
    Marca(*f, {u"Cubo de Roda"_s});
    Lista(*f);
    // Both filters apply together: of Fremax's two numbers only FX-1 belongs to a Cubo de Roda,
    // the item C500.
    EXPECT_EQ(Linhas(*f), (QStringList{u"Fremax"_s, u"FX-1|C500"_s}));
    EXPECT_TRUE(Pdf(*f).contains(u"Código fornecedor"_s));
}

TEST_F(ListagemTest, AStatementThatFailsLeavesThePreviewAndShowsNothing) {
    // A column the statement orders by goes after the catalogue opened: the listing's statement fails.
    auto f = Abre<TRelEquivalenciaForm>();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(modulo->BancoAberto().toUtf8().constData(), &db), SQLITE_OK);
    // The index goes first because SQLite refuses to drop a column that an index still uses.
    EXPECT_EQ(
        sqlite3_exec(db, "DROP INDEX concorrenteitem_numero; ALTER TABLE concorrenteitem DROP COLUMN numero;",
                     nullptr, nullptr, nullptr),
        SQLITE_OK);
    // Closed before listing, so this second connection holds no lock on the catalogue when the
    // window reads it.
    sqlite3_close(db);
    Lista(*f);
    EXPECT_FALSE(f->Visualiza->Document());
    // The error is kept in the query, where a caller can find it; no message box is raised.
    EXPECT_FALSE(f->Query->Excecao().isEmpty());
    EXPECT_TRUE(caixas.isEmpty());
}

// --- Languages ---------------------------------------------------------------------------

TEST_F(ListagemTest, EnglishTextsAndValues) {
    // The language is set before the window is created, and its captions are then expected in that
    // language.
    modulo->DefineLingua(u"English"_s);
    auto f = Abre<TRelCodigoAplicacaoForm>();
    EXPECT_EQ(f->windowTitle(), u"Applications for Product"_s);
    EXPECT_EQ(f->CodigoLabel->text(), u"QAV  Code"_s);
    EXPECT_EQ(f->AtualizaButton->text(), u"&Filter"_s);
    // This caption stays in Portuguese in the English window.
    EXPECT_EQ(f->Label2->text(), u"Produto"_s);
    f->ItemCombo->SetText(u"D100"_s);
    Lista(*f);
    const QString pdf = Pdf(*f);
    for (const QString& t : {u"Applications for Product"_s, u"Vehicle Manufacturer"_s, u"Model"_s, u"Year"_s,
                             u"Axle"_s, u"Page 1 of 1"_s, u"QAV - Products Catalog"_s})
        EXPECT_TRUE(pdf.contains(t)) << t.toStdString();
    // Axle, product and type are translated, but the year ranges keep their Portuguese wording,
    // "em diante" and "até".
    EXPECT_EQ(Linhas(*f), (QStringList{u"D100"_s, u"Fiat|Palio EX|1998 em diante|Rear|Brake Disc|Vented"_s,
                                       u"Volkswagen|Gol 1.6|até 2005|Front|Brake Disc|Vented"_s}));
}

TEST_F(ListagemTest, SpanishCodeListTexts) {
    modulo->DefineLingua(u"Español"_s);
    auto m = Abre<TRelNumeroMontadoraForm>();
    EXPECT_EQ(m->windowTitle(), u"Productos por montador"_s);
    EXPECT_EQ(m->MontadoraLabel->text(), u" Armador "_s);
    Lista(*m);
    const QString pdf = Pdf(*m);
    EXPECT_TRUE(pdf.contains(u"Código Armador"_s));
    EXPECT_TRUE(pdf.contains(u"Productos por montador"_s));
    auto e = Abre<TRelEquivalenciaForm>();
    EXPECT_EQ(e->windowTitle(), u"Fabricantes de equivalencia"_s);
    EXPECT_EQ(e->FabricantesLabel->text(), u" Fabricantes "_s);
}

TEST_F(ListagemTest, FilterRowStandsWhereTheReportsPutIt) {
    // Each case builds a different window but hands it over as the common base, so one loop checks
    // all three. listar is the least x of the button's toolbar and combo the width of the filter
    // box.
    const struct {
        std::function<std::unique_ptr<TRelListagemForm>()> abre;
        int listar, combo;
    } casos[] = {
        {[this] { return std::unique_ptr<TRelListagemForm>(Abre<TRelCodigoAplicacaoForm>()); }, 224, 145},
        {[this] { return std::unique_ptr<TRelListagemForm>(Abre<TRelNumeroMontadoraForm>()); }, 234, 161},
        {[this] { return std::unique_ptr<TRelListagemForm>(Abre<TRelEquivalenciaForm>()); }, 235, 161},
    };
    for (const auto& c : casos) {
        auto f = c.abre();
        // Lets pending layout events run before positions and sizes are read.
        QApplication::processEvents();
        EXPECT_EQ(f->RzPanel1->height(), 84);
        // Further right only when the label is wider than the designed one.
        EXPECT_GE(f->PeriodoToolbar->x(), c.listar);
        EXPECT_LE(f->PeriodoToolbar->x(), c.listar + 60);
        EXPECT_TRUE(f->FiltroCombo->isVisible());
        EXPECT_TRUE(f->ProdutoCheck->isVisible());
        EXPECT_EQ(f->FiltroCombo->width(), c.combo);
        EXPECT_EQ(f->Toolbar971->y(), f->PeriodoToolbar->y());
        EXPECT_GE(f->Toolbar971->y(), f->RelatorioToolbar->y() + f->RelatorioToolbar->height());
        // A label's buddy receives the focus when the label's shortcut is pressed, so each label
        // must point to its own filter.
        EXPECT_EQ(f->FiltroLabel->buddy(), f->FiltroCombo);
        EXPECT_EQ(f->Label2->buddy(), f->ProdutoCheck);
        EXPECT_EQ(f->ProdutoCheck->size(), QSize(155, 19));
    }
}

} // namespace

// --- A long listing: the first page at once, the rest while the window stays usable ---------

namespace {

// The override cursor now in force, or the arrow when none is set. The tests use it to see that a
// cursor set for a long task has been taken off again.
Qt::CursorShape Cursor() {
    return QApplication::overrideCursor() ? QApplication::overrideCursor()->shape() : Qt::ArrowCursor;
}

class ListagemLongaTest : public ListagemTest {
protected:
    // 3 000 more applications of two items: some fifty pages.
    void SetUp() override {
        // The recursion counts from 1 to 3000; even numbers go to D100 and odd ones to T300, 1500
        // each, all for the same vehicle and automaker.
        Prepara(u"Português"_s,
                u"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
                u"INSERT INTO aplicacao (iditem, idveiculo, idmontadora, ano, eixo) "
                u"SELECT CASE i % 2 WHEN 0 THEN 'D100' ELSE 'T300' END, 30, 3, '2001', 'Traseiro' FROM n;"_s);
    }
};

TEST_F(ListagemLongaTest, FirstPageAtOnceThenThePageCount) {
    auto f = Abre<TRelCodigoAplicacaoForm>();
    QList<Qt::CursorShape> aoAbrir;
    // Notes the cursor at the moment the query becomes active, which can't be seen from outside
    // because the click returns only later.
    const auto ligacao = QObject::connect(f->Query, &TDataSet::StateChanged, f.get(), [&] {
        if (f->Query->Active())
            aoAbrir << Cursor();
    });
    Lista(*f);
    // aoAbrir is declared after the window and destroyed before it, so the link is cut here and no
    // later state change can write to it.
    QObject::disconnect(ligacao);
    EXPECT_EQ(aoAbrir, QList<Qt::CursorShape>{Qt::WaitCursor}); // while the rows are read
    // The click has returned while pages are still being made; the rest is done from the event
    // loop.
    ASSERT_TRUE(f->Gerando());
    EXPECT_LT(f->Query->RecordCount(), 3000); // the rest is read as the pages need it
    const int prontas = f->Visualiza->PageCount();
    EXPECT_GE(prontas, 1);
    // The three dots mark a page count that is not final yet.
    EXPECT_EQ(f->StatusPainel[0]->text(), u"Página 1 de %1..."_s.arg(prontas));
    // The busy cursor replaces the wait cursor once the window can be used again.
    EXPECT_EQ(Cursor(), Qt::BusyCursor);
    // Waits by running the event loop, which is what lets the generation go on.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !f->Gerando(); }, 30000));
    const int total = f->Visualiza->PageCount();
    EXPECT_GT(total, 40);
    EXPECT_EQ(f->StatusPainel[0]->text(), u"Página 1 de %1"_s.arg(total));
    EXPECT_EQ(Cursor(), Qt::ArrowCursor);
    // More than the 3000 added rows, since the fixture's own applications are read as well.
    EXPECT_GT(f->Query->RecordCount(), 3000);
    // The last page carries its own number as the total, so the total printed is the final one.
    // One arg() call fills both %1 marks.
    EXPECT_TRUE(Pdf(*f).contains(u"Página %1 de %1"_s.arg(total)));
}

TEST_F(ListagemLongaTest, ListingAgainWhileGeneratingStartsOverWithTheNewFilter) {
    auto f = Abre<TRelCodigoAplicacaoForm>();
    Lista(*f);
    ASSERT_TRUE(f->Gerando());
    f->ItemCombo->SetText(u"P400"_s);
    Lista(*f);
    // P400 has a single application, so the new listing is complete when the click returns.
    EXPECT_FALSE(f->Gerando());
    EXPECT_EQ(Linhas(*f),
              (QStringList{u"P400"_s, u"Volkswagen|Gol 1.6|1/1998 até 5/2005|Dianteiro|Polia|Oscilante"_s}));
    // An arrow here means the busy cursor of the abandoned listing was removed too and not left
    // under a second one.
    EXPECT_EQ(Cursor(), Qt::ArrowCursor);
}

TEST_F(ListagemLongaTest, ClosingMidwayStopsTheWork) {
    auto f = Abre<TRelCodigoAplicacaoForm>();
    Lista(*f);
    ASSERT_TRUE(f->Gerando());
    // Holding the document keeps its page count readable after the window has closed.
    const auto doc = f->Visualiza->Document();
    QTest::keyClick(f.get(), Qt::Key_Escape);
    EXPECT_FALSE(f->isVisible());
    EXPECT_FALSE(f->Gerando());
    EXPECT_EQ(Cursor(), Qt::ArrowCursor);
    const int paginas = doc->PageCount();
    // Gives any step still queued the chance to run; a generation that hadn't stopped would add
    // pages in this time.
    QTest::qWait(50);
    EXPECT_EQ(doc->PageCount(), paginas);
}

} // namespace

// --- Exporting a long listing: a progress window that can stop it -------------------------

namespace {

// Runs `acao` on the export's progress window once it shows during `exporta`.
bool NoProgresso(TRelListagemForm& f, const std::function<void(QProgressDialog&)>& acao,
                 const std::function<void()>& exporta) {
    // Makes sure acao runs once although the timer keeps firing, and becomes the result: false
    // means the progress window was not seen, which the callers treat as a failure.
    bool visto = false;
    QTimer t;
    // The timer is local, so this connection and the references it captures end with the function.
    QObject::connect(&t, &QTimer::timeout, [&] {
        auto* p = f.findChild<QProgressDialog*>(u"ProgressoExportacao"_s);
        if (!visto && p && p->isVisible()) {
            visto = true;
            acao(*p);
        }
    });
    // Started before exporta because that call blocks. With interval 0 the timer fires whenever
    // the export processes events, which is the only time the progress window can be caught.
    t.start(0);
    exporta();
    return visto;
}

TEST_F(ListagemLongaTest, ExportShowsItsProgressAndWritesEveryPage) {
    auto f = Abre<TRelCodigoAplicacaoForm>();
    Lista(*f);
    // Finishes the pages still missing, so that the page count taken below is the final one.
    ASSERT_TRUE(f->CompletaGeracao());
    // With no waiting time the progress window is expected at once, so even a quick export has to
    // show it.
    f->EsperaProgresso = 0;
    const int total = f->Visualiza->PageCount();
    for (const auto& par : {std::pair{TRptFormat::Pdf, u"l.pdf"_s}, {TRptFormat::Xlsx, u"l.xlsx"_s}}) {
        const TRptFormat formato = par.first;
        const QString& nome = par.second;
        const QString caminho = pasta.filePath(nome);
        // The starting values can't satisfy the checks below, so those pass only if the progress
        // window was read and the export reported success.
        int maximo = -1;
        QString texto;
        bool exportou = false;
        EXPECT_TRUE(NoProgresso(
            *f,
            [&](QProgressDialog& p) {
                maximo = p.maximum();
                texto = p.labelText();
            },
            [&] { exportou = f->Exporta(formato, caminho); }));
        EXPECT_TRUE(exportou);
        // Progress is counted in pages, one step for each page of the listing.
        EXPECT_EQ(maximo, total);
        EXPECT_TRUE(texto.startsWith(u"Exportando a página "_s)) << texto.toStdString();
        EXPECT_TRUE(texto.endsWith(u" de %1..."_s.arg(total))) << texto.toStdString();
        EXPECT_EQ(Cursor(), Qt::ArrowCursor);
    }
    const QString info = RunTool(u"pdfinfo"_s, {pasta.filePath(u"l.pdf"_s)});
    // Takes the text between "Pages:" and the end of that line, so "Pages:   52" gives 52.
    EXPECT_EQ(info.section(u"Pages:"_s, 1, 1).section(u'\n', 0, 0).trimmed().toInt(), total);
    // The last row of the sheet belongs to a page frame, which shows that the workbook was written
    // through to the end of a page.
    EXPECT_TRUE(WorkbookCells(pasta.filePath(u"l.xlsx"_s)).last().first().contains(u"QAV - "_s));
}

TEST_F(ListagemLongaTest, CancellingTheExportLeavesNoFile) {
    auto f = Abre<TRelCodigoAplicacaoForm>();
    Lista(*f);
    ASSERT_TRUE(f->CompletaGeracao());
    f->EsperaProgresso = 0;
    for (const auto& par : {std::pair{TRptFormat::Pdf, u"c.pdf"_s}, {TRptFormat::Xlsx, u"c.xlsx"_s}}) {
        const TRptFormat formato = par.first;
        const QString& nome = par.second;
        const QString caminho = pasta.filePath(nome);
        // Starts as true, so the check below passes only if Exporta ran and returned false.
        bool exportou = true;
        EXPECT_TRUE(NoProgresso(
            *f, [](QProgressDialog& p) { p.cancel(); }, [&] { exportou = f->Exporta(formato, caminho); }));
        EXPECT_FALSE(exportou);
        EXPECT_FALSE(QFileInfo::exists(caminho)) << nome.toStdString();
    }
    // Looks for hidden files and for names that merely contain ".xlsx", so a partly written
    // workbook under a temporary name would be found as well.
    EXPECT_TRUE(
        QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name).filter(u".xlsx"_s).isEmpty());
    EXPECT_TRUE(caixas.isEmpty());
}

} // namespace

// --- RTF in a word processor -----------------------------------------------------------------

// The RTF converted by Writer shows the words of the PDF at the same places: headings on their
// bar, codes whole, the footer's texts, in both code list and the applications list.
TEST_F(ListagemTest, RtfReadsInAWordProcessorAsThePdf) {
    modulo->DefineLingua(u"English"_s);
    // Both windows stay open until the comparison is done, because it receives plain pointers to
    // the documents they show.
    auto e = Abre<TRelEquivalenciaForm>();
    Lista(*e);
    auto a = Abre<TRelCodigoAplicacaoForm>();
    Lista(*a);
    ASSERT_TRUE(e->Visualiza->Document() && a->Visualiza->Document());
    const WriterComparison c =
        CompareThroughWriter(pasta.path(), {{u"equivalencia"_s, e->Visualiza->Document().get()},
                                            {u"aplicacoes"_s, a->Visualiza->Document().get()}});
    // A reason in skipped means the comparison couldn't be made, so the test is skipped and not
    // failed.
    if (!c.skipped.isEmpty())
        GTEST_SKIP() << c.skipped.toStdString();
    // Compared with an empty list instead of testing isEmpty(), so a failure prints the entries
    // that differ.
    EXPECT_EQ(c.apart, QStringList());
}
