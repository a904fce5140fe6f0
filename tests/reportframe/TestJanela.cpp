// The report window on real widgets, over a fixture catalogue: texts per language, the page
// frame as printed (read back from the PDF), e-mail through a stand-in mail helper, export and
// archive through the real file dialogs, zoom ticking, paging, geometry and paper.
#include "ProgramaDeTeste.h"
#include "RelDemo.h"
#include "RptDevices.h"
#include "RptPrintDialog.h"
#include "SubstitutoEmail.h"
#include "TRptViewer.h"
#include "TestCommon.h"
#include "module.h"
#include "uArquivos.h"
#include "uMensagens.h"
#include "uSistemaOperacional.h"
#include <QAccessible>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// 150 items over three products, so the listing runs over several pages.
const QString kItens =
    u"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 150) "
    u"INSERT INTO item (iditem, produto, tipo, lancamento) "
    u"SELECT printf('QAV%04d', i), CASE i % 3 WHEN 0 THEN 'Disco de Freio' WHEN 1 THEN 'Tambor de Freio' "
    u"ELSE 'Cubo de Roda' END, 'Ventilado', CASE WHEN i % 10 = 0 THEN 'S' ELSE 'N' END FROM n;"
    u"INSERT INTO atualizacao VALUES ('2007-03-15 00:00:00');"_s;

// A program folder with a fixture catalogue, the data module on it, and the language.
class JanelaTest : public testing::Test, protected ProgramaDeTeste {
protected:
    // SetUp calls this with the defaults; a test that needs other rows calls it again before it
    // opens a window.
    void Prepara(const QString& sql = kItens, const QString& lingua = u"Português"_s) {
        PreparaPrograma(sql, lingua);
    }
    void SetUp() override { Prepara(); }

    // A report window shown with its parameter, as the opener shows it.
    std::unique_ptr<TRelDemoForm> Abre(const QString& parametro = u"Código QAV"_s,
                                       QWidget* principal = nullptr) {
        auto f = std::make_unique<TRelDemoForm>(modulo.get(), principal);
        // The parameter has to be set before show(), which generates the report and takes the
        // window title and the printed heading from it.
        f->Parametro = parametro;
        f->show();
        return f;
    }

    // The script and its record lie in the program folder of the test, so they go away with it.
    QString Substituto(int codigo) const { return substituto::Escreve(pasta.path(), codigo); }
    QStringList ArgumentosRecebidos() const { return substituto::Recebidos(pasta.path()); }
};

// Reads a PDF back as text by running pdftotext, with "-" sending the result to standard output.
// On a timeout or a non-zero exit it returns a marker text, so the caller's search fails with a
// readable cause.
QString TextoPdf(const QString& caminho) {
    QProcess p;
    p.start(u"pdftotext"_s, {u"-layout"_s, caminho, u"-"_s});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return u"<pdftotext falhou>"_s;
    return QString::fromUtf8(p.readAllStandardOutput());
}

