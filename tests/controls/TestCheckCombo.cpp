#include "DbError.h"
#include "TADOConnection.h"
#include "Teclado.h"
#include "TestCommon.h"
#include "uADOQuery.h"
#include "uCheckCombo.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QWindow>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const QStringList kMercados = {u"TODOS"_s, u"Argentina"_s, u"Brasil"_s, u"Chile"_s};

std::vector<int> Marcados(TCheckListEdit& e) {
    std::vector<int> r;
    for (int i = 0; i < e.Items().size(); ++i)
        if (e.Marcado(i))
            r.push_back(i);
    return r;
}

void Marca(TCheckListEdit& e, const std::vector<int>& indices) {
    for (int i : indices)
        e.Marcado(i, true);
}

struct CasoTexto {
    const char* nome;
    QStringList items;
    std::vector<int> marcados;
    QString delimitador;
    bool trim;
    QString texto;
};

class CheckListTexto : public ::testing::TestWithParam<CasoTexto> {};

TEST_P(CheckListTexto, TextListsTickedEntries) {
    const CasoTexto& c = GetParam();
    TCheckListEdit e;
    e.SetItems(c.items);
    e.SetTextDelimiter(c.delimitador);
    e.Tarnix.TrimItens = c.trim;
    Marca(e, c.marcados);
    EXPECT_EQ(e.text(), c.texto);
    EXPECT_EQ(e.MontaTexto(), c.texto);
    EXPECT_EQ(e.QtdeMarcados(), int(c.marcados.size()));
}

INSTANTIATE_TEST_SUITE_P(
    Casos, CheckListTexto,
    ::testing::Values(
        CasoTexto{"nothing_ticked", kMercados, {}, u","_s, false, u"()"_s},
        CasoTexto{"second_and_fourth", kMercados, {1, 3}, u","_s, false, u"(Argentina,Chile)"_s},
        CasoTexto{"all", kMercados, {0, 1, 2, 3}, u","_s, false, u"(TODOS,Argentina,Brasil,Chile)"_s},
        CasoTexto{
            "two_character_delimiter_stays", kMercados, {1, 3}, u", "_s, false, u"(Argentina, Chile, )"_s},
        CasoTexto{"blanks_kept", {u" Brasil "_s, u"Chile"_s}, {0, 1}, u","_s, false, u"( Brasil ,Chile)"_s},
        CasoTexto{"blanks_trimmed", {u" Brasil "_s, u"Chile"_s}, {0, 1}, u","_s, true, u"(Brasil,Chile)"_s}),
    teclado::Nome<CasoTexto>);

TEST(CheckList, NewEditShowsEmptyMarks) {
    TCheckListEdit e;
    EXPECT_EQ(e.text(), u"()"_s);
    EXPECT_TRUE(e.isReadOnly());
}

TEST(CheckList, MarksAndHandlerShapeTheText) {
    TCheckListEdit e;
    e.SetItems(kMercados);
    Marca(e, {1, 2});
    e.OnCheckListItemToText = [](TCheckListEdit&, QString& t) { t = t.left(2).toUpper(); };
    e.SetTextStartChar(u"["_s);
    e.SetTextEndChar(u"]"_s);
    EXPECT_EQ(e.text(), u"[AR,BR]"_s);
}

TEST(CheckList, IndexOutOfBoundsChangesNothing) {
    TCheckListEdit e;
    e.SetItems(kMercados);
    e.Marcado(1, true);
    for (int bad : {-1, 4}) {
        try {
            e.Marcado(bad, true);
            ADD_FAILURE() << "no error for " << bad;
        } catch (const Exception& ex) {
            EXPECT_EQ(ex.Message(), u"Index out of bounds"_s);
        }
        EXPECT_THROW(e.Marcado(bad), Exception);
    }
    EXPECT_EQ(e.text(), u"(Argentina)"_s);
    EXPECT_EQ(Marcados(e), std::vector<int>{1});
}

TEST(CheckList, TicksFollowPositionsWhenItemsChange) {
    TCheckListEdit e;
    e.SetItems(kMercados);
    Marca(e, {1, 3});
    e.SetItems({u"A"_s, u"B"_s, u"C"_s, u"D"_s});
    EXPECT_EQ(Marcados(e), (std::vector<int>{1, 3}));
    EXPECT_EQ(e.text(), u"(B,D)"_s);
    e.SetItems({u"A"_s, u"B"_s});
    EXPECT_EQ(Marcados(e), std::vector<int>{1});
    e.SetItems({u"A"_s, u"B"_s, u"C"_s, u"D"_s});
    EXPECT_EQ(Marcados(e), std::vector<int>{1}); // entries that came back start unticked
    e.SetItems({});
    e.SetItems(kMercados);
    EXPECT_EQ(e.QtdeMarcados(), 0);
    EXPECT_EQ(e.text(), u"()"_s);
}

