// Context help: keys and descriptions, the viewer and the editor on a real help store, no store.
#include "FrameTest.h"
#include "TestCommon.h"
#include "uAmbiente.h"
#include "uCadastroAjuda.h"
#include "uForm.h"
#include "uHelps.h"
#include "uMostraAjuda.h"
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

// A help store under the alias "tarnix": an SQLite file with table `ajuda`.
struct Armazem {
    // Members are destroyed in reverse order, so `ambiente`, which was given the address of `con`,
    // goes first, then the connection, and last the folder with the database file.
    QTemporaryDir pasta;
    TADOConnection con;
    uAmbiente ambiente; // the windows' surroundings, where the store is declared
    // A caller may pass another statement: the log tests use this to get a store that opens but
    // has no table `ajuda`.
    explicit Armazem(const QString& sql = u"create table ajuda (chave varchar(100), descricao longtext);"_s) {
        testcommon::WriteCatalogue(pasta.filePath(u"tarnix.db"_s), sql, false);
        con.DatabasePath = pasta.filePath(u"tarnix.db"_s);
        // Grava inserts through this same connection, so it must be writable before it is opened.
        con.ReadOnly = false;
        con.Open();
        ambiente.DeclaraBanco(u"tarnix"_s, &con);
    }
    // Both texts go into the statement as they stand, so neither may hold an apostrophe. They are
    // filled in together, so a "%2" inside the key would not be replaced in turn.
    void Grava(const QString& chave, const QString& texto) {
        TADOQuery q;
        q.Connection = &con;
        q.SetSQL(u"insert into ajuda values ('%1', '%2')"_s.arg(chave, texto));
        q.ExecSQL();
    }
    // The stored text of a key; nullopt when the key has no row.
    std::optional<QString> Texto(const QString& chave) {
        TADOQuery q;
        q.Connection = &con;
        q.SetSQL(u"select descricao from ajuda where chave = :c"_s);
        // The key is bound, not spliced in, so a key with quotes in it can be looked up unchanged.
        q.DeclareParameter(u"c"_s, chave);
        q.Open();
        // Keeps a missing row apart from a row with empty text: the first gives nullopt, the
        // second an empty string.
        if (q.IsEmpty())
            return std::nullopt;
        return q.Fields().front()->AsString();
    }
};

// A window "MainForm" with an item edit and a combo box.
struct Janela {
    // Declared first because the two controls below are created as its children. The form owns and
    // deletes them, so the plain pointers need no cleanup.
    TuMainForm form;
    QLineEdit* ItemEdit = new QLineEdit(u"QAV 123"_s, &form);
    QComboBox* MontadoraCombo = new QComboBox(&form);
    explicit Janela(uAmbiente* ambiente = nullptr)
        : form(nullptr, ambiente) {
        // The object names of the window and the control make up the key, and the window title
        // opens the description.
        form.setObjectName(u"MainForm"_s);
        form.setWindowTitle(u"Catálogo d'Peças"_s);
        ItemEdit->setObjectName(u"ItemEdit"_s);
        MontadoraCombo->setObjectName(u"MontadoraCombo"_s);
        MontadoraCombo->setEditable(true);
        // The first item added to an empty combo box becomes the current one, which is why the
        // description is expected to end in FORD.
        MontadoraCombo->addItems({u"FORD"_s, u"FIAT"_s});
        auto* l = new QVBoxLayout(&form);
        l->addWidget(ItemEdit);
        l->addWidget(MontadoraCombo);
        form.show();
        // Keyboard focus needs an active window, so the tests can call setFocus() as soon as this
        // constructor is done.
        form.activateWindow();
        (void)QTest::qWaitForWindowActive(&form);
    }
};

