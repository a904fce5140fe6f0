// The main window driven as a user drives it: the cascades, the dimension page, clearing, the
// painting of result rows, the actions and the launcher's removal.
#include "Especificacoes.h"
#include "Janela.h"
#include "uCheckCombo.h"
#include "uSistemaOperacional.h"
#include "uTopDBGrid.h"
#include <QAccessible>
#include <QFile>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTimer>

using namespace Qt::StringLiterals;

// The language is written to the settings before the window is built, so that the window starts in
// it; an empty one leaves the setting alone. The wait for activation matters because many tests
// ask which widget has the focus. A failed wait ends this method only, not the test that called
// it.
void JanelaTest::Abre(const QString& lingua) {
    if (!lingua.isEmpty())
        uSO::GravaIni(cat.modulo->Ambiente().Pastas, 2, u"QAV"_s, u"LINGUA"_s, lingua);
    form = std::make_unique<TMainForm>(*cat.modulo);
    form->show();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
}

// Gives one text per record, the fields joined by a bar in the order asked for. Rows are read by
// number, so the loop needs no cursor movement. A closed dataset gives the same empty list as one
// without records, and a test that must tell them apart has to look at the dataset itself.
QStringList JanelaTest::Linhas(const TDataSet* ds, const QStringList& campos) {
    QStringList r;
    if (!ds->Active())
        return r;
    for (int i = 0; i < ds->RecordCount(); ++i) {
        QStringList c;
        for (const QString& campo : campos)
            c << ds->DisplayTextAt(i, ds->FieldByName(campo)->Index());
        r << c.join(u'|');
    }
    return r;
}

namespace {

// ----- cascades ---------------------------------------------------------------------------------

TEST_F(JanelaTest, MontadoraVeiculoResultados) {
    Abre();
    form->ConsultaPageControl->setCurrentIndex(3);
    Digita(form->MontadoraCombo, u"fi"_s); // completes to Fiat
    // The completed text counts as a choice once the box is left: that loads the vehicles, runs
    // the search and moves the focus on.
    Tab();
    EXPECT_EQ(form->MontadoraCombo->Text(), u"Fiat"_s);
    EXPECT_EQ(QApplication::focusWidget(), form->VeiculoCombo);
    EXPECT_EQ(form->VeiculoCombo->Items(), (QStringList{u"TODOS"_s, u"Palio"_s, u"Uno"_s}));
    // Each row reads kind, text and code: 0 is a product line, 2 an automaker and 1 an
    // application. The two header kinds have no code, so their text ends in a bar.
    EXPECT_EQ(Resultado(),
              (QStringList{u"0|Leve|"_s, u"2|Fiat|"_s, u"1|Palio 1.0|D100"_s, u"1|Uno Mille|T200"_s}));

    Escolhe(form->VeiculoCombo, u"Uno"_s);
    EXPECT_EQ(Resultado(), (QStringList{u"0|Leve|"_s, u"2|Fiat|"_s, u"1|Uno Mille|T200"_s}));

    // Enter moves on like Tab; the axle then narrows the search.
    Escolhe(form->VeiculoCombo, u"TODOS"_s);
    Escolhe(form->EixoCombo, u"Traseiro"_s);
    EXPECT_EQ(Resultado(), (QStringList{u"0|Leve|"_s, u"2|Fiat|"_s, u"1|Uno Mille|T200"_s}));
}

TEST_F(JanelaTest, EnterPassaAoCampoSeguinteEPesquisa) {
    Abre();
    form->ConsultaPageControl->setCurrentIndex(3);
    Digita(form->MontadoraCombo, u"For"_s);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), form->VeiculoCombo);
    // Ford has applications in both lines, so its header is repeated under each of them. A
    // grouping that printed an automaker once for the whole result would fail here.
    EXPECT_EQ(Resultado(), (QStringList{u"0|Leve|"_s, u"2|Ford|"_s, u"1|Ka 1.0|D100"_s, u"0|Pesada|"_s,
                                        u"2|Ford|"_s, u"1|Cargo 815|C300"_s}));
}

TEST_F(JanelaTest, AnoDigitadoFiltraAsAplicacoes) {
    Abre();
    form->ConsultaPageControl->setCurrentIndex(3);
    // "TODAS" keeps the automaker from narrowing anything, which leaves the year as the filter.
    // The Palio ends in 2005 and the Ka in 2002, so both drop out for 2010, and with the Ka goes
    // the Ford header under "Leve".
    Escolhe(form->MontadoraCombo, u"TODAS"_s);
    Digita(form->AnoIniControl, u"2010"_s);
    Tab();
    // 2010 lies only in 1984-2013 and in "from 2000 on".
    EXPECT_EQ(Resultado(), (QStringList{u"0|Leve|"_s, u"2|Fiat|"_s, u"1|Uno Mille|T200"_s, u"0|Pesada|"_s,
                                        u"2|Ford|"_s, u"1|Cargo 815|C300"_s}));
}

