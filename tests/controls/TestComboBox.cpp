/*
 * Types keys into a TuComboBox and checks the completion it does while typing, the code paired
 * with the chosen entry and the handlers it calls on change, completion and exit. Most tests fill
 * the box with the same three entries, send keys through teclado::Digita, then read back the line
 * edit's text and its selected tail. Cases that differ only in data sit in tables run by
 * parameterised suites and named by their nome field. TuIndiceItens is checked on its own, against
 * two plain scans that state its rules.
 */
#include "Teclado.h"
#include "uComboBox.h"
#include "uIndiceItens.h"

#include <QLineEdit>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Order matters: "f" matches both Ford and Fiat and must give Ford, so reaching Fiat takes "fi".
// The codes 10, 20 and 30 used further down pair with these entries by position.
const QStringList kMontadoras = {u"Ford"_s, u"Fiat"_s, u"Volkswagen"_s};

// texto is the whole text after the last key and selecionado the part the completion added. After
// "fi" they are "Fiat" and "at"; the tail stays selected so that the next key replaces it.
struct CasoCompleta {
    const char* nome;
    quint16 minLength;
    QString teclas;
    QString texto;
    QString selecionado;
};

// GoogleTest finds this through argument-dependent lookup, so it must stay in the namespace of
// CasoCompleta. Without it a failing case is printed as raw bytes.
void PrintTo(const CasoCompleta& c, std::ostream* os) {
    *os << c.nome;
}

class ComboCompleta : public ::testing::TestWithParam<CasoCompleta> {};

TEST_P(ComboCompleta, TypingGivesTextAndSelectedTail) {
    const CasoCompleta& c = GetParam();
    TuComboBox box;
    box.SetItems(kMontadoras);
    box.MinLengthComplete = c.minLength;
    teclado::Digita(&box, c.teclas);
    EXPECT_EQ(box.lineEdit()->text(), c.texto);
    EXPECT_EQ(box.lineEdit()->selectedText(), c.selecionado);
}

// The box keeps the entry's case once it has completed: "f" becomes "Ford", so Backspace, which
// removes only "ord", leaves "F", and "fx" ends as "Fx". With a minimum of 3, "vo" is never
// completed and keeps its small v. Backspace must not complete again, or the tail would return at
// once and the user could never shorten the text.
INSTANTIATE_TEST_SUITE_P(
    Teclas, ComboCompleta,
    ::testing::Values(CasoCompleta{"f_completes_first_entry", 0, u"f"_s, u"Ford"_s, u"ord"_s},
                      CasoCompleta{"next_key_replaces_tail", 0, u"fi"_s, u"Fiat"_s, u"at"_s},
                      CasoCompleta{"entry_case_wins", 0, u"FI"_s, u"Fiat"_s, u"at"_s},
                      CasoCompleta{"later_entry", 0, u"v"_s, u"Volkswagen"_s, u"olkswagen"_s},
                      CasoCompleta{"whole_entry_typed", 0, u"ford"_s, u"Ford"_s, u""_s},
                      CasoCompleta{"no_entry_matches", 0, u"fx"_s, u"Fx"_s, u""_s},
                      CasoCompleta{"backspace_removes_tail_only", 0, u"f\b"_s, u"F"_s, u""_s},
                      CasoCompleta{"backspace_does_not_complete_again", 0, u"fia\b"_s, u"Fia"_s, u""_s},
                      CasoCompleta{"typing_after_backspace_completes", 0, u"f\bi"_s, u"Fiat"_s, u"at"_s},
                      CasoCompleta{"delete_empties", 0, u"f\x7f"_s, u""_s, u""_s},
                      CasoCompleta{"min_length_not_reached", 3, u"vo"_s, u"vo"_s, u""_s},
                      CasoCompleta{"min_length_reached", 3, u"vol"_s, u"Volkswagen"_s, u"kswagen"_s}),
    teclado::Nome<CasoCompleta>);

TEST(ComboBox, DeleteClearsTheChoice) {
    TuComboBox box;
    box.SetItems(kMontadoras);
    box.SetItemsCodigo({u"10"_s, u"20"_s, u"30"_s});
    teclado::Digita(&box, u"fi"_s);
    ASSERT_EQ(box.Codigo(), u"20"_s);
    QTest::keyClick(&box, Qt::Key_Delete);
    EXPECT_EQ(box.currentIndex(), -1);
    EXPECT_EQ(box.currentText(), u""_s);
    EXPECT_EQ(box.Codigo(), u""_s);
    // This is not Qt's own value for the key: Qt::Key_Delete would not fit in the 16 bits that
    // OnComplete gets for a key.
    EXPECT_EQ(box.UltimaTecla(), 46);
}

TEST(ComboBox, EmptiedTextCompletesToFirstEntryWhollySelected) {
    TuComboBox box;
    box.SetItems(kMontadoras);
    teclado::Digita(&box, u"v"_s);
    // The completion left only "olkswagen" selected; without selecting all, the cut would leave
    // "V" instead of an empty text.
    box.lineEdit()->selectAll();
    QTest::keyClick(&box, Qt::Key_X, Qt::ControlModifier); // cut: empty text, last key not Backspace
    // An empty text is the beginning of any entry, so the first one wins, and all of it counts as
    // added tail.
    EXPECT_EQ(box.lineEdit()->text(), u"Ford"_s);
    EXPECT_EQ(box.lineEdit()->selectedText(), u"Ford"_s);
}