// The key joins the window's and the control's object names with "|" in upper case. The
// description keeps their case and adds the control's present content.
TEST(Ajuda, ChaveEDescricaoDoControleFocado) {
    Janela j;
    j.ItemEdit->setFocus();
    uHelp::TChave c = uHelp::MontaChave(&j.form);
    EXPECT_EQ(c.chave, u"MAINFORM|ITEMEDIT"_s);
    EXPECT_EQ(c.descricao, u"Catálogo d'Peças | ItemEdit | QAV 123"_s);

    j.MontadoraCombo->setFocus();
    c = uHelp::MontaChave(&j.form);
    EXPECT_EQ(c.chave, u"MAINFORM|MONTADORACOMBO"_s);
    EXPECT_EQ(c.descricao, u"Catálogo d'Peças | MontadoraCombo | FORD"_s);

    // A focused part without a name of its own counts as its named control.
    auto* dentro = new QLineEdit(j.ItemEdit);
    // A child added to a window already on screen stays hidden until shown, and a hidden widget
    // cannot take the focus.
    dentro->show();
    dentro->setFocus();
    EXPECT_EQ(uHelp::MontaChave(&j.form).chave, u"MAINFORM|ITEMEDIT"_s);
}

// The window is never shown, so nothing in it has the focus. The key is then the object name in
// its own case, "MainForm" and not "MAINFORM".
TEST(Ajuda, SemControleFocadoChaveEONomeDaJanela) {
    TuMainForm form;
    form.setObjectName(u"MainForm"_s);
    form.setWindowTitle(u"Título"_s);
    const uHelp::TChave c = uHelp::MontaChave(&form);
    EXPECT_EQ(c.chave, u"MainForm"_s);
    EXPECT_EQ(c.descricao, u"Título"_s);
}

TEST(Ajuda, SemArmazemAjudaNaoDisponivel) {
    Janela j;
    CaixasRespondidas caixas;
    // With no environment to hand to the constructor, the recorder of message boxes is tied to the
    // window itself.
    caixas.Em(&j.form);
    bool visor = false;
    // Armed before the key press to prove that no viewer opens. Should one open, it is rejected at
    // once so that the test does not hang on it.
    auto espera = NoProximoModal([&](QWidget* w) {
        visor = true;
        static_cast<QDialog*>(w)->reject();
    });
    j.ItemEdit->setFocus();
    // Goes through the shortcut, Alt+F1 in the focused control, where the other tests call
    // MostraAjuda directly.
    QTest::keyClick(j.ItemEdit, Qt::Key_F1, Qt::AltModifier);
    // Must stop the test on failure, because the next lines read element 0.
    ASSERT_EQ(caixas.Caixas.size(), 1);
    EXPECT_EQ(caixas.Caixas[0].texto, u"Ajuda não disponível"_s);
    EXPECT_EQ(caixas.Caixas[0].titulo, u"Informação"_s);
    EXPECT_FALSE(visor);
}

TEST(Ajuda, ChaveSemTextoNoArmazemAjudaNaoDisponivel) {
    Armazem armazem;
    // The table holds a row, but under another key, so it is the missing key and not an empty
    // table that leads to the message.
    armazem.Grava(u"OUTRA"_s, u"x"_s);
    Janela j(&armazem.ambiente);
    CaixasRespondidas caixas(&armazem.ambiente);
    j.ItemEdit->setFocus();
    uHelp::MostraAjuda(&j.form);
    EXPECT_EQ(caixas.Textos(), QStringList{u"Ajuda não disponível"_s});
}

