// The data grid: stretching, keys, the Tarnix settings and the painting hooks.
#include "FrameTest.h"
#include "TClientDataSet.h"
#include "uTopDBGrid.h"
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <set>

using namespace Qt::StringLiterals;

namespace {

// A result table with the application grid's columns; origem and lancamento by row.
struct Tabela {
    TClientDataSet ds;
    TDataSource fonte;
    Tabela(int linhas = 0) {
        for (const QString& n : {u"veiculo_descricao"_s, u"ano"_s, u"eixo"_s, u"tipo"_s, u"produto"_s,
                                 u"iditem"_s, u"lancamento"_s, u"origem"_s})
            ds.AddField({n, n == u"origem"_s ? TFieldType::Integer : TFieldType::String, 50, false});
        ds.CreateDataSet();
        for (int i = 0; i < linhas; ++i)
            Linha(u"Veículo %1"_s.arg(i), i % 3, i == 1 ? u"S"_s : u"N"_s);
        ds.First();
        fonte.SetDataSet(&ds);
    }
    void Linha(const QString& veiculo, int origem, const QString& lancamento) {
        ds.AppendRow({{ds.FieldByName(u"veiculo_descricao"_s), veiculo},
                      {ds.FieldByName(u"iditem"_s), u"QAV%1"_s.arg(ds.RecordCount())},
                      {ds.FieldByName(u"lancamento"_s), lancamento},
                      {ds.FieldByName(u"origem"_s), origem}});
    }
};

QList<TuColunaGrid> Colunas(const QList<int>& larguras) {
    static const QStringList campos{u"veiculo_descricao"_s, u"ano"_s,    u"eixo"_s, u"tipo"_s,
                                    u"produto"_s,           u"iditem"_s, {},        u"eixo"_s};
    QList<TuColunaGrid> c;
    for (qsizetype i = 0; i < larguras.size(); ++i)
        c << TuColunaGrid{campos[i], u"      Coluna %1"_s.arg(i), larguras[i]};
    return c;
}

void Mostra(QWidget& w) {
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    (void)QTest::qWaitForWindowActive(&w);
}

struct CasoEstica {
    const char* nome;
    int colunaResize;
    QList<int> larguras;
    int oculta; // column hidden, or -1
    int linhas;
    bool barraLinhas;
    int esperado; // width of the stretching column; -1: no column changes
};

class Estica : public testing::TestWithParam<CasoEstica> {};

TEST_P(Estica, ColunaTomaALarguraQueSobra) {
    const CasoEstica& c = GetParam();
    Tabela t(c.linhas);
    TuTopDBGrid grade;
    grade.ModoLista();
    grade.SetColunas(Colunas(c.larguras));
    grade.SetDataSource(&t.fonte);
    if (c.oculta >= 0)
        grade.SetColunaVisivel(c.oculta, false);
    if (c.barraLinhas)
        grade.verticalHeader()->show();
    grade.SetuColunaResize(c.colunaResize);
    grade.resize(742, 300);
    Mostra(grade);
    (void)QTest::qWaitFor([&] { return grade.verticalScrollBar()->isVisible() == (c.linhas > 20); });
    ASSERT_EQ(grade.verticalScrollBar()->isVisible(), c.linhas > 20);
    if (c.esperado < 0) {
        for (qsizetype i = 0; i < c.larguras.size(); ++i)
            EXPECT_EQ(grade.columnWidth(int(i)), c.larguras[i]) << "column " << i;
        return;
    }
    const int esperado = c.esperado - (c.barraLinhas ? grade.verticalHeader()->width() : 0);
    (void)QTest::qWaitFor([&] { return grade.columnWidth(c.colunaResize - 1) == esperado; }, 500);
    EXPECT_EQ(grade.columnWidth(c.colunaResize - 1), esperado);
}

INSTANTIATE_TEST_SUITE_P(
    Grade, Estica,
    testing::Values(
        // 742 - (109 + 85 + 105 + 90 + 70 + 2) - 5 - 17
        CasoEstica{"exemplo742", 1, {260, 109, 85, 105, 90, 70, 2}, -1, 200, false, 259},
        CasoEstica{"colunaOcultaNaoConta", 1, {260, 109, 85, 105, 90, 70, 2, 300}, 7, 200, false, 259},
        CasoEstica{"semBarraDeRolagem", 1, {260, 109, 85, 105, 90, 70, 2}, -1, 3, false, 276},
        CasoEstica{"barraDeLinhasDescontada", 1, {260, 109, 85, 105, 90, 70, 2}, -1, 200, true, 259},
        CasoEstica{"terceiraColuna", 3, {109, 85, 40, 105}, -1, 200, false, 742 - 299 - 5 - 17},
        CasoEstica{"colunaAlemDasExistentes", 3, {100, 120}, -1, 200, false, -1},
        CasoEstica{"zeroNaoEstica", 0, {100, 120}, -1, 200, false, -1},
        CasoEstica{"negativoNaoEstica", -1, {100, 120}, -1, 200, false, -1}),
    NomeCaso);

// Records the keys that travel on to the grid's parent.
struct Escuta : QObject {
    QList<int> teclas;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() != Qt::Key_Shift)
            teclas << static_cast<QKeyEvent*>(e)->key();
        return false;
    }
};

