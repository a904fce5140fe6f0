// The reader and the import against what libmdb's own tools report for the shared test files.
#include "Currency.h"
#include "JetTeste.h"
#include "LeitorJet.h"
#include "TADOQuery.h"
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <sqlite3.h>

using namespace Qt::StringLiterals;
using namespace jetteste;

namespace {

// Owns its read-only connection until the destructor closes it, so pass it by reference and don't
// copy it.
struct Banco {
    sqlite3* db = nullptr;
    explicit Banco(const QString& caminho) {
        sqlite3_open_v2(caminho.toUtf8(), &db, SQLITE_OPEN_READONLY, nullptr);
    }
    ~Banco() { sqlite3_close(db); }
    // Every row of a query, each cell as SQLite holds it.
    struct Celula {
        int tipo = SQLITE_NULL;
        qint64 inteiro = 0;
        double real = 0;
        QByteArray bytes;
    };
    // A statement that doesn't compile is reported here and leaves st null; stepping a null
    // statement gives an error code instead of a row, so the caller gets an empty result. Callers
    // therefore assert the row count before indexing.
    std::vector<std::vector<Celula>> Linhas(const QString& sql) {
        std::vector<std::vector<Celula>> r;
        sqlite3_stmt* st = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(db, sql.toUtf8(), -1, &st, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        while (sqlite3_step(st) == SQLITE_ROW) {
            std::vector<Celula> linha;
            for (int c = 0; c < sqlite3_column_count(st); ++c) {
                Celula x;
                // The type has to be read first: the calls below convert the value, and SQLite
                // leaves the type undefined after a conversion. Since they convert, inteiro, real
                // and bytes are filled whatever the cell held, and tipo tells which one is the
                // original.
                x.tipo = sqlite3_column_type(st, c);
                x.inteiro = sqlite3_column_int64(st, c);
                x.real = sqlite3_column_double(st, c);
                x.bytes = QByteArray(static_cast<const char*>(sqlite3_column_blob(st, c)),
                                     sqlite3_column_bytes(st, c));
                linha.push_back(x);
            }
            r.push_back(std::move(linha));
        }
        sqlite3_finalize(st);
        return r;
    }
};

// A currency cell read back the way the data layer reads it.
Currency MoedaDe(const Banco::Celula& c) {
    // A CURRENCY column has numeric affinity in SQLite, so 12.00 is held as an integer and 12.5 as
    // a real, while text that is no number stays text. Text that Currency can't parse becomes
    // Currency{-1}, which shows up as a mismatch in the comparison.
    if (c.tipo == SQLITE_INTEGER)
        return Currency::FromInt(c.inteiro);
    if (c.tipo == SQLITE_FLOAT)
        return Currency::FromDouble(c.real);
    return Currency::FromText(QString::fromUtf8(c.bytes)).value_or(Currency{-1});
}

// Quotes an identifier so that a name with a blank, such as Order Details, stays one name. The
// name must hold no double quote of its own.
QString Q(const QString& nome) {
    return u'"' + nome + u'"';
}

// Runs for each shared file and keeps two views of it: destino, the SQLite file written by the
// import tool, and leitor, the reader opened directly on the source. The tests hold both against
// what the mdb-* tools print.
class ContraLibmdb : public testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        origem = Arquivo(QString::fromLatin1(GetParam()));
        // Skipping inside SetUp also keeps the test body from running, so the bodies can rely on
        // leitor being set.
        if (origem.isEmpty())
            GTEST_SKIP() << SemDados();
        ASSERT_TRUE(dir.isValid());
        destino = dir.filePath(u"importado.sqlite"_s);
        const Saida s = Executa(Ferramenta(), {origem, destino});
        ASSERT_EQ(s.codigo, 0) << s.err.toStdString();
        // Exit code zero isn't enough: a message on the error stream fails the test too.
        ASSERT_TRUE(s.err.isEmpty()) << s.err.toStdString();
        std::string erro;
        leitor = jet::LeitorJet::Abre(origem.toStdString(), &erro);
        ASSERT_TRUE(leitor) << erro;
    }
    QTemporaryDir dir;
    QString origem, destino;
    std::unique_ptr<jet::LeitorJet> leitor;
};