TEST(ComboBox, RefusingHandlerKeepsTypedTextAndTriesNoLaterEntry) {
    TuComboBox box;
    box.SetItems({u"Ford"_s, u"Ford Ka"_s, u"Fiat"_s});
    QStringList ofertas;
    quint16 tecla = 0;
    box.OnComplete = [&](TuComboBox&, quint16 key, QString& completeWith, bool& doComplete) {
        ofertas << completeWith;
        tecla = key;
        completeWith = u"Fiat"_s; // ignored: only doComplete counts
        doComplete = false;
    };
    teclado::Digita(&box, u"f"_s);
    EXPECT_EQ(box.lineEdit()->text(), u"f"_s);
    EXPECT_FALSE(box.lineEdit()->hasSelectedText());
    // The offer is the typed "f" plus the rest of the entry, hence "ford" and not "Ford". There is
    // one offer only, though "Ford Ka" and "Fiat" begin with f too.
    EXPECT_EQ(ofertas, QStringList{u"ford"_s});
    // The handler gets the key as a capital letter even though a small f was typed.
    EXPECT_EQ(tecla, 'F');
}

TEST(ComboBox, ChangeHandlerSeesTypedTextBeforeCompletion) {
    TuComboBox box;
    box.SetItems(kMontadoras);
    QStringList vistos;
    box.OnChange = [&](TuComboBox& b) { vistos << b.currentText(); };
    teclado::Digita(&box, u"fi"_s);
    // The F of "Fi" comes from the completion to "Ford" after the first key. Two records for two
    // keys also show that the completion itself raises no change.
    EXPECT_EQ(vistos, (QStringList{u"f"_s, u"Fi"_s}));
}

struct CasoEstilo {
    const char* nome;
    TuComboBox::TComboBoxStyle estilo;
};

class ComboSemEdicao : public ::testing::TestWithParam<CasoEstilo> {};

// Counting the changes guards the zero below: if the keys never reached the box, OnComplete would
// stay uncalled as well and the test would prove nothing.
TEST_P(ComboSemEdicao, NeverCompletes) {
    TuComboBox box;
    box.SetStyle(GetParam().estilo);
    box.SetItems(kMontadoras);
    int chamadas = 0;
    box.OnComplete = [&](TuComboBox&, quint16, QString&, bool&) { ++chamadas; };
    int mudancas = 0;
    box.OnChange = [&](TuComboBox&) { ++mudancas; };
    teclado::Digita(&box, u"v"_s);
    QTest::keyClick(&box, Qt::Key_Up);
    EXPECT_GT(mudancas, 0); // the choice did change, the completion stayed out of it
    EXPECT_EQ(chamadas, 0);
    EXPECT_FALSE(box.isEditable());
}

INSTANTIATE_TEST_SUITE_P(Estilos, ComboSemEdicao,
                         ::testing::Values(CasoEstilo{"drop_down_list", TuComboBox::csDropDownList},
                                           CasoEstilo{"owner_drawn", TuComboBox::csOwnerDrawFixed}),
                         teclado::Nome<CasoEstilo>);

TEST(ComboBox, CompleteOffLeavesTextAlone) {
    TuComboBox box;
    box.SetItems(kMontadoras);
    box.Complete = false;
    teclado::Digita(&box, u"f"_s);
    EXPECT_EQ(box.lineEdit()->text(), u"f"_s);
}

// naoEncontrados lists the texts OnNotFound must receive; an empty list means it must not run.
// With completa false, "FIAT" stays as typed, so only the lookup on leaving can match it to
// "Fiat".
struct CasoSaida {
    const char* nome;
    bool completa;
    QString teclas;
    QString codigo;
    QStringList naoEncontrados;
};

class ComboSaida : public ::testing::TestWithParam<CasoSaida> {};

TEST_P(ComboSaida, LeavingSetsCodigoBeforeExitHandler) {
    const CasoSaida& c = GetParam();
    teclado::Janela j;
    auto* box = j.Cria<TuComboBox>();
    box->SetItems(kMontadoras);
    box->SetItemsCodigo({u"10"_s, u"20"_s, u"30"_s});
    box->Complete = c.completa;
    QStringList naoEncontrados;
    box->OnNotFound = [&](TuComboBox&, const QString& text) { naoEncontrados << text; };
    // A value no case expects, so an exit handler that never ran fails the comparison.
    QString codigoNaSaida = u"?"_s;
    box->OnExit = [&](TuComboBox& b) { codigoNaSaida = b.Codigo(); };
    ASSERT_TRUE(j.Mostra(new QLineEdit(&j.janela)));
    box->setFocus();
    teclado::Digita(box, c.teclas);
    j.outro->setFocus();
    EXPECT_EQ(box->Codigo(), c.codigo);
    EXPECT_EQ(codigoNaSaida, c.codigo);
    EXPECT_EQ(naoEncontrados, c.naoEncontrados);
}