TEST(Grade, InsertEngolidoSemInserirLinha) {
    Tabela t(2);
    QWidget janela;
    auto* grade = new TuTopDBGrid(&janela);
    grade->ModoLista();
    grade->SetDataSource(&t.fonte);
    Escuta escuta;
    janela.installEventFilter(&escuta);
    Mostra(janela);
    grade->setFocus();
    QTest::keyClick(grade, Qt::Key_Insert);
    QTest::keyClick(grade, Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(t.ds.RecordCount(), 2);
    EXPECT_EQ(t.ds.State(), TDataSetState::Browse);
    EXPECT_EQ(grade->model()->rowCount(), 2);
    // A key the grid does not use still reaches the window; Insert never does.
    QTest::keyClick(grade, Qt::Key_F5);
    EXPECT_EQ(escuta.teclas, QList<int>{Qt::Key_F5});
}

struct CasoExclui {
    const char* nome;
    bool ligado;
    int linhas;
    int resposta; // 1 "&Sim", 2 "&Não"
    int perguntas;
    int linhasDepois;
};

class CtrlDelete : public testing::TestWithParam<CasoExclui> {};

TEST_P(CtrlDelete, ExcluiDepoisDaPergunta) {
    const CasoExclui& c = GetParam();
    Tabela t(c.linhas);
    TuTopDBGrid grade;
    grade.ModoLista();
    grade.SetDataSource(&t.fonte);
    grade.Tarnix().Exclui_CtrlDel = c.ligado;
    Mostra(grade);
    CaixasRespondidas caixas;
    caixas.Em(&grade);
    caixas.Resposta = c.resposta;
    QTest::keyClick(&grade, Qt::Key_Delete, Qt::ControlModifier);
    ASSERT_EQ(caixas.Caixas.size(), c.perguntas);
    if (c.perguntas) {
        EXPECT_EQ(caixas.Caixas[0].texto, u"Excluir este registro?"_s);
        EXPECT_EQ(caixas.Caixas[0].titulo, u"Confirme"_s);
    }
    EXPECT_EQ(t.ds.RecordCount(), c.linhasDepois);
    EXPECT_EQ(grade.model()->rowCount(), c.linhasDepois);
}

INSTANTIATE_TEST_SUITE_P(Grade, CtrlDelete,
                         testing::Values(CasoExclui{"simExclui", true, 2, 1, 1, 1},
                                         CasoExclui{"naoMantem", true, 2, 2, 1, 2},
                                         CasoExclui{"vazioNaoPergunta", true, 0, 1, 0, 0},
                                         CasoExclui{"desligadoNaoPergunta", false, 2, 1, 0, 2}),
                         NomeCaso);

TEST(Grade, DeleteSemCtrlNaoPergunta) {
    Tabela t(2);
    TuTopDBGrid grade;
    grade.SetDataSource(&t.fonte);
    grade.Tarnix().Exclui_CtrlDel = true;
    Mostra(grade);
    CaixasRespondidas caixas;
    caixas.Em(&grade);
    QTest::keyClick(&grade, Qt::Key_Delete);
    EXPECT_TRUE(caixas.Caixas.isEmpty());
    EXPECT_EQ(t.ds.RecordCount(), 2);
}

// A window with the grid, an edit after it and a page control whose second page is the target.
struct JanelaCtrlEnter {
    QWidget janela;
    Tabela t{3};
    TuTopDBGrid* grade = new TuTopDBGrid(&janela);
    QLineEdit* depois = new QLineEdit(&janela);
    QTabWidget* paginas = new QTabWidget(&janela);
    QLineEdit* pagina0 = new QLineEdit;
    QLineEdit* pagina1 = new QLineEdit;
    QLineEdit* alvo = new QLineEdit(&janela);
    JanelaCtrlEnter() {
        auto* l = new QVBoxLayout(&janela);
        l->addWidget(grade);
        l->addWidget(depois);
        l->addWidget(paginas);
        l->addWidget(alvo);
        paginas->addTab(pagina0, u"Zero"_s);
        paginas->addTab(pagina1, u"Um"_s);
        grade->SetDataSource(&t.fonte);
        grade->Tarnix().Sai_CtrlEnter = true;
        Mostra(janela);
        grade->setFocus();
    }
};

TEST(Grade, CtrlEnterVaiParaProximoControl) {
    JanelaCtrlEnter j;
    j.grade->Tarnix().SetProximoControl(j.alvo);
    QTest::keyClick(j.grade, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(QApplication::focusWidget(), j.alvo);
}

TEST(Grade, CtrlEnterSemProximoControlVaiAoSeguinte) {
    JanelaCtrlEnter j;
    QTest::keyClick(j.grade, Qt::Key_Enter, Qt::ControlModifier | Qt::KeypadModifier);
    EXPECT_EQ(QApplication::focusWidget(), j.depois);
}

TEST(Grade, CtrlEnterDesligadoFicaNaGrade) {
    JanelaCtrlEnter j;
    j.grade->Tarnix().Sai_CtrlEnter = false;
    j.grade->Tarnix().SetProximoControl(j.alvo);
    QTest::keyClick(j.grade, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(QApplication::focusWidget(), j.grade);
}

TEST(Grade, CtrlEnterMostraPaginaVisivel) {
    JanelaCtrlEnter j;
    j.grade->Tarnix().SetProximoControl(j.pagina1);
    QTest::keyClick(j.grade, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(j.paginas->currentIndex(), 1);
}

TEST(Grade, CtrlEnterNaoTrocaParaPaginaOculta) {
    JanelaCtrlEnter j;
    j.paginas->setTabVisible(1, false);
    j.grade->Tarnix().SetProximoControl(j.pagina1);
    QTest::keyClick(j.grade, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(j.paginas->currentIndex(), 0);
    EXPECT_EQ(QApplication::focusWidget(), j.grade); // the hidden page cannot take the focus
}

TEST(Grade, ProximoControlCircularRecusadoEEsquecidoAoDestruir) {
    JanelaCtrlEnter j;
    j.grade->Tarnix().SetProximoControl(j.alvo);
    try {
        j.grade->Tarnix().SetProximoControl(j.grade);
        FAIL() << "no error";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), u"Referência circular"_s);
    }
    EXPECT_EQ(j.grade->Tarnix().ProximoControl(), j.alvo);
    delete j.alvo;
    EXPECT_EQ(j.grade->Tarnix().ProximoControl(), nullptr);
}

TEST(Grade, AutoAppendAoEntrarNaGradeVazia) {
    for (int linhas : {0, 2}) {
        JanelaCtrlEnter j;
        j.depois->setFocus();
        j.t.ds.EmptyDataSet();
        for (int i = 0; i < linhas; ++i)
            j.t.Linha(u"v"_s, 1, u"N"_s);
        j.grade->Tarnix().AutoAppend = true;
        j.grade->setFocus();
        EXPECT_EQ(j.t.ds.State(), linhas == 0 ? TDataSetState::Insert : TDataSetState::Browse) << linhas;
    }
}

TEST(Grade, VerificaGravaAoSairGravaSoOQueMudou) {
    JanelaCtrlEnter j;
    j.grade->Tarnix().VerificaGravaAoSair = true;
    TField* veiculo = j.t.ds.FieldByName(u"veiculo_descricao"_s);
    j.t.ds.First();

    j.t.ds.Edit();
    j.depois->setFocus();
    EXPECT_EQ(j.t.ds.State(), TDataSetState::Browse);
    EXPECT_EQ(veiculo->AsString(), u"Veículo 0"_s);

    j.grade->setFocus();
    j.t.ds.Edit();
    veiculo->SetAsString(u"Alterado"_s);
    j.depois->setFocus();
    EXPECT_EQ(j.t.ds.State(), TDataSetState::Browse);
    EXPECT_EQ(j.t.ds.DisplayTextAt(0, veiculo->Index()), u"Alterado"_s);

    j.grade->setFocus();
    j.t.ds.Append();
    j.depois->setFocus();
    EXPECT_EQ(j.t.ds.RecordCount(), 3); // nothing typed: the new row is dropped
}

TEST(Grade, LinhaAtualSegueODataset) {
    Tabela t(5);
    TuTopDBGrid grade;
    grade.ModoLista();
    grade.SetDataSource(&t.fonte);
    Mostra(grade);
    t.ds.SetRecNo(3);
    EXPECT_EQ(grade.currentIndex().row(), 3);
    grade.setFocus();
    QTest::keyClick(&grade, Qt::Key_Up);
    EXPECT_EQ(t.ds.RecNo(), 2);
}

TEST(Grade, TitulosPorCampo) {
    Tabela t(1);
    TuTopDBGrid grade;
    grade.SetColunas(Colunas({260, 109}));
    grade.SetDataSource(&t.fonte);
    grade.SetTitulo(u"ANO"_s, u"      Year"_s);
    EXPECT_EQ(grade.Titulo(1), u"      Year"_s);
    EXPECT_EQ(grade.ColunaDoCampo(u"Veiculo_Descricao"_s), 0);
    EXPECT_EQ(grade.ColunaDoCampo(u"produto"_s), -1);
}

// Fixed columns set up in full before the grid has a data source, as a window may build it.
TEST(Grade, ColunasFixasAntesDaFonte) {
    Tabela t(1);
    TuTopDBGrid grade;
    grade.SetColunas(Colunas({260, 109, 80}));
    grade.SetTitulo(u"ano"_s, u"      Year"_s);
    grade.SetLarguraColuna(0, 200);
    grade.SetColunaVisivel(2, false);
    EXPECT_EQ(grade.Titulo(1), QString()); // no model yet
    grade.SetDataSource(&t.fonte);
    EXPECT_EQ(grade.Titulo(1), u"      Year"_s);
    EXPECT_EQ(grade.LarguraColuna(0), 200);
    EXPECT_TRUE(grade.isColumnHidden(2));
}

QColor Pixel(const QImage& img, QPoint p) {
    return img.pixelColor(p);
}

TEST(Grade, ModoListaEGanchosDePintura) {
    Tabela t;
    t.Linha(u"LINHA LEVE"_s, 0, u"N"_s);
    t.Linha(u"Gol 1.0"_s, 1, u"S"_s);
    t.Linha(u"VOLKSWAGEN"_s, 2, u"N"_s);
    t.Linha(u"Fox"_s, 1, u"N"_s);
    TuTopDBGrid grade;
    grade.ModoLista();
    grade.SetColunas(Colunas({260, 109, 85, 105, 90, 70, 2}));
    grade.SetDataSource(&t.fonte);
    std::set<std::pair<int, int>> pintadas;
    grade.OnPreparaCelula = [&](TuCelulaGrid& c) {
        if (t.ds.DisplayTextAt(c.Linha, t.ds.FieldByName(u"origem"_s)->Index()) != u"1"_s) {
            c.Opcao->backgroundBrush = QColor(192, 192, 192);
            c.Opcao->font.setBold(true);
        }
    };
    grade.OnDesenhaCelula = [&](const TuCelulaGrid& c) {
        pintadas.insert({c.Linha, c.Coluna});
        if (c.Coluna == 6 &&
            t.ds.DisplayTextAt(c.Linha, t.ds.FieldByName(u"lancamento"_s)->Index()) == u"S"_s)
            c.Painter->fillRect(c.Retangulo.left() - 21, c.Retangulo.top() + 2, 20, 12, Qt::red);
    };
    grade.OnDesenhaTitulo = [](const TuCelulaGrid& c) {
        c.Painter->fillRect(c.Retangulo.left() + 2, 3, 16, 16, Qt::blue);
    };
    grade.resize(742, 200);
    Mostra(grade);
    t.ds.SetRecNo(3);
    const QImage img = grade.grab().toImage();
    auto celula = [&](int linha, int coluna) {
        QRect r = grade.visualRect(grade.model()->index(linha, coluna));
        r.moveTopLeft(grade.viewport()->mapTo(&grade, r.topLeft()));
        return r;
    };

    EXPECT_EQ(grade.horizontalHeader()->height(), 22);
    const QRect cab(grade.horizontalHeader()->mapTo(&grade, QPoint(0, 0)), grade.horizontalHeader()->size());
    const int x1 = cab.left() + grade.columnViewportPosition(1);
    EXPECT_EQ(Pixel(img, {x1 + 100, cab.top() + 18}), TuTopDBGrid::CorTitulo());
    EXPECT_EQ(Pixel(img, {x1 + 5, cab.top() + 6}), QColor(Qt::blue)); // heading icon
    EXPECT_EQ(Pixel(img, {celula(1, 1).right() - 3, celula(1, 1).center().y()}), QColor(Qt::white));
    EXPECT_EQ(Pixel(img, {celula(0, 1).right() - 3, celula(0, 1).center().y()}), QColor(192, 192, 192));
    EXPECT_EQ(Pixel(img, {celula(2, 1).right() - 3, celula(2, 1).center().y()}), QColor(192, 192, 192));
    EXPECT_EQ(Pixel(img, {celula(3, 1).right() - 3, celula(3, 1).center().y()}),
              QColor(57, 108, 108)); // selected
    EXPECT_EQ(Pixel(img, {celula(1, 1).right() + 1, celula(1, 1).center().y()}), TuTopDBGrid::CorLinhas());
    // The launch mark lies at the end of the code column, on the launched row only.
    const QPoint marca(celula(1, 6).left() - 11, celula(1, 6).top() + 8);
    EXPECT_EQ(Pixel(img, marca), QColor(Qt::red));
    EXPECT_NE(Pixel(img, {marca.x(), celula(0, 6).top() + 8}), QColor(Qt::red));
    for (int linha = 0; linha < 4; ++linha)
        for (int coluna = 0; coluna < 7; ++coluna)
            EXPECT_TRUE(pintadas.count({linha, coluna})) << linha << "," << coluna;
}

} // namespace

namespace {

TEST(Grade, LarguraPeloConteudoMostraTituloEValorMaisLargos) {
    Tabela t;
    const QString longo = u"Cilindros de Roda Traseiros"_s;
    t.ds.AppendRow({{t.ds.FieldByName(u"produto"_s), u"Disco"_s}});
    t.ds.AppendRow({{t.ds.FieldByName(u"produto"_s), longo}});
    t.ds.First();
    const QList<TuColunaGrid> colunas{{u"veiculo_descricao"_s, u"Veículo"_s, 100},
                                      {u"produto"_s, u"Produto"_s, 40},
                                      {u"iditem"_s, u"Código"_s, 150}};
    for (const bool ligado : {false, true}) {
        TuTopDBGrid grade;
        grade.ModoLista();
        grade.LarguraPeloConteudo = ligado;
        grade.SetColunas(colunas);
        grade.SetuColunaResize(1);
        grade.SetDataSource(&t.fonte);
        grade.resize(600, 200);
        Mostra(grade);
        if (!ligado) {
            EXPECT_EQ(grade.columnWidth(1), 40);
            continue;
        }
        EXPECT_GE(grade.columnWidth(1), grade.fontMetrics().horizontalAdvance(longo) + 4);
        EXPECT_EQ(grade.columnWidth(2), 150); // never narrower than designed
        EXPECT_EQ(grade.columnWidth(0), 600 - grade.columnWidth(1) - 150 - 5);
        // A longer heading in another language widens its column; the stretching one gives way.
        const QString titulo = u"Código de fabricante equivalente muito comprido"_s;
        grade.SetTitulo(u"iditem"_s, titulo);
        EXPECT_GE(grade.columnWidth(2),
                  grade.horizontalHeader()->fontMetrics().horizontalAdvance(titulo) + 4);
        EXPECT_EQ(grade.columnWidth(0), std::max(1, 600 - grade.columnWidth(1) - grade.columnWidth(2) - 5));
    }
}

} // namespace
