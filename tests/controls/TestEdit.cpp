/*
 * Drives TuEdit and the date edit TuData with key presses and focus moves, and checks the
 * resulting text, dates, colours and handler calls. Rules applied per key are tested on a bare
 * widget. Those applied on leaving, such as trimming, money format, validation and the description
 * lookup, need the EditJanela fixture, which shows a window with a second input to take the focus.
 * Caixas turns message boxes into strings, so a warning can be compared and no test waits for an
 * answer. The lookup tests add a database written to a temporary folder.
 */
#include "TADOConnection.h"
#include "TDataSource.h"
#include "Teclado.h"
#include "TestCommon.h"
#include "uADOQuery.h"
#include "uData.h"
#include "uForm.h"
#include "uMensagens.h"

#include <QLabel>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Set explicitly so that results don't depend on the machine: comma for decimals, dot for groups,
// Portuguese weekday names.
const QLocale kBrasil(QLocale::Portuguese, QLocale::Brazil);

// Records every message box of the widget given, and of what it holds, instead of showing it.
struct Caixas {
    QStringList textos;
    uAmbiente ambiente;
    // The lambda holds this and the widget is given the address of ambiente, so the object must
    // stay where it was built: in a copy, Respondedor would still write to the textos of the first
    // one.
    explicit Caixas(QWidget* em) {
        ambiente.Respondedor = [this](const uMensagem::Caixa& c) {
            textos << c.texto;
            return 1;
        };
        TuMainForm::DefineAmbiente(em, &ambiente);
    }
};

TEST(Edit, NewEditHoldsOneBlank) {
    TuEdit e;
    // The blank is real text although EstaVazio ignores it, so the tests that type replace or
    // clear it first.
    EXPECT_EQ(e.text(), u" "_s);
    EXPECT_TRUE(e.EstaVazio());
    EXPECT_EQ(e.Valor(), Currency::FromInt(0));
}

// configura runs after inicial is set, so the edit's rules are switched on with the text already
// in place. mensagens holds the texts of the boxes expected, and an empty list demands silence.
struct CasoTecla {
    const char* nome;
    std::function<void(TuEdit&)> configura;
    QString inicial;
    QString teclas;
    QString texto;
    QStringList mensagens;
};

class EditTeclas : public ::testing::TestWithParam<CasoTecla> {};

TEST_P(EditTeclas, TypingGivesText) {
    const CasoTecla& c = GetParam();
    TuEdit e;
    Caixas caixas(&e);
    e.setText(c.inicial);
    c.configura(e);
    teclado::Digita(&e, c.teclas);
    EXPECT_EQ(e.text(), c.texto);
    EXPECT_EQ(caixas.textos, c.mensagens);
}

const auto kNumerico = [](TuEdit& e) { e.SetNumerico(true); };
const auto kSimNao = [](TuEdit& e) {
    e.SetCaracterValido(u"SN"_s);
    e.CaracterInvalidoMensagem = u"Digite S ou N"_s;
};