TEST_P(ContraLibmdb, SameVersionTablesAndRowCounts) {
    const QString versao = Executa(u"mdb-ver"_s, {origem}).out.trimmed(); // JET3, JET4, ACE12...
    // "JET4" becomes "Jet 4", while anything that doesn't start with JET, such as "ACE12", is
    // expected as plain "ACE" without its number.
    EXPECT_EQ(leitor->Versao(), versao.startsWith(u"JET"_s) ? "Jet " + versao.mid(3).toStdString() : "ACE");
    const QStringList tabelas =
        Executa(u"mdb-tables"_s, {u"-1"_s, origem}).out.split(u'\n', Qt::SkipEmptyParts);
    QStringList lidas;
    for (const auto& t : leitor->Tabelas())
        lidas << QString::fromStdString(t.nome);
    // The lists are compared in order, so the reader has to give the tables in the sequence in
    // which mdb-tables prints them.
    EXPECT_EQ(lidas, tabelas);
    Banco db(destino);
    for (const QString& t : tabelas) {
        const qint64 esperadas = Executa(u"mdb-count"_s, {origem, t}).out.trimmed().toLongLong();
        const auto r = db.Linhas(u"SELECT count(*) FROM %1"_s.arg(Q(t)));
        ASSERT_EQ(r.size(), 1u) << t.toStdString();
        EXPECT_EQ(r[0][0].inteiro, esperadas) << t.toStdString();
    }
}

TEST_P(ContraLibmdb, ColumnTypesAndSizes) {
    // mdb-schema's Access form: "\t[Name]\t\t\tText (40) NOT NULL, "
    static const std::map<QString, QString> declarado{
        {u"Long Integer"_s, u"INTEGER"_s},   {u"Integer"_s, u"SMALLINT"_s}, {u"Byte"_s, u"SMALLINT"_s},
        {u"Currency"_s, u"CURRENCY"_s},      {u"Single"_s, u"DOUBLE"_s},    {u"Double"_s, u"DOUBLE"_s},
        {u"DateTime"_s, u"DATETIME"_s},      {u"Boolean"_s, u"BOOLEAN"_s},  {u"OLE"_s, u"BLOB"_s},
        {u"Memo/Hyperlink"_s, u"LONGTEXT"_s}};
    // Captures name, type and optional size: "\t[City]\t\t\tText (15), " gives City, Text and 15,
    // expected as VARCHAR(15). Lines of the schema that describe no column don't match and are
    // passed over.
    static const QRegularExpression linha(
        uR"(^\t\[(.+)\]\t+([A-Za-z/ ]+?)(?: \((\d+)\))?(?: NOT NULL)?,?\s*$)"_s);
    Banco db(destino);
    for (const auto& t : leitor->Tabelas()) {
        const QString nomeTabela = QString::fromStdString(t.nome);
        const QString schema = Executa(u"mdb-schema"_s, {u"-T"_s, nomeTabela, origem, u"access"_s}).out;
        std::map<QString, QString> esperado;
        for (const QString& l : schema.split(u'\n')) {
            const auto m = linha.match(l);
            if (!m.hasMatch())
                continue;
            const QString tipo = m.captured(2);
            // at() throws for a type that declarado doesn't list, so a new Jet type fails the test
            // instead of going unnoticed.
            esperado[m.captured(1)] =
                tipo == u"Text"_s ? u"VARCHAR(%1)"_s.arg(m.captured(3)) : declarado.at(tipo);
        }
        // Catches a column line that the pattern failed to recognise, which would otherwise just
        // be missing from esperado.
        ASSERT_EQ(esperado.size(), t.colunas.size()) << t.nome;
        for (const auto& c : db.Linhas(u"SELECT name, type FROM pragma_table_info('%1')"_s.arg(nomeTabela))) {
            const QString nome = QString::fromUtf8(c[0].bytes);
            // A column name unknown to mdb-schema makes operator[] insert an empty text, which
            // then differs from the declared type.
            EXPECT_EQ(QString::fromUtf8(c[1].bytes), esperado[nome]) << t.nome << "." << nome.toStdString();
        }
    }
}