TEST(CheckList, ValueFromTextTicksThatEntry) {
    TCheckListEdit e;
    e.SetItems(kMercados);
    IuControle& c = e;
    c.DefineValor(u" 2 "_s);
    EXPECT_EQ(e.text(), u"(Brasil)"_s);
    c.DefineValor(u"  "_s);
    EXPECT_EQ(e.text(), u""_s);
    EXPECT_THROW(c.DefineValor(u"7"_s), Exception);
    EXPECT_THROW(c.DefineValor(u"Brasil"_s), Exception);
    c.Habilita(false);
    EXPECT_FALSE(e.isEnabled());
    EXPECT_EQ(uCores::Fundo(e), uCores::FaceBotao());
    c.Habilita(true);
    EXPECT_EQ(uCores::Fundo(e), uCores::Janela());
}

// A shown window with the edit, for the drop window and the keys.
class CheckListJanela : public ::testing::Test {
protected:
    void Mostra(int janelaY = 100) {
        e = j.Cria<TCheckListEdit>();
        e->SetItems(kMercados);
        e->SetItemsCodigo({u"9999"_s, u"1"_s, u"2"_s, u"3"_s});
        j.janela.move(50, janelaY);
        ASSERT_TRUE(j.Mostra(new QLineEdit(&j.janela)));
        e->setFocus();
    }
    QListWidget* Lista() const { return e->DropForm() ? e->DropForm()->Lista : nullptr; }
    // Ticks by keyboard in the open list: moves to each row and presses Space.
    void MarcaNaLista(const std::vector<int>& linhas) {
        for (int linha : linhas) {
            Lista()->setCurrentRow(linha);
            QTest::keyClick(Lista(), Qt::Key_Space);
        }
    }
    teclado::Janela j;
    TCheckListEdit* e = nullptr;
};

TEST_F(CheckListJanela, HeightFollowsTheFontAndTheButtonSitsAtTheRightEnd) {
    Mostra();
    e->resize(150, 4);
    const int fonte = e->fontMetrics().height();
    EXPECT_GE(e->height(), fonte + fonte / 4);
    e->resize(150, 30);
    const QRect b = e->Botao()->geometry();
    EXPECT_EQ(b.width(), 15);
    EXPECT_LE(b.right(), e->width() - 1);
    EXPECT_GE(b.left(), e->width() - 15 - 5);
    EXPECT_GE(b.top(), 0);
    EXPECT_LE(b.bottom(), e->height() - 1);
}

TEST_F(CheckListJanela, KeysOfTheEdit) {
    Mostra();
    QTest::keyClick(e, Qt::Key_Asterisk, Qt::KeypadModifier);
    EXPECT_EQ(e->QtdeMarcados(), 4);
    QTest::keyClick(e, Qt::Key_Slash, Qt::KeypadModifier);
    EXPECT_EQ(e->QtdeMarcados(), 0);
    QTest::keyClick(e, Qt::Key_Asterisk); // the main keyboard's star is not the shortcut
    EXPECT_EQ(e->QtdeMarcados(), 0);

    for (Qt::Key abre : {Qt::Key_Down, Qt::Key_F4}) {
        QTest::keyClick(e, abre);
        ASSERT_TRUE(e->ListaAberta());
        EXPECT_TRUE(Lista()->hasFocus());
        EXPECT_EQ(Lista()->currentRow(), 0);
        QTest::keyClick(Lista(), Qt::Key_Tab);
        EXPECT_TRUE(e->ListaAberta());
        QTest::keyClick(Lista(), Qt::Key_Escape);
        EXPECT_FALSE(e->ListaAberta());
    }
    QTest::keyClick(e, Qt::Key_Down);
    QTest::keyClick(Lista(), Qt::Key_Up, Qt::AltModifier);
    EXPECT_FALSE(e->ListaAberta());
}