// A file that cannot be opened reads as empty, which fails the callers' checks for a known
// beginning.
QByteArray Conteudo(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Runs `acao` on the file dialog that `abre` shows, then returns.
void NoDialogo(const std::function<void(QFileDialog*)>& acao, const std::function<void()>& abre) {
    bool visto = false;
    QTimer t;
    // The dialog runs its own event loop inside `abre`, so code after that call cannot reach it.
    // The timer keeps firing in that inner loop and finds the dialog as the active modal widget.
    QObject::connect(&t, &QTimer::timeout, [&] {
        if (auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            // Stopped before `acao` runs, because the action may process events and a further tick
            // would then start it a second time on the same dialog.
            t.stop();
            visto = true;
            acao(d);
        }
    });
    // The timer has to run before `abre` is called, since that call returns only once the dialog
    // has closed.
    t.start(20);
    abre();
    EXPECT_TRUE(visto) << "no file dialog was shown";
}

// Types `caminho` in the dialog's name box and presses its accept button.
void Escolhe(QFileDialog* d, const QString& caminho) {
    // fileNameEdit is the object name inside Qt's own dialog; a native platform dialog has no such
    // child and would fail here.
    auto* nome = d->findChild<QLineEdit*>(u"fileNameEdit"_s);
    ASSERT_NE(nome, nullptr);
    nome->setText(caminho);
    static_cast<QDialog*>(d)->accept(); // QFileDialog hides the slot it overrides
}

// --- Texts per language ---------------------------------------------------------------------

struct CasoLingua {
    std::string nome;
    // `lingua` is the language name given to the program; the fields after it are the texts
    // expected for it.
    QString lingua;
    QStringList
        textos; // ToolbarButton971, AtualizaButton, RzPanel3, Label1, LancamentoButton, AtualizarButton
    QString atualizacao;
    // The word that stands before the page number on paper, and the footer text.
    QString paginaPdf, rodapePdf;
};
void PrintTo(const CasoLingua& c, std::ostream* os) {
    *os << c.nome;
}

// Overrides SetUp so that the program is prepared in the language of the case before any window is
// built.
class LinguaTest : public JanelaTest, public testing::WithParamInterface<CasoLingua> {
protected:
    void SetUp() override { Prepara(kItens, GetParam().lingua); }
};

TEST_P(LinguaTest, FrameTextsFollowTheLanguage) {
    const CasoLingua& c = GetParam();
    // The window is never shown: its texts must be right as soon as the constructor returns.
    TRelDemoForm f(modulo.get());
    const QStringList textos{f.ToolbarButton971->text(), f.AtualizaButton->text(),
                             f.RzPanel3->text(),         f.Label1->text(),
                             f.LancamentoButton->text(), f.AtualizarButton->text()};
    EXPECT_EQ(textos, c.textos);
    EXPECT_EQ(f.AtualizacaoLabel->text(), c.atualizacao);
}

TEST_P(LinguaTest, PrintedPageLabelAndFooterFollowTheLanguageStatusStaysPortuguese) {
    const CasoLingua& c = GetParam();
    auto f = Abre();
    // 150 rows of 3.969 mm take about 595 mm, more than two A4 sheets of 297 mm, so at least three
    // pages are certain.
    ASSERT_GE(f->Visualiza->PageCount(), 3);
    f->ProximoButtonClick();
    const QString total = QString::number(f->Visualiza->PageCount());
    // The status panel is compared with the Portuguese wording in each language case; only the
    // printed label changes with the language.
    EXPECT_EQ(f->StatusPainel[0]->text(), u"Página 2 de "_s + total);

    const QString pdf = pasta.filePath(u"saida.pdf"_s);
    RptExportPdf(*f->Visualiza->Document(), pdf);
    // pdftotext ends each page with a form feed, so piece i is page i + 1 and an empty piece
    // follows the last page.
    const QStringList paginas = TextoPdf(pdf).split(u'\f');
    ASSERT_GE(paginas.size(), 3);
    EXPECT_TRUE(paginas[1].contains(c.paginaPdf + u" 2 "_s)) << paginas[1].left(600).toStdString();
    for (int i = 0; i < f->Visualiza->PageCount(); ++i) {
        // The call to arg binds to the literal alone, before the +. The blank after the number
        // keeps "Página 1 " from matching "Página 10 ".
        const QString alvo = c.paginaPdf + u" %1 "_s.arg(i + 1);
        EXPECT_TRUE(paginas[i].contains(alvo)) << i;
        EXPECT_TRUE(paginas[i].contains(c.rodapePdf)) << i;
        EXPECT_TRUE(paginas[i].contains(u"Código QAV"_s)) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Linguas, LinguaTest,
    testing::Values(CasoLingua{"Portugues",
                               u"Português"_s,
                               {u"&Exportar"_s, u"&Listar"_s, u"  .:: Filtros"_s, u"Voltar"_s,
                                u"Lançamentos"_s, u"Atualizar catálogo"_s},
                               u"Última atualização: 15/03/2007"_s,
                               u"Página"_s,
                               u"QAV - Catálogo de produtos"_s},
                    CasoLingua{"English",
                               u"English"_s,
                               {u"&Export"_s, u"&Filter"_s, u"  .:: Filters"_s, u"Back"_s, u"New Products"_s,
                                u"Update catalog"_s},
                               u"Last Update: 15/03/2007"_s,
                               u"Page"_s,
                               u"QAV - Products Catalog"_s},
                    CasoLingua{"Espanol",
                               u"Español"_s,
                               {u"&De exportación"_s, u"&Lista"_s, u"  .:: Filtros"_s, u"Vuelve"_s,
                                u"Estrenos"_s, u"Actualización del Catálogo"_s},
                               u"Última actualización: 15/03/2007"_s,
                               u"Oja"_s,
                               u"QAV - Catálogo de productos"_s},
                    // Another language keeps the designed texts; the page label keeps the engine's words.
                    CasoLingua{"Outra",
                               u"Deutsch"_s,
                               {u"&Exportar"_s, u"&Listar"_s, u"  .:: Filtros"_s, u"Voltar"_s,
                                u"Lançamentos"_s, u"Atualizar catálogo"_s},
                               u"Última atualização: 15/03/2007"_s,
                               u"Page"_s,
                               u"QAV - Catálogo de produtos"_s}),
    [](const auto& i) { return i.param.nome; });

TEST_F(JanelaTest, PageLabelReadsPageNOfMOnEveryPage) {
    // The language is changed on the data module before the window is opened, which takes its
    // texts from there.
    modulo->DefineLingua(u"English"_s);
    auto f = Abre();
    const int total = f->Visualiza->PageCount();
    const QString pdf = pasta.filePath(u"saida.pdf"_s);
    RptExportPdf(*f->Visualiza->Document(), pdf);
    const QStringList paginas = TextoPdf(pdf).split(u'\f');
    // The loop stays within `total`, because the split text has one more, empty, piece. With 4
    // pages, the second must read "Page 2 of 4".
    for (int i = 0; i < total; ++i)
        EXPECT_TRUE(paginas[i].contains(u"Page %1 of %2"_s.arg(i + 1).arg(total))) << i;
}

// --- The page frame as generated ------------------------------------------------------------

const TRptItem* TextoNaPagina(const TRptPage& pagina, const QString& texto) {
    // Looks for a text item equal to `texto` as a whole and returns the first one, or null. The
    // pointer goes into the page's own list and is good only while the document lives and the page
    // is unchanged.
    for (const TRptItem& i : pagina.items)
        if (i.kind == TRptKind::Text && pagina.Text(i) == texto)
            return &i;
    return nullptr;
}

// Checks the first page's items against the designed millimetres. Both sides go through RptUm, so
// most positions can be compared exactly as integers.
TEST_F(JanelaTest, PageFrameStandsWhereDesignedInMillimetres) {
    auto f = Abre(u"Código QAV"_s);
    const TRptDocument& doc = *f->Visualiza->Document();
    const TRptPage& pagina = doc.Page(0);
    // Horizontal positions, and the vertical ones in the heading, count from the 6.35 mm margin,
    // so it is added to each designed offset.
    const qint32 margem = RptUm(6.35);

    const TRptItem* titulo = TextoNaPagina(pagina, u"Código QAV"_s);
    ASSERT_NE(titulo, nullptr);
    // 105 mm is half the A4 width of 210 mm. The middle of the box is compared rather than its
    // left edge, which depends on the box's width.
    EXPECT_NEAR(titulo->x + titulo->w / 2.0, RptUm(105), 50); // centred on the paper
    EXPECT_EQ(titulo->y, margem + RptUm(17.727));
    EXPECT_TRUE(doc.Fonts.at(titulo->style).bold);
    EXPECT_EQ(doc.Fonts.at(titulo->style).size, 12);

    const TRptItem* rotulo = TextoNaPagina(pagina, u"Página 1 de %1"_s.arg(doc.PageCount()));
    ASSERT_NE(rotulo, nullptr);
    EXPECT_EQ(rotulo->align, TRptAlign::Right);
    // For a text aligned right it is the right edge that is fixed, so x + w is compared and the
    // width may vary.
    EXPECT_EQ(rotulo->x + rotulo->w, margem + RptUm(197.644));
    EXPECT_EQ(rotulo->y, margem + RptUm(12.171));

    const TRptItem* rodape = TextoNaPagina(pagina, u"QAV - Catálogo de produtos"_s);
    ASSERT_NE(rodape, nullptr);
    // Counted from the foot of the paper: 297 less the 6.35 margin and the 6.085 footer height
    // gives 284.565, and the text lies 1.323 below that, at 285.888 mm.
    EXPECT_EQ(rodape->y, RptUm(297 - 6.35 - 6.085 + 1.323));
    const TRptItem* site = TextoNaPagina(pagina, u"www.qav.com.br"_s);
    ASSERT_NE(site, nullptr);
    EXPECT_EQ(site->x + site->w, margem + RptUm(193.898));
    EXPECT_TRUE(doc.Fonts.at(site->style).underline);

    // The heading bar, the footer bar, the logo, and the two frame lines beside the rows.
    int barras = 0, linhas = 0, figuras = 0;
    for (const TRptItem& i : pagina.items) {
        // Both bars share the left edge 1.852 and the width 194.205 mm, which tells them from
        // other rectangles on the page.
        if (i.kind == TRptKind::Rect && i.x == margem + RptUm(1.852) && i.w == RptUm(196.057 - 1.852)) {
            ++barras;
            // Height on the page tells the bars apart: above 100 mm it is the dark heading bar,
            // below that the light footer bar.
            EXPECT_EQ(i.extra, i.y < RptUm(100) ? qRgb(114, 126, 124) : qRgb(192, 192, 192)) << i.y;
        }
        // A vertical line has no width. Only the left one of the pair is matched, by its x, so
        // each band counts once.
        if (i.kind == TRptKind::Line && i.w == 0 && i.x == margem + RptUm(1.852)) {
            ++linhas;
            // Each row's or group heading's own height: the lines neither stop short nor overrun.
            EXPECT_TRUE(std::abs(i.h - RptUm(3.969)) <= 1 || std::abs(i.h - RptUm(4.233)) <= 1) << i.h;
        }
        if (i.kind == TRptKind::Image)
            ++figuras;
    }
    // Without these counts the test would pass on a page where no item matched, since the checks
    // above run only for matches.
    EXPECT_EQ(barras, 2);
    EXPECT_GE(linhas, 2);
    EXPECT_EQ(figuras, 1);
}

TEST_F(JanelaTest, WaitCursorShowsWhileTheReportGenerates) {
    auto f = Abre();
    QList<Qt::CursorShape> formas;
    // The hook is set after Abre, so it sees only the second run started below. A page without an
    // override cursor is noted as an arrow and makes the count fall short.
    f->Relatorio.OnPage = [&](int) {
        formas << (QApplication::overrideCursor() ? QApplication::overrideCursor()->shape()
                                                  : Qt::ArrowCursor);
    };
    f->Gera();
    // With no page recorded the comparison below would be 0 against 0 and pass without having
    // tested anything.
    ASSERT_FALSE(formas.isEmpty());
    EXPECT_EQ(formas.count(Qt::WaitCursor), formas.size());
    // Override cursors form a stack, so a null here shows that each one set was also taken off.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// --- Show: title, caption, paper, printer ----------------------------------------------------

TEST_F(JanelaTest, ShowingGeneratesWithTitleCaptionAndA4) {
    auto f = Abre(u"Código QAV"_s);
    EXPECT_EQ(f->windowTitle(), u"Código QAV"_s);
    EXPECT_EQ(f->NomeRelppLabel->Caption, u"Código QAV"_s);
    EXPECT_EQ(f->Visualiza->CurrentPage(), 1);
    EXPECT_EQ(f->StatusPainel[0]->text(), u"Página 1 de %1"_s.arg(f->Visualiza->PageCount()));
    EXPECT_EQ(f->StatusPainel[1]->text(), u"A4"_s);
    // The expected name comes from the same function the window's text should agree with, because
    // it depends on the printer setup of the machine; the next check only asks that it is not
    // empty.
    EXPECT_EQ(f->StatusPainel[2]->text(), RptPrinterDisplayName(u"Default"_s));
    EXPECT_FALSE(f->StatusPainel[2]->text().isEmpty());
    EXPECT_EQ(f->Visualiza->Document()->PaperName, u"A4"_s);
    EXPECT_FALSE(f->TopPanel->isVisible());
    EXPECT_TRUE(f->BaseBottomPanel->isVisible());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(JanelaTest, PaperComesFromTheProgramFolderSettings) {
    // Written before the window opens, as the paper size is picked up from the settings when the
    // report is shown.
    uSO::GravaIni(modulo->Ambiente().Pastas, 0, u"Relatórios"_s, u"TamanhoPapel"_s, u"Letter"_s);
    auto f = Abre();
    EXPECT_EQ(f->StatusPainel[1]->text(), u"Letter"_s);
    EXPECT_EQ(f->Visualiza->Document()->PaperName, u"Letter"_s);
    // Letter is 8.5 inches wide, which is 215.9 mm.
    EXPECT_NEAR(f->Visualiza->Document()->PageSizeMm.width(), 215.9, 0.1);
}

TEST_F(JanelaTest, NoRowsGiveOneBlankPageWithoutMessage) {
    // Replaces the 150 items with an empty table and leaves only the catalogue's date. The query
    // opens but has no rows, which must still give a page.
    Prepara(u"INSERT INTO atualizacao VALUES ('2007-03-15 00:00:00');"_s);
    auto f = Abre();
    EXPECT_EQ(f->Visualiza->PageCount(), 1);
    EXPECT_EQ(f->StatusPainel[0]->text(), u"Página 1 de 1"_s);
    EXPECT_TRUE(caixas.isEmpty());
}

TEST_F(JanelaTest, ClosedDataShowsAnEmptyPreview) {
    // A closed query differs from an open one without rows: it gives 0 pages, not one blank page.
    TRelDemoForm f(modulo.get(), nullptr, false);
    f.Parametro = u"Aplicações por produto"_s;
    f.show();
    EXPECT_EQ(f.Visualiza->PageCount(), 0);
    EXPECT_EQ(f.windowTitle(), u"Aplicações por produto"_s);
    // Nothing to send or export yet: no file, no box.
    f.Email.Programa = Substituto(0);
    // With no page to send, the button must neither write a PDF nor start the helper, although a
    // working one is set.
    f.EmailButtonClick();
    EXPECT_TRUE(f.AnexoEmail().isEmpty());
    EXPECT_TRUE(ArgumentosRecebidos().isEmpty());
}

TEST_F(JanelaTest, FilterReportsGetASecondToolbarRow) {
    auto f = Abre();
    f->PeriodoToolbar->show(); // the demo hides it, as the reports without filters do
    // Layout changes are applied by events, so the sizes are settled only after these have run.
    QApplication::processEvents();
    EXPECT_EQ(f->RzPanel1->height(), 57);
    EXPECT_EQ(f->PeriodoToolbar->y(), f->RelatorioToolbar->y()); // on the first row
    EXPECT_TRUE(f->Dock->rect().contains(f->RelatorioToolbar->geometry()));
    // The second row is made on request. Asking again must return the same layout, or each call
    // would add another row to the dock.
    QHBoxLayout* linha = f->SegundaLinhaDock();
    EXPECT_EQ(f->SegundaLinhaDock(), linha);
    linha->insertWidget(0, f->PeriodoToolbar);
    QApplication::processEvents();
    // The panel grows from 57 to 84, which is 27 for the second row, and the period bar now starts
    // below the report bar.
    EXPECT_EQ(f->RzPanel1->height(), 84);
    EXPECT_GE(f->PeriodoToolbar->y(), f->RelatorioToolbar->y() + f->RelatorioToolbar->height());
    EXPECT_TRUE(f->Dock->rect().contains(f->PeriodoToolbar->geometry()));
}

// --- Geometry taken over from the main window ------------------------------------------------

TEST_F(JanelaTest, NormalMainWindowLendsItsPlaceAndSize) {
    QWidget principal;
    // The main window is never shown; its geometry is set directly, and the report must have
    // copied it by the end of its constructor.
    principal.setGeometry(60, 70, 1000, 720);
    TRelDemoForm f(modulo.get(), &principal);
    EXPECT_EQ(f.geometry(), principal.geometry());
    EXPECT_EQ(f.windowState() & Qt::WindowMaximized, Qt::WindowNoState);
}

TEST_F(JanelaTest, MaximisedMainWindowOpensTheReportMaximised) {
    QWidget principal;
    // The state is set without showing the window, so the report has to read the state itself and
    // not the size on screen.
    principal.setWindowState(Qt::WindowMaximized);
    TRelDemoForm f(modulo.get(), &principal);
    EXPECT_TRUE(f.windowState() & Qt::WindowMaximized);
}

// --- Paging ----------------------------------------------------------------------------------

TEST_F(JanelaTest, NextOnTheLastAndPreviousOnTheFirstStayPut) {
    auto f = Abre();
    const int total = f->Visualiza->PageCount();
    ASSERT_GE(total, 3);
    // Page 1 is already shown, so this click must change nothing; the same is tried with Next on
    // the last page below.
    QTest::mouseClick(f->AnteriorButton, Qt::LeftButton);
    EXPECT_EQ(f->Visualiza->CurrentPage(), 1);
    QTest::mouseClick(f->ProximoButton, Qt::LeftButton);
    EXPECT_EQ(f->Visualiza->CurrentPage(), 2);
    QTest::mouseClick(f->UltimoButton, Qt::LeftButton);
    EXPECT_EQ(f->Visualiza->CurrentPage(), total);
    QTest::mouseClick(f->ProximoButton, Qt::LeftButton);
    EXPECT_EQ(f->Visualiza->CurrentPage(), total);
    // arg replaces each place marked %1, so a single call fills in both numbers.
    EXPECT_EQ(f->StatusPainel[0]->text(), u"Página %1 de %1"_s.arg(total));
    QTest::mouseClick(f->PrimeiroButton, Qt::LeftButton);
    EXPECT_EQ(f->Visualiza->CurrentPage(), 1);
    QTest::mouseClick(f->AnteriorButton, Qt::LeftButton);
    EXPECT_EQ(f->Visualiza->CurrentPage(), 1);
}

// Tab reaches every button of the toolbar in the order it shows them, each with its name for a
// screen reader, and Space presses the one that has the focus.
TEST_F(JanelaTest, ToolbarButtonsAreReachedByTabAndPressedBySpace) {
    auto f = Abre();
    // Keyboard focus exists only in an active window; without this wait focusWidget() could be
    // null.
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
    const QList<QToolButton*> botoes = {f->ImprimirButton,       f->EmailButton,       f->ToolbarButton974,
                                        f->ToolbarButton975,     f->ToolbarButton971,  f->PrimeiroButton,
                                        f->AnteriorButton,       f->ProximoButton,     f->UltimoButton,
                                        f->AjustarLarguraButton, f->TamanhoRealButton, f->AjustarTelaButton};
    QList<QWidget*> alcancados;
    f->ImprimirButton->setFocus(Qt::TabFocusReason);
    // Tab also stops at widgets that are not tool buttons, such as the zoom box, so there are more
    // steps than buttons. The limit of 40 ends the loop if a button can never be reached.
    for (int i = 0; i < 40 && alcancados.size() < botoes.size(); ++i) {
        QWidget* w = QApplication::focusWidget();
        // Each button is noted once, when first reached, so a second trip round the window does
        // not disturb the order.
        if (qobject_cast<QToolButton*>(w) && !alcancados.contains(w))
            alcancados << w;
        QTest::keyClick(w, Qt::Key_Tab);
    }
    // Lists compare by order too, so a button reached too early fails just as a missing one does.
    EXPECT_EQ(alcancados, (QList<QWidget*>(botoes.begin(), botoes.end())));
    // Named as their hint says (the shortcut left out), the export button by its caption.
    for (QToolButton* b : botoes) {
        QAccessibleInterface* i = QAccessible::queryAccessibleInterface(b);
        const QString nome = i->text(QAccessible::Name);
        EXPECT_FALSE(nome.isEmpty()) << b->objectName().toStdString();
        // The name is the beginning of the hint, with the shortcut after it. The export button is
        // the exception: its caption "&Exportar" is read without the ampersand.
        EXPECT_TRUE(b == f->ToolbarButton971 ? nome == u"Exportar"_s : b->toolTip().startsWith(nome))
            << b->objectName().toStdString() << ": " << nome.toStdString();
        EXPECT_EQ(i->text(QAccessible::Description), b->toolTip());
    }

    f->ProximoButton->setFocus(Qt::TabFocusReason);
    QTest::keyClick(f->ProximoButton, Qt::Key_Space);
    EXPECT_EQ(f->Visualiza->CurrentPage(), 2);
    // A click leaves the focus where it was.
    f->Visualiza->setFocus();
    // Clicking must not move the focus, so that the keys that page the preview still go there
    // afterwards.
    QTest::mouseClick(f->ProximoButton, Qt::LeftButton);
    EXPECT_EQ(f->Visualiza->CurrentPage(), 3);
    EXPECT_NE(QApplication::focusWidget(), f->ProximoButton);
}

// --- Zoom ------------------------------------------------------------------------------------

QStringList Marcados(const TBaseRelatorioForm& f) {
    // Returns all ticked entries, not just the first, so that comparing with a one-name list also
    // proves that the previous tick was removed.
    QStringList r;
    for (QAction* a : f.PopupMenu->actions())
        if (a->isChecked())
            r << a->objectName();
    return r;
}

TEST_F(JanelaTest, ZoomComboAndMenuTickEachOther) {
    auto f = Abre();
    // A new window fits the page width, yet no menu entry is ticked until the user chooses one.
    EXPECT_TRUE(Marcados(*f).isEmpty());
    EXPECT_EQ(f->Visualiza->ZoomMode(), TRptZoomMode::PageWidth);

    // The user picks "150 %" in the combo.
    f->ZoomComboBox->setFocus();
    // Starts from entry 0, so three presses of Down end on entry 3, "150 %", whatever was selected
    // before.
    f->ZoomComboBox->setCurrentIndex(0);
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(f->ZoomComboBox, Qt::Key_Down);
    // setCurrentIndex does not send activated, the signal of a user's choice, so it is sent here
    // for the entry finally selected.
    emit f->ZoomComboBox->activated(f->ZoomComboBox->currentIndex());
    EXPECT_EQ(f->ZoomComboBox->currentText(), u"150 %"_s);
    EXPECT_EQ(Marcados(*f), QStringList{u"Menu150"_s});
    EXPECT_EQ(f->Visualiza->ZoomMode(), TRptZoomMode::Percent);
    EXPECT_EQ(f->Visualiza->ZoomPercent(), 150);

    f->MenuZoom(u"AjustarLarguraMenu"_s)->trigger();
    EXPECT_EQ(Marcados(*f), QStringList{u"AjustarLarguraMenu"_s});
    // A fitted zoom has no percentage of its own, so the combo has no selection and shows no text.
    EXPECT_EQ(f->ZoomComboBox->currentIndex(), -1);
    EXPECT_TRUE(f->ZoomComboBox->currentText().isEmpty());
    EXPECT_TRUE(f->AjustarLarguraButton->isChecked());
    EXPECT_EQ(f->Visualiza->ZoomMode(), TRptZoomMode::PageWidth);

    // The opposite direction: a percentage picked in the menu must set the combo and release the
    // fit button.
    f->MenuZoom(u"Menu75"_s)->trigger();
    EXPECT_EQ(f->ZoomComboBox->currentText(), u"75 %"_s);
    EXPECT_EQ(Marcados(*f), QStringList{u"Menu75"_s});
    EXPECT_FALSE(f->AjustarLarguraButton->isChecked());
    EXPECT_EQ(f->Visualiza->ZoomPercent(), 75);

    // The toolbar buttons drive the same state as the menu, so the tick moves with them and the
    // earlier button comes up.
    QTest::mouseClick(f->AjustarTelaButton, Qt::LeftButton);
    EXPECT_EQ(Marcados(*f), QStringList{u"AjustarTelaMenu"_s});
    EXPECT_EQ(f->Visualiza->ZoomMode(), TRptZoomMode::WholePage);
    EXPECT_TRUE(f->AjustarTelaButton->isChecked());
    QTest::mouseClick(f->TamanhoRealButton, Qt::LeftButton);
    EXPECT_EQ(Marcados(*f), QStringList{u"TamanhoRealMenu"_s});
    EXPECT_EQ(f->Visualiza->ZoomMode(), TRptZoomMode::ActualSize);
    EXPECT_FALSE(f->AjustarTelaButton->isChecked());
}

TEST_F(JanelaTest, RightClickOnThePreviewOpensTheZoomMenu) {
    auto f = Abre();
    QWidget* area = f->Visualiza->viewport();
    // The event is sent to the viewport, the widget under the pointer, with the same spot in local
    // and in screen coordinates.
    QContextMenuEvent clique(QContextMenuEvent::Mouse, QPoint(40, 40), area->mapToGlobal(QPoint(40, 40)));
    QApplication::sendEvent(area, &clique);
    // The menu is checked right after sendEvent, so it has to open without blocking; a menu run
    // with its own loop would hold the test here.
    EXPECT_TRUE(f->PopupMenu->isVisible());
    f->PopupMenu->hide();
}

TEST_F(JanelaTest, ClickingTheTickedEntryAgainKeepsItTicked) {
    auto f = Abre();
    f->MenuZoom(u"Menu200"_s)->trigger();
    // Triggering a checkable action normally flips its tick, so without care the second choice
    // would leave no entry ticked while the zoom stayed at 200.
    f->MenuZoom(u"Menu200"_s)->trigger();
    EXPECT_EQ(Marcados(*f), QStringList{u"Menu200"_s});
    EXPECT_EQ(f->ZoomComboBox->currentText(), u"200 %"_s);
}

// --- E-mail ----------------------------------------------------------------------------------

TEST_F(JanelaTest, EmailWritesThePdfInTheProgramFolderAndHandsItOver) {
    auto f = Abre(u"Código QAV"_s);
    f->Email.Programa = Substituto(0);
    f->EmailButtonClick();
    // The name is appended directly, so PastaPrograma() is expected to end with a separator.
    const QString pdf = modulo->Ambiente().Pastas.PastaPrograma() + u"Código QAV.PDF"_s;
    EXPECT_EQ(f->AnexoEmail(), pdf);
    EXPECT_EQ(ArgumentosRecebidos(),
              (QStringList{u"--utf8"_s, u"--subject"_s, u"Código QAV"_s, u"--attach"_s, pdf}));
    EXPECT_TRUE(caixas.isEmpty());
    // Reads the file back for the heading and the first item, so that a PDF without the report's
    // text does not pass.
    const QString texto = TextoPdf(pdf);
    EXPECT_TRUE(texto.contains(u"Código QAV"_s));
    EXPECT_TRUE(texto.contains(u"QAV0001"_s));
}

TEST_F(JanelaTest, SecondEmailRewritesTheSameFile) {
    auto f = Abre(u"Código QAV"_s);
    f->Email.Programa = Substituto(0);
    f->EmailButtonClick();
    const QString pdf = f->AnexoEmail();
    {
        // The inner block closes the file, and so flushes it, before the second sending rewrites
        // it.
        QFile lixo(pdf);
        ASSERT_TRUE(lixo.open(QIODevice::WriteOnly | QIODevice::Truncate));
        lixo.write("lixo");
    }
    f->EmailButtonClick();
    EXPECT_TRUE(Conteudo(pdf).startsWith("%PDF"));
    const QStringList args = ArgumentosRecebidos();
    // The script appends to its record over both runs, so the same path must appear twice.
    EXPECT_EQ(args.count(pdf), 2);
}

TEST_F(JanelaTest, EmailNameDropsSlashesAndQuotesButKeepsColon) {
    auto f = Abre(u"Itens: A/B \"C\""_s);
    f->Email.Programa = Substituto(0);
    f->EmailButtonClick();
    // "Itens: A/B "C"" becomes "Itens: AB C": the slash and the quotes are removed, not replaced,
    // and the colon stays. The export dialog below drops the colon as well.
    EXPECT_EQ(f->AnexoEmail(), modulo->Ambiente().Pastas.PastaPrograma() + u"Itens: AB C.PDF"_s);
    EXPECT_TRUE(QFile::exists(f->AnexoEmail()));
}

TEST_F(JanelaTest, NoMailClientShowsAnErrorAndThePdfStays) {
    auto f = Abre(u"Código QAV"_s);
    // Status 3 is the one the sender reports as no mail program found.
    f->Email.Programa = Substituto(3);
    f->EmailButtonClick();
    ASSERT_EQ(caixas.size(), 1);
    EXPECT_EQ(caixas[0].titulo, u"Erro"_s);
    EXPECT_EQ(caixas[0].tipo, 1);
    EXPECT_TRUE(caixas[0].texto.contains(u"Nenhum programa de e-mail"_s));
    // The message has to name the PDF, which stays on disk after the failure.
    EXPECT_TRUE(caixas[0].texto.contains(f->AnexoEmail()));
    EXPECT_TRUE(Conteudo(f->AnexoEmail()).startsWith("%PDF"));
}

TEST_F(JanelaTest, MissingMailHelperShowsAnErrorAndThePdfStays) {
    auto f = Abre(u"Código QAV"_s);
    // The folder does not exist, so the helper cannot be started at all, unlike the case before,
    // where it ran and failed.
    f->Email.Programa = pasta.filePath(u"sem/xdg-email"_s);
    f->EmailButtonClick();
    ASSERT_EQ(caixas.size(), 1);
    EXPECT_TRUE(caixas[0].texto.contains(u"xdg-utils"_s));
    EXPECT_TRUE(QFile::exists(f->AnexoEmail()));
}

// --- Export and archive through the save dialog ----------------------------------------------

struct CasoExportacao {
    std::string nome;
    // Number of the format, passed to MenuExportar; 5 is the report archive, which has its own
    // toolbar button instead of a menu entry.
    int tag;
    QString titulo, filtro, sufixo;
    QByteArray inicio; // how the written file starts
};
// Gives GoogleTest the case's name to print.
void PrintTo(const CasoExportacao& c, std::ostream* os) {
    *os << c.nome;
}

class ExportacaoTest : public JanelaTest, public testing::WithParamInterface<CasoExportacao> {};

TEST_P(ExportacaoTest, SaveDialogProposesTheCaptionAndWritesTheFormat) {
    const CasoExportacao& c = GetParam();
    auto f = Abre(u"Código: QAV|1"_s);
    // No extension is given: the dialog must add its default suffix, so "exportado" is written as
    // "exportado.XLSX" in the Excel case.
    const QString destino = pasta.filePath(u"exportado"_s);
    NoDialogo(
        [&](QFileDialog* d) {
            EXPECT_EQ(d->windowTitle(), c.titulo);
            EXPECT_EQ(d->nameFilters().value(0), c.filtro);
            EXPECT_EQ(d->defaultSuffix(), c.sufixo);
            EXPECT_EQ(d->acceptMode(), QFileDialog::AcceptSave);
            auto* nome = d->findChild<QLineEdit*>(u"fileNameEdit"_s);
            ASSERT_NE(nome, nullptr);
            // From "Código: QAV|1" the colon and the bar are dropped and the blank stays, giving
            // "Código QAV1".
            EXPECT_EQ(nome->text(), u"Código QAV1"_s);
            Escolhe(d, destino);
        },
        [&] {
            if (c.tag == 5)
                QTest::mouseClick(f->ToolbarButton974, Qt::LeftButton);
            else
                f->MenuExportar(c.tag)->trigger();
        });
    const QString escrito = destino + u"."_s + c.sufixo;
    ASSERT_TRUE(QFile::exists(escrito)) << escrito.toStdString();
    EXPECT_TRUE(Conteudo(escrito).startsWith(c.inicio));
    EXPECT_TRUE(caixas.isEmpty());
}

// Each row ties a tag to its dialog texts, its suffix and the first bytes of the file. XLSX is a
// ZIP package, so it starts with "PK".
INSTANTIATE_TEST_SUITE_P(
    Formatos, ExportacaoTest,
    testing::Values(CasoExportacao{"Excel", 0, u"Exportar para MS Excel"_s, u"Arquivo MS Excel (*.XLSX)"_s,
                                   u"XLSX"_s, "PK"},
                    CasoExportacao{"Html", 1, u"Exportar para Hiper Text Markup Language"_s,
                                   u"Arquivo Hiper Text Markup Language (*.HTML)"_s, u"HTML"_s, "<!DOCTYPE"},
                    CasoExportacao{"Rtf", 2, u"Exportar para Rich Text Format"_s,
                                   u"Arquivo Rich Text Format (*.RTF)"_s, u"RTF"_s, "{\\rtf"},
                    CasoExportacao{"Pdf", 3, u"Exportar para Portable Document Format"_s,
                                   u"Arquivo Portable Document Format (*.PDF)"_s, u"PDF"_s, "%PDF"},
                    CasoExportacao{"Texto", 4, u"Exportar para Text Format"_s,
                                   u"Arquivo Text Format (*.TXT)"_s, u"TXT"_s, ""},
                    CasoExportacao{"Arquivo", 5, u"Exportar Arquivo de relatório"_s,
                                   u"Arquivo de relatório (*.RPT)"_s, u"RPT"_s, ""}),
    [](const auto& i) { return i.param.nome; });

TEST_F(JanelaTest, ExportedFilesCarryTheReportTexts) {
    auto f = Abre(u"Código QAV"_s);
    // Exports through the real dialog and returns the path. The names given already carry the
    // suffix of their format.
    const auto exporta = [&](int tag, const QString& arquivo) {
        NoDialogo([&](QFileDialog* d) { Escolhe(d, pasta.filePath(arquivo)); },
                  [&] { f->ToolbarButton974Click(tag); });
        return pasta.filePath(arquivo);
    };
    // Item 150 divides by 3 and so belongs to "Disco de Freio", the second of three products of 50
    // rows. It is row 100, some 400 mm down, so finding it shows that more than the first page was
    // exported.
    EXPECT_TRUE(TextoPdf(exporta(3, u"r.PDF"_s)).contains(u"QAV0150"_s));
    EXPECT_TRUE(QString::fromUtf8(Conteudo(exporta(4, u"r.TXT"_s))).contains(u"QAV0150"_s));
    EXPECT_TRUE(QString::fromUtf8(Conteudo(exporta(1, u"r.HTML"_s))).contains(u"QAV0150"_s));
    // The sheet is compressed inside the package, so it has to be taken out of the ZIP before its
    // text can be searched.
    EXPECT_TRUE(
        QString::fromUtf8(testcommon::ZipEntry(exporta(0, u"r.XLSX"_s), u"xl/worksheets/sheet1.xml"_s))
            .contains(u"QAV0150"_s));
}

TEST_F(JanelaTest, CancellingTheSaveDialogWritesNothing) {
    auto f = Abre();
    NoDialogo([](QFileDialog* d) { d->reject(); }, [&] { f->ToolbarButton974Click(3); });
    EXPECT_TRUE(QDir(QDir::homePath()).entryList({u"Código QAV.PDF"_s}).isEmpty());
    EXPECT_TRUE(caixas.isEmpty());
}

TEST_F(JanelaTest, AnArchiveOpensInThePreviewPageByPage) {
    auto f = Abre(u"Código QAV"_s);
    const QString rpt = pasta.filePath(u"guardado.RPT"_s);
    NoDialogo([&](QFileDialog* d) { Escolhe(d, rpt); },
              [&] { QTest::mouseClick(f->ToolbarButton974, Qt::LeftButton); });
    ASSERT_TRUE(QFile::exists(rpt));

    // The language changes only after the archive was written. The dialog texts and the status are
    // still expected in Portuguese below.
    modulo->DefineLingua(u"English"_s);
    // This window has no open data of its own, so each page it shows must come from the archive.
    TRelDemoForm outra(modulo.get(), nullptr, false);
    outra.Parametro = u"Arquivo"_s;
    outra.show();
    NoDialogo(
        [&](QFileDialog* d) {
            EXPECT_EQ(d->windowTitle(), u"Abrir arquivo de relatório"_s);
            EXPECT_EQ(d->nameFilters(),
                      (QStringList{u"Arquivo de relatório (*.RPT)"_s, u"Todos os Arquivos (*.*)"_s}));
            EXPECT_EQ(d->defaultSuffix(), u"RPT"_s);
            EXPECT_EQ(d->acceptMode(), QFileDialog::AcceptOpen);
            Escolhe(d, rpt);
        },
        [&] { QTest::mouseClick(outra.ToolbarButton975, Qt::LeftButton); });
    ASSERT_TRUE(outra.ArquivoAberto());
    // The rest of the archive is read between events. qWaitFor keeps these running for at most 20
    // seconds; comparing pages earlier could find too few.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !outra.Gerando(); }, 20000));
    const TRptDocument& lido = *outra.Visualiza->Document();
    const TRptDocument& original = *f->Visualiza->Document();
    ASSERT_EQ(lido.PageCount(), original.PageCount());
    for (int i = 0; i < lido.PageCount(); ++i)
        EXPECT_EQ(RptTextGrid(lido, i), RptTextGrid(original, i)) << i;
    EXPECT_EQ(outra.StatusPainel[0]->text(), u"Página 1 de %1"_s.arg(lido.PageCount()));
    QTest::mouseClick(outra.UltimoButton, Qt::LeftButton);
    EXPECT_EQ(outra.StatusPainel[0]->text(), u"Página %1 de %1"_s.arg(lido.PageCount()));
    // When the variable names a folder, a picture of the window is saved there; otherwise nothing
    // is written.
    if (const QString capturas = qEnvironmentVariable("CATALOGO_CAPTURAS"); !capturas.isEmpty())
        outra.grab().save(QDir(capturas).filePath(u"arquivo-aberto.png"_s));

    // The archive stays in the preview; e-mail now sends the archive's pages.
    outra.Gera();
    // Compared by address: generating again must keep the very document that was read, not build a
    // new one from the closed query.
    EXPECT_EQ(outra.Visualiza->Document().get(), &lido);
    outra.Email.Programa = Substituto(0);
    outra.EmailButtonClick();
    EXPECT_TRUE(TextoPdf(outra.AnexoEmail()).contains(u"Página 1 de"_s)); // printed in Portuguese
}

TEST_F(JanelaTest, ADamagedArchiveIsRefusedWithAnError) {
    auto f = Abre();
    // Keeps the document shown before, so the last check can tell that the preview still holds the
    // same one.
    const auto antes = f->Visualiza->Document();
    const QString ruim = pasta.filePath(u"ruim.RPT"_s);
    QFile arq(ruim);
    ASSERT_TRUE(arq.open(QIODevice::WriteOnly));
    arq.write("isto não é um arquivo de relatório");
    // Closing flushes the bytes to disk, so the window reads the whole damaged file.
    arq.close();
    f->AbreArquivo(ruim);
    ASSERT_EQ(caixas.size(), 1);
    EXPECT_EQ(caixas[0].titulo, u"Erro"_s);
    EXPECT_FALSE(f->ArquivoAberto());
    EXPECT_EQ(f->Visualiza->Document(), antes);
}

// --- Closing ---------------------------------------------------------------------------------

TEST_F(JanelaTest, EscapeAndVoltarClose) {
    auto f = Abre();
    ASSERT_TRUE(f->isVisible());
    QTest::keyClick(f.get(), Qt::Key_Escape);
    EXPECT_FALSE(f->isVisible());
    // Closing only hides the window here; it can be shown again, and the same object then serves
    // for the second way to close.
    f->show();
    QTest::mouseClick(f->Label1, Qt::LeftButton);
    EXPECT_FALSE(f->isVisible());
}

} // namespace

// --- Long reports: the first page at once, the rest between the window's events -------------

namespace {
// 4000 rows of 3.969 mm take almost 15.9 m, more than 53 sheets of A4, so the layout is still
// running when the window appears. QAV04000 sorts last in the second product and so marks the end
// of the report.
const QString kMuitosItens =
    u"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 4000) "
    u"INSERT INTO item (iditem, produto, tipo, lancamento) "
    u"SELECT printf('QAV%05d', i), CASE WHEN i <= 2000 THEN 'Disco de Freio' ELSE 'Tambor de Freio' END, "
    u"'Ventilado', 'N' FROM n;"
    u"INSERT INTO atualizacao VALUES ('2007-03-15 00:00:00');"_s;

// Shape of the override cursor now in force. An arrow stands for none set, so the tests use it to
// check that the cursor was given back.
Qt::CursorShape Cursor() {
    return QApplication::overrideCursor() ? QApplication::overrideCursor()->shape() : Qt::ArrowCursor;
}
} // namespace

class LongoTest : public JanelaTest {
protected:
    void SetUp() override { Prepara(kMuitosItens); }
};

TEST_F(LongoTest, LongReportShowsItsFirstPageWhileTheRestIsLaidOut) {
    auto f = Abre();
    // The other checks need a report still in work; if it were already complete they would test
    // nothing of the kind.
    ASSERT_TRUE(f->Gerando());
    const int prontas = f->Visualiza->PageCount();
    EXPECT_GE(prontas, 1);
    EXPECT_EQ(f->Visualiza->CurrentPage(), 1);
    // The three dots mark a total that is still growing; they go away once the last page is laid
    // out.
    EXPECT_EQ(f->StatusPainel[0]->text(), u"Página 1 de %1..."_s.arg(prontas));
    EXPECT_EQ(Cursor(), Qt::BusyCursor);
    // The query's controls stay disabled while its rows are being read and must be enabled again
    // at the end.
    EXPECT_TRUE(f->Query->ControlsDisabled());

    ASSERT_TRUE(QTest::qWaitFor([&] { return !f->Gerando(); }, 20000));
    const int total = f->Visualiza->PageCount();
    EXPECT_GT(total, prontas);
    EXPECT_EQ(total, f->Visualiza->Document()->PageCount());
    EXPECT_EQ(f->StatusPainel[0]->text(), u"Página 1 de %1"_s.arg(total));
    EXPECT_EQ(Cursor(), Qt::ArrowCursor);
    EXPECT_FALSE(f->Query->ControlsDisabled());
    const QString arquivo = pasta.filePath(u"r.txt"_s);
    RptExportText(*f->Visualiza->Document(), arquivo);
    // The total is known only after the last page, so the label on page 1, laid out long before,
    // must have got the final number.
    EXPECT_TRUE(QString::fromUtf8(Conteudo(arquivo)).contains(u"Página 1 de %1"_s.arg(total)));
    EXPECT_TRUE(caixas.isEmpty());
}

TEST_F(LongoTest, ClosingWhileGeneratingStopsTheWork) {
    auto f = Abre();
    ASSERT_TRUE(f->Gerando());
    // Holding the document keeps it alive after the window closes, so its pages can still be
    // counted.
    const auto doc = f->Visualiza->Document();
    f->close();
    EXPECT_FALSE(f->Gerando());
    EXPECT_EQ(Cursor(), Qt::ArrowCursor);
    EXPECT_FALSE(f->Query->ControlsDisabled());
    const int paginas = doc->PageCount();
    // Lets events run for 50 ms; a step of the layout left in the queue would add pages in that
    // time.
    QTest::qWait(50);
    EXPECT_EQ(doc->PageCount(), paginas); // nothing laid out after the close
}

TEST_F(LongoTest, EmailWhileGeneratingSendsEveryPage) {
    auto f = Abre(u"Código QAV"_s);
    ASSERT_TRUE(f->Gerando());
    f->Email.Programa = Substituto(0);
    f->EmailButtonClick();
    // No wait comes before this check: the e-mail button itself must finish the remaining pages
    // before it writes the PDF.
    EXPECT_FALSE(f->Gerando());
    const QString texto = TextoPdf(f->AnexoEmail());
    // The last item of the last group proves that the PDF reaches the end of the report.
    EXPECT_TRUE(texto.contains(u"QAV04000"_s));
    EXPECT_TRUE(texto.contains(u"Página 1 de %1"_s.arg(f->Visualiza->PageCount())));
    EXPECT_EQ(Cursor(), Qt::ArrowCursor);
}

TEST_F(LongoTest, GeneratingAgainStartsOver) {
    auto f = Abre();
    ASSERT_TRUE(f->Gerando());
    // Kept so that the first document stays alive; a new one can then not get the same address,
    // and the comparison below is sound.
    const auto primeira = f->Visualiza->Document();
    f->Gera();
    EXPECT_NE(f->Visualiza->Document(), primeira);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !f->Gerando(); }, 20000));
    // The abandoned run and the new one must together leave no override cursor behind.
    EXPECT_EQ(Cursor(), Qt::ArrowCursor); // one wait cursor, given back once
    EXPECT_FALSE(f->Query->ControlsDisabled());
}

