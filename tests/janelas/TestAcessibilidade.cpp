// Every window but the main one as a keyboard and screen-reader user meets it, read through Qt's
// accessibility interface: the Tab order with each stop's role and name in the three languages,
// the first focus, Escape, Return in the proxy dialog, Ctrl+P, the export menu in the tree, and the
// texts a message box hands over. Each window is grabbed at 1024×768; with CATALOGO_PNG set to a
// folder, the pictures are kept there to be looked at.
#include "Acessivel.h"
#include "Conexao.h"
#include "Especificacoes.h"
#include "Idioma.h"
#include "ProgramaDeTeste.h"
#include "RelCodigoAplicacao.h"
#include "RelEquivalencia.h"
#include "RelNovidades.h"
#include "RelNumeroMontadora.h"
#include "RelVisualizaDimensoes.h"
#include "RelVisualizaItem.h"
#include "TRptViewer.h"
#include "TestCommon.h"
#include "uEdit.h"
#include "uMensagens.h"
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPrintDialog>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using acessivel::Parada;
using R = QAccessible::Role;

namespace {

// The index is the language number used in the whole file: 0 Português, 1 English, 2 Español.
// CasoOrdem::lingua and the three-entry name lists rely on this order, so reordering the array
// means reordering those lists too.
const QString kLinguas[] = {u"Português"_s, u"English"_s, u"Español"_s};

// A window as its opener makes it, with its parameter.
using Cria = std::function<std::unique_ptr<TuMainForm>(Tdm&)>;
// The parameter is captured by value because the returned function stays in the static table long
// after the argument is gone. Parametro is set here, before Mostra shows the window. The typed
// pointer is moved into one to TuMainForm so that different windows fit one function type.
template <class T> Cria Abre(const QString& parametro) {
    return [parametro](Tdm& modulo) {
        auto f = std::make_unique<T>(modulo);
        f->Parametro = parametro;
        return std::unique_ptr<TuMainForm>(std::move(f));
    };
}

using Paradas = QList<std::pair<QString, R>>;

// The report frame's stops after its filters: the page, then the toolbar as it shows.
Paradas Quadro() {
    // The order matters: OrdemTest compares it position by position with the real Tab order, and
    // in a window without filters the first entry is also the expected first focus.
    // ToolbarButton971 has the menu role because it opens the export menu, unlike the plain
    // buttons beside it.
    return {{u"Visualiza"_s, R::Client},
            {u"ImprimirButton"_s, R::Button},
            {u"EmailButton"_s, R::Button},
            {u"ToolbarButton974"_s, R::Button},
            {u"ToolbarButton975"_s, R::Button},
            {u"ToolbarButton971"_s, R::ButtonMenu},
            {u"PrimeiroButton"_s, R::Button},
            {u"AnteriorButton"_s, R::Button},
            {u"ProximoButton"_s, R::Button},
            {u"UltimoButton"_s, R::Button},
            {u"AjustarLarguraButton"_s, R::CheckBox},
            {u"TamanhoRealButton"_s, R::CheckBox},
            {u"AjustarTelaButton"_s, R::CheckBox},
            {u"ZoomComboBox"_s, R::ComboBox}};
}

// The three filter stops come before the fourteen of the frame, so a list window must show at
// least seventeen stops, with the combo taking the first focus.
Paradas Listagem(const QString& combo) {
    return Paradas{
               {combo, R::ComboBox}, {u"ProdutoCheck"_s, R::EditableText}, {u"AtualizaButton"_s, R::Button}} +
           Quadro();
}

// One row drives three OrdemTest cases, one for each language, and one EscapeTest case. The name
// ends up in test names, where gtest accepts only letters, digits and underscores, and in picture
// file names, so it must be unique.
struct CasoJanela {
    std::string nome;
    Cria cria;
    // The window's own stops from its first focus on; the close link and the frame's footer
    // may follow.
    Paradas paradas;
    // Names that follow the language, by object name, in the three languages.
    QList<std::pair<QString, QStringList>> nomes;
};

// The lists follow the order of kLinguas. A name that is spelled alike in two languages is still
// written out, because the test indexes the list directly with the language number.
const QList<std::pair<QString, QStringList>> kNomesQuadro = {
    {u"Visualiza"_s, {u"Página do relatório"_s, u"Report page"_s, u"Página del informe"_s}},
    {u"ImprimirButton"_s, {u"Imprimir"_s, u"Print"_s, u"Imprimir"_s}},
    {u"ToolbarButton971"_s, {u"Exportar"_s, u"Export"_s, u"De exportación"_s}},
};

// The table is built on the first call and shared by reference afterwards. Test parameters hold
// positions in it rather than copies of rows: position 2 is CodigoAplicacao, for instance. Adding
// a row gives the new window its order and Escape tests without further code.
const QList<CasoJanela>& Janelas() {
    static const QList<CasoJanela> janelas = {
        {"VisualizaItem", Abre<TRelVisualizaItemForm>(u"Código QAV"_s), Quadro(), kNomesQuadro},
        {"VisualizaDimensoes", Abre<TRelVisualizaDimensoesForm>(u"1"_s), Quadro(), kNomesQuadro},
        {"CodigoAplicacao", Abre<TRelCodigoAplicacaoForm>(u"Aplicações por produto"_s),
         Listagem(u"ItemCombo"_s),
         kNomesQuadro +
             QList<std::pair<QString, QStringList>>{
                 {u"ItemCombo"_s, {u"Código QAV"_s, u"QAV Code"_s, u"Código QAV"_s}},
                 {u"AtualizaButton"_s, {u"Listar"_s, u"Filter"_s, u"Lista"_s}}}},
        {"NumeroMontadora",
         Abre<TRelNumeroMontadoraForm>(u"Produtos por montadora"_s),
         Listagem(u"MontadoraCombo"_s),
         {{u"MontadoraCombo"_s, {u"Montadora"_s, u"Vehicle Manufacturer"_s, u"Armador"_s}}}},
        {"Equivalencia",
         Abre<TRelEquivalenciaForm>(u"Equivalência fabricantes"_s),
         Listagem(u"FabricantesCombo"_s),
         {{u"FabricantesCombo"_s, {u"Fabricantes"_s, u"Manufacturers"_s, u"Fabricantes"_s}}}},
        {"Novidades",
         [](Tdm& m) { return std::unique_ptr<TuMainForm>(new TRelNovidadesForm(m, edicao::TComparacao{})); },
         Quadro(), kNomesQuadro},
        {"Especificacoes",
         Abre<TEspecificacoesForm>(u"D100"_s),
         {{u"ComponentesMemo"_s, R::EditableText},
          {u"EquivalenciasGrid"_s, R::Table},
          {u"MontadorasCombo"_s, R::Table}},
         {{u"EquivalenciasGrid"_s, QStringList(3, u"Equivalência de fabricantes"_s)}}},
        {"Conexao",
         [](Tdm& m) {
             // This dialog takes no module, only the language position, which is therefore worked
             // out from the module that Prepara set up.
             return std::unique_ptr<TuMainForm>(new TProxyConexaoForm(nullptr, idioma::Posicao(m.Lingua())));
         },
         {{u"ProxyEdit"_s, R::EditableText},
          {u"PortaEdit"_s, R::EditableText},
          {u"UserEdit"_s, R::EditableText},
          {u"PassEdit"_s, R::EditableText},
          {u"Button1"_s, R::Button},
          {u"Button2"_s, R::Button}},
         {{u"PassEdit"_s, {u"Senha"_s, u"Password"_s, u"Contraseña"_s}},
          {u"Button2"_s, {u"Cancelar"_s, u"Cancel"_s, u"Cancelar"_s}}}},
    };
    return janelas;
}

// A name as a screen reader should get it: no layout blanks, no mnemonic mark, no panel mark, no
// carriage return.
bool NomeLimpo(const QString& nome) {
    // Comparing with simplified() rejects blanks at either end, doubled blanks, tabs and line
    // breaks. An ampersand counts as a mnemonic mark only in a name without spaces: "&Imprimir"
    // fails, "Porcas & Parafusos" passes. An empty name passes too, so callers that need a name
    // must check for that themselves.
    return nome == nome.simplified() && !nome.startsWith(u".::"_s) && !nome.contains(u'\r') &&
           !(nome.contains(u'&') && !nome.contains(u' '));
}

// Every name in the window's accessibility tree that is not clean, as "role 'name'".
void NomesSujos(QAccessibleInterface* i, QStringList& sujos, int profundidade = 0) {
    // Children may be null or already invalid, and the depth limit ends the recursion even if the
    // tree leads back into itself.
    if (!i || !i->isValid() || profundidade > 30)
        return;
    // A grid's cells are data, shown as stored.
    if (i->role() == R::Cell || i->role() == R::Row)
        return;
    // NomeLimpo accepts an empty name, so pictures need the extra condition. A hidden picture is
    // excused because the user does not meet it.
    const QString nome = i->text(QAccessible::Name);
    // A picture that says nothing leaves the screen reader with "image".
    if (!NomeLimpo(nome) || (i->role() == R::Graphic && !i->state().invisible && nome.isEmpty()))
        sujos << u"%1 '%2'"_s.arg(acessivel::NomePapel(i->role()), nome);
    for (int c = 0, n = i->childCount(); c < n; ++c)
        NomesSujos(i->child(c), sujos, profundidade + 1);
}

// Each test gets a freshly prepared program with the data of listagens.sql. The module the windows
// are opened on and the folder for written files come from ProgramaDeTeste.
class JanelasTest : public testing::Test, protected ProgramaDeTeste {
protected:
    // Kept apart from SetUp so that a derived fixture can choose the language while preparing the
    // program just once.
    void Prepara(const QString& lingua = u"Português"_s) {
        PreparaPrograma(testcommon::ReadTextFile(testcommon::FixturePath(u"listagens.sql"_s)), lingua);
    }
    void SetUp() override { Prepara(); }

