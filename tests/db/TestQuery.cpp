/*
 * Tests the query component and the in-memory table, and holds the main() that runs the tests. The
 * first suites only compare SQL text: how a condition is joined to a statement and how an existing
 * where is recognised. The QueryComponent fixture then runs statements on a small catalogue, to
 * compare Executa(), which reports failure through its result and Excecao(), with AbreVazio(),
 * which raises. The ClientDataSet fixture needs no file: it declares columns, creates the table
 * and follows rows through Append, the setters and Post.
 */
#include "TestCommon.h"
#include "uADOQuery.h"
#include "uAmbiente.h"
#include "uClientDataSet.h"
#include "uException.h"
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const QString Base = u"select a from t"_s;
const QString BaseWhere = u"select a from t where x = 1 order by a"_s;

// original is the statement given to SetSQL, texto the current text to extend. An empty texto
// means that the original is extended.
struct CondCase {
    const char* name;
    QString original;
    QString texto;
    QString condicao;
    QString esperado;
};

class AdicionaCondicaoTest : public testing::TestWithParam<CondCase> {};

// No connection is set: AdicionaCondicao returns the new text, and nothing is executed.
TEST_P(AdicionaCondicaoTest, JoinsBeforeTails) {
    TuADOQuery q;
    q.SetSQL(GetParam().original);
    EXPECT_EQ(q.AdicionaCondicao(GetParam().condicao, GetParam().texto), GetParam().esperado);
}

// The first condition gets a where; later ones get "and" plus brackets, so that an "or" inside a
// condition cannot change the meaning of the rest. The new part goes in front of group by and
// order by, and a leading "and" typed by the caller is dropped. With nothing left to add, the
// result is the original and the current text is discarded: "where z = 9" disappears. Clause words
// inside quotes do not count. Blanks are part of the expected text, including those at the end.
INSTANTIATE_TEST_SUITE_P(
    Casos, AdicionaCondicaoTest,
    testing::Values(
        CondCase{"FirstConditionGetsWhere", Base, {}, u"b = 1"_s, u"select a from t where b = 1  "_s},
        CondCase{"AndPrefixDropped", Base, {}, u"  and b = 1 "_s, u"select a from t where b = 1  "_s},
        CondCase{"SecondConditionBracketed", Base, u"select a from t where b = 1  "_s, u"and c = 2"_s,
                 u"select a from t where b = 1   and (c = 2)  "_s},
        CondCase{"BeforeOrderBy",
                 BaseWhere,
                 {},
                 u"and y = 2"_s,
                 u"select a from t where x = 1  and (y = 2)  order by a"_s},
        CondCase{"BeforeGroupAndOrder",
                 u"select a from t group by a order by a"_s,
                 {},
                 u"b = 1"_s,
                 u"select a from t  where b = 1 group by a order by a "_s},
        CondCase{"EmptyGivesOriginal", Base, u"select a from t where z = 9"_s, u"   "_s, Base},
        CondCase{"JustAndGivesOriginal", Base, u"select a from t where z = 9"_s, u"and"_s, Base},
        CondCase{"SubqueryKeepsWhereTrue", Base,
                 u"select a from t where exists(select 1 from m where m.id in (1))  "_s, u"and b = 2"_s,
                 u"select a from t where exists(select 1 from m where m.id in (1))   and (b = 2)  "_s},
        CondCase{"ClauseWordsInsideQuotes", Base,
                 u"select a from t where b = 'x order by' and c = 'group by'  "_s, u"and d = 2"_s,
                 u"select a from t where b = 'x order by' and c = 'group by'   and (d = 2)  "_s},
        CondCase{"QuotedWordsBeforeRealOrder", Base,
                 u"select a from t where x = 'it''s order by' order by a"_s, u"y = 2"_s,
                 u"select a from t where x = 'it''s order by'  and (y = 2)  order by a"_s},
        CondCase{"WordsNeedNotStandAlone",
                 u"select a from t join u on where_col = 1"_s,
                 {},
                 u"b = 1"_s,
                 u"select a from t join u on where_col = 1 and (b = 1)  "_s}),
    [](const auto& p) { return std::string(p.param.name); });