// Read as it is shown: the first page at once, the rest while the user pages; e-mail then waits
// for every page.
TEST_F(LongoTest, ALongArchiveShowsItsFirstPageWhileTheRestIsRead) {
    auto f = Abre(u"Código QAV"_s);
    // The archive has to hold the complete report, so the layout is awaited before it is written.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !f->Gerando(); }, 20000));
    const auto original = f->Visualiza->Document();
    const QString rpt = pasta.filePath(u"longo.RPT"_s);
    RptWriteArchive(*original, rpt);
    // The first round waits for the reading to end; the second sends e-mail in the middle of it.
    // That round also opens an archive over one already open.
    for (const bool envia : {false, true}) {
        f->AbreArquivo(rpt);
        ASSERT_TRUE(f->Gerando());
        const int prontas = f->Visualiza->PageCount();
        EXPECT_GE(prontas, 1);
        // Fewer pages than the original show that the window did not wait for the whole file.
        EXPECT_LT(prontas, original->PageCount());
        EXPECT_EQ(f->StatusPainel[0]->text(), u"Página 1 de %1..."_s.arg(prontas));
        EXPECT_EQ(Cursor(), Qt::BusyCursor);
        if (envia) {
            f->Email.Programa = Substituto(0);
            f->EmailButtonClick();
            EXPECT_FALSE(f->Gerando());
            EXPECT_TRUE(TextoPdf(f->AnexoEmail()).contains(u"QAV04000"_s));
        } else {
            ASSERT_TRUE(QTest::qWaitFor([&] { return !f->Gerando(); }, 20000));
        }
        // Taken only after the reading has ended, in either way, so the page count is final.
        const TRptDocument& lido = *f->Visualiza->Document();
        ASSERT_EQ(lido.PageCount(), original->PageCount());
        EXPECT_EQ(f->Visualiza->PageCount(), original->PageCount());
        EXPECT_EQ(f->StatusPainel[0]->text(), u"Página 1 de %1"_s.arg(original->PageCount()));
        EXPECT_EQ(Cursor(), Qt::ArrowCursor);
        // The first page was shown early and the last was read at the end, so the two cover both
        // stages.
        for (int p : {0, original->PageCount() - 1})
            EXPECT_EQ(RptTextGrid(lido, p), RptTextGrid(*original, p)) << p;
    }
    EXPECT_TRUE(caixas.isEmpty());
}

TEST_F(LongoTest, ClosingTheDataWhileGeneratingStopsAndEmptiesThePreview) {
    auto f = Abre();
    ASSERT_TRUE(f->Gerando());
    // Closing the query under a running layout must stop it at once, without waiting for events,
    // and remove the pages already shown.
    f->Query->Close();
    EXPECT_FALSE(f->Gerando());
    EXPECT_EQ(f->Visualiza->PageCount(), 0);
    EXPECT_EQ(Cursor(), Qt::ArrowCursor);
}