// Shows the help of `janela` and returns what the viewer showed ("" when it never opened).
QString TextoDoVisor(QWidget* janela, bool* abriu = nullptr) {
    QString texto;
    bool aberto = false;
    // Has to be armed before MostraAjuda is called: the callback runs while that call is still in
    // progress, and `texto` is filled by the time it returns.
    auto espera = NoProximoModal([&](QWidget* w) {
        auto* visor = qobject_cast<TuMostraAjudaForm*>(w);
        // A failed assertion leaves just this callback. `aberto` then stays false and the caller
        // sees that the viewer did not open.
        ASSERT_TRUE(visor);
        aberto = true;
        EXPECT_EQ(visor->windowTitle(), u"O que é isso?"_s);
        EXPECT_EQ(visor->size(), QSize(422, 206));
        texto = visor->RichEdit->toPlainText();
        // Escape closes the viewer and lets MostraAjuda return, so the text has to be read before
        // it.
        QTest::keyClick(visor->RichEdit, Qt::Key_Escape);
    });
    uHelp::MostraAjuda(janela);
    // A viewer with empty text and no viewer both give "", so a caller that must tell them apart
    // passes `abriu`.
    if (abriu)
        *abriu = aberto;
    return texto;
}

TEST(Ajuda, VisorMostraOTextoGravado) {
    Armazem armazem;
    armazem.Grava(u"MAINFORM|ITEMEDIT"_s, u"Código do item QAV"_s);
    Janela j(&armazem.ambiente);
    CaixasRespondidas caixas(&armazem.ambiente);
    j.ItemEdit->setFocus();
    bool abriu = false;
    EXPECT_EQ(TextoDoVisor(&j.form, &abriu), u"Código do item QAV"_s);
    EXPECT_TRUE(abriu);
    EXPECT_TRUE(caixas.Caixas.isEmpty());
}

// Two programs' windows side by side, each on its own help store; a dialog owned by a window
// reads its owner's.
TEST(Ajuda, CadaJanelaNoArmazemDoSeuAmbiente) {
    Armazem um, outro;
    // The same key goes into both stores with different texts, so a lookup in the wrong store
    // shows up as the wrong text.
    um.Grava(u"MAINFORM|ITEMEDIT"_s, u"do primeiro"_s);
    outro.Grava(u"MAINFORM|ITEMEDIT"_s, u"do segundo"_s);
    Janela j1(&um.ambiente);
    Janela j2(&outro.ambiente);
    CaixasRespondidas caixas(&um.ambiente), outras(&outro.ambiente);
    j1.ItemEdit->setFocus();
    EXPECT_EQ(TextoDoVisor(&j1.form), u"do primeiro"_s);
    j2.ItemEdit->setFocus();
    EXPECT_EQ(TextoDoVisor(&j2.form), u"do segundo"_s);
    // Gets a parent but no environment. Its names give the same key as j2's edit, so "do segundo"
    // shows that the second store was read. Being declared after j2, it is destroyed before its
    // parent.
    TuMainForm dono(&j2.form);
    dono.setObjectName(u"MainForm"_s);
    auto* edit = new QLineEdit(&dono);
    edit->setObjectName(u"ItemEdit"_s);
    dono.show();
    edit->setFocus();
    EXPECT_EQ(TextoDoVisor(&dono), u"do segundo"_s);
    EXPECT_TRUE(caixas.Caixas.isEmpty());
    EXPECT_TRUE(outras.Caixas.isEmpty());
}

// Opens the editor for the focused control of `janela`, lets `edita` work on it, then saves.
void Edita(QWidget* janela, std::function<void(TuCadastroAjudaForm*)> edita) {
    auto espera = NoProximoModal([edita](QWidget* w) {
        auto* editor = qobject_cast<TuCadastroAjudaForm*>(w);
        ASSERT_TRUE(editor);
        edita(editor);
        // An editor still open after `edita` is closed with Cancelar, otherwise the modal call
        // below would not return. One that Gravar has closed already is left alone.
        if (editor->isVisible())
            QTest::mouseClick(editor->CancelarButton, Qt::LeftButton);
    });
    uHelp::CadastraAjuda(janela);
}