TEST_F(JanelaTest, CodigoMontadoraComTodosEComNumero) {
    Abre();
    form->ConsultaPageControl->setCurrentIndex(1);
    Digita(form->Montadora2Combo, u"Ford"_s);
    Tab();
    EXPECT_EQ(form->NumeroCombo->Items(), (QStringList{u"TODOS"_s, u"FO-1001"_s, u"FO-3003"_s}));
    // A search by code has no product line rows: the Ka and the Cargo stand under one Ford header,
    // although the application page puts them in different lines.
    const QStringList ford{u"2|Ford|"_s, u"1|Ka 1.0|D100"_s, u"1|Cargo 815|C300"_s};
    EXPECT_EQ(Resultado(), ford);

    Escolhe(form->NumeroCombo, u"FO-3003"_s);
    EXPECT_EQ(Resultado(), (QStringList{u"2|Ford|"_s, u"1|Cargo 815|C300"_s}));
    Escolhe(form->NumeroCombo, u"TODOS"_s);
    EXPECT_EQ(Resultado(), ford);

    // With every automaker, a number finds its item whoever's number it is.
    Escolhe(form->Montadora2Combo, u"TODAS"_s);
    EXPECT_EQ(form->NumeroCombo->Items().size(), 5);
    Escolhe(form->NumeroCombo, u"FI-7002"_s);
    EXPECT_EQ(Resultado(), (QStringList{u"2|Fiat|"_s, u"1|Uno Mille|T200"_s}));
}

TEST_F(JanelaTest, OutrosFabricantes) {
    Abre();
    form->ConsultaPageControl->setCurrentIndex(2);
    Escolhe(form->FabricantesCombo, u"Alfa Freios"_s);
    EXPECT_EQ(form->CodigoFabricantesCombo->Items(), (QStringList{u"AF-10"_s, u"AF-20"_s}));
    EXPECT_TRUE(Resultado().isEmpty());
    Escolhe(form->CodigoFabricantesCombo, u"AF-20"_s);
    EXPECT_EQ(Resultado(), (QStringList{u"2|Fiat|"_s, u"1|Uno Mille|T200"_s}));
}

TEST_F(JanelaTest, CodigoQAVDigitadoETab) {
    Abre();
    Digita(form->ItemCombo, u"t2"_s);
    // The typed prefix is completed in the entry's own case, "t2" to "T200", and the search runs
    // on leaving the box.
    Tab();
    EXPECT_EQ(form->ItemCombo->Text(), u"T200"_s);
    EXPECT_EQ(Resultado(), (QStringList{u"2|Fiat|"_s, u"1|Uno Mille|T200"_s}));
}

TEST_F(JanelaTest, LinhaDoProdutoRecarregaOsItens) {
    Abre();
    EXPECT_EQ(form->ItemCombo->Items().size(), 6);
    Escolhe(form->LinhaCombo, u"Pesada"_s);
    // Choosing a line reloads the lists that depend on it, and the choice itself must survive that
    // reload.
    EXPECT_EQ(form->LinhaCombo->Text(), u"Pesada"_s);
    EXPECT_EQ(form->ItemCombo->Items(), (QStringList{u"TODOS"_s, u"C300"_s, u"M400"_s, u"S500"_s}));
    Escolhe(form->ItemCombo, u"TODOS"_s);
    EXPECT_EQ(Resultado(), (QStringList{u"2|Ford|"_s, u"1|Cargo 815|C300"_s}));
    // Twice in a row: each maker still once.
    Escolhe(form->LinhaCombo, u"Leve"_s);
    // A second reload must replace the entries, not add to them, or the manufacturers would be
    // listed twice. It also empties the result of the line chosen before.
    EXPECT_EQ(form->FabricantesCombo->Items(), (QStringList{u"Alfa Freios"_s, u"Beta Peças"_s}));
    EXPECT_TRUE(Resultado().isEmpty());
}

// ----- clearing ------------------------------------------------------------------------------