// In "numbers_only" the letters and the blank are dropped while digits, comma, minus and dot pass,
// giving "12,5-.9", and Backspace takes the 9. The filter judges single keys, not whether the
// result is a number. A valid character replaces the one already there, so "nS" ends as "S". A
// trigger key goes to OnTrigger instead of the text, but is typed as usual when no handler is set.
INSTANTIATE_TEST_SUITE_P(
    Casos, EditTeclas,
    ::testing::Values(
        CasoTecla{"plain", [](TuEdit&) {}, u""_s, u"ab1"_s, u"ab1"_s, {}},
        CasoTecla{"numbers_only", kNumerico, u""_s, u"1a2,5 -x.9\b"_s, u"12,5-."_s, {}},
        CasoTecla{
            "money_implies_numbers", [](TuEdit& e) { e.SetFormataValor(true); }, u""_s, u"R$1"_s, u"1"_s, {}},
        CasoTecla{"valid_char_replaces_text", kSimNao, u"S"_s, u"n"_s, u"n"_s, {}},
        CasoTecla{"valid_char_upper", kSimNao, u""_s, u"nS"_s, u"S"_s, {}},
        CasoTecla{"invalid_char_warns", kSimNao, u"S"_s, u"x"_s, u"S"_s, {u"Digite S ou N"_s}},
        CasoTecla{"invalid_char_silent",
                  [](TuEdit& e) { e.SetCaracterValido(u"SN"_s); },
                  u"S"_s,
                  u"x"_s,
                  u"S"_s,
                  {}},
        CasoTecla{"trigger_not_typed",
                  [](TuEdit& e) {
                      e.Triggers = u"*"_s;
                      // setText leaves the cursor at the end, so the "b" typed next lands after
                      // the "[*]".
                      e.OnTrigger = [](TuEdit& s, QChar k) { s.setText(s.text() + u'[' + k + u']'); };
                  },
                  u""_s,
                  u"a*b"_s,
                  u"a[*]b"_s,
                  {}},
        CasoTecla{"enter_raises_press_enter",
                  [](TuEdit& e) { e.OnPressEnter = [](TuEdit& s) { s.setText(s.text() + u'!'); }; },
                  u""_s,
                  u"a\r"_s,
                  u"a!"_s,
                  {}},
        CasoTecla{
            "trigger_needs_handler", [](TuEdit& e) { e.Triggers = u"*"_s; }, u""_s, u"a*"_s, u"a*"_s, {}}),
    teclado::Nome<CasoTecla>);

TEST(Edit, ValorReadsTheLocalesMoney) {
    TuEdit e;
    e.setLocale(kBrasil);
    e.setText(u" (R$ 1.234,50) "_s);
    // Parentheses make the amount negative; the dot is read as grouping and the comma as decimal
    // mark.
    EXPECT_EQ(e.Valor(), Currency::FromDouble(-1234.5));
    e.setText(u"  "_s);
    EXPECT_EQ(e.Valor(), Currency::FromInt(0));
}

TEST(Edit, OneCharacterFieldHoldsOneCharacter) {
    TuEdit e;
    e.SetCaracterValido(u"SN"_s);
    // The string lists the characters accepted, not a length: two choices, still one position.
    EXPECT_EQ(e.maxLength(), 1);
}

// Money needs the number filter, so switching it on brings Numerico along and switching Numerico
// off takes money away. Switching Numerico on again does not bring money back.
TEST(Edit, NumericAndMoneySwitchesFollowEachOther) {
    TuEdit e;
    e.SetFormataValor(true);
    EXPECT_TRUE(e.Numerico());
    e.SetNumerico(false);
    EXPECT_FALSE(e.FormataValor());
    e.SetNumerico(true);
    EXPECT_FALSE(e.FormataValor());
}