    // The size is set before showing, so the window is first laid out at 1024×768. Waiting for
    // activation matters because QApplication::focusWidget() is null until a window of the program
    // is active. The caller owns the window and must keep it alive while using its controls. A
    // timeout is recorded as a failure, but the window is still returned.
    std::unique_ptr<TuMainForm> Mostra(const Cria& cria) {
        auto f = cria(*modulo);
        f->resize(1024, 768);
        f->show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(f.get()));
        return f;
    }
};

// --- Tab order and names, window by window and language by language ---------------------------

struct CasoOrdem {
    int janela;
    int lingua;
};
// gtest finds this by its name and parameter type and prints, for example, "Equivalencia/English"
// in failures instead of the raw bytes of the struct.
void PrintTo(const CasoOrdem& c, std::ostream* os) {
    *os << Janelas()[c.janela].nome << "/" << kLinguas[c.lingua].toStdString();
}

class OrdemTest : public JanelasTest, public testing::WithParamInterface<CasoOrdem> {
protected:
    // Replaces the Portuguese set-up rather than adding to it. The language has to be in place
    // before the window is created.
    void SetUp() override { Prepara(kLinguas[GetParam().lingua]); }
};

TEST_P(OrdemTest, TabFollowsTheScreenFromTheFirstInputWithCleanNames) {
    const CasoJanela& c = Janelas()[GetParam().janela];
    const int lingua = GetParam().lingua;
    auto f = Mostra(c.cria);
    ASSERT_TRUE(QApplication::focusWidget());
    // The first expected stop doubles as the expected first focus, so each window's list must
    // start at the control that receives it.
    EXPECT_EQ(QApplication::focusWidget()->objectName(), c.paradas.front().first) << "first focus";

    // The order is read once, and its description is joined into the failure messages, so that one
    // wrong position shows the whole sequence.
    const QList<Parada> paradas = acessivel::OrdemTab(f.get());
    const QStringList descritas = acessivel::Descreve(paradas);
    // More stops than listed are allowed, as the close link and footer may follow. Fewer must end
    // the test here.
    ASSERT_GE(paradas.size(), c.paradas.size()) << descritas.join(u'\n').toStdString();
    for (qsizetype i = 0; i < paradas.size(); ++i) {
        const Parada& p = paradas[i];
        EXPECT_FALSE(p.nome.isEmpty()) << acessivel::Descreve(p).toStdString();
        EXPECT_TRUE(NomeLimpo(p.nome)) << acessivel::Descreve(p).toStdString();
        // Positions inside the list must match exactly in name and role. An extra control near the
        // start therefore shifts the later ones and fails at each of them.
        if (i < c.paradas.size()) {
            EXPECT_EQ(p.objeto, c.paradas[i].first) << descritas.join(u'\n').toStdString();
            EXPECT_EQ(p.papel, c.paradas[i].second) << acessivel::Descreve(p).toStdString();
        } else {
            // After the window's own stops: its close link and the frame's footer, once each.
            auto* base = qobject_cast<TBaseForm*>(f.get());
            // A window that is not a TBaseForm has no close link or footer to allow for, so there
            // a stop beyond the list is an error in itself.
            ASSERT_TRUE(base) << "a stop after the last: " << acessivel::Descreve(p).toStdString();
            const bool fecha = p.objeto == u"Label1"_s || p.objeto == u"FecharLabel"_s;
            EXPECT_TRUE(fecha || base->BaseBottomPanel->isAncestorOf(p.controle))
                << acessivel::Descreve(p).toStdString();
            // Counted by control pointer, not by object name, so two controls that share a name
            // are not taken for a repeated stop.
            EXPECT_EQ(std::count_if(paradas.begin(), paradas.end(),
                                    [&](const Parada& q) { return q.controle == p.controle; }),
                      1)
                << descritas.join(u'\n').toStdString();
        }
    }
    for (const auto& [objeto, nomes] : c.nomes) {
        auto* w = f->findChild<QWidget*>(objeto);
        ASSERT_TRUE(w) << objeto.toStdString();
        // Compared for equality with the entry of the current language, so a caption left
        // untranslated fails even though its name is clean.
        EXPECT_EQ(QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name), nomes[lingua])
            << objeto.toStdString();
    }
    QStringList sujos;
    // The Tab order covers only controls that take the focus. This walk also reaches labels,
    // pictures and groups.
    NomesSujos(QAccessible::queryAccessibleInterface(f.get()), sujos);
    EXPECT_TRUE(sujos.isEmpty()) << sujos.join(u", "_s).toStdString();

    const QImage imagem = f->grab().toImage();
    // A grab is measured in device pixels: at a ratio of 2 it is 2048×1536, which divides back to
    // 1024×768. A window whose minimum size exceeds the requested one would fail here.
    EXPECT_EQ(imagem.size() / imagem.devicePixelRatio(), QSize(1024, 768));
    // The file name joins the window and the first two letters of the language, as in
    // "CodigoAplicacao-En.png", so the cases do not overwrite one another.
    if (const QString pasta = qEnvironmentVariable("CATALOGO_PNG"); !pasta.isEmpty())
        imagem.save(QDir(pasta).filePath(QString::fromStdString(c.nome) + u"-"_s + kLinguas[lingua].left(2) +
                                         u".png"_s));
}