TEST(Ajuda, EditorIncluiTextoNovo) {
    Armazem armazem;
    Janela j(&armazem.ambiente);
    j.ItemEdit->setFocus();
    Edita(&j.form, [](TuCadastroAjudaForm* e) {
        // A key without a row opens the editor in mode INC; an existing row gives ALT, as the
        // change tests below expect.
        EXPECT_EQ(e->Modo, u"INC"_s);
        EXPECT_EQ(e->windowTitle(), u"Cadastro de Ajuda - Catálogo d'Peças | ItemEdit | QAV 123"_s);
        // The apostrophes must reach the store unchanged. The accented rest is inserted directly,
        // not typed, and lands at the cursor, after the typed words.
        QTest::keyClicks(e->AjudaMemo, u"Digite o item; use 'aspas'"_s);
        e->AjudaMemo->insertPlainText(u" à vontade"_s);
        QTest::mouseClick(e->GravarButton, Qt::LeftButton);
        EXPECT_FALSE(e->isVisible());
    });
    EXPECT_EQ(armazem.Texto(u"MAINFORM|ITEMEDIT"_s), u"Digite o item; use 'aspas' à vontade"_s);
}

// Saving an empty memo for a new key still creates a row. The viewer then opens with nothing in
// it, where a missing row would bring up the "not available" message.
TEST(Ajuda, TextoVazioIncluidoMostraVisorVazio) {
    Armazem armazem;
    Janela j(&armazem.ambiente);
    j.ItemEdit->setFocus();
    Edita(&j.form, [](TuCadastroAjudaForm* e) { QTest::mouseClick(e->GravarButton, Qt::LeftButton); });
    // Passes only if the row exists: a missing row gives nullopt, which is not equal to an empty
    // string.
    EXPECT_EQ(armazem.Texto(u"MAINFORM|ITEMEDIT"_s), QString());
    CaixasRespondidas caixas(&armazem.ambiente);
    bool abriu = false;
    EXPECT_EQ(TextoDoVisor(&j.form, &abriu), QString());
    EXPECT_TRUE(abriu);
    EXPECT_TRUE(caixas.Caixas.isEmpty());
}

struct CasoAlteracao {
    const char* nome;
    const char* novo; // memo text typed over the old one
    // 1 confirms and deletes the row, 2 keeps it. The case "altera" sets 1 too, though no question
    // is expected there.
    int resposta;     // answer to "Excluir Ajuda?"
    // Whether the question must appear at all; the recorded boxes are compared with exactly this.
    bool pergunta;
    // The text expected in the store afterwards, or nullopt when the row must be gone.
    std::optional<QString> depois;
};

class EditorAlteracao : public testing::TestWithParam<CasoAlteracao> {};

TEST_P(EditorAlteracao, AlteraOuExcluiOTextoExistente) {
    const CasoAlteracao& c = GetParam();
    Armazem armazem;
    armazem.Grava(u"MAINFORM|ITEMEDIT"_s, u"Antigo"_s);
    Janela j(&armazem.ambiente);
    j.ItemEdit->setFocus();
    CaixasRespondidas caixas(&armazem.ambiente);
    // Set before the editor opens, since the question comes up during the click on Gravar.
    caixas.Resposta = c.resposta;
    Edita(&j.form, [&](TuCadastroAjudaForm* e) {
        EXPECT_EQ(e->Modo, u"ALT"_s);
        EXPECT_EQ(e->AjudaMemo->toPlainText(), u"Antigo"_s);
        e->AjudaMemo->setPlainText(QString::fromUtf8(c.novo));
        QTest::mouseClick(e->GravarButton, Qt::LeftButton);
        // The editor closes in the three cases alike, even when the answer is 2 and the old text
        // stays.
        EXPECT_FALSE(e->isVisible());
    });
    EXPECT_EQ(caixas.Textos(), c.pergunta ? QStringList{u"Excluir Ajuda?"_s} : QStringList());
    EXPECT_EQ(armazem.Texto(u"MAINFORM|ITEMEDIT"_s), c.depois);
}