TEST(Edit, CtrlYEmptiesTheText) {
    TuEdit e;
    e.setText(u"abc"_s);
    QTest::keyClick(&e, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(e.text(), u""_s);
}

// Classic masks and Qt use 9 and 0 the opposite way round for required and optional digits, so
// they swap: "000" becomes "999" and "9999" becomes "0000". L and l become A and a, a leading "!"
// is dropped, and so is the middle field. The last field is the blank character, "_" when left
// out.
TEST(Edit, MaskInClassicNotation) {
    EXPECT_EQ(TuEdit::MascaraQt(u"9999;"_s), u"0000;_"_s);
    EXPECT_EQ(TuEdit::MascaraQt(u"!99/99/9999>l<ll;0; "_s), u"00/00/0000>a<aa; "_s);
    EXPECT_EQ(TuEdit::MascaraQt(u"000-LLL;1;*"_s), u"999-AAA;*"_s);
    EXPECT_EQ(TuEdit::MascaraQt(u""_s), u""_s);
}

// An edit in a shown window, with a second input to leave it for.
class EditJanela : public ::testing::Test {
protected:
    template <class Edit = TuEdit> Edit* Mostra() {
        auto* e = j.Cria<Edit>();
        e->setLocale(kBrasil);
        // EXPECT and not ASSERT, because ASSERT returns without a value and this function returns
        // a pointer.
        EXPECT_TRUE(j.Mostra(new QLineEdit(&j.janela)));
        return e;
    }
    void Entra(QWidget* e) { e->setFocus(Qt::TabFocusReason); }
    // Leaves for the other input; an invalid edit takes the focus back right after.
    void Sai() {
        j.outro->setFocus(Qt::TabFocusReason);
        // Runs what the exit has queued; without it the checks could read the focus before an
        // invalid edit has taken it back.
        QCoreApplication::processEvents();
    }
    teclado::Janela j;
    // Must be declared after j: members are initialised in order of declaration, and this one uses
    // j.janela.
    Caixas caixas{&j.janela};
};

// The first stay changes the text and must report it once; the second types nothing and must
// report nothing.
TEST_F(EditJanela, EndEditReportsOldAndNewTextOnlyWhenChanged) {
    TuEdit* ano = Mostra();
    ano->SetEditMask(u"9999;"_s);
    std::vector<std::pair<QString, QString>> eventos;
    ano->OnEndEdit = [&](TuEdit&, const QString& velho, const QString& novo) {
        eventos.emplace_back(velho, novo);
    };
    Entra(ano);
    // With a mask the empty positions are part of the edit, and typing fills them from the cursor
    // on, so it has to start at the first.
    ano->setCursorPosition(0);
    teclado::Digita(ano, u"2005"_s);
    Sai();
    Entra(ano);
    Sai();
    ASSERT_EQ(eventos.size(), 1u);
    // The old text comes without the mask's blanks, so an unfilled year reads as empty.
    EXPECT_EQ(eventos[0].first, u""_s);
    EXPECT_EQ(eventos[0].second, u"2005"_s);
}

TEST_F(EditJanela, CtrlURestoresTheTextAtEntry) {
    TuEdit* e = Mostra();
    e->setText(u"Disco"_s);
    Entra(e);
    // The keys are added after "Disco", so entering by Tab must not leave the text selected, or
    // the first key would replace it.
    teclado::Digita(e, u"s de freio"_s);
    ASSERT_EQ(e->text(), u"Discos de freio"_s);
    QTest::keyClick(e, Qt::Key_U, Qt::ControlModifier);
    EXPECT_EQ(e->text(), u"Disco"_s);
}

// The combo box tests have a different struct of this name; the unnamed namespaces keep the two
// apart, so neither may move to a shared scope as it is.
struct CasoSaida {
    const char* nome;
    std::function<void(TuEdit&)> configura;
    QString teclas;
    QString texto;
};

// EditJanela already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class EditSaida : public EditJanela, public ::testing::WithParamInterface<CasoSaida> {};

TEST_P(EditSaida, LeavingRewritesTheText) {
    const CasoSaida& c = GetParam();
    TuEdit* e = Mostra();
    c.configura(*e);
    // Removes the blank a new edit starts with, so that the text on leaving comes from the typed
    // keys alone.
    e->clear();
    Entra(e);
    teclado::Digita(e, c.teclas);
    Sai();
    EXPECT_EQ(e->text(), c.texto);
    EXPECT_FALSE(e->hasFocus());
}

const auto kMoeda = [](TuEdit& e) { e.SetFormataValor(true); };
// "1234,5" and "1.234,5" must both end as "1.234,50": the dot is accepted as grouping and written
// back. An empty field becomes "0" when numeric and "0,00" when money, but stays a text edit's own
// business otherwise.
INSTANTIATE_TEST_SUITE_P(Casos, EditSaida,
                         ::testing::Values(CasoSaida{"trimmed", [](TuEdit&) {}, u"  ab  "_s, u"ab"_s},
                                           CasoSaida{"numeric_empty_is_zero", kNumerico, u" "_s, u"0"_s},
                                           CasoSaida{"money_brazilian", kMoeda, u"1234,5"_s, u"1.234,50"_s},
                                           CasoSaida{"money_grouped", kMoeda, u"1.234,5"_s, u"1.234,50"_s},
                                           CasoSaida{"money_negative", kMoeda, u"-3"_s, u"-3,00"_s},
                                           CasoSaida{"money_empty", kMoeda, u""_s, u"0,00"_s}),
                         teclado::Nome<CasoSaida>);

// Three blanks count as empty under NotNull, so the exit is refused: focus returns, no box appears
// and the exit colour is not applied. The second half refuses through OnValidate a text that is
// not empty, then lets the same text go.
TEST_F(EditJanela, InvalidExitTakesTheFocusBackSilently) {
    TuEdit* e = Mostra();
    e->NotNull = true;
    e->SetCorSaidaEdit(Qt::yellow);
    e->clear();
    Entra(e);
    teclado::Digita(e, u"   "_s);
    Sai();
    EXPECT_TRUE(e->hasFocus());
    EXPECT_TRUE(caixas.textos.isEmpty());
    EXPECT_NE(e->Cor(), QColor(Qt::yellow));

    bool aceita = false;
    e->OnValidate = [&](TuEdit&, bool& valido) { valido = aceita; };
    teclado::Digita(e, u"x"_s);
    Sai();
    EXPECT_TRUE(e->hasFocus());
    // The handler holds aceita by reference, so this changes its next answer without setting it
    // again.
    aceita = true;
    Sai();
    EXPECT_FALSE(e->hasFocus());
    EXPECT_EQ(e->Cor(), QColor(Qt::yellow));
    EXPECT_FALSE(e->Editando());
}

// Both handlers run inside Qt's focus handling, through which an exception must not travel. An
// OnValidate that throws counts as no refusal: the edit still loses the focus and ends its editing
// state.
TEST_F(EditJanela, HandlerErrorsDoNotStopTheEdit) {
    TuEdit* e = Mostra();
    e->SetNumerico(true);
    e->OnEndEdit = [](TuEdit&, const QString&, const QString&) { throw std::runtime_error("falha"); };
    e->OnValidate = [](TuEdit&, bool&) { throw std::runtime_error("falha"); };
    e->clear();
    Entra(e);
    teclado::Digita(e, u"7"_s);
    EXPECT_NO_THROW(Sai());
    EXPECT_FALSE(e->hasFocus());
    EXPECT_FALSE(e->Editando());
}

TEST_F(EditJanela, ReadOnlyLookAndNoEditing) {
    TuEdit* e = Mostra();
    e->setText(u"fixo"_s);
    int eventos = 0;
    e->OnEndEdit = [&](TuEdit&, const QString&, const QString&) { ++eventos; };
    e->SetReadOnly(true);
    EXPECT_EQ(e->Cor(), uCores::FaceBotao());
    // Tab now skips the edit but a click still reaches it, which is why the focus is given below
    // with the mouse reason.
    EXPECT_EQ(e->focusPolicy(), Qt::ClickFocus);
    e->setFocus(Qt::MouseFocusReason);
    Sai();
    EXPECT_EQ(eventos, 0);
    EXPECT_FALSE(e->Editando());
    e->SetReadOnly(false);
    EXPECT_EQ(e->Cor(), uCores::Janela());
    EXPECT_EQ(e->focusPolicy(), Qt::StrongFocus);
}

TEST_F(EditJanela, EntryKeepsTheColourAndCanSelectTheFirstCharacter) {
    TuEdit* e = Mostra();
    e->SetCor(Qt::cyan);
    e->FocaSempreInicio = true;
    e->setText(u"abc"_s);
    Entra(e);
    EXPECT_EQ(e->Cor(), QColor(Qt::cyan));
    // The entry colour has followed SetCor, so entering the edit shows no change of colour.
    EXPECT_EQ(e->CorEntradaEdit(), QColor(Qt::cyan));
    EXPECT_EQ(e->selectedText(), u"a"_s);
}

TEST(Edit, CommonInterface) {
    TuEdit e;
    IuControle& c = e;
    c.DefineValor(u"12"_s);
    EXPECT_EQ(e.text(), u"12"_s);
    c.DefineValor(u"   "_s);
    // Blanks given through the interface end as an empty text, whereas setText keeps them.
    EXPECT_EQ(e.text(), u""_s);
    c.Habilita(false);
    EXPECT_FALSE(e.isEnabled());
    EXPECT_EQ(e.Cor(), uCores::FaceBotao());
    c.Habilita(true);
    EXPECT_EQ(e.Cor(), uCores::Janela());
    c.Exibe(false);
    EXPECT_TRUE(e.isHidden());
}

// The description lookup against a real catalogue file.
class EditDescricao : public EditJanela {
protected:
    // Each step needs the one before: the file must exist before the connection opens it, and the
    // table needs the open connection before it can run. A failed ASSERT here keeps the test body
    // from running. The third name holds a quote, written doubled in the SQL, for the quoting
    // tests.
    void SetUp() override {
        ASSERT_TRUE(testcommon::WriteCatalogue(
            dir.filePath(u"c.mdb"_s),
            u"insert into montadora values (1, 'Ford'), (2, 'Fiat'), (3, 'O''Neil Motors');"_s));
        conn.DatabasePath = dir.filePath(u"c.mdb"_s);
        conn.Open();
        tabela.Connection = &conn;
        ASSERT_TRUE(tabela.Executa(u"* from montadora"_s));
        fonte.SetDataSet(&tabela);
        e = Mostra();
        rotulo = new QLabel(&j.janela);
        e->ControleForeingKey = rotulo;
        e->DataSource = &fonte;
    }
    // One complete visit to the edit. The label is read after leaving, and the focus ends on the
    // other input, so calls can follow each other in a test.
    QString Procura(const QString& codigo) {
        e->clear();
        Entra(e);
        teclado::Digita(e, codigo);
        Sai();
        return rotulo->text();
    }
    // Destruction runs from the bottom up: the data source goes before the table, the table before
    // the connection, and the folder last, once nothing declared here still has the file open.
    QTemporaryDir dir;
    TADOConnection conn;
    TuADOQuery tabela;
    TDataSource fonte;
    TuEdit* e = nullptr;
    QLabel* rotulo = nullptr;
};

TEST_F(EditDescricao, CodeAfterEquals) {
    // The statement stops at "=" and the typed code completes it; the leading "select" may be left
    // out.
    e->Select = u"descricao from montadora where idmontadora ="_s;
    QStringList resultados;
    e->OnResultQuery = [&](TuEdit&, TuADOQuery& q) { resultados << q.TextoCampo(u"descricao"_s); };
    EXPECT_EQ(Procura(u"2"_s), u"Fiat"_s);
    EXPECT_TRUE(e->Found());
    EXPECT_EQ(Procura(u"9"_s), u"(Não cadastrado)"_s);
    EXPECT_FALSE(e->Found());
    // Typed text is a value, never SQL.
    EXPECT_EQ(Procura(u"0 or 1=1"_s), u"(Não cadastrado)"_s);
    // OnResultQuery ran for the code that was found and for neither of the others.
    EXPECT_EQ(resultados, QStringList{u"Fiat"_s});
    // A blank code is no failed search: the label is emptied and does not say "(Não cadastrado)".
    EXPECT_EQ(Procura(u" "_s), u""_s);
}

// A statement ending in an open quote compares the code as text. The quote inside "o'neil motors"
// must not close it, and case is ignored. With Dialeto3 off, a double quote can open the text
// instead.
TEST_F(EditDescricao, QuotedCode) {
    e->Select = u"select descricao from montadora where descricao = '"_s;
    EXPECT_EQ(Procura(u"o'neil motors"_s), u"O'Neil Motors"_s);
    EXPECT_EQ(Procura(u"x' or '1'='1"_s), u"(Não cadastrado)"_s);
    e->Dialeto3 = false;
    e->Select = u"descricao from montadora where descricao = \""_s;
    EXPECT_EQ(Procura(u"ford"_s), u"Ford"_s);
}

TEST_F(EditDescricao, UpdateHandlerRewritesTheStatementAndErrorsAreNotFound) {
    e->Select = u"descricao from montadora where idmontadora ="_s;
    // The handler gets the statement by reference and what it leaves there is run: Select asks by
    // number, yet "fiat" is found by name. The second handler names a table that isn't in the
    // catalogue, and the error shows as not found instead of being thrown.
    e->OnUpdate = [](TuEdit&, QString& select) {
        select = u"descricao from montadora where descricao = '"_s;
    };
    EXPECT_EQ(Procura(u"fiat"_s), u"Fiat"_s);
    e->OnUpdate = [](TuEdit&, QString& select) { select = u"descricao from nada where x ="_s; };
    EXPECT_EQ(Procura(u"1"_s), u"(Não cadastrado)"_s);
}

// ---- the date edit

TEST(Data, StartsAsTodayWithTheWeekday) {
    TuData d;
    d.setLocale(kBrasil);
    d.Hoje();
    EXPECT_EQ(d.Data(), QDate::currentDate());
    EXPECT_EQ(d.width(), 120);
    EXPECT_TRUE(d.DefineData(2026, 1, 31));
    // The weekday follows the date with no separator and in the locale's language, so the date
    // alone is the first ten characters.
    EXPECT_EQ(d.text(), u"31/01/2026Sáb"_s);
    d.setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_TRUE(d.DefineData(2026, 2, 2));
    EXPECT_EQ(d.text(), u"02/02/2026Mon"_s);
}

// The text overload reads the month first, unlike the display: "02/29/2024" is accepted and
// "31/12/2024" refused for its month 31. A refused date leaves the one held before untouched, and
// a year of 5 is taken as 2005.
TEST(Data, DefineDataKeepsOnlyRealDates) {
    TuData d;
    d.setLocale(kBrasil);
    ASSERT_TRUE(d.DefineData(u"02/29/2024"_s));
    EXPECT_EQ(d.Data(), QDate(2024, 2, 29));
    EXPECT_FALSE(d.DefineData(2023, 2, 29));
    EXPECT_EQ(d.Data(), QDate(2024, 2, 29));
    EXPECT_EQ(d.text(), u"29/02/2024Qui"_s);
    EXPECT_TRUE(d.DefineData(5, 3, 1));
    EXPECT_EQ(d.Data(), QDate(2005, 3, 1));
    EXPECT_EQ(d.UltimoDia(), 31);
    EXPECT_FALSE(d.DefineData(u"31/12/2024"_s));
}

struct CasoSoma {
    const char* nome;
    QDate inicio;
    int dias, meses, semanas;
    QDate fim;
};

class DataSoma : public ::testing::TestWithParam<CasoSoma> {};

// Months move first, and a day the new month lacks falls back to its last day: 31 January 2026
// plus one month is 28 February, plus one day 1 March. Weeks count as seven days each: 25 December
// plus 1 day and 2 weeks is 9 January.
TEST_P(DataSoma, MovesByMonthsThenDays) {
    const CasoSoma& c = GetParam();
    TuData d;
    d.DefineData(c.inicio);
    d.SomaData(c.dias, c.meses, c.semanas);
    EXPECT_EQ(d.Data(), c.fim);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, DataSoma,
    ::testing::Values(CasoSoma{"end_of_january_plus_month", {2026, 1, 31}, 0, 1, 0, {2026, 2, 28}},
                      CasoSoma{"leap_february", {2024, 1, 31}, 0, 1, 0, {2024, 2, 29}},
                      CasoSoma{"march_back_a_month", {2023, 3, 31}, 0, -1, 0, {2023, 2, 28}},
                      CasoSoma{"across_year_end", {2025, 12, 31}, 1, 0, 0, {2026, 1, 1}},
                      CasoSoma{"first_back_a_day", {2024, 3, 1}, -1, 0, 0, {2024, 2, 29}},
                      CasoSoma{"months_across_years", {2025, 11, 30}, 0, 14, 0, {2027, 1, 30}},
                      CasoSoma{"months_then_days", {2026, 1, 31}, 1, 1, 0, {2026, 3, 1}},
                      CasoSoma{"weeks", {2026, 12, 25}, 1, 0, 2, {2027, 1, 9}}),
    teclado::Nome<CasoSoma>);

struct CasoDia {
    const char* nome;
    Qt::Key tecla;
    Qt::KeyboardModifiers mods;
    int deslocamento; // days from the start; 1000 means today
};

class DataTeclas : public ::testing::TestWithParam<CasoDia> {};

TEST_P(DataTeclas, DayKeys) {
    const CasoDia& c = GetParam();
    TuData d;
    d.setLocale(kBrasil);
    // The last day of a short month, so one day forward must also change the month.
    const QDate inicio(2026, 2, 28);
    d.DefineData(inicio);
    const QString antes = d.text();
    QTest::keyClick(&d, c.tecla, c.mods);
    EXPECT_EQ(d.Data(), c.deslocamento == 1000 ? QDate::currentDate() : inicio.addDays(c.deslocamento));
    if (c.deslocamento == 0) {
        // A key that isn't a day key must leave the whole text alone, weekday included.
        EXPECT_EQ(d.text(), antes);
    } else {
        EXPECT_EQ(d.text().left(10), d.Data().toString(u"dd/MM/yyyy"_s));
    }
}

INSTANTIATE_TEST_SUITE_P(Casos, DataTeclas,
                         ::testing::Values(CasoDia{"keypad_plus", Qt::Key_Plus, Qt::KeypadModifier, 1},
                                           CasoDia{"shifted_plus", Qt::Key_Plus, Qt::ShiftModifier, 1},
                                           CasoDia{"keypad_minus", Qt::Key_Minus, Qt::KeypadModifier, -1},
                                           CasoDia{"minus", Qt::Key_Minus, Qt::NoModifier, -1},
                                           CasoDia{"h_is_today", Qt::Key_H, Qt::NoModifier, 1000},
                                           CasoDia{"ctrl_plus_is_not_a_day_key", Qt::Key_Plus,
                                                   Qt::ControlModifier, 0}),
                         teclado::Nome<CasoDia>);

// When valido is false, data and texto are not read: the test expects the earlier date instead.
struct CasoAno {
    const char* nome;
    QString digitos; // typed from the start of an emptied edit
    bool valido;
    QDate data;
    QString texto;
};

class DataSaida : public EditJanela, public ::testing::WithParamInterface<CasoAno> {};

TEST_P(DataSaida, TypedDateOnExit) {
    const CasoAno& c = GetParam();
    TuData* d = Mostra<TuData>();
    // The date a refused entry must leave in place.
    const QDate antes(2020, 6, 15);
    d->DefineData(antes);
    Entra(d);
    d->clear();
    d->setCursorPosition(0);
    teclado::Digita(d, c.digitos);
    Sai();
    EXPECT_EQ(!d->hasFocus(), c.valido);
    EXPECT_EQ(d->Data(), c.valido ? c.data : antes);
    if (c.valido) {
        // The typed text comes without slashes but with the weekday: "31012005Seg".
        EXPECT_EQ(d->TextoDigitado().trimmed(), c.texto);
        EXPECT_EQ(d->EstaVazio(), c.texto.isEmpty());
    }
}

// The turn of the century lies between 59 and 60: "59" gives 2059 and "60" gives 1960, a leap
// year, so 29 February passes. An empty edit is a valid exit and yields SemData, while 31 February
// and a date without its year keep the focus.
INSTANTIATE_TEST_SUITE_P(
    Casos, DataSaida,
    ::testing::Values(CasoAno{"two_digit_recent", u"310105"_s, true, {2005, 1, 31}, u"31012005Seg"_s},
                      CasoAno{"two_digit_old", u"010175"_s, true, {1975, 1, 1}, u"01011975Qua"_s},
                      CasoAno{"sixty_is_last_century", u"290260"_s, true, {1960, 2, 29}, u"29021960Seg"_s},
                      CasoAno{
                          "fifty_nine_is_this_century", u"010159"_s, true, {2059, 1, 1}, u"01012059Qua"_s},
                      CasoAno{"four_digits", u"15082024"_s, true, {2024, 8, 15}, u"15082024Qui"_s},
                      CasoAno{"empty_is_no_date", u""_s, true, TuData::SemData(), u""_s},
                      CasoAno{"not_a_calendar_date", u"310205"_s, false, {}, {}},
                      CasoAno{"missing_year", u"3101"_s, false, {}, {}}),
    teclado::Nome<CasoAno>);

} // namespace