TEST_F(JanelaTest, LimpaMantemLinhaEMercados) {
    Abre();
    Escolhe(form->LinhaCombo, u"Leve"_s);
    // With a second argument Marcado sets the mark of a market; with the index alone, as further
    // down, it reads it.
    form->MercadoCombo->Marcado(1, true);
    Escolhe(form->ItemCombo, u"D100"_s);
    // Without rows to begin with, the empty result after clearing would prove nothing.
    ASSERT_FALSE(Resultado().isEmpty());

    // Clearing is tried in three ways: the method itself, a change of page and the button. In each
    // the search inputs and results go while the marked market stays.
    form->Limpa();
    EXPECT_EQ(form->ItemCombo->Text(), u""_s);
    EXPECT_TRUE(Resultado().isEmpty());
    EXPECT_EQ(form->LinhaCombo->Text(), u"Leve"_s);
    EXPECT_TRUE(form->MercadoCombo->Marcado(1));

    // A change of page clears the same way.
    Escolhe(form->ItemCombo, u"D100"_s);
    form->ConsultaPageControl->setCurrentIndex(4);
    // The page chosen also decides what the result area shows: the dimension panel on page 4, the
    // code grid again on page 0.
    EXPECT_EQ(form->ResultadoPanel->currentWidget(), form->DimensoesPanel);
    EXPECT_TRUE(Resultado().isEmpty());
    EXPECT_EQ(form->LinhaCombo->Text(), u"Leve"_s);
    EXPECT_TRUE(form->MercadoCombo->Marcado(1));
    // "Limpar" on the dimension page.
    Escolhe(form->ProdutoCombo, u"Disco de Freio"_s);
    QTest::mouseClick(form->LimpaButton, Qt::LeftButton);
    EXPECT_EQ(form->ProdutoCombo->Text(), u""_s);
    // The dimension page has its own query, so its record count is checked directly; Resultado()
    // is used for the code grid's rows.
    EXPECT_EQ(cat.modulo->ItemConsQuery->RecordCount(), 0);
    EXPECT_TRUE(form->MercadoCombo->Marcado(1));
    form->ConsultaPageControl->setCurrentIndex(0);
    EXPECT_EQ(form->ResultadoPanel->currentWidget(), form->GridCodigo);
}

// ----- dimension page ------------------------------------------------------------------------

struct Habilitacao {
    // One product and the state of the page it must lead to. Both lists are complete: an edit or
    // column beyond them fails the test as much as a missing one.
    QString produto;
    QStringList habilitados; // edits enabled, by object name
    QStringList colunas;     // dimension grid columns shown
};

class DimensoesPorProduto : public JanelaTest, public testing::WithParamInterface<Habilitacao> {};

TEST_P(DimensoesPorProduto, HabilitaECores) {
    Abre();
    form->ConsultaPageControl->setCurrentIndex(4);
    // Fill every edit first: the ones disabled by the product must come out empty.
    for (TuEdit* e : form->findChildren<TuEdit*>())
        if (e != form->AnoIniControl)
            e->setText(u"1"_s);
    // The product is typed and not picked from the list, so that a text that is no product can go
    // through the same steps as the real ones.
    Digita(form->ProdutoCombo, GetParam().produto);
    Tab();
    QStringList habilitados;
    for (TuEdit* e : form->findChildren<TuEdit*>()) {
        // The year belongs to the application page and does not follow the product, so it is left
        // out here as it was when the edits were filled.
        if (e == form->AnoIniControl)
            continue;
        if (e->isEnabled()) {
            habilitados << e->objectName();
            // Colour and state have to change together: white for an edit that takes input, the
            // grey-green for one that is off. An edit switched off must also lose its text, so
            // that a value from an earlier product is not left behind.
            EXPECT_EQ(e->Cor(), QColor(Qt::white)) << e->objectName().toStdString();
        } else {
            EXPECT_EQ(e->Cor(), QColor(180, 215, 215)) << e->objectName().toStdString();
            EXPECT_EQ(e->text(), u""_s) << e->objectName().toStdString();
        }
    }
    // findChildren returns the edits in the order of the widget tree, so both lists are sorted
    // before they are compared.
    habilitados.sort();
    QStringList esperados = GetParam().habilitados;
    esperados.sort();
    EXPECT_EQ(habilitados, esperados);
    QStringList visiveis;
    // Columns are asked for in this fixed order and the answer is not sorted, so the expected
    // lists must follow it. "milimetros" and "polegadas" are in none of the expectations and must
    // stay hidden for each product.
    for (const QString& f :
         {u"IDITEM"_s, u"PRODUTO"_s, u"TIPO"_s, u"DIAMEXT"_s, u"ALTTOTAL"_s, u"DIAMCENTRAL"_s,
          u"diamcentral2"_s, u"ESPMIN"_s, u"ESPPISTA"_s, u"LARGURAPISTA"_s, u"DIAMINTERNO"_s, u"DIAMMAXIMO"_s,
          u"QTDFUROS"_s, u"milimetros"_s, u"polegadas"_s})
        if (!form->DimensoesGrid->isColumnHidden(form->DimensoesGrid->ColunaDoCampo(f)))
            visiveis << f;
    EXPECT_EQ(visiveis, GetParam().colunas);
}

