/*
 * Exercises the dataset classes over SQLite and in memory: queries opened through a connection,
 * editable client tables, and the item model that shows a dataset through a data source. The
 * DataLayer tests write a fresh catalogue file, open a connection on it and run a query through
 * that connection; the Memoria tests build a table from declared fields and need no file. Row
 * numbers count from 0 throughout, and after a walk to Eof the last row stays current. Settings
 * such as the SQL, the slice size or read-only access are made before the Open that is to use
 * them.
 */
#include "TADOQuery.h"
#include "TClientDataSet.h"
#include "TDataSetModel.h"
#include "TestCommon.h"
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Each test gets its own temporary catalogue with two items. D100 has its values filled in, while
// T200 carries the NULLs in tipo, espmin, milimetros and anoini. Ordered by iditem, D100 is row 0
// and T200 is row 1, which the tests count on.
class DataLayer : public testing::Test {
protected:
    void SetUp() override {
        // The expected texts are in Brazilian form, with a decimal comma as in 256,5. The default
        // locale belongs to the whole process, so it stays set after the test ends.
        QLocale::setDefault(QLocale(u"pt_BR"_s));
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(u"catalogo.mdb"_s);
        ASSERT_TRUE(testcommon::WriteCatalogue(path, uR"(
            insert into linhaitem values (1, 'Leve'), (2, 'Pesada');
            insert into item (iditem, tipo, produto, diamext, espmin, qtdfuros, milimetros, lancamento, idlinha)
                values ('D100', 'Ventilado', 'Disco de Freio', 256.5, 20.1234, 5, 12.5, 'S', 1),
                       ('T200', NULL, 'Tambor de Freio', 228, NULL, 4, NULL, 'N', 2);
            insert into aplicacao (iditem, idveiculo, idmontadora, ano, anoini, anofim)
                values ('D100', 1, 1, '1998...2005', '1998-01-01 00:00:00', '2005-12-31 00:00:00'),
                       ('T200', 1, 1, '...2003', NULL, '2003-12-31 00:00:00');
            insert into atualizacao values ('1899-12-30 10:15:00');
        )"_s));
        conn.DatabasePath = path;
        conn.Open();
        q.Connection = &conn;
    }
    // Members are destroyed in reverse order: the query goes before the connection it points to,
    // and the connection before the folder that holds its file. Keep this order when adding
    // members.
    QTemporaryDir dir;
    QString path;
    TADOConnection conn;
    TADOQuery q;
};

TEST_F(DataLayer, TypesFieldsFromDeclaredTypesAndValues) {
    // The columns of i.* have types declared in the table. The last three are expressions, for
    // which SQLite reports no declared type, so their field types have to come from the values
    // themselves.
    q.SetSQL(u"select i.*, 1 as origem, 2.5 as fator, 'x' as texto from item i order by iditem"_s);
    q.Open();
    ASSERT_EQ(q.RecordCount(), 2);
    EXPECT_EQ(q.FieldByName(u"IDITEM"_s)->DataType(), TFieldType::String);
    EXPECT_EQ(q.FieldByName(u"iditem"_s)->Size(), 15);
    EXPECT_EQ(q.FieldByName(u"diamext"_s)->DataType(), TFieldType::Currency);
    EXPECT_EQ(q.FieldByName(u"qtdfuros"_s)->DataType(), TFieldType::SmallInt);
    EXPECT_EQ(q.FieldByName(u"milimetros"_s)->DataType(), TFieldType::Float);
    EXPECT_EQ(q.FieldByName(u"componentesagregados"_s)->DataType(), TFieldType::Memo);
    EXPECT_EQ(q.FieldByName(u"origem"_s)->DataType(), TFieldType::Integer);
    EXPECT_EQ(q.FieldByName(u"fator"_s)->DataType(), TFieldType::Float);
    EXPECT_EQ(q.FieldByName(u"texto"_s)->DataType(), TFieldType::String);
    // Currency keeps a whole number of ten-thousandths: 20.1234 is held as 201234, without
    // rounding.
    EXPECT_EQ(q.FieldByName(u"espmin"_s)->AsCurrency().bruto, 201234);
    EXPECT_EQ(q.FieldByName(u"diamext"_s)->AsString(), u"256,5"_s);
    EXPECT_THROW(q.FieldByName(u"nada"_s), EDatabaseError);
    q.Next();
    EXPECT_TRUE(q.FieldByName(u"tipo"_s)->IsNull());
    EXPECT_TRUE(q.FieldByName(u"espmin"_s)->IsNull());
    // A NULL reads as zero here, so only IsNull tells it apart from a stored 0.
    EXPECT_EQ(q.FieldByName(u"espmin"_s)->AsCurrency().bruto, 0);
    EXPECT_EQ(q.FieldByName(u"diamext"_s)->AsCurrency(), Currency::FromInt(228));
}

TEST_F(DataLayer, NavigatesLikeADataset) {
    q.SetSQL(u"select iditem from item order by iditem"_s);
    q.Open();
    EXPECT_TRUE(q.Bof());
    EXPECT_FALSE(q.Eof());
    QStringList seen;
    for (q.First(); !q.Eof(); q.Next())
        seen << q.FieldByName(u"iditem"_s)->AsString();
    EXPECT_EQ(seen, (QStringList{u"D100"_s, u"T200"_s}));
    // Next past the end raises Eof but leaves the last row current, so the first Prior goes from
    // row 1 to row 0. The second finds no earlier row and raises Bof.
    EXPECT_EQ(q.RecNo(), 1);
    q.Prior();
    EXPECT_EQ(q.FieldByName(u"iditem"_s)->AsString(), u"D100"_s);
    q.Prior();
    EXPECT_TRUE(q.Bof());
    q.Close();
    EXPECT_THROW(q.First(), EDatabaseError);
}

TEST_F(DataLayer, EmptyResultIsEofAndBof) {
    q.SetSQL(u"select iditem from item where 1=2"_s);
    q.Open();
    EXPECT_TRUE(q.Eof() && q.Bof());
    EXPECT_EQ(q.RecordCount(), 0);
    // The fields exist even when no row came back, and read as null instead of raising.
    EXPECT_TRUE(q.FieldByName(u"iditem"_s)->IsNull());
}

TEST_F(DataLayer, DatesComeBackWithTimeAndNull) {
    q.SetSQL(u"select anoini, anofim from aplicacao order by iditem"_s);
    q.Open();
    EXPECT_EQ(q.FieldByName(u"anoini"_s)->AsDateTime(), QDateTime(QDate(1998, 1, 1), QTime(0, 0)));
    // The format changes only the display text. In it, mm after dd/ stands for the month.
    q.FieldByName(u"anoini"_s)->DisplayFormat = u"dd/mm/yyyy"_s;
    EXPECT_EQ(q.FieldByName(u"anoini"_s)->DisplayText(), u"01/01/1998"_s);
    q.Next();
    EXPECT_TRUE(q.FieldByName(u"anoini"_s)->IsNull());
    EXPECT_EQ(q.FieldByName(u"anoini"_s)->DisplayText(), QString());
    // The query is still open here: new SQL followed by Open has to deliver the new result without
    // a Close in between.
    q.SetSQL(u"select data from atualizacao"_s);
    q.Open();
    EXPECT_EQ(q.FieldByName(u"data"_s)->AsDateTime(), QDateTime(QDate(1899, 12, 30), QTime(10, 15)));
}

// Stored date texts read as the calendar has them: leap days only in leap years, no month 13,
// no year 0, the ends of the range.
TEST_F(DataLayer, StoredDateTextsFollowTheCalendar) {
    // A default QDateTime is invalid and marks a text that must read as null. 1900 is divisible by
    // 100 but not by 400, so it has no 29 February, while 2000 has one. Hour 24 is refused too,
    // and a time without seconds gets zero seconds.
    const std::pair<const char16_t*, QDateTime> casos[] = {
        {u"2000-02-29", QDateTime(QDate(2000, 2, 29), QTime(0, 0))},
        {u"2004-02-29 23:59:58", QDateTime(QDate(2004, 2, 29), QTime(23, 59, 58))},
        {u"1900-02-29", {}},
        {u"2005-02-29", {}},
        {u"2005-04-31", {}},
        {u"2005-13-01", {}},
        {u"2005-00-10", {}},
        {u"0000-01-01", {}},
        {u"0001-01-01T08:30", QDateTime(QDate(1, 1, 1), QTime(8, 30))},
        {u"9999-12-31", QDateTime(QDate(9999, 12, 31), QTime(0, 0))},
        {u"1899-12-30 24:00:00", {}},
    };
    for (const auto& [texto, esperado] : casos) {
        SCOPED_TRACE(QString::fromUtf16(texto).toStdString());
        // The first half returns no rows and only lends the column its name and declared date
        // type. The second half supplies the raw text, so odd texts can be tried without storing
        // them.
        q.SetSQL(u"select anoini from aplicacao where 1 = 0 union all select '%1'"_s.arg(texto));
        q.Open();
        TField* f = q.FieldByName(u"anoini"_s);
        ASSERT_EQ(f->DataType(), TFieldType::DateTime);
        EXPECT_EQ(f->IsNull(), !esperado.isValid());
        if (esperado.isValid()) {
            EXPECT_EQ(f->AsDateTime(), esperado);
        }
        q.Close();
    }
}

TEST_F(DataLayer, JetDateLiteralsAndCaseInsensitiveText) {
    // The literal is read day first. D100 ends on exactly 2005-12-31 00:00:00, so the row is found
    // only if the literal turns into that same moment and >= includes it. The lower-case d100 must
    // still match the stored D100.
    q.SetSQL(u"select iditem from aplicacao a where a.anofim >= #31/12/2005# and a.iditem = 'd100'"_s);
    q.Open();
    ASSERT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(q.FieldByName(u"iditem"_s)->AsString(), u"D100"_s);
}

TEST_F(DataLayer, PersistentFieldsKeepSettingsAcrossOpens) {
    // A field added by hand belongs to the query and not to one result: the pointer f, with its
    // handler, remains valid through Close, Open and even a failed Open. Fields made from the
    // result, such as produto, are gone after Close.
    TField* f = q.AddField({u"IDITEM"_s, TFieldType::String, 15});
    int calls = 0;
    f->OnGetText = [&](TField& s, QString& text, bool) {
        ++calls;
        text = u"<"_s + s.AsString() + u">"_s;
    };
    q.SetSQL(u"select iditem, produto from item order by iditem"_s);
    q.Open();
    EXPECT_EQ(q.FieldByName(u"iditem"_s)->DisplayText(), u"<D100>"_s);
    q.Close();
    EXPECT_EQ(q.FindField(u"produto"_s), nullptr);
    q.Open();
    EXPECT_EQ(q.FieldByName(u"IDITEM"_s), f);
    // Reads row 1 while row 0 is current, so the handler's AsString has to answer for the row
    // being shown.
    EXPECT_EQ(q.DisplayTextAt(1, f->Index()), u"<T200>"_s);
    // One call for each display text asked for above; opening and closing must not run the
    // handler.
    EXPECT_EQ(calls, 2);
    q.Close();
    q.SetSQL(u"select produto from item"_s);
    EXPECT_THROW(q.Open(), EDatabaseError); // a persistent field the result lacks
    EXPECT_FALSE(q.Active());
    EXPECT_EQ(q.FindField(u"IDITEM"_s), f);
}

TEST_F(DataLayer, DeclaredParameterIsBound) {
    q.SetSQL(u"select iditem from item where iditem = :iditem"_s);
    // No item has the id 0, so the declared default finds nothing. The value set later is bound by
    // the next Open, with no need to set the SQL again.
    q.DeclareParameter(u"iditem"_s, u"0"_s);
    q.Open();
    EXPECT_EQ(q.RecordCount(), 0);
    q.Close();
    q.ParamByName(u"iditem"_s)->Value = u"T200"_s;
    q.Open();
    EXPECT_EQ(q.RecordCount(), 1);
}

TEST_F(DataLayer, FailingStatementRaisesEngineText) {
    q.SetSQL(u"select nada from nowhere"_s);
    try {
        q.Open();
        // Reached only if Open did not raise; FAIL leaves the test at once.
        FAIL();
    } catch (const EDatabaseError& e) {
        EXPECT_TRUE(e.Message().contains(u"no such"_s)) << "[" << e.Message().toStdString() << "]";
    }
    EXPECT_FALSE(q.Active());
}

TEST_F(DataLayer, TextOfSeveralStatementsIsRefusedWhole) {
    conn.ReadOnly = false;
    // The number is the rows left out of two. In the first case 2 means nothing ran: stopping
    // after the first statement would leave 1, and running both would leave 0. In the others only
    // D100 is deleted, which leaves 1.
    const std::pair<const char16_t*, int> casos[] = {
        {u"delete from item where iditem = 'D100'; delete from item", 2},
        {u"delete from item where iditem = 'D100';  ; ", 1},            // trailing separators only
        {u"delete from item where iditem = 'D100' -- and a remark", 1}, // a remark is not a statement
    };
    for (const auto& [sql, restantes] : casos) {
        SCOPED_TRACE(QString::fromUtf16(sql).toStdString());
        // The connection is closed while the file is written anew, so each case starts with both
        // rows whatever the one before deleted.
        conn.Close();
        testcommon::WriteCatalogue(path, u"insert into item (iditem) values ('D100'), ('T200');"_s);
        conn.Open();
        q.SetSQL(QString::fromUtf16(sql));
        if (restantes == 2)
            EXPECT_THROW(q.ExecSQL(), EDatabaseError);
        else
            q.ExecSQL();
        q.SetSQL(u"select count(*) as n from item"_s);
        q.Open();
        EXPECT_EQ(q.FieldByName(u"n"_s)->AsInteger(), restantes);
        q.Close();
    }
}

// A result read in slices walks, counts and answers as the same result read whole, whatever the
// slice (one row, a divisor of the rows, more than the rows).
TEST_F(DataLayer, ResultReadInSlicesIsTheWholeResult) {
    const QString sql = u"with recursive n(x) as (select 1 union all select x + 1 from n where x < 10) "
                        u"select x, 'r' || x as texto from n order by x desc"_s;
    const auto linhas = [&](int fatia) {
        TADOQuery fq;
        fq.Connection = &conn;
        fq.FetchSlice = fatia;
        fq.SetSQL(sql);
        fq.Open();
        QStringList lidas;
        for (fq.First(); !fq.Eof(); fq.Next())
            lidas << fq.FieldByName(u"texto"_s)->AsString();
        EXPECT_EQ(fq.RecordCount(), 10);
        // The last row, counted from 0, is still current after the walk has reached Eof.
        EXPECT_EQ(fq.RecNo(), 9);
        return lidas;
    };
    // A slice of 0 reads the whole result at Open and serves as the reference for the sliced runs.
    const QStringList inteiro = linhas(0);
    ASSERT_EQ(inteiro.size(), 10);
    EXPECT_EQ(inteiro.front(), u"r10"_s);
    // With 3 the last slice is short (3+3+3+1), 5 and 10 end exactly on a slice boundary, and 11
    // gets everything in the first.
    for (int fatia : {1, 3, 5, 10, 11}) {
        SCOPED_TRACE(fatia);
        EXPECT_EQ(linhas(fatia), inteiro);
    }

    q.FetchSlice = 3;
    q.SetSQL(sql);
    q.Open();
    EXPECT_EQ(q.RecordCount(), 3); // the rest is read when it is walked to
    // Row 6 lies beyond the three rows read so far, so the jump has to fetch more. The values fall
    // from 10, which puts 10 - 6 = 4 there.
    q.SetRecNo(6);
    EXPECT_EQ(q.FieldByName(u"x"_s)->AsInteger(), 4);
    q.Last();
    EXPECT_EQ(q.RecordCount(), 10);
    EXPECT_EQ(q.FieldByName(u"x"_s)->AsInteger(), 1);
    q.Close();

    // The slice is still 3, so this covers a result whose very first slice is empty.
    q.SetSQL(u"select x from (select 1 as x) where x = 2"_s);
    q.Open();
    EXPECT_TRUE(q.Eof() && q.IsEmpty());
}

// An engine error in a row not yet read comes out of the walk that reaches it, and the rows read
// before it stay; the connection closing under a result still being read closes the dataset.
TEST_F(DataLayer, ResultReadInSlicesFailsAndClosesCleanly) {
    q.FetchSlice = 2;
    // The smallest 64-bit integer has no positive counterpart, so SQLite's abs raises an overflow,
    // here in row 5 only. With slices of 2, rows 1 to 4 arrive in two good slices and the third
    // fails.
    q.SetSQL(u"with recursive n(x) as (select 1 union all select x + 1 from n where x < 6) "
             u"select case when x = 5 then abs(-9223372036854775807 - 1) else x end as v from n"_s);
    q.Open();
    QList<qint64> lidas;
    try {
        for (; !q.Eof(); q.Next())
            lidas << q.FieldByName(u"v"_s)->AsInteger();
        FAIL() << "the overflow in row 5 was not reported";
    } catch (const EDatabaseError& e) {
        EXPECT_TRUE(e.Message().contains(u"overflow"_s)) << e.Message().toStdString();
    }
    EXPECT_EQ(lidas, (QList<qint64>{1, 2, 3, 4}));
    EXPECT_EQ(q.RecordCount(), 4);
    // After the failure the walk simply ends: Next reports Eof and does not raise again.
    q.Next();
    EXPECT_TRUE(q.Eof());
    q.Close();
    q.FetchSlice = 0; // read whole, the open itself fails
    EXPECT_THROW(q.Open(), EDatabaseError);
    EXPECT_FALSE(q.Active());
    // Slices are needed again so that the next result, 2 items taken three times, is only partly
    // read when the connection closes.
    q.FetchSlice = 2;

    q.SetSQL(
        u"select iditem from item union all select iditem from item union all select iditem from item"_s);
    q.Open();
    // Attached after Open, so the one signal expected is the closing caused by the connection.
    QSignalSpy estado(&q, &TDataSet::StateChanged);
    conn.Close();
    EXPECT_FALSE(q.Active());
    EXPECT_EQ(estado.count(), 1);
    conn.Open();
    q.Open();
    q.Last();
    EXPECT_EQ(q.RecordCount(), 6);
}

TEST(Connection, RefusesFilesThatAreNotDatabases) {
    QTemporaryDir dir;
    const QString bad = dir.filePath(u"catalogo.mdb"_s);
    QFile f(bad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("this is not a database, just text that is long enough to look like a header......");
    f.close();
    TADOConnection c;
    c.DatabasePath = bad;
    // SQLite does not look at a file's header until it first needs the content, so Open has to
    // touch the file for the error to surface here and not in a later query.
    EXPECT_THROW(c.Open(), EDatabaseError);
    c.DatabasePath = dir.filePath(u"missing.mdb"_s);
    // SQLite by default creates a file that is missing; this Open must raise instead.
    EXPECT_THROW(c.Open(), EDatabaseError);
    EXPECT_FALSE(c.Connected());
}

// A table in memory with no connection behind it. Its fields are declared first, since
// CreateDataSet builds the table from them.
class Memoria : public testing::Test {
protected:
    void SetUp() override {
        t.AddField({u"nome"_s, TFieldType::String, 20});
        t.AddField({u"qtd"_s, TFieldType::Integer});
        t.AddField({u"preco"_s, TFieldType::Currency});
        t.CreateDataSet();
    }
    // Goes through the full Append, set, Post cycle and leaves the new row current; preco is not
    // set.
    void Add(const QString& nome, int qtd) {
        t.Append();
        t.FieldByName(u"nome"_s)->SetAsString(nome);
        t.FieldByName(u"qtd"_s)->SetAsInteger(qtd);
        t.Post();
    }
    TClientDataSet t;
};

TEST_F(Memoria, AppendEditPostCancelDelete) {
    Add(u"a"_s, 1);
    Add(u"b"_s, 2);
    EXPECT_EQ(t.RecordCount(), 2);
    EXPECT_EQ(t.RecNo(), 1);
    t.First();
    t.Edit();
    t.FieldByName(u"nome"_s)->SetAsString(u"z"_s);
    EXPECT_EQ(t.FieldByName(u"nome"_s)->AsString(), u"z"_s); // edit buffer
    t.Cancel();
    EXPECT_EQ(t.FieldByName(u"nome"_s)->AsString(), u"a"_s);
    t.Edit();
    t.FieldByName(u"preco"_s)->SetAsString(u"1.234,5"_s);
    t.Post();
    // The text is in Brazilian form, a point for thousands and a comma for decimals: 1234.5 times
    // 10000 is 12345000.
    EXPECT_EQ(t.FieldByName(u"preco"_s)->AsCurrency().bruto, 12345000);
    // Row 0 is current and goes away; the row after it, b, takes its place as the current one.
    t.Delete();
    EXPECT_EQ(t.RecordCount(), 1);
    EXPECT_EQ(t.FieldByName(u"nome"_s)->AsString(), u"b"_s);
    EXPECT_THROW(t.FieldByName(u"nome"_s)->SetAsString(u"x"_s), EDatabaseError); // not editing
    t.EmptyDataSet();
    EXPECT_TRUE(t.IsEmpty());
    EXPECT_THROW(t.Delete(), EDatabaseError);
}

TEST_F(Memoria, EmptyingGivesTheRowsMemoryBack) {
    t.DisableControls();
    for (int i = 0; i < 20000; ++i)
        Add(u"nome %1"_s.arg(i % 300), i);
    t.EnableControls();
    const size_t cheio = t.ReservedBytes();
    // A lower bound on the filled table: 4 + 8 = 12 bytes for each of 20000 rows, or 240000. It
    // shows that the small figure after emptying is a real drop and not a counter that stays near
    // zero.
    EXPECT_GT(cheio, size_t(20000 * (sizeof(quint32) + sizeof(qint64))));
    t.EmptyDataSet();
    EXPECT_LT(t.ReservedBytes(), size_t(1024)) << "was " << cheio;
    Add(u"depois"_s, 1); // the emptied table takes rows again
    EXPECT_EQ(t.FieldByName(u"nome"_s)->AsString(), u"depois"_s);
}

TEST_F(DataLayer, TextsReadBackWhetherTheyRepeatOrNot) {
    // Unique codes beside a repeating text, past the point where the first stop being interned.
    QStringList linhas;
    // The codes are padded to five digits, so ordering them as text gives the order of i and the
    // loop below can work out each expected row.
    for (int i = 0; i < 3000; ++i)
        linhas << u"('C%1', '%2')"_s.arg(i, 5, 10, QChar(u'0')).arg(i % 7 == 0 ? u"Pesada"_s : u"Leve"_s);
    TADOQuery exec;
    exec.Connection = &conn;
    // Writing needs a connection opened with ReadOnly off, so it is closed and reopened around the
    // change. Both queries point to this same connection.
    conn.Close();
    conn.ReadOnly = false;
    conn.Open();
    exec.SetSQL(u"create table t (codigo varchar(10), linha varchar(10))"_s);
    exec.ExecSQL();
    // One insert with 3000 value lists, because ExecSQL refuses a text of several statements.
    exec.SetSQL(u"insert into t values "_s + linhas.join(u','));
    exec.ExecSQL();
    q.SetSQL(u"select codigo, linha from t order by codigo"_s);
    q.Open();
    ASSERT_EQ(q.RecordCount(), 3000);
    for (int i = 0; !q.Eof(); q.Next(), ++i) {
        ASSERT_EQ(q.FieldByName(u"codigo"_s)->AsString(), u"C%1"_s.arg(i, 5, 10, QChar(u'0')));
        ASSERT_EQ(q.FieldByName(u"linha"_s)->AsString(), i % 7 == 0 ? u"Pesada"_s : u"Leve"_s);
    }
    TClientDataSet copia;
    copia.AddField({u"codigo"_s, TFieldType::String, 10});
    copia.AddField({u"linha"_s, TFieldType::String, 10});
    copia.CreateDataSet();
    TDataSet::RowCopier copier(q, copia);
    for (q.First(); !q.Eof(); q.Next())
        copier.AppendCurrent();
    // 2999 leaves 3 when divided by 7, so the last row has Leve and not Pesada.
    copia.SetRecNo(2999);
    EXPECT_EQ(copia.FieldByName(u"codigo"_s)->AsString(), u"C02999"_s);
    EXPECT_EQ(copia.FieldByName(u"linha"_s)->AsString(), u"Leve"_s);
}

TEST_F(Memoria, DisableControlsBatchesRefreshes) {
    QSignalSpy changed(&t, &TDataSet::DataSetChanged);
    // The calls nest: two Disables need two Enables. The first Enable sends nothing, and the
    // second sends one signal for all five rows. Outside such a block, a whole Add also gives a
    // single signal.
    t.DisableControls();
    t.DisableControls();
    for (int i = 0; i < 5; ++i)
        Add(QString::number(i), i);
    t.EnableControls();
    EXPECT_EQ(changed.count(), 0);
    t.EnableControls();
    EXPECT_EQ(changed.count(), 1);
    Add(u"x"_s, 9);
    EXPECT_EQ(changed.count(), 2);
}

TEST_F(Memoria, ControlsComeBackWhenTheHeldScopeRaises) {
    QSignalSpy changed(&t, &TDataSet::DataSetChanged);
    try {
        // The guard enables the controls again in its destructor, so leaving the block by an
        // exception cannot keep the table silent.
        const TControlsDisabled desligados(&t);
        Add(u"a"_s, 1);
        EXPECT_TRUE(t.ControlsDisabled());
        throw EDatabaseError(u"falhou"_s);
    } catch (const EDatabaseError&) {
    }
    EXPECT_FALSE(t.ControlsDisabled());
    EXPECT_EQ(changed.count(), 1);           // the held refresh went out
    const TControlsDisabled nenhum(nullptr); // nothing to hold
}

TEST_F(Memoria, ModelReadsCellsOnDemandThroughDisplayText) {
    Add(u"a"_s, 1);
    Add(u"b"_s, 2);
    TDataSource src;
    src.SetDataSet(&t);
    TDataSetModel model(&src);
    // The handler receives the default text already in text: row 0 leaves it alone and shows 1,
    // while row 1 replaces it.
    t.FieldByName(u"qtd"_s)->OnGetText = [](TField& f, QString& text, bool) {
        text = f.AsInteger() == 2 ? u"dois"_s : text;
    };
    // Hidden fields get no model column, so nome and qtd are columns 0 and 1. The model is
    // refreshed by hand after this change, whereas the Add and Close below reach it on their own.
    t.FieldByName(u"preco"_s)->Visible = false;
    model.Refresh();
    EXPECT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.columnCount(), 2);
    EXPECT_EQ(model.data(model.index(1, 1)).toString(), u"dois"_s);
    EXPECT_EQ(model.data(model.index(0, 1)).toString(), u"1"_s);
    EXPECT_EQ(t.RecNo(), 1); // reading cells does not move the current row
    Add(u"c"_s, 3);
    EXPECT_EQ(model.rowCount(), 3);
    t.Close();
    EXPECT_EQ(model.rowCount(), 0);
}

TEST_F(DataLayer, ModelSurvivesFieldsReplacedWhileRefreshesAreHeld) {
    TDataSource src;
    src.SetDataSet(&q);
    TDataSetModel model(&src);
    q.SetSQL(u"select iditem, produto from item order by iditem"_s);
    q.Open();
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), u"produto"_s);
    // While refreshes are held, the model still has the old layout although Close has removed its
    // fields. Header and cell reads in that gap must come back without the old content; the
    // refresh sent by EnableControls then brings the columns to 0.
    q.DisableControls();
    q.Close(); // the dynamic fields are gone, the model has not been told yet
    EXPECT_NE(model.headerData(1, Qt::Horizontal).toString(), u"produto"_s);
    EXPECT_FALSE(model.data(model.index(0, 0)).isValid());
    q.EnableControls();
    EXPECT_EQ(model.columnCount(), 0);
}

