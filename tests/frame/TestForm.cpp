// The base window: focus moved by Enter and the arrows, the help and name keys, closing.
#include "FrameTest.h"
#include "TClientDataSet.h"
#include "uAmbiente.h"
#include "uForm.h"
#include "uTopDBGrid.h"
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// An editable combo box; its edit joins the focus chain at creation, so it is made editable at once.
QComboBox* NovoCombo(QWidget* pai) {
    auto* c = new QComboBox(pai);
    c->setEditable(true);
    c->addItems({u"Ford"_s, u"Fiat"_s, u"Volkswagen"_s});
    return c;
}

// Tab order: Edit1, Combo, Grid, Memo, Edit2, Button.
struct JanelaFoco {
    TClientDataSet ds;
    TDataSource fonte;
    TuMainForm form;
    QLineEdit* Edit1 = new QLineEdit(&form);
    QComboBox* Combo = NovoCombo(&form);
    TuTopDBGrid* Grid = new TuTopDBGrid(&form);
    QPlainTextEdit* Memo = new QPlainTextEdit(&form);
    QLineEdit* Edit2 = new QLineEdit(&form);
    QPushButton* Button = new QPushButton(u"&OK"_s, &form);
    int cliques = 0;

    JanelaFoco() {
        form.setObjectName(u"FocoForm"_s);
        ds.AddField({u"nome"_s, TFieldType::String, 20, false});
        ds.CreateDataSet();
        for (const QString& n : {u"a"_s, u"b"_s, u"c"_s})
            ds.AppendRow({{ds.FieldByName(u"nome"_s), n}});
        ds.First();
        fonte.SetDataSet(&ds);
        Grid->ModoLista();
        Grid->SetDataSource(&fonte);
        auto* l = new QVBoxLayout(&form);
        for (QWidget* w : Controles())
            l->addWidget(w);
        QObject::connect(Button, &QPushButton::clicked, [this] { ++cliques; });
        form.show();
        form.activateWindow();
        (void)QTest::qWaitForWindowActive(&form);
    }
    QList<QWidget*> Controles() const { return {Edit1, Combo, Grid, Memo, Edit2, Button}; }
    QWidget* Por(const QString& nome) const {
        for (QWidget* w : Controles())
            if (Nome(w) == nome)
                return w;
        return nullptr;
    }
    QString Nome(QWidget* w) const {
        static const QStringList nomes{u"Edit1"_s, u"Combo"_s, u"Grid"_s, u"Memo"_s, u"Edit2"_s, u"Button"_s};
        return nomes.value(Controles().indexOf(w));
    }
};

struct CasoFoco {
    const char* nome;
    const char* inicio;
    Qt::Key tecla;
    Qt::KeyboardModifiers mods;
    const char* fim;
};

class Foco : public testing::TestWithParam<CasoFoco> {};

TEST_P(Foco, MovePelaRegraDoNomeDaClasse) {
    const CasoFoco& c = GetParam();
    JanelaFoco j;
    QWidget* inicio = j.Por(QString::fromLatin1(c.inicio));
    inicio->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), inicio);
    QTest::keyClick(QApplication::focusWidget(), c.tecla, c.mods);
    EXPECT_EQ(j.Nome(QApplication::focusWidget()), QString::fromLatin1(c.fim));
}