// The two edits that stay enabled even when the text is no product; the products add their own to
// them.
const QStringList kComuns{u"DiamExtEdit"_s, u"AltTotalEdit"_s};
// The hole edits, shared by the hub, the disc and the drum.
const QStringList kFuros{u"DiamFuroEdit"_s, u"DiamFuroEdit2"_s, u"NumeroFurosEdit"_s};

// The cases are named by their index because test names may not hold the blanks of the product
// names. A new case is best added at the end, as one put in the middle renumbers those after it.
INSTANTIATE_TEST_SUITE_P(
    Produtos, DimensoesPorProduto,
    testing::Values(
        Habilitacao{u"Cubo de Roda"_s,
                    kComuns + kFuros,
                    {u"IDITEM"_s, u"PRODUTO"_s, u"TIPO"_s, u"DIAMEXT"_s, u"ALTTOTAL"_s, u"DIAMCENTRAL"_s,
                     u"diamcentral2"_s, u"QTDFUROS"_s}},
        Habilitacao{u"Disco de Freio"_s,
                    kComuns + kFuros + QStringList{u"EspMinEdit"_s, u"EspPistaEdit"_s},
                    {u"IDITEM"_s, u"PRODUTO"_s, u"TIPO"_s, u"DIAMEXT"_s, u"ALTTOTAL"_s, u"DIAMCENTRAL"_s,
                     u"diamcentral2"_s, u"ESPMIN"_s, u"ESPPISTA"_s, u"QTDFUROS"_s}},
        Habilitacao{u"Tambor de Freio"_s,
                    kComuns + kFuros + QStringList{u"DiamMaxEdit"_s, u"DiamIntEdit"_s, u"LarguraControl"_s},
                    {u"IDITEM"_s, u"PRODUTO"_s, u"TIPO"_s, u"DIAMEXT"_s, u"ALTTOTAL"_s, u"DIAMCENTRAL"_s,
                     u"diamcentral2"_s, u"LARGURAPISTA"_s, u"DIAMINTERNO"_s, u"DIAMMAXIMO"_s, u"QTDFUROS"_s}},
        // A typed text that is no product.
        Habilitacao{u"Xyz"_s, kComuns, {u"IDITEM"_s, u"PRODUTO"_s, u"TIPO"_s, u"DIAMEXT"_s, u"ALTTOTAL"_s}}),
    [](const testing::TestParamInfo<Habilitacao>& i) { return std::to_string(i.index); });

TEST_F(JanelaTest, DiscoDepoisCuboDesabilitaEspessuras) {
    Abre();
    form->ConsultaPageControl->setCurrentIndex(4);
    Escolhe(form->ProdutoCombo, u"Disco de Freio"_s);
    EXPECT_TRUE(form->TipoCombo->isEnabled());
    EXPECT_EQ(form->TipoCombo->Items(), (QStringList{u"Sólido"_s, u"Ventilado"_s}));
    // Choosing the product searches at once, with no dimension filled in.
    EXPECT_EQ(Linhas(cat.modulo->ItemConsQuery, {u"IDITEM"_s}), QStringList{u"D100"_s});
    // The disc still matches with a minimum thickness of 20, so the edit has a value in use when
    // the product changes below.
    Digita(form->EspMinEdit, u"20"_s);
    Tab();
    EXPECT_EQ(Linhas(cat.modulo->ItemConsQuery, {u"IDITEM"_s}), QStringList{u"D100"_s});

    // The hub has neither this thickness nor types: the edit must be emptied as well as switched
    // off, and the type list must not keep the disc's "Sólido" and "Ventilado".
    Escolhe(form->ProdutoCombo, u"Cubo de Roda"_s);
    EXPECT_FALSE(form->EspMinEdit->isEnabled());
    EXPECT_EQ(form->EspMinEdit->text(), u""_s);
    EXPECT_EQ(form->EspMinEdit->Cor(), QColor(180, 215, 215));
    EXPECT_FALSE(form->TipoCombo->isEnabled());
    EXPECT_TRUE(form->TipoCombo->Items().isEmpty());
}