// Pairs each window with each language: eight windows and three languages give 24 cases.
QList<CasoOrdem> CasosOrdem() {
    QList<CasoOrdem> r;
    for (int j = 0; j < Janelas().size(); ++j)
        for (int l = 0; l < 3; ++l)
            r.push_back({j, l});
    return r;
}
INSTANTIATE_TEST_SUITE_P(Janelas, OrdemTest, testing::ValuesIn(CasosOrdem()),
                         [](const testing::TestParamInfo<CasoOrdem>& i) {
                             // The language goes in as a number, as in "Equivalencia_2" for
                             // Spanish, because gtest does not accept the accented letters of the
                             // language names.
                             return Janelas()[i.param.janela].nome + "_" + std::to_string(i.param.lingua);
                         });

// --- Escape ------------------------------------------------------------------------------------

class EscapeTest : public JanelasTest, public testing::WithParamInterface<int> {};

// The key goes to the focused control, not to the window, so a control that swallows Escape is
// caught. The window object outlives its closing, which is why its visibility and Tag can still be
// read. In the proxy dialog a Tag of 0 sets cancelling apart from the 100 that Return leaves.
TEST_P(EscapeTest, EscapeOnTheFocusedControlClosesTheWindow) {
    auto f = Mostra(Janelas()[GetParam()].cria);
    QWidget* foco = QApplication::focusWidget();
    ASSERT_TRUE(foco);
    QTest::keyClick(foco, Qt::Key_Escape);
    EXPECT_FALSE(f->isVisible());
    if (auto* proxy = qobject_cast<TProxyConexaoForm*>(f.get())) {
        EXPECT_EQ(proxy->Tag, 0);
    }
}
// Range leaves out its end, so the parameters run from 0 to the last position of the table.
INSTANTIATE_TEST_SUITE_P(Janelas, EscapeTest, testing::Range(0, int(Janelas().size())),
                         [](const testing::TestParamInfo<int>& i) { return Janelas()[i.param].nome; });