INSTANTIATE_TEST_SUITE_P(
    Janela, Foco,
    testing::Values(CasoFoco{"enterNaEditSegue", "Edit1", Qt::Key_Return, {}, "Combo"},
                    CasoFoco{"enterDoTecladoNumerico", "Edit1", Qt::Key_Enter, Qt::KeypadModifier, "Combo"},
                    CasoFoco{"enterNoComboSegue", "Combo", Qt::Key_Return, {}, "Grid"},
                    CasoFoco{"enterNaGradeFica", "Grid", Qt::Key_Return, {}, "Grid"},
                    CasoFoco{"enterNoMemoFica", "Memo", Qt::Key_Return, {}, "Memo"},
                    CasoFoco{"enterNaUltimaVoltaAPrimeira", "Edit2", Qt::Key_Return, {}, "Button"},
                    CasoFoco{"baixoNaEditSegue", "Edit1", Qt::Key_Down, {}, "Combo"},
                    CasoFoco{"cimaNaEditVolta", "Edit2", Qt::Key_Up, {}, "Memo"},
                    CasoFoco{"cimaNaPrimeiraVaiAUltima", "Edit1", Qt::Key_Up, {}, "Button"},
                    CasoFoco{"cimaComShiftTambem", "Edit2", Qt::Key_Up, Qt::ShiftModifier, "Memo"},
                    CasoFoco{"altBaixoNuncaMove", "Edit1", Qt::Key_Down, Qt::AltModifier, "Edit1"},
                    CasoFoco{"baixoNoComboFica", "Combo", Qt::Key_Down, {}, "Combo"},
                    CasoFoco{"cimaNoComboFica", "Combo", Qt::Key_Up, {}, "Combo"},
                    CasoFoco{"baixoNaGradeFica", "Grid", Qt::Key_Down, {}, "Grid"},
                    CasoFoco{"baixoNoMemoFica", "Memo", Qt::Key_Down, {}, "Memo"},
                    CasoFoco{"baixoNoBotaoSegue", "Button", Qt::Key_Down, {}, "Edit1"}),
    NomeCaso);

TEST(Janela, TeclasDeixadasAoControleFazemOSeuTrabalho) {
    JanelaFoco j;
    j.Combo->setCurrentIndex(0);
    j.Combo->setFocus();
    QTest::keyClick(j.Combo, Qt::Key_Down);
    EXPECT_EQ(j.Combo->currentText(), u"Fiat"_s);

    j.Grid->setFocus();
    QTest::keyClick(j.Grid, Qt::Key_Down);
    EXPECT_EQ(j.ds.RecNo(), 1);

    j.Memo->setFocus();
    QTest::keyClicks(j.Memo, u"um"_s);
    QTest::keyClick(j.Memo, Qt::Key_Return);
    QTest::keyClicks(j.Memo, u"dois"_s);
    EXPECT_EQ(j.Memo->toPlainText(), u"um\ndois"_s);

    j.Button->setFocus();
    QTest::keyClick(j.Button, Qt::Key_Return);
    EXPECT_EQ(j.cliques, 1);
    EXPECT_EQ(QApplication::focusWidget(), j.Button);

    // The edit does not receive the Enter it gave away.
    j.Edit1->setFocus();
    QTest::keyClicks(j.Edit1, u"x"_s);
    QTest::keyClick(j.Edit1, Qt::Key_Return);
    EXPECT_EQ(j.Edit1->text(), u"x"_s);
}

TEST(Janela, SemControleFocadoAsSetasAindaMovem) {
    JanelaFoco j;
    QApplication::focusWidget()->clearFocus();
    ASSERT_EQ(QApplication::focusWidget(), nullptr);
    QTest::keyClick(&j.form, Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), j.Edit1);
}

TEST(Janela, EscapeNaoFechaAJanela) {
    JanelaFoco j;
    j.Edit1->setFocus();
    QTest::keyClick(j.Edit1, Qt::Key_Escape);
    EXPECT_TRUE(j.form.isVisible());
}

TEST(Janela, ShiftF12CopiaONomeDaJanela) {
    JanelaFoco j;
    CaixasRespondidas caixas;
    caixas.Em(&j.form);
    QGuiApplication::clipboard()->setText(u"antes"_s);
    j.Edit1->setFocus();
    for (auto mods : {Qt::KeyboardModifiers(), Qt::KeyboardModifiers(Qt::ControlModifier),
                      Qt::KeyboardModifiers(Qt::ShiftModifier | Qt::ControlModifier)})
        QTest::keyClick(j.Edit1, Qt::Key_F12, mods);
    EXPECT_TRUE(caixas.Caixas.isEmpty());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), u"antes"_s);

    QTest::keyClick(j.Edit1, Qt::Key_F12, Qt::ShiftModifier);
    ASSERT_EQ(caixas.Caixas.size(), 1);
    EXPECT_EQ(caixas.Caixas[0].texto, u"FocoForm"_s);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), u"FocoForm"_s);
}