struct WhereCase {
    QString texto;
    bool esperado;
};

class TemWhereTest : public testing::TestWithParam<WhereCase> {};

TEST_P(TemWhereTest, PlainPositions) {
    EXPECT_EQ(TuCustomADOQuery::TemWhere(GetParam().texto), GetParam().esperado)
        << GetParam().texto.toStdString();
}

// The answers follow position: a where counts when it stands after the last from or join outside
// quotes. In "where b in (select c from u)" the subquery's from comes later, so the answer is
// false; in the exists case the subquery has its own where after its from, so it is true. Case
// does not matter, and a doubled quote does not end a literal.
INSTANTIATE_TEST_SUITE_P(
    Casos, TemWhereTest,
    testing::Values(WhereCase{u"select a from t"_s, false}, WhereCase{u"select a from t where b=1"_s, true},
                    WhereCase{u"select a from t where b in (select c from u)"_s, false},
                    WhereCase{u"select a from t where exists(select 1 from u where u.x=t.x)"_s, true},
                    WhereCase{u"select a from t left join u on (t.x=u.x) where t.y=1"_s, true},
                    WhereCase{u"select nowhere from t"_s, false}, WhereCase{u"WHERE"_s, true},
                    WhereCase{u"select a from t where b = 'from x join y'"_s, true},
                    WhereCase{u"select a from t where b = 'it''s' or c = 'from'"_s, true},
                    WhereCase{u"select a from t join u on u.x = 'where'"_s, false}));

class QueryComponent : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(testcommon::WriteCatalogue(dir.filePath(u"c.mdb"_s), uR"(
            insert into item (iditem, produto) values ('A1', 'Disco de Freio'), ('B2', 'Cubo de Roda');
        )"_s));
        // The connection opens the file just written, so the catalogue has to be complete before
        // this point.
        conn.DatabasePath = dir.filePath(u"c.mdb"_s);
        conn.Open();
        q.Connection = &conn;
    }
    // Members are destroyed in reverse order: the query first, then the connection it points to,
    // and the folder with the file last.
    QTemporaryDir dir;
    TADOConnection conn;
    TuADOQuery q;
};

TEST_F(QueryComponent, ExecutaAddsSelectAndKeepsOutcome) {
    // The text starts without "select", and Executa puts it in front. LastCommand() keeps the text
    // as the caller gave it, SQLText() the one that was run.
    EXPECT_TRUE(q.Executa(u"iditem from item order by iditem"_s));
    EXPECT_TRUE(q.Resultado());
    EXPECT_EQ(q.Excecao(), QString());
    EXPECT_EQ(q.LastCommand(), u"iditem from item order by iditem"_s);
    // mid(0, 7) cuts the first literal down to "select " with one blank, so the expected text is
    // "select iditem from item order by iditem".
    EXPECT_EQ(q.SQLText(), u"select  iditem from item order by iditem"_s.mid(0, 7) +
                               u"iditem from item order by iditem"_s);
    EXPECT_EQ(q.TextoCampo(u"iditem"_s), u"A1"_s);
    EXPECT_THROW(q.TextoCampo(u"nada"_s), EDatabaseError);

    // An upper-case SELECT is recognised and not doubled. The value 'b2' finds the item B2, so the
    // comparison ignores case.
    EXPECT_TRUE(q.Executa(u"SELECT produto from item where iditem = 'b2'"_s));
    EXPECT_EQ(q.TextoCampo(u"produto"_s), u"Cubo de Roda"_s);
    EXPECT_EQ(q.SQLOriginal(), u"select iditem from item order by iditem"_s); // the first statement stays
}