// "  \n " holds nothing but white space and counts as empty: it asks, and answer 1 removes the
// row. "" with answer 2 asks as well, but "Antigo" survives.
INSTANTIATE_TEST_SUITE_P(Ajuda, EditorAlteracao,
                         testing::Values(CasoAlteracao{"altera", "Novo texto", 1, false, u"Novo texto"_s},
                                         CasoAlteracao{"vazioSimExclui", "  \n ", 1, true, std::nullopt},
                                         CasoAlteracao{"vazioNaoMantem", "", 2, true, u"Antigo"_s}),
                         NomeCaso);

// Cancelling with text in the memo must leave no row behind, not even an empty one.
TEST(Ajuda, CancelarNaoGrava) {
    Armazem armazem;
    Janela j(&armazem.ambiente);
    j.ItemEdit->setFocus();
    Edita(&j.form, [](TuCadastroAjudaForm* e) {
        e->AjudaMemo->setPlainText(u"rascunho"_s);
        QTest::mouseClick(e->CancelarButton, Qt::LeftButton);
    });
    EXPECT_EQ(armazem.Texto(u"MAINFORM|ITEMEDIT"_s), std::nullopt);
}

TEST(Ajuda, ChaveComAspasGravadaEEncontrada) {
    Armazem armazem;
    TuMainForm form(nullptr, &armazem.ambiente);
    // The form is not shown, so this name is the whole key. It must be handled as plain text by
    // the save, by the lookup in Texto and by the viewer.
    form.setObjectName(u"Form'); drop table ajuda; --"_s);
    Edita(&form, [](TuCadastroAjudaForm* e) {
        e->AjudaMemo->setPlainText(u"ok"_s);
        QTest::mouseClick(e->GravarButton, Qt::LeftButton);
    });
    EXPECT_EQ(armazem.Texto(u"Form'); drop table ajuda; --"_s), u"ok"_s);
    EXPECT_EQ(TextoDoVisor(&form), u"ok"_s);
}

// The editor opens even without a store; it is saving that fails. The window stays open after the
// warning, so the typed text is not lost.
TEST(Ajuda, SemArmazemGravarAvisaEMantemOEditor) {
    Janela j;
    CaixasRespondidas caixas;
    caixas.Em(&j.form);
    bool aberto = false;
    Edita(&j.form, [&](TuCadastroAjudaForm* e) {
        e->AjudaMemo->setPlainText(u"texto"_s);
        QTest::mouseClick(e->GravarButton, Qt::LeftButton);
        // Read inside the callback, because Edita closes an editor that is still open right after
        // it.
        aberto = e->isVisible();
    });
    EXPECT_TRUE(aberto);
    ASSERT_EQ(caixas.Caixas.size(), 1);
    EXPECT_EQ(caixas.Caixas[0].titulo, u"Atenção"_s);
    EXPECT_TRUE(caixas.Caixas[0].texto.contains(u"Nenhum banco de ajuda"_s));
}