TEST_F(CheckListJanela, TicksInTheListReachTheEditAndSurviveClosing) {
    Mostra();
    e->AbreLista();
    MarcaNaLista({1, 3});
    EXPECT_EQ(e->text(), u"(Argentina,Chile)"_s);
    e->FechaLista();
    EXPECT_EQ(Marcados(*e), (std::vector<int>{1, 3}));
    QTest::qWait(0); // the closed window deletes itself
    e->AbreLista();
    ASSERT_NE(Lista(), nullptr);
    std::vector<int> marcadosNaLista;
    for (int row = 0; row < Lista()->count(); ++row)
        if (Lista()->item(row)->checkState() == Qt::Checked)
            marcadosNaLista.push_back(row);
    EXPECT_EQ(marcadosNaLista, (std::vector<int>{1, 3}));
}

TEST_F(CheckListJanela, SortedListTicksTheRightEntries) {
    Mostra();
    e->SetItems({u"Chile"_s, u"Argentina"_s, u"Brasil"_s});
    e->DropSorted = true;
    e->AbreLista();
    ASSERT_EQ(Lista()->item(0)->text(), u"Argentina"_s);
    MarcaNaLista({0});
    EXPECT_EQ(Marcados(*e), std::vector<int>{1});
    EXPECT_EQ(e->text(), u"(Argentina)"_s);
}

struct CasoGrupo {
    const char* nome;
    bool agrupa;
    std::vector<int> cliques; // rows toggled in order
    std::vector<int> marcados;
};

class CheckListGrupo : public CheckListJanela, public ::testing::WithParamInterface<CasoGrupo> {};

TEST_P(CheckListGrupo, TickingByCodePrefix) {
    const CasoGrupo& c = GetParam();
    Mostra();
    e->SetItems({u"Freios"_s, u"Discos"_s, u"Tambores"_s, u"Cubos"_s});
    e->SetItemsCodigo({u"01"_s, u"0101"_s, u"0102"_s, u"02"_s});
    e->Tarnix.AgrupaNivel = c.agrupa;
    e->AbreLista();
    MarcaNaLista(c.cliques);
    EXPECT_EQ(Marcados(*e), c.marcados);
    for (int row = 0; row < Lista()->count(); ++row) {
        const bool marcado = std::find(c.marcados.begin(), c.marcados.end(), row) != c.marcados.end();
        EXPECT_EQ(Lista()->item(row)->checkState() == Qt::Checked, marcado) << "row " << row;
    }
}

INSTANTIATE_TEST_SUITE_P(Casos, CheckListGrupo,
                         ::testing::Values(CasoGrupo{"head_ticks_its_group", true, {0}, {0, 1, 2}},
                                           CasoGrupo{"member_ticks_only_itself", true, {1}, {1}},
                                           CasoGrupo{"unticking_head_unticks_group", true, {0, 3, 0}, {3}},
                                           CasoGrupo{"last_entry_has_no_followers", true, {3}, {3}},
                                           CasoGrupo{"without_grouping", false, {0}, {0}}),
                         teclado::Nome<CasoGrupo>);

struct CasoDirecao {
    const char* nome;
    int janelaY;
    int itens;
    int espacoAbaixo; // from the edit's top to the bottom of the screen
    TCheckListEdit::TDropDirection preferida;
    TCheckListEdit::TDropDirection direcao;
    int altura;
};

class CheckListDirecao : public CheckListJanela, public ::testing::WithParamInterface<CasoDirecao> {};

TEST_P(CheckListDirecao, OpensWhereThereIsRoom) {
    const CasoDirecao& c = GetParam();
    Mostra(c.janelaY);
    QStringList items;
    for (int i = 0; i < c.itens; ++i)
        items << QString::number(i);
    e->SetItems(items);
    e->DropWidth = 155;
    e->DropDirection = c.preferida;
    const QPoint p = e->mapToGlobal(QPoint(0, 0));
    e->AlturaTela = p.y() + c.espacoAbaixo;
    e->AbreLista();
    ASSERT_TRUE(e->ListaAberta());
    const QRect g = e->DropForm()->geometry();
    EXPECT_EQ(g.height(), c.altura);
    EXPECT_EQ(g.width(), 155);
    EXPECT_EQ(g.left(), p.x());
    EXPECT_EQ(g.top(), c.direcao == TCheckListEdit::ddUp ? p.y() - c.altura : p.y() + e->height());
    EXPECT_EQ(e->DropHeight, 15 * c.itens);
    EXPECT_EQ(e->DropDirection, c.preferida); // decided anew at each opening
}