// --- The proxy dialog ----------------------------------------------------------------------------

class RetornoTest : public JanelasTest, public testing::WithParamInterface<const char*> {};

TEST_P(RetornoTest, ReturnInAFieldConfirmsWithWhatWasTyped) {
    TProxyConexaoForm f;
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    auto* campo = f.findChild<TuEdit*>(QString::fromLatin1(GetParam()));
    ASSERT_TRUE(campo);
    // Filled as the update fills the dialog.
    for (TuEdit* e : {f.ProxyEdit, f.PortaEdit, f.UserEdit, f.PassEdit})
        e->setText({});
    // The dialog gives its first focus to ProxyEdit, so the cases for the other fields have to
    // move it themselves.
    campo->setFocus();
    QTest::keyClicks(campo, u"abc"_s);
    QTest::keyClick(campo, Qt::Key_Return);
    EXPECT_FALSE(f.isVisible());
    // Return must both close the dialog and leave the confirming value, since closing alone would
    // look the same as Escape.
    EXPECT_EQ(f.Tag, 100);
    EXPECT_EQ(campo->text(), u"abc"_s);
}
INSTANTIATE_TEST_SUITE_P(Campos, RetornoTest,
                         testing::Values("ProxyEdit", "PortaEdit", "UserEdit", "PassEdit"));