struct CasoF1 {
    const char* nome;
    Qt::KeyboardModifiers mods;
    const char* caixa; // the box shown, or empty
    bool editor;       // the help editor opened
};

class TeclaF1 : public testing::TestWithParam<CasoF1> {};

TEST_P(TeclaF1, SoOsModificadoresExatosAgem) {
    const CasoF1& c = GetParam();
    JanelaFoco j;
    CaixasRespondidas caixas;
    caixas.Em(&j.form);
    bool editor = false;
    Espera espera;
    if (c.editor)
        espera = NoProximoModal([&](QWidget* w) {
            editor = QString::fromLatin1(w->metaObject()->className()) == u"TuCadastroAjudaForm"_s;
            static_cast<QDialog*>(w)->reject();
        });
    j.Edit1->setFocus();
    QTest::keyClick(j.Edit1, Qt::Key_F1, c.mods);
    EXPECT_EQ(caixas.Textos().join(u'|'), QString::fromUtf8(c.caixa));
    EXPECT_EQ(editor, c.editor);
}

INSTANTIATE_TEST_SUITE_P(
    Janela, TeclaF1,
    testing::Values(CasoF1{"altMostraAjuda", Qt::AltModifier, "Ajuda não disponível", false},
                    CasoF1{"shiftAltCtrlAbreEditor",
                           Qt::ShiftModifier | Qt::AltModifier | Qt::ControlModifier, "", true},
                    CasoF1{"ctrlNaoFazNada", Qt::ControlModifier, "", false},
                    CasoF1{"semModificadorMostraAjuda", {}, "Ajuda não disponível", false},
                    CasoF1{"altCtrlNaoFazNada", Qt::AltModifier | Qt::ControlModifier, "", false},
                    CasoF1{"shiftAltNaoFazNada", Qt::ShiftModifier | Qt::AltModifier, "", false}),
    NomeCaso);

struct CasoFecha {
    const char* nome;
    bool marca;
    std::function<void(QDialog&)> fecha;
};

class Fechamento : public testing::TestWithParam<CasoFecha> {};

TEST_P(Fechamento, AvisoQuandoHaPedidoDeSaida) {
    const CasoFecha& c = GetParam();
    QTemporaryDir pasta;
    uAmbiente ambiente{uArquivo(pasta.filePath(u"Catalogo"_s))};
    if (c.marca) {
        QFile f(pasta.filePath(u"sairdosistema.txt"_s));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    CaixasRespondidas caixas(&ambiente);
    {
        TuMainForm form(nullptr, &ambiente);
        form.show();
        c.fecha(form);
        EXPECT_FALSE(form.isVisible());
    }
    ASSERT_EQ(caixas.Caixas.size(), c.marca ? 1 : 0);
    if (c.marca) {
        EXPECT_EQ(caixas.Caixas[0].texto, u"Por favor, saia do sistema. Obrigado!"_s);
        EXPECT_EQ(caixas.Caixas[0].titulo, u"Atenção"_s);
    }
}

INSTANTIATE_TEST_SUITE_P(Janela, Fechamento,
                         testing::Values(CasoFecha{"closeComMarca", true, [](QDialog& d) { d.close(); }},
                                         CasoFecha{"acceptComMarca", true, [](QDialog& d) { d.accept(); }},
                                         CasoFecha{"rejectComMarca", true, [](QDialog& d) { d.reject(); }},
                                         CasoFecha{"closeSemMarca", false, [](QDialog& d) { d.close(); }}),
                         NomeCaso);

} // namespace