TEST_F(JanelaTest, DimensaoComPontoNumLocalDeVirgula) {
    // A default-built QLocale is a copy of the current default, kept here to be put back at the
    // end.
    const QLocale antes;
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    Abre();
    form->ConsultaPageControl->setCurrentIndex(4);
    Digita(form->DiamExtEdit, u"251.5"_s); // 246.5 to 256.5 holds the disc's 256
    Tab();
    // The typed point is accepted and rewritten with the decimal comma of the locale, so the
    // number is understood before it is shown again.
    EXPECT_EQ(form->DiamExtEdit->text(), u"251,5"_s);
    EXPECT_EQ(Linhas(cat.modulo->ItemConsQuery, {u"IDITEM"_s}), QStringList{u"D100"_s});
    // Letters empty the edit and search nothing: the last result stays.
    Digita(form->AltTotalEdit, u"abc"_s);
    Tab();
    EXPECT_EQ(form->AltTotalEdit->text(), u""_s);
    EXPECT_EQ(Linhas(cat.modulo->ItemConsQuery, {u"IDITEM"_s}), QStringList{u"D100"_s});
    // No product is chosen yet, and -1 says so to the sheet. The drum then gives its position, 2.
    EXPECT_EQ(form->ParametroImpressao(), u"-1"_s);
    Escolhe(form->ProdutoCombo, u"Tambor de Freio"_s);
    EXPECT_EQ(form->ParametroImpressao(), u"2"_s);
    // The window is destroyed before the old locale returns, so it lives its whole life under one
    // locale.
    form.reset();
    QLocale::setDefault(antes);
}

// ----- painting ------------------------------------------------------------------------------

TEST_F(JanelaTest, CoresDasLinhasEMarcaDeLancamento) {
    Abre();
    form->ConsultaPageControl->setCurrentIndex(3);
    Escolhe(form->MontadoraCombo, u"Fiat"_s);
    ASSERT_EQ(Resultado().size(), 4); // line, automaker, D100 (a launch), T200

    // What the form set for the first cell of a row, taken from the paint option after its own
    // handler has run.
    struct Pintura {
        QColor fundo, texto;
        bool negrito = false;
    };
    QMap<int, Pintura> linhas;
    QMap<int, QRect> marca; // column 6 cell of each row
    // The form's own handlers are kept and called first by the ones put in their place, so the
    // test sees the final colours and the picture still gets the form's drawing.
    auto prepara = form->GridCodigo->OnPreparaCelula;
    auto desenha = form->GridCodigo->OnDesenhaCelula;
    form->GridCodigo->OnPreparaCelula = [&](TuCelulaGrid& c) {
        prepara(c);
        if (c.Coluna == 0)
            linhas[c.Linha] = {c.Opcao->backgroundBrush.color(), c.Opcao->palette.color(QPalette::Text),
                               c.Opcao->font.bold()};
    };
    // The rectangles come from the real painting, so the pixel search below follows the column
    // widths and row heights in use.
    form->GridCodigo->OnDesenhaCelula = [&](const TuCelulaGrid& c) {
        desenha(c);
        if (c.Coluna == 6)
            marca[c.Linha] = c.Retangulo;
    };
    // A selected or current row would be painted in highlight colours, so both are removed before
    // the picture is taken.
    form->GridCodigo->clearSelection();
    form->GridCodigo->setCurrentIndex({});
    // Grabbing renders the viewport there and then, which calls both handlers and fills the two
    // maps; before this line they may be empty.
    const QImage imagem = form->GridCodigo->viewport()->grab().toImage();

    ASSERT_EQ(linhas.size(), 4);
    EXPECT_EQ(linhas[0].fundo, QColor(192, 192, 192));
    EXPECT_EQ(linhas[0].texto, QColor(Qt::black));
    EXPECT_TRUE(linhas[0].negrito);
    // Line and automaker rows share the grey and the bold type; the text colour is what tells them
    // apart.
    EXPECT_EQ(linhas[1].fundo, QColor(192, 192, 192));
    EXPECT_EQ(linhas[1].texto, QColor(45, 83, 85));
    EXPECT_TRUE(linhas[1].negrito);
    EXPECT_NE(linhas[2].fundo, QColor(192, 192, 192));
    EXPECT_FALSE(linhas[2].negrito);

    // The mark: red pixels at the right end of the code column, on the launch's row only.
    const auto vermelhos = [&](int linha) {
        // Column 6 starts where the code column ends, so the search goes to the left of its edge.
        // With the edge at x = 300 it covers 279 to 298, and 12 rows from 2 below the top: 20 x 12
        // = 240 pixels.
        const QRect r = marca.value(linha);
        int n = 0;
        for (int y = r.top() + 2; y < r.top() + 14; ++y)
            for (int x = r.left() - 21; x < r.left() - 1; ++x) {
                const QColor c = imagem.pixelColor(x, y);
                // The limits accept softened edges as red while leaving out grey, black and white;
                // each hit adds one.
                n += c.red() > 150 && c.green() < 110 && c.blue() < 110;
            }
        return n;
    };
    // QMap::value gives an empty rectangle for a row that was not painted, and the count would
    // then look at the wrong place in the picture.
    ASSERT_TRUE(marca.contains(2) && marca.contains(3));
    // More than 40 of the 240 pixels must be red, enough for a drawn mark and not for a few stray
    // ones; the other rows must have none.
    EXPECT_GT(vermelhos(2), 40);
    EXPECT_EQ(vermelhos(3), 0);
    EXPECT_EQ(vermelhos(1), 0);
}