// Three dialogs follow one another: the viewer, the editor opened from it by Ctrl+Alt+Shift+F1,
// and the viewer again after saving, all within one call of MostraAjuda.
TEST(Ajuda, VisorAbreOEditorEVoltaComOTextoNovo) {
    Armazem armazem;
    armazem.Grava(u"MAINFORM|ITEMEDIT"_s, u"Antigo"_s);
    Janela j(&armazem.ambiente);
    j.ItemEdit->setFocus();
    QString primeiro, segundo;
    bool visorOcultoDuranteEdicao = false;
    // Declared out here because they are assigned inside callbacks and must outlive them:
    // `daVolta` is set in the editor's callback, but its dialog is the one that comes after the
    // editor.
    Espera doEditor, daVolta;
    auto doVisor = NoProximoModal([&](QWidget* w) {
        auto* visor = qobject_cast<TuMostraAjudaForm*>(w);
        ASSERT_TRUE(visor);
        primeiro = visor->RichEdit->toPlainText();
        // Each wait is armed just before the action that opens its dialog: this one before the key
        // press, the next before the click on Gravar.
        doEditor = NoProximoModal(
            [&, visor](QWidget* e) {
                auto* editor = qobject_cast<TuCadastroAjudaForm*>(e);
                ASSERT_TRUE(editor);
                // Sampled while the editor is up, since the viewer must step aside during editing
                // and come back later.
                visorOcultoDuranteEdicao = !visor->isVisible();
                editor->AjudaMemo->setPlainText(u"Novo"_s);
                daVolta = NoProximoModal(
                    [&](QWidget* v) {
                        segundo = static_cast<TuMostraAjudaForm*>(v)->RichEdit->toPlainText();
                        QTest::keyClick(static_cast<TuMostraAjudaForm*>(v)->RichEdit, Qt::Key_Escape);
                    },
                    editor);
                QTest::mouseClick(editor->GravarButton, Qt::LeftButton);
            },
            visor);
        QTest::keyClick(visor->RichEdit, Qt::Key_F1,
                        Qt::ShiftModifier | Qt::AltModifier | Qt::ControlModifier);
    });
    uHelp::MostraAjuda(&j.form);
    EXPECT_EQ(primeiro, u"Antigo"_s);
    EXPECT_TRUE(visorOcultoDuranteEdicao);
    EXPECT_EQ(segundo, u"Novo"_s);
}

struct CasoLog {
    const char* nome;
    // Whether the marker file gravaexcecaosql.qz is put in the log folder; without it a failure is
    // not logged.
    bool marca;
    bool armazem;     // a store without table `ajuda`
    const char* erro; // start of the logged error, or null for no log
};

class LogSql : public testing::TestWithParam<CasoLog> {};

TEST_P(LogSql, FalhaRegistradaSoComAMarca) {
    const CasoLog& c = GetParam();
    QTemporaryDir pasta;
    if (c.marca)
        QFile(pasta.filePath(u"gravaexcecaosql.qz"_s)).open(QIODevice::WriteOnly);
    // No store is declared in it, which gives the "Banco de dados não declarado" failure when the
    // case uses no Armazem.
    uAmbiente semArmazem;
    // Stays empty unless the case asks for a store; the reference below then picks that store's
    // environment or the bare one.
    std::optional<Armazem> armazem;
    if (c.armazem)
        armazem.emplace(u"create table outra (x integer);"_s);
    uAmbiente& ambiente = armazem ? armazem->ambiente : semArmazem;
    ambiente.PastaLog = pasta.path();
    TuQuery q;
    q.Name = u"Query"_s;
    q.Ambiente = &ambiente;
    EXPECT_FALSE(q.Abre(u"SELECT * from ajuda where chave='X'"_s));
    // The error text is kept in the query with or without the marker. The marker decides just
    // about the file.
    EXPECT_FALSE(q.Excecao().isEmpty());
    const QString log = testcommon::ReadTextFile(pasta.filePath(u"ExcecaoSQLuQuery.log"_s));
    if (!c.erro) {
        EXPECT_TRUE(log.isEmpty());
        return;
    }
    EXPECT_TRUE(log.startsWith(u"Query - "_s + QString::fromUtf8(c.erro))) << log.toStdString();
    // The query was given "SELECT", but the entry holds "select" while the quoted 'X' keeps its
    // case. The statement has its own line, and 30 hyphens close the entry.
    EXPECT_TRUE(log.contains(u"\nselect * from ajuda where chave='X'\n"_s + QString(30, u'-') + u'\n'))
        << log.toStdString();
}

// The first two cases fail on the same missing table and differ in the marker alone, so the marker
// accounts for the log.
INSTANTIATE_TEST_SUITE_P(Ajuda, LogSql,
                         testing::Values(CasoLog{"semMarcaSemLog", false, true, nullptr},
                                         CasoLog{"tabelaAusente", true, true, "no such table"},
                                         CasoLog{"bancoNaoDeclarado", true, false,
                                                 "Banco de dados não declarado"}),
                         NomeCaso);

} // namespace