using D = TCheckListEdit;
INSTANTIATE_TEST_SUITE_P(
    Casos, CheckListDirecao,
    ::testing::Values(CasoDirecao{"fits_below", 100, 4, 300, D::ddDown, D::ddDown, 60},
                      CasoDirecao{"long_list_opens_up", 400, 40, 300, D::ddDown, D::ddUp, 250},
                      CasoDirecao{"up_would_cross_the_top", 100, 40, 300, D::ddDown, D::ddDown, 250},
                      CasoDirecao{"preferred_up", 400, 4, 300, D::ddUp, D::ddUp, 60},
                      CasoDirecao{"preferred_up_without_room", 10, 4, 300, D::ddUp, D::ddDown, 60},
                      CasoDirecao{"edit_at_the_bottom_keeps_a_line", 400, 40, 30, D::ddDown, D::ddUp, 15}),
    teclado::Nome<CasoDirecao>);

// Clicks through the window system, as a user's click arrives: while the list is open the
// toolkit hands every press to the drop window first.
void Clica(QWidget& janela, QWidget* alvo, QPoint ponto) {
    QWindow* w = janela.windowHandle();
    QTest::mouseClick(w, Qt::LeftButton, {}, w->mapFromGlobal(alvo->mapToGlobal(ponto)));
}

TEST_F(CheckListJanela, DropButtonOfAnOpenListClosesIt) {
    Mostra();
    int cliques = 0;
    e->OnClickBtn = [&](TCheckListEdit&) { ++cliques; };
    const QPoint meio = e->Botao()->rect().center();
    Clica(j.janela, e->Botao(), meio);
    ASSERT_TRUE(e->ListaAberta());
    Clica(j.janela, e->Botao(), meio);
    EXPECT_FALSE(e->ListaAberta());
    Clica(j.janela, e->Botao(), meio);
    EXPECT_TRUE(e->ListaAberta());
    EXPECT_EQ(cliques, 3);
    // A press elsewhere closes it too, and the next click on the button opens it.
    Clica(j.janela, &j.janela, QPoint(j.janela.width() - 5, j.janela.height() - 5));
    EXPECT_FALSE(e->ListaAberta());
    Clica(j.janela, e->Botao(), meio);
    EXPECT_TRUE(e->ListaAberta());
    EXPECT_EQ(cliques, 4);
}

TEST_F(CheckListJanela, CutAndPasteAreIgnored) {
    Mostra();
    e->Marcado(2, true);
    QGuiApplication::clipboard()->setText(u"colado"_s);
    e->selectAll();
    QTest::keyClick(e, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(e, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(e->text(), u"(Brasil)"_s);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), u"colado"_s);
    e->selectAll();
    QTest::keyClick(e, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), u"(Brasil)"_s);
}

TEST(CheckList, LoadsEntriesAndCodesFromAQuery) {
    QTemporaryDir dir;
    const QString banco = dir.filePath(u"c.mdb"_s);
    ASSERT_TRUE(testcommon::WriteCatalogue(
        banco, u"insert into mercado values (3, 'Chile'), (1, 'Argentina'), (2, 'Brasil');"_s));
    TADOConnection conn;
    conn.DatabasePath = banco;
    conn.Open();
    TuADOQuery q;
    q.Connection = &conn;
    ASSERT_TRUE(q.Executa(u"descricao, idmercado from mercado order by descricao"_s));
    q.Next();
    int atualizacoes = 0;
    QObject::connect(&q, &TDataSet::Scrolled, [&] { ++atualizacoes; });

    TCheckListEdit e;
    e.SetItems({u"velho"_s});
    e.Marcado(0, true);
    e.CarregaDaQuery(q, u"descricao"_s, u"idmercado"_s);
    EXPECT_EQ(e.Items(), (QStringList{u"Argentina"_s, u"Brasil"_s, u"Chile"_s}));
    EXPECT_EQ(e.ItemsCodigo(), (QStringList{u"1"_s, u"2"_s, u"3"_s}));
    EXPECT_EQ(e.QtdeMarcados(), 0);
    EXPECT_EQ(q.RecNo(), 1);
    EXPECT_LE(atualizacoes, 1); // the walk itself notifies nobody

    EXPECT_THROW(e.CarregaDaQuery(q, u"nome"_s, u"idmercado"_s), EDatabaseError);
    EXPECT_EQ(q.RecNo(), 1);
    EXPECT_FALSE(q.ControlsDisabled());
}

} // namespace