// The grip belongs to no Tab order, so OrdemTest checks only that its name is clean. Here the text
// itself is checked, with language position 1, English.
TEST_F(JanelasTest, ProxySizeGripIsNamed) {
    TProxyConexaoForm f(nullptr, 1);
    f.show();
    auto* alca = f.findChild<QWidget*>(u"SizeGrip"_s);
    ASSERT_TRUE(alca);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(alca)->text(QAccessible::Name), u"Resize"_s);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&f)->text(QAccessible::Name), u"Connection"_s);
}

// --- Report windows: Ctrl+P, the export menu, the zoom box ----------------------------------------

// Runs `acao` on the first modal window of type T that shows while `abre` runs.
template <class T> bool NoModal(const std::function<void(T*)>& acao, const std::function<void()>& abre) {
    // A modal window normally blocks the call that opens it, so `acao` cannot simply follow
    // `abre`. A timer set beforehand fires inside the modal window's own event loop and acts from
    // there. `acao` must close the window, or a blocking `abre` does not return.
    bool visto = false;
    QTimer t;
    QObject::connect(&t, &QTimer::timeout, [&] {
        // An open popup comes before a modal dialog because it is the one receiving the keys. A
        // window of another type is ignored and the polling goes on.
        QWidget* w = QApplication::activePopupWidget() ? QApplication::activePopupWidget()
                                                       : QApplication::activeModalWidget();
        if (auto* d = qobject_cast<T*>(w)) {
            // Stopped before acting, because `acao` may run an event loop of its own, as the
            // export test does, and the timer would then call it again on the same window.
            t.stop();
            visto = true;
            acao(d);
        }
    });
    t.start(20);
    abre();
    // A shortcut presses its button a moment later.
    return QTest::qWaitFor([&] { return visto; }, 2000);
}