// ----- actions -------------------------------------------------------------------------------

// Records the modal windows the main window opens and closes each one at once.
struct JanelasAbertas {
    QStringList parametros;
    // The connection keeps the address of this object, so it has to stay where it was built and
    // outlive the last window opened. The parameter is noted as the window is announced; the
    // rejection waits for the window's event loop, so the call that opened it can return and the
    // test goes on.
    explicit JanelasAbertas(TMainForm* form) {
        QObject::connect(form, &TMainForm::JanelaModal, form, [this](TuMainForm* j) {
            parametros << j->Parametro;
            QTimer::singleShot(0, j, &QDialog::reject);
        });
    }
};

TEST_F(JanelaTest, DuploCliqueAbreAFichaSoNumaLinhaDeItem) {
    Abre();
    JanelasAbertas abertas(form.get());
    form->ConsultaPageControl->setCurrentIndex(3);
    Escolhe(form->MontadoraCombo, u"Fiat"_s);
    QAbstractItemView* g = form->GridCodigo;
    // Sends a click and then the double click at the centre of the first column. The position is
    // asked for each time, so it follows the grid as it is then laid out.
    const auto duploClique = [&](int linha) {
        const QPoint centro = g->visualRect(g->model()->index(linha, 0)).center();
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, centro);
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, centro);
        // Clicks apart in time, so the next pair is a double click of its own.
        QTest::qWait(QApplication::doubleClickInterval() + 50);
    };
    // Rows 0 and 1 are the line and the automaker, which have no item to open.
    duploClique(0);
    duploClique(1);
    EXPECT_TRUE(abertas.parametros.isEmpty());
    // Row 3 is the Uno, and the window gets its code, T200, as parameter.
    duploClique(3);
    EXPECT_EQ(abertas.parametros, QStringList{u"T200"_s});
    // The results are as they were.
    EXPECT_EQ(Resultado().size(), 4);

    // "Especificações" on the dimension page takes the dimension grid's item.
    form->ConsultaPageControl->setCurrentIndex(4);
    Escolhe(form->ProdutoCombo, u"Tambor de Freio"_s);
    form->AcoesTabControlClick(1);
    // The list keeps growing, so the second T200 is the one from the dimension page: the drum's
    // item, taken from the other grid.
    EXPECT_EQ(abertas.parametros, (QStringList{u"T200"_s, u"T200"_s}));
    // No tab stays selected after its action.
    EXPECT_EQ(form->AcoesTabControl->TabIndex, -1);
}

TEST_F(JanelaTest, ParametroDeImprimirPorPaginaELingua) {
    Abre(u"English"_s);
    // On the code and application pages the parameter is the page's title in the language of the
    // window, as opposed to the product position of the dimension page.
    EXPECT_EQ(form->ParametroImpressao(), u"QAV Code"_s);
    form->ConsultaPageControl->setCurrentIndex(1);
    EXPECT_EQ(form->ParametroImpressao(), u"Original number"_s);
    form->ConsultaPageControl->setCurrentIndex(3);
    EXPECT_EQ(form->ParametroImpressao(), u"Aplications"_s);
}

TEST_F(JanelaTest, LauncherApagadoDoisSegundosDepois) {
    // The file has to exist before the window opens, since opening it is what starts the removal.
    // An empty one will do, as only its presence is looked at.
    const QString launcher = cat.Caminho(u"Registro");
    QFile f(launcher);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    Abre();
    // The window is up and working while the launcher is still there.
    EXPECT_TRUE(QFile::exists(launcher));
    // qWaitFor runs the event loop while it waits, which a timer needs in order to fire; a plain
    // sleep would block it. The limit of 4000 ms leaves two seconds of slack over the delay.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !QFile::exists(launcher); }, 4000));
}

} // namespace

// ----- keyboard and names --------------------------------------------------------------------