// Every cell of every table, compared by type with mdb-export's text.
TEST_P(ContraLibmdb, EveryCellAsLibmdbReportsIt) {
    Banco db(destino);
    for (const auto& t : leitor->Tabelas()) {
        const QString nomeTabela = QString::fromStdString(t.nome);
        const Exportacao ref = ExportaComLibmdb(origem, nomeTabela);
        ASSERT_EQ(size_t(ref.colunas.size()), t.colunas.size());
        // Rows are matched by position only, so the import must insert them in the order in which
        // libmdb exports them.
        const auto linhas = db.Linhas(u"SELECT * FROM %1 ORDER BY rowid"_s.arg(Q(nomeTabela)));
        ASSERT_EQ(linhas.size(), ref.linhas.size()) << t.nome;
        for (size_t r = 0; r < linhas.size(); ++r) {
            for (size_t c = 0; c < t.colunas.size(); ++c) {
                const jet::Coluna& col = t.colunas[c];
                const auto& esperado = ref.linhas[r][c];
                const Banco::Celula& cel = linhas[r][c];
                const std::string onde = t.nome + "." + col.nome + " row " + std::to_string(r);
                // An empty optional stands for NULL and is kept apart from empty text, which has
                // to arrive as a real, non-NULL cell.
                if (!esperado) {
                    EXPECT_EQ(cel.tipo, SQLITE_NULL) << onde;
                    continue;
                }
                ASSERT_NE(cel.tipo, SQLITE_NULL) << onde;
                const QString& e = *esperado;
                switch (col.tipo) {
                case jet::TipoColuna::Texto:
                case jet::TipoColuna::Memo:
                    EXPECT_EQ(QString::fromUtf8(cel.bytes), e) << onde;
                    break;
                case jet::TipoColuna::Inteiro16:
                case jet::TipoColuna::Inteiro32:
                case jet::TipoColuna::SimNao:
                    // The storage type is checked as well because SQLite would convert the text
                    // '5' to 5 and the value alone would still match.
                    EXPECT_EQ(cel.tipo, SQLITE_INTEGER) << onde;
                    EXPECT_EQ(cel.inteiro, e.toLongLong()) << onde;
                    break;
                case jet::TipoColuna::Moeda:
                    // Compared as amounts and not as text, so 12.5 and 12.5000 count as equal.
                    EXPECT_EQ(MoedaDe(cel), Currency::FromText(e).value()) << onde << " " << e.toStdString();
                    break;
                case jet::TipoColuna::Real:
                    // libmdb prints a single with 8 digits, a double with 16.
                    if (col.tipoJet == 6) {
                        // Both sides are narrowed to float. A single 0.1 widened to double is
                        // 0.10000000149..., which differs from the double read from the text
                        // "0.1", yet both give the same float.
                        EXPECT_EQ(float(cel.real), e.toFloat()) << onde;
                    } else {
                        // Sixteen digits don't always identify one double, so this comparison,
                        // which allows a few units in the last place, is used instead of exact
                        // equality.
                        EXPECT_DOUBLE_EQ(cel.real, e.toDouble()) << onde;
                    }
                    break;
                // A date that libmdb couldn't print has only been checked for not being NULL;
                // DatesBefore1900AndInYear9999 compares early dates with fixed texts.
                case jet::TipoColuna::DataHora:
                    // libmdb 1.0.0 cannot turn dates before 1900 or after 2700 into text ("1900-01-00").
                    if (!e.startsWith(u"1900-01-00"_s)) {
                        EXPECT_EQ(QString::fromUtf8(cel.bytes), e) << onde;
                    }
                    break;
                case jet::TipoColuna::Blob:
                    // The expected text is the blob in upper-case hex, so the cell is turned into
                    // the same form.
                    EXPECT_EQ(cel.bytes.toHex().toUpper(), e.toLatin1()) << onde;
                    break;
                }
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(SharedFiles, ContraLibmdb,
                         testing::Values("nwind.mdb", "DateTestDatabase.mdb", "ASampleDatabase.accdb"));

class Importado : public testing::Test {
protected:
    // Imports one file chosen by the test. GTEST_SKIP returns from this function only, so each
    // caller must test IsSkipped() before it touches destino.
    void Importa(const char* nome) {
        origem = Arquivo(QString::fromLatin1(nome));
        if (origem.isEmpty())
            GTEST_SKIP() << SemDados();
        destino = dir.filePath(u"importado.sqlite"_s);
        const Saida s = Executa(Ferramenta(), {origem, destino});
        ASSERT_EQ(s.codigo, 0) << s.err.toStdString();
    }
    QTemporaryDir dir;
    QString origem, destino;
};

TEST_F(Importado, CurrencySumsAreExactToFourDecimals) {
    Importa("nwind.mdb");
    if (IsSkipped()) // no shared test files here
        return;
    Banco db(destino);
    const std::pair<const char*, const char*> colunas[] = {
        {"Order Details", "UnitPrice"}, {"Orders", "Freight"}, {"Products", "UnitPrice"}};
    for (const auto& [tabela, coluna] : colunas) {
        const Exportacao ref = ExportaComLibmdb(origem, QString::fromLatin1(tabela));
        const auto i = ref.colunas.indexOf(QString::fromLatin1(coluna));
        // Both totals are added up as Currency, so no binary rounding builds up over the rows.
        Currency esperado, lido;
        for (const auto& l : ref.linhas)
            esperado = esperado + Currency::FromText(l[size_t(i)].value_or(u"0"_s)).value();
        // NULL cells are left out here, which matches the "0" put in for them on the expected
        // side.
        for (const auto& l :
             db.Linhas(u"SELECT \"%1\" FROM \"%2\""_s.arg(QLatin1String(coluna), QLatin1String(tabela))))
            if (l[0].tipo != SQLITE_NULL)
                lido = lido + MoedaDe(l[0]);
        EXPECT_EQ(lido, esperado) << tabela;
        // If the total were a whole number, a loss of decimals in the import could go unseen, so
        // the data must give a fraction.
        EXPECT_NE(esperado.bruto % Currency::Escala, 0) << "a sum with decimals, not a round figure";
        // SQL's own sum, rounded to the currency's four decimals, agrees too.
        const auto soma =
            db.Linhas(u"SELECT sum(\"%1\") FROM \"%2\""_s.arg(QLatin1String(coluna), QLatin1String(tabela)));
        EXPECT_EQ(Currency::FromDouble(soma[0][0].real), esperado) << tabela;
    }
}

TEST_F(Importado, DatesBefore1900AndInYear9999) {
    Importa("DateTestDatabase.mdb");
    if (IsSkipped()) // no shared test files here
        return;
    Banco db(destino);
    const auto linhas = db.Linhas(
        u"SELECT IDCol, DateTimeCol, DateCol, TimeCol, ShortTextCol FROM DateTest ORDER BY IDCol"_s);
    ASSERT_EQ(linhas.size(), 6u);
    const QStringList esperado[] = {
        {u"2021-12-02 00:00:00"_s, u"2021-12-02 00:00:00"_s, u"2021-12-02 00:00:00"_s},
        {u"9999-01-01 00:00:00"_s, u"9999-01-01 00:00:00"_s, u"9999-01-01 00:00:00"_s},
        {u"1898-01-01 00:00:00"_s, u"1899-01-01 00:00:00"_s, u"1900-01-01 00:00:00"_s},
        {u"0632-01-01 00:00:00"_s, u"0633-01-01 00:00:00"_s, u"0634-01-01 00:00:00"_s},
    };
    // Only the rows listed in esperado, the first four of the six, are compared. Column 0 of the
    // result is IDCol, hence the + 1.
    for (size_t r = 0; r < std::size(esperado); ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(QString::fromUtf8(linhas[r][size_t(c) + 1].bytes), esperado[r][c])
                << "row " << r << " col " << c;
}

TEST(DataJet, DaysAndFractionsBecomeIsoText) {
    // Day 0 is 30 December 1899. The whole part counts days in either direction but the fraction
    // runs forward from midnight: -1.25 is one day back, then 0.25 of a day, so 29 December at
    // 06:00, and -0.75 is day 0 at 18:00. Times round to the second and may carry: 1.999999999 is
    // day 1 plus 86399.9999 seconds, which becomes midnight of day 2.
    const std::pair<double, const char*> casos[] = {
        {0.0, "1899-12-30 00:00:00"},
        {0.5, "1899-12-30 12:00:00"},
        {1.0, "1899-12-31 00:00:00"},
        {-1.25, "1899-12-29 06:00:00"},
        {-0.75, "1899-12-30 18:00:00"},
        {36526.75, "2000-01-01 18:00:00"},
        {36526.0 + 3661.0 / 86400, "2000-01-01 01:01:01"},
        {1.999999999, "1900-01-01 00:00:00"},
        {-657434.0, "0100-01-01 00:00:00"},
        {2958465.0 + 86399.0 / 86400, "9999-12-31 23:59:59"},
        {60.0, "1900-02-28 00:00:00"},
        {61.0, "1900-03-01 00:00:00"}, // no 29 February in 1900
    };
    for (const auto& [dias, texto] : casos)
        EXPECT_EQ(jet::DataJetParaTexto(dias).value_or("vazio"), texto) << dias;
    // The range runs from year 100 to year 9999: day 2958465 is 31 December 9999, so 2958466 is
    // already outside. NaN and 1e300 can't be held as a whole number of days and must give an
    // empty result too.
    for (double fora : {-657435.5, 2958466.0, std::nan(""), 1e300})
        EXPECT_FALSE(jet::DataJetParaTexto(fora)) << fora;
}

TEST_F(Importado, NonAsciiTableNameComesThroughUnchanged) {
    Importa("nwind.mdb");
    if (IsSkipped()) // no shared test files here
        return;
    Banco db(destino);
    // The pattern uses only the letters before the accented one, so the table is found even if its
    // name were damaged and the comparison below can show how.
    const auto nomes = db.Linhas(u"SELECT name FROM sqlite_master WHERE name LIKE 'Ums%'"_s);
    ASSERT_EQ(nomes.size(), 1u);
    EXPECT_EQ(QString::fromUtf8(nomes[0][0].bytes), u"Umsätze"_s);
    // Jet SQL of the program, as the data layer runs it: unquoted accented name, bracketed name with a blank.
    TADOConnection conn;
    conn.DatabasePath = destino;
    conn.Open();
    TADOQuery q;
    // The query keeps a pointer to the connection, so conn is declared first and is destroyed
    // last.
    q.Connection = &conn;
    q.SetSQL(u"select count(*) as n from Umsätze u, [Order Details] d where u.OrderID = d.OrderID"_s);
    q.Open();
    EXPECT_EQ(q.FieldByName(u"n"_s)->AsInteger(), 2155);
}

TEST_F(Importado, ProgramSqlRunsWithTypedFields) {
    Importa("nwind.mdb");
    if (IsSkipped()) // no shared test files here
        return;
    // The expected rows, worked out from libmdb's export.
    std::set<QString> clientes;
    for (const auto& l : ExportaComLibmdb(origem, u"Customers"_s).linhas)
        clientes.insert(*l[0]);
    int esperadas = 0;
    const Exportacao pedidos = ExportaComLibmdb(origem, u"Orders"_s);
    const auto iCliente = pedidos.colunas.indexOf(u"CustomerID"_s),
               iData = pedidos.colunas.indexOf(u"OrderDate"_s), iVia = pedidos.colunas.indexOf(u"ShipVia"_s);
    // Repeats the query's conditions on the exported text. The customer must exist, since the join
    // drops orders without one, and empty cells are tested before they are read. Dates in ISO form
    // compare correctly as text: "1995-03-15 00:00:00" is not less than "1995-03-15".
    for (const auto& l : pedidos.linhas)
        esperadas += l[size_t(iCliente)] && clientes.count(*l[size_t(iCliente)]) && l[size_t(iData)] &&
                     *l[size_t(iData)] >= u"1995-03-15"_s &&
                     (l[size_t(iVia)] == u"1"_s || l[size_t(iVia)] == u"3"_s);
    // With no expected rows, a query that wrongly returned nothing would pass.
    ASSERT_GT(esperadas, 0);

    TADOConnection conn;
    conn.DatabasePath = destino;
    conn.Open();
    TADOQuery q;
    q.Connection = &conn;
    // Mixes table names in another case, a bracketed name with a blank, a day-first date literal
    // and a subquery. The subquery keeps one detail line per order, the one with the lowest
    // ProductID; without it RecordCount would count detail lines and not orders.
    q.SetSQL(
        u"select o.OrderID, o.OrderDate, o.Freight, c.CompanyName, p.Discontinued, e.Photo, e.Notes\n"
        "from ORDERS o, customers c, Employees e, [Order Details] d, Products p\n"
        "where o.CustomerID = c.customerid and e.EmployeeID = o.EmployeeID and o.OrderDate >= #15/03/1995#\n"
        "and o.ShipVia in (1,3) and d.OrderID = o.OrderID and p.ProductID = d.ProductID\n"
        "and d.ProductID = (select min(x.ProductID) from [order details] x where x.OrderID = o.OrderID)\n"
        "order by o.OrderID"_s);
    q.Open();
    EXPECT_EQ(q.RecordCount(), esperadas);
    EXPECT_EQ(q.FieldByName(u"OrderDate"_s)->DataType(), TFieldType::DateTime);
    EXPECT_EQ(q.FieldByName(u"Freight"_s)->DataType(), TFieldType::Currency);
    EXPECT_EQ(q.FieldByName(u"CompanyName"_s)->DataType(), TFieldType::String);
    // The size comes from the declared column length, VARCHAR(40).
    EXPECT_EQ(q.FieldByName(u"CompanyName"_s)->Size(), 40);
    EXPECT_EQ(q.FieldByName(u"Discontinued"_s)->DataType(), TFieldType::Boolean);
    EXPECT_EQ(q.FieldByName(u"Photo"_s)->DataType(), TFieldType::Blob);
    EXPECT_EQ(q.FieldByName(u"Notes"_s)->DataType(), TFieldType::Memo);
    EXPECT_GE(q.FieldByName(u"OrderDate"_s)->AsDateTime().date(), QDate(1995, 3, 15));

    // Text compares without regard to case, as in Jet.
    q.SetSQL(u"select count(*) as n from Customers where CompanyName = 'alfreds FUTTERKISTE'"_s);
    q.Open();
    // The text differs from the stored name only in the case of unaccented letters, so this says
    // nothing about how accented ones compare.
    EXPECT_EQ(q.FieldByName(u"n"_s)->AsInteger(), 1);
}

} // namespace