TEST_F(JanelasTest, CtrlPOpensThePrintDialogFromAnyControl) {
    auto f = Mostra(Abre<TRelCodigoAplicacaoForm>(u"Aplicações por produto"_s));
    QWidget* foco = QApplication::focusWidget();
    ASSERT_EQ(foco->objectName(), u"ItemCombo"_s);
    auto* quadro = static_cast<TBaseRelatorioForm*>(f.get());
    // The list is filled first, so there is a report to print, and the focus then returns to the
    // combo. The shortcut is thus sent from a filter, not from the toolbar.
    QTest::mouseClick(quadro->AtualizaButton, Qt::LeftButton);
    foco->setFocus();
    EXPECT_TRUE(NoModal<QPrintDialog>(
        [](QPrintDialog* d) { d->reject(); },
        [&] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_P, Qt::ControlModifier); }));
    // The tooltip must show the shortcut as the platform writes it, so the expected text is built
    // from the standard Print key.
    EXPECT_TRUE(quadro->ImprimirButton->toolTip().contains(
        QKeySequence(QKeySequence::Print).toString(QKeySequence::NativeText)));
}

TEST_F(JanelasTest, ExportMenuIsInTheTreeAndWritesAPdfByKeys) {
    auto f = Mostra(Abre<TRelVisualizaItemForm>(u"Código QAV"_s));
    auto* quadro = static_cast<TBaseRelatorioForm*>(f.get());
    // Tab to the export button, as a keyboard user gets there.
    for (int i = 0; i < 20 && QApplication::focusWidget() != quadro->ToolbarButton971; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // From the page the button is five Tabs away. The limit of twenty presses makes a broken order
    // fail here instead of looping for good.
    ASSERT_EQ(QApplication::focusWidget(), quadro->ToolbarButton971);

    QAccessibleInterface* botao = QAccessible::queryAccessibleInterface(quadro->ToolbarButton971);
    EXPECT_TRUE(botao->state().hasPopup);
    // The menu must be present as a child while still closed, so that a screen reader can find it
    // before it is opened.
    ASSERT_EQ(botao->childCount(), 1);
    QAccessibleInterface* menu = botao->child(0);
    EXPECT_EQ(menu->object(), quadro->ExportarPopupMenu);
    EXPECT_EQ(menu->role(), R::PopupMenu);
    // Parent and child must agree in both directions: child(0) gives the menu, and looking the
    // menu up gives 0 again.
    EXPECT_EQ(botao->indexOfChild(menu), 0);

    const QString caminho = pasta.filePath(u"exportado.pdf"_s);
    QStringList entradas;
    bool dialogo = false;
    EXPECT_TRUE(NoModal<QMenu>(
        [&](QMenu* m) {
            // The entries are read while the menu is open. Filtering by role leaves out
            // separators, so the list holds just what can be chosen.
            QAccessibleInterface* aberto = QAccessible::queryAccessibleInterface(m);
            for (int i = 0; i < aberto->childCount(); ++i)
                if (aberto->child(i)->role() == R::MenuItem)
                    entradas << aberto->child(i)->text(QAccessible::Name);
            // The fourth entry, "Portable Document Format...", by the arrow keys.
            for (int i = 0; i < 4; ++i)
                QTest::keyClick(m, Qt::Key_Down);
            // Nothing is selected at first, so the first Down reaches the first entry and the
            // fourth reaches the PDF one. Return then opens the file dialog while the menu's
            // action is still running, hence a second NoModal inside the first.
            dialogo = NoModal<QFileDialog>(
                [&](QFileDialog* d) {
                    // This is the object name of the name field in Qt's own file dialog, so the
                    // test needs that dialog and not the platform's native one.
                    d->findChild<QLineEdit*>(u"fileNameEdit"_s)->setText(caminho);
                    // accept() is protected in QFileDialog but public in QDialog. The cast makes
                    // the call possible, and being virtual it still runs the file dialog's
                    // version.
                    static_cast<QDialog*>(d)->accept();
                },
                [&] { QTest::keyClick(m, Qt::Key_Return); });
        },
        [&] { QTest::keyClick(quadro->ToolbarButton971, Qt::Key_Space); }));
    EXPECT_EQ(entradas,
              (QStringList{u"Microsoft Excel ©..."_s, u"Hyper Text Markup Language..."_s,
                           u"Rich Text Formar..."_s, u"Portable Document Format..."_s, u"Texto..."_s}));
    EXPECT_TRUE(dialogo);
    // A missing file has size 0, so this one check covers both that the file exists and that it
    // has content.
    EXPECT_GT(QFileInfo(caminho).size(), 0);
}

TEST_F(JanelasTest, ZoomBoxKeepsItsNameAndReportsItsValue) {
    auto f = Mostra(Abre<TRelVisualizaItemForm>(u"Código QAV"_s));
    auto* zoom = static_cast<TBaseRelatorioForm*>(f.get())->ZoomComboBox;
    zoom->setFocus();
    // Changes the selected zoom, after which the name must stay "Zoom" while the value follows the
    // new selection.
    QTest::keyClick(zoom, Qt::Key_Down);
    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(zoom);
    EXPECT_EQ(i->text(QAccessible::Name), u"Zoom"_s);
    EXPECT_EQ(i->text(QAccessible::Value), zoom->currentText());
    EXPECT_FALSE(zoom->currentText().isEmpty());
}

TEST_F(JanelasTest, ThePageShowsWhenItHasTheFocus) {
    auto f = Mostra(Abre<TRelVisualizaItemForm>(u"Código QAV"_s));
    TRptViewer* pagina = static_cast<TBaseRelatorioForm*>(f.get())->Visualiza;
    ASSERT_TRUE(pagina->hasFocus());
    // Grabs the viewport afresh on each call and reads a pixel of the border just inside the top
    // left corner, so the two calls compare the page before and after the focus leaves.
    const auto borda = [pagina] { return pagina->viewport()->grab().toImage().pixelColor(1, 1); };
    EXPECT_EQ(borda(), pagina->palette().color(QPalette::Highlight));
    QTest::keyClick(pagina, Qt::Key_Tab);
    EXPECT_EQ(borda(), QColor(128, 128, 128));
}

// --- Message boxes -------------------------------------------------------------------------------

TEST_F(JanelasTest, MessageBoxHandsOverPlainLineBreaks) {
    QStringList textos;
    EXPECT_TRUE(NoModal<QMessageBox>(
        [&](QMessageBox* m) {
            // A std::function because the lambda has to call itself for the children. It gathers
            // three kinds of text, since a message may be handed over as name, description or
            // value.
            std::function<void(QAccessibleInterface*)> junta = [&](QAccessibleInterface* i) {
                for (auto t : {QAccessible::Name, QAccessible::Description, QAccessible::Value})
                    if (!i->text(t).isEmpty())
                        textos << i->text(t);
                for (int c = 0; c < i->childCount(); ++c)
                    junta(i->child(c));
            };
            junta(QAccessible::queryAccessibleInterface(m));
            // Closes the box, without which Atencao would not return and the test would hang.
            QTest::keyClick(m, Qt::Key_Escape);
        },
        [] { uMensagem::Atencao(nullptr, u"Primeira linha.\r\nSegunda linha.\rTerceira."_s); }));
    // A CR LF pair must become one line break, not two, and a lone CR must become one as well. The
    // text has both forms.
    EXPECT_TRUE(textos.contains(u"Primeira linha.\nSegunda linha.\nTerceira."_s))
        << textos.join(u'|').toStdString();
    for (const QString& t : textos)
        EXPECT_FALSE(t.contains(u'\r')) << t.toStdString();
}

} // namespace