namespace {

TEST_F(JanelaTest, NumeroCompletadoPesquisaAoSairEUmTextoQueNaoEEntradaEsvazia) {
    Abre();
    // The rows hold pointers to widgets of the window, so the table can be filled only once the
    // window is open. Both pages go through the same steps: an owner, then one of its numbers.
    const struct {
        int pagina;
        TuComboBox *dono, *numero;
        QString entradaDono, outroNumero, prefixo, completado;
        QStringList resultado;
    } casos[] = {
        {1,
         form->Montadora2Combo,
         form->NumeroCombo,
         u"Ford"_s,
         u"FO-1001"_s,
         u"fo-3"_s,
         u"FO-3003"_s,
         {u"2|Ford|"_s, u"1|Cargo 815|C300"_s}},
        {2,
         form->FabricantesCombo,
         form->CodigoFabricantesCombo,
         u"Alfa Freios"_s,
         u"AF-10"_s,
         u"af-2"_s,
         u"AF-20"_s,
         {u"2|Fiat|"_s, u"1|Uno Mille|T200"_s}},
    };
    for (const auto& c : casos) {
        form->ConsultaPageControl->setCurrentIndex(c.pagina);
        // The owner comes first because it loads the list from which the number is chosen.
        Escolhe(c.dono, c.entradaDono);
        // Another number is searched first, so that rows which differ from the expected ones are
        // on screen; a search that did not run would then show.
        Escolhe(c.numero, c.outroNumero);
        ASSERT_FALSE(Resultado().isEmpty());
        ASSERT_NE(Resultado(), c.resultado);
        // The lower-case prefix is completed to the entry as listed, "fo-3" to "FO-3003", before
        // the box is left. Enter must then search with the completed text, not with the typed
        // part.
        Digita(c.numero, c.prefixo);
        EXPECT_EQ(c.numero->Text(), c.completado);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_NE(QApplication::focusWidget(), c.numero);
        EXPECT_EQ(Resultado(), c.resultado) << c.pagina;
        // A typed text that is no entry leaves no other number's rows.
        Digita(c.numero, u"zz"_s);
        // "zz" matches no entry, so leaving the box has to empty the result instead of keeping the
        // rows of the number before.
        Tab();
        EXPECT_TRUE(Resultado().isEmpty()) << c.pagina;
    }
}

TEST_F(JanelaTest, EnterNumBotaoOPressiona) {
    Abre();
    form->ConsultaPageControl->setCurrentIndex(4);
    Escolhe(form->ProdutoCombo, u"Disco de Freio"_s);
    ASSERT_FALSE(Linhas(cat.modulo->ItemConsQuery, {u"IDITEM"_s}).isEmpty());
    // Counts the button's real signals, so a key that cleared the page by another way, or pressed
    // twice, would be noticed.
    QSignalSpy cliques(form->LimpaButton, &QPushButton::clicked);
    form->LimpaButton->setFocus(Qt::TabFocusReason);
    // Enter moves on from an input field, but on a button it presses it: one click, the page
    // cleared and the focus still there. Space keeps working too and brings the count to two.
    QTest::keyClick(form->LimpaButton, Qt::Key_Return);
    EXPECT_EQ(cliques.count(), 1);
    EXPECT_EQ(form->ProdutoCombo->Text(), u""_s);
    EXPECT_TRUE(Linhas(cat.modulo->ItemConsQuery, {u"IDITEM"_s}).isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), form->LimpaButton);
    QTest::keyClick(form->LimpaButton, Qt::Key_Space);
    EXPECT_EQ(cliques.count(), 2);
}

TEST_F(JanelaTest, SoComOTecladoDaPartidaAFicha) {
    Abre();
    JanelasAbertas abertas(form.get());
    // The code box has the focus from the start.
    EXPECT_EQ(QApplication::focusWidget(), form->ItemCombo);
    // Keys go to whichever widget has the focus, not to a named one, so the test also fails when
    // the focus is somewhere else.
    QTest::keyClicks(QApplication::focusWidget(), u"t2"_s);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_EQ(Resultado(), (QStringList{u"2|Fiat|"_s, u"1|Uno Mille|T200"_s}));
    // Enter on the header row opens nothing; on the data row it opens the sheet.
    form->GridCodigo->setFocus(Qt::TabFocusReason);
    // Row 0 is the Fiat header. The Down key then moves to the Uno in row 1, whose code is
    // expected as parameter.
    form->GridCodigo->setCurrentIndex(form->GridCodigo->model()->index(0, 0));
    QTest::keyClick(form->GridCodigo, Qt::Key_Return);
    EXPECT_TRUE(abertas.parametros.isEmpty());
    QTest::keyClick(form->GridCodigo, Qt::Key_Down);
    QTest::keyClick(form->GridCodigo, Qt::Key_Return);
    EXPECT_EQ(abertas.parametros, QStringList{u"T200"_s});
}