TEST_F(QueryComponent, ExecutaNeverRaises) {
    // A failure has to leave the component ready for use: closed, with its controls enabled again
    // and the engine's message kept. The later successful run shows that the old message is
    // cleared.
    EXPECT_FALSE(q.Executa(u"x from nowhere"_s));
    EXPECT_FALSE(q.Resultado());
    EXPECT_FALSE(q.Active());
    EXPECT_TRUE(q.Excecao().contains(u"nowhere"_s)) << q.Excecao().toStdString();
    EXPECT_FALSE(q.ControlsDisabled());
    // Blanks before "select" give a second one in front: a syntax error, kept in Excecao.
    EXPECT_FALSE(q.Executa(u"  select iditem from item"_s));
    EXPECT_FALSE(q.Excecao().isEmpty());
    EXPECT_TRUE(q.Executa(u"iditem from item"_s));
    EXPECT_TRUE(q.Excecao().isEmpty());
}

// A typed value keeps its line breaks byte for byte on the way to the engine.
TEST_F(QueryComponent, LiteralKeepsItsLineBreaks) {
    for (const QString& quebra : {u"\n"_s, u"\r\n"_s, u"\r"_s, u"\n\n\r"_s}) {
        const QString valor = u"a"_s + quebra + u"b"_s;
        // Without a leading "select" the text also passes through the prefixing step, which must
        // not alter the literal.
        ASSERT_TRUE(q.Executa(u"'"_s + valor + u"' as v from item"_s)) << q.Excecao().toStdString();
        // Hex makes invisible characters readable when the test fails: for a CR LF pair both sides
        // should be 610d0a62.
        EXPECT_EQ(q.FieldByName(u"v"_s)->AsString().toUtf8().toHex(), valor.toUtf8().toHex());
    }
}

struct VazioCase {
    const char* name;
    QString original;
    QString esperado;
};

// QueryComponent already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class AbreVazioTest : public QueryComponent, public testing::WithParamInterface<VazioCase> {};

// An always-false condition lets the engine describe the columns without returning rows, which is
// why the field must exist while the count is 0.
TEST_P(AbreVazioTest, OpensWithColumnsAndNoRows) {
    q.SetSQL(GetParam().original);
    EXPECT_TRUE(q.AbreVazio());
    EXPECT_EQ(q.SQLText(), GetParam().esperado);
    EXPECT_EQ(q.RecordCount(), 0);
    EXPECT_NE(q.FindField(u"iditem"_s), nullptr);
}

// The condition 1=2 joins with where or and, ahead of any order by. A statement that already
// contains it is left as it is, without even a trailing blank. Unlike the conditions added by
// AdicionaCondicao, it gets no brackets.
INSTANTIATE_TEST_SUITE_P(
    Casos, AbreVazioTest,
    testing::Values(
        VazioCase{"NoWhere", u"select iditem from item"_s, u"select iditem from item where 1=2 "_s},
        VazioCase{"WhereAndOrder", u"select iditem from item where produto <> '' order by iditem"_s,
                  u"select iditem from item where produto <> ''  and 1=2 order by iditem"_s},
        VazioCase{"OrderOnly", u"select iditem from item order by iditem"_s,
                  u"select iditem from item  where 1=2 order by iditem"_s},
        VazioCase{"AlreadyNeverTrue", u"select iditem from item where 1=2"_s,
                  u"select iditem from item where 1=2"_s},
        // a name holding the word, and clause words inside a literal, are not clauses
        VazioCase{"WordInName", u"select iditem, 1 as nowhere from item"_s,
                  u"select iditem, 1 as nowhere from item where 1=2 "_s},
        VazioCase{"WordsInLiteral", u"select iditem, 'where x order by y' as t from item"_s,
                  u"select iditem, 'where x order by y' as t from item where 1=2 "_s}),
    [](const auto& p) { return std::string(p.param.name); });