TEST_F(Memoria, ModelOutlivesItsSource) {
    auto src = std::make_unique<TDataSource>();
    src->SetDataSet(&t);
    TDataSetModel model(src.get());
    // Destroys the source before the model, the reverse of the usual order. The model must then
    // answer with no field names and invalid cells instead of following its old pointer.
    src.reset();
    EXPECT_NE(model.headerData(0, Qt::Horizontal).toString(), u"nome"_s);
    EXPECT_FALSE(model.data(model.index(0, 0)).isValid());
}

TEST_F(Memoria, RowCopierRemapsInternedTexts) {
    TClientDataSet dest;
    // The target has its fields in another order, one in other letter case and one the source
    // lacks. Fields are therefore paired by name, ignoring case, and the unmatched one stays null.
    // The repeated name in the first and third rows must read back as the same text in the target.
    dest.AddField({u"qtd"_s, TFieldType::Integer});
    dest.AddField({u"NOME"_s, TFieldType::String, 20});
    dest.AddField({u"extra"_s, TFieldType::String, 5});
    dest.CreateDataSet();
    Add(u"a"_s, 1);
    Add(u"b"_s, 2);
    Add(u"a"_s, 3);
    TDataSet::RowCopier copier(t, dest);
    for (t.First(); !t.Eof(); t.Next())
        copier.AppendCurrent();
    ASSERT_EQ(dest.RecordCount(), 3);
    QStringList nomes;
    for (dest.First(); !dest.Eof(); dest.Next()) {
        nomes << dest.FieldByName(u"nome"_s)->AsString() +
                     QString::number(dest.FieldByName(u"qtd"_s)->AsInteger());
        EXPECT_TRUE(dest.FieldByName(u"extra"_s)->IsNull());
    }
    EXPECT_EQ(nomes, (QStringList{u"a1"_s, u"b2"_s, u"a3"_s}));
}

} // namespace

// The application object is created before any test runs and lives until the last has finished. A
// core application is enough, since these tests read the model directly and open no window.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