// "fia" completes to "Fiat" and Backspace takes the "t", leaving "Fia", which is no entry: the
// code is empty and the text is reported. An emptied box is reported too, with an empty text.
INSTANTIATE_TEST_SUITE_P(Saida, ComboSaida,
                         ::testing::Values(CasoSaida{"entry", true, u"fi"_s, u"20"_s, {}},
                                           CasoSaida{"entry_in_other_case", false, u"FIAT"_s, u"20"_s, {}},
                                           CasoSaida{"not_an_entry", true, u"fia\b"_s, u""_s, {u"Fia"_s}},
                                           CasoSaida{"emptied", true, u"v\x7f"_s, u""_s, {u""_s}}),
                         teclado::Nome<CasoSaida>);

TEST(ComboBox, CodesShorterThanEntriesGiveNoCode) {
    TuComboBox box;
    box.SetItems(kMontadoras);
    box.SetItemsCodigo({u"10"_s});
    teclado::Digita(&box, u"v"_s);
    EXPECT_EQ(box.lineEdit()->text(), u"Volkswagen"_s);
    // Volkswagen is at position 2 and the code list has one element, so the answer must be empty
    // instead of a read past its end.
    EXPECT_EQ(box.Codigo(), u""_s);
}

TEST(ComboBox, ListChangesAreSeenByTheCompletion) {
    TuComboBox box;
    box.SetItems(kMontadoras);
    teclado::Digita(&box, u"v"_s);
    box.setItemText(2, u"Renault"_s);
    // The list is now Volvo, Ford, Fiat, Renault. An index kept from before the two changes would
    // miss "r" and answer "v" with Volkswagen.
    box.insertItem(0, u"Volvo"_s);
    box.clearEditText();
    teclado::Digita(&box, u"r"_s);
    EXPECT_EQ(box.lineEdit()->text(), u"Renault"_s);
    box.clearEditText();
    teclado::Digita(&box, u"v"_s);
    EXPECT_EQ(box.lineEdit()->text(), u"Volvo"_s);
}

// The completion's rule read plainly: the first entry, in list order, whose beginning equals the
// text when a to z are raised; and the lookup's: the first entry equal without regard to case.
int PrimeiroPorVarredura(const QStringList& itens, const QString& texto) {
    const QString u = TuIndiceItens::MaiusculasAZ(texto);
    for (int i = 0; i < itens.size(); ++i)
        if (TuIndiceItens::MaiusculasAZ(itens[i]).startsWith(u))
            return i;
    return -1;
}

int IgualPorVarredura(const QStringList& itens, const QString& texto) {
    for (int i = 0; i < itens.size(); ++i)
        if (itens[i].compare(texto, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

TEST(IndiceItens, AnswersAsTheScanOfTheList) {
    // Out of order, repeated in other cases, prefixes of each other, accents (not raised by the
    // completion, folded by the lookup), characters between Z and a, an empty entry.
    const QStringList itens{u"fo-10"_s, u"FO-1"_s,  u"Fo-1"_s,   u"ford"_s, u"Fiat"_s, u"é"_s,
                            u"É"_s,     u"Z_a"_s,   u"z`b"_s,    u"Z[c"_s,  u""_s,     u"  blank"_s,
                            u"ÉPOCA"_s, u"época"_s, u"FO-100"_s, u"ab"_s,   u"AB"_s,   u"a"_s};
    const TuIndiceItens indice(itens);
    QStringList textos{u""_s, u"x"_s, u"fo-2"_s, u"ÿ"_s};
    // Each item gives all its beginnings, from empty to whole, as written and in both cases. The
    // two answers can differ: for "fo-1" the prefix search gives 0 ("fo-10") and the equality
    // search 1 ("FO-1").
    for (const QString& item : itens)
        for (qsizetype n = 0; n <= item.size(); ++n)
            textos << item.left(n) << item.left(n).toLower() << item.left(n).toUpper();
    for (const QString& t : textos) {
        EXPECT_EQ(indice.PrimeiroComPrefixo(t), PrimeiroPorVarredura(itens, t)) << t.toStdString();
        EXPECT_EQ(indice.Indice(t), IgualPorVarredura(itens, t)) << t.toStdString();
    }
    EXPECT_EQ(TuIndiceItens().PrimeiroComPrefixo(u"a"_s), -1);
}

TEST(ComboBox, RefilledListCompletesFromItsOwnEntries) {
    TuComboBox box;
    box.SetItems({u"FO-9"_s, u"FO-1"_s});
    box.SetItems({u"fo-7"_s, u"FO-10"_s, u"fo-1"_s});
    teclado::Digita(&box, u"FO-1"_s);
    // "FO-10" at 1 comes before the exact "fo-1" at 2: completion follows list order, while
    // IndiceDoItem wants the whole entry and gives 2.
    EXPECT_EQ(box.lineEdit()->text(), u"FO-10"_s);
    EXPECT_EQ(box.IndiceDoItem(u"FO-9"_s), -1);
    EXPECT_EQ(box.IndiceDoItem(u"FO-1"_s), 2);
}

} // namespace