// Unlike Executa, the failure reaches the caller as an exception.
TEST_F(QueryComponent, AbreVazioRaisesAgain) {
    q.SetSQL(u"select x from nowhere"_s);
    EXPECT_THROW(q.AbreVazio(), EDatabaseError);
}

// In developer mode the failure also goes to the query's own surroundings, and only to them.
TEST_F(QueryComponent, AbreVazioTellsItsDeveloperMode) {
    QTemporaryDir pasta;
    // Opening for writing creates an empty file, and the temporary QFile closes it at the end of
    // the statement.
    QFile(pasta.filePath(u"marca"_s)).open(QIODevice::WriteOnly);
    // Each list is captured by reference and filled by the callback, so it has to outlive the
    // uAmbiente that is returned.
    const auto ambiente = [&](QStringList& sqls) {
        uAmbiente a;
        a.MarcaDesenvolvedor = pasta.filePath(u"marca"_s);
        a.ErroDesenvolvedor = [&sqls](const QString&, const QString& sql) { sqls << sql; };
        return a;
    };
    QStringList deste, doOutro;
    // Both share the same marker file, so both are in developer mode; only the pointer set on the
    // query decides which callback is told.
    const uAmbiente este = ambiente(deste), outro = ambiente(doOutro);
    q.Ambiente = &este;
    q.SetSQL(u"select x from ausente"_s);
    EXPECT_THROW(q.AbreVazio(), EDatabaseError);
    // The reported statement is the one that was run, with the added condition, and the exception
    // is raised as well.
    EXPECT_EQ(deste, QStringList{u"select x from ausente where 1=2 "_s});
    EXPECT_TRUE(doOutro.isEmpty());
}

class ClientDataSet : public testing::Test {
protected:
    // Columns and the Required flag are set before CreateDataSet(), which builds the table from
    // them. The two DateTime columns differ only in name, and the format test relies on that.
    void SetUp() override {
        t.AddField({u"nome"_s, TFieldType::String, 20});
        t.AddField({u"origem"_s, TFieldType::Integer});
        t.AddField({u"codigo"_s, TFieldType::String, 10});
        t.AddField({u"valor"_s, TFieldType::Currency});
        t.AddField({u"QUANTIDADE"_s, TFieldType::Float});
        t.AddField({u"anoini"_s, TFieldType::DateTime});
        t.AddField({u"HORAINICIO"_s, TFieldType::DateTime});
        t.AddField({u"flag"_s, TFieldType::String, 1});
        t.FieldByName(u"codigo"_s)->Required = true;
        t.CreateDataSet();
    }
    TuClientDataSet t;
};

TEST_F(ClientDataSet, TypedGettersAndSetters) {
    t.Append();
    t.SetStr(u"nome"_s, u"  Disco  "_s);
    t.SetInt(u"origem"_s, 2);
    t.SetStr(u"codigo"_s, u"x12"_s);
    t.SetCurr(u"valor"_s, *Currency::FromText(u"12.3456"));
    t.SetDT(u"anoini"_s, QDateTime(QDate(1998, 3, 1), QTime(0, 0)));
    t.SetBool(u"flag"_s, true, u"S"_s, u"N"_s);
    t.Post();
    // The blanks around the value are gone when it is read back.
    EXPECT_EQ(t.GetStr(u"nome"_s), u"Disco"_s);
    EXPECT_EQ(t.GetInt(u"origem"_s), 2);
    EXPECT_EQ(t.GetInt(u"codigo"_s), 0); // text that is not a number
    // The column holds 12.3456, yet the integer getter gives 0 and not 12; GetCurr reads it in
    // full as 123456 units.
    EXPECT_EQ(t.GetInt(u"valor"_s), 0);
    EXPECT_EQ(t.GetCurr(u"valor"_s).bruto, 123456);
    EXPECT_EQ(t.GetCurr(u"nome"_s).bruto, 0);
    // The row stores S and the call asks for s, so the comparison ignores case.
    EXPECT_TRUE(t.GetBool(u"flag"_s, u"s"_s));
    EXPECT_EQ(t.GetDT(u"anoini"_s).date(), QDate(1998, 3, 1));
    // A setter outside edit mode enters it.
    t.SetBool(u"flag"_s, false, u"S"_s, u"N"_s);
    EXPECT_EQ(t.State(), TDataSetState::Edit);
    t.SetNull(u"nome"_s);
    t.Post();
    EXPECT_EQ(t.GetStr(u"flag"_s), u"N"_s);
    EXPECT_TRUE(t.GetField(u"nome"_s)->IsNull());
    // An unknown column raises in getters and setters alike, whereas a value that cannot be
    // converted quietly reads as 0.
    EXPECT_THROW(t.GetStr(u"nada"_s), EDatabaseError);
    EXPECT_THROW(t.SetStr(u"nada"_s, u"x"_s), EDatabaseError);
}