TEST_F(JanelaTest, EnterDepoisDoProdutoNaoSaltaOTipo) {
    Abre();
    form->ConsultaPageControl->setCurrentIndex(4);
    // The hub has no types: the type box is off until a disc is typed.
    Escolhe(form->ProdutoCombo, u"Cubo de Roda"_s);
    // The starting state matters: a type box that was already enabled would be reached by Enter in
    // any case.
    ASSERT_FALSE(form->TipoCombo->isEnabled());
    Digita(form->ProdutoCombo, {});
    QTest::keyClick(form->ProdutoCombo, Qt::Key_Delete);
    QTest::keyClicks(form->ProdutoCombo, u"dis"_s);
    EXPECT_EQ(form->ProdutoCombo->Text(), u"Disco de Freio"_s);
    // The box is still disabled when Enter arrives. The product has to be taken in first, which
    // enables the types, and the next field chosen after that; in the other order the focus would
    // pass over the type box.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_TRUE(form->TipoCombo->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), form->TipoCombo);
    // And on from the type to the first dimension.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), form->DiamExtEdit);
}

TEST_F(JanelaTest, AnoClicadoNoMeioDaMascaraVaziaComecaNoInicio) {
    Abre();
    form->ConsultaPageControl->setCurrentIndex(3);
    Escolhe(form->MontadoraCombo, u"TODAS"_s);
    TuEdit* ano = form->AnoIniControl;
    // The click lands four pixels right of the centre, away from the start of the empty mask. The
    // cursor has to be put at the start, or the four digits would not fill the mask as "2005".
    QTest::mouseClick(ano, Qt::LeftButton, {}, ano->rect().center() + QPoint(4, 0));
    ASSERT_EQ(QApplication::focusWidget(), ano);
    QTest::keyClicks(ano, u"2005"_s);
    EXPECT_EQ(ano->text(), u"2005"_s);
    Tab();
    // 2005 lies in 1996-2005, 1984-2013 and "from 2000 on", not in 1997-2002.
    EXPECT_EQ(Resultado(),
              (QStringList{u"0|Leve|"_s, u"2|Fiat|"_s, u"1|Palio 1.0|D100"_s, u"1|Uno Mille|T200"_s,
                           u"0|Pesada|"_s, u"2|Ford|"_s, u"1|Cargo 815|C300"_s}));
}

// The name a screen reader gives an input: its own, or that of the label it is the buddy of.
QString NomeAcessivel(QWidget* w) {
    // A widget without an accessible interface gives an empty name, which the callers count as a
    // missing one.
    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(w);
    if (!i)
        return {};
    // The interface's name is taken only when one was set on the widget. Otherwise the label
    // relation decides, so a name the interface makes up from other sources does not hide a
    // missing label.
    if (!w->accessibleName().isEmpty())
        return i->text(QAccessible::Name);
    // Of the widgets related as labels, static text alone is accepted.
    for (const auto& [outro, relacao] : i->relations(QAccessible::Label))
        if (outro->role() == QAccessible::StaticText)
            return outro->text(QAccessible::Name);
    return {};
}

TEST_F(JanelaTest, TodaEntradaTemNomeNaLinguaDaInterface) {
    Abre(u"English"_s);
    for (QWidget* w : form->findChildren<QWidget*>()) {
        // Combo boxes, check lists, item views and free-standing line edits count as inputs. The
        // line edit inside a combo box or check list is left out, because the outer control
        // carries the name.
        const bool entrada = qobject_cast<QComboBox*>(w) || qobject_cast<TCheckListEdit*>(w) ||
                             qobject_cast<QAbstractItemView*>(w) ||
                             (qobject_cast<QLineEdit*>(w) && !qobject_cast<QComboBox*>(w->parentWidget()) &&
                              !qobject_cast<TCheckListEdit*>(w->parentWidget()));
        // A widget that takes no focus needs no name here. The view of a combo box's drop-down
        // sits two levels below the combo box, so the grandparent is checked to leave it out; the
        // parent is tested first because a null one could not be asked for its own.
        if (entrada && w->focusPolicy() != Qt::NoFocus && w->parentWidget() &&
            !qobject_cast<QComboBox*>(w->parentWidget()->parentWidget())) {
            EXPECT_FALSE(NomeAcessivel(w).isEmpty())
                << w->objectName().toStdString() << " " << w->metaObject()->className();
        }
    }
    // A name that is merely present could be in the wrong language, so a sample is compared in
    // full. "Ano" and "Idioma" are expected to stay as they are in the English window.
    const struct {
        QWidget* entrada;
        QString nome;
    } casos[] = {
        {form->NumeroCombo, u"Code"_s},
        {form->MontadoraCombo, u"Vehicle Manufacturer"_s},
        {form->AnoIniControl, u"Ano"_s},
        {form->MercadoCombo, u"Market"_s},
        {form->LinguaCombo, u"Idioma"_s},
        {form->DiamExtEdit, u"External Diam. (A)"_s},
        {form->GridCodigo, u"Applications found"_s},
    };
    for (const auto& c : casos)
        EXPECT_EQ(NomeAcessivel(c.entrada), c.nome) << c.entrada->objectName().toStdString();
}

} // namespace