TEST_F(ClientDataSet, RequiredColumnBlocksPost) {
    t.Append();
    t.SetStr(u"nome"_s, u"x"_s);
    try {
        t.Post();
        // This returns from the test and is not caught below, so a Post that wrongly succeeds is
        // still reported.
        FAIL() << "post must not happen";
    } catch (const uException& e) {
        EXPECT_EQ(e.Message(), u"SysExp - Informe um valor para o campo: codigo"_s);
    }
    // The rejected row stays open for editing and is not counted. Filling in codigo is enough for
    // the next Post to store that same row, without a new Append.
    EXPECT_EQ(t.State(), TDataSetState::Insert);
    EXPECT_EQ(t.RecordCount(), 0);
    t.SetStr(u"codigo"_s, u"1"_s);
    t.Post();
    EXPECT_EQ(t.RecordCount(), 1);
}

TEST_F(ClientDataSet, AutomaticFormats) {
    EXPECT_EQ(t.FieldByName(u"valor"_s)->DisplayFormat, u"#,##0.00"_s);
    // No format was declared for any column, so these come from the type and, for the two DateTime
    // columns, from the name: anoini is shown as a date, HORAINICIO as a time.
    EXPECT_EQ(t.FieldByName(u"QUANTIDADE"_s)->DisplayFormat, u"#,##0"_s);
    EXPECT_EQ(t.FieldByName(u"anoini"_s)->DisplayFormat, u"dd/mm/yy"_s);
    EXPECT_EQ(t.FieldByName(u"anoini"_s)->EditMask, u"!99/99/99;1; "_s);
    EXPECT_EQ(t.FieldByName(u"HORAINICIO"_s)->DisplayFormat, u"hh:mm:ss"_s);
    EXPECT_EQ(t.FieldByName(u"HORAINICIO"_s)->EditMask, u"!90:00:00;1; "_s);
}

TEST_F(ClientDataSet, EsvaziaEmptiesOpenTablesOnly) {
    TuCDS::Esvazia(&t); // empty: nothing happens
    for (int i = 0; i < 3; ++i) {
        t.Append();
        // codigo is the required column; without a value Post would refuse the row.
        t.SetStr(u"codigo"_s, QString::number(i));
        t.Post();
    }
    TuCDS::Esvazia(&t);
    EXPECT_TRUE(t.IsEmpty());
    // Emptying the table must not leave the controls disabled, or anything bound to it would stop
    // following its rows.
    EXPECT_FALSE(t.ControlsDisabled());
    t.Close();
    TuCDS::Esvazia(&t); // closed: nothing happens
    TuCDS::Esvazia(nullptr);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // Fixes the default locale for code that is not given one, so results do not depend on the
    // machine. It must happen before the first test runs.
    QLocale::setDefault(QLocale(u"pt_BR"_s));
    // Removes GoogleTest's own options from argc and argv, and must come before RUN_ALL_TESTS(),
    // whose result becomes the exit code.
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
