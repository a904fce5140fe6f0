/*
 * Runs Jet statements on the connection and loads their rows into the dataset's typed columns.
 * PreparaJet translates, compiles and binds; InternalOpen takes the first step, settles the field
 * definitions and leaves the statement in m_stmt. LeLinhas then copies rows until the slice is
 * full or the result ends, and FetchMore calls it again for the next slice. m_stmt, m_rc and
 * m_erro carry the state between reads: an open statement means that rows remain, and a stored
 * error waits for the next fetch.
 */
#include "TADOQuery.h"

#include "JetSql.h"
#include <QRegularExpression>
#include <QScopeGuard>
#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace {

// Declared types of the catalogue schema; a computed column has none and is typed from its values.
std::optional<TFieldDef> DefFromDecl(const char* decl) {
    if (!decl)
        return std::nullopt;
    const QString d = QString::fromUtf8(decl).trimmed().toUpper();
    TFieldDef def;
    // Goes first because the size decides the type: TEXT(50) is a String of 50, while a bare TEXT
    // falls to the Memo case below.
    static const QRegularExpression sized(u"^(N?VARCHAR|N?CHAR|TEXT)\\s*\\(\\s*(\\d+)\\s*\\)"_s);
    if (const auto m = sized.match(d); m.hasMatch()) {
        def.DataType = TFieldType::String;
        def.Size = m.captured(2).toInt();
    } else if (d.startsWith(u"VARCHAR"_s) || d.startsWith(u"CHAR"_s)) {
        def.DataType = TFieldType::String;
        def.Size = 255;
    } else if (d == u"SMALLINT"_s || d == u"BYTE"_s || d == u"TINYINT"_s) {
        def.DataType = TFieldType::SmallInt;
    } else if (d.startsWith(u"INT"_s) || d == u"LONG"_s || d == u"BIGINT"_s || d == u"COUNTER"_s) {
        def.DataType = TFieldType::Integer;
    } else if (d == u"CURRENCY"_s || d == u"MONEY"_s || d.startsWith(u"DECIMAL"_s) ||
               d.startsWith(u"NUMERIC"_s)) {
        def.DataType = TFieldType::Currency;
    } else if (d == u"DOUBLE"_s || d == u"FLOAT"_s || d == u"REAL"_s || d == u"SINGLE"_s) {
        def.DataType = TFieldType::Float;
    } else if (d.startsWith(u"DATE"_s) || d == u"TIMESTAMP"_s) {
        def.DataType = TFieldType::DateTime;
    } else if (d == u"LONGTEXT"_s || d == u"MEMO"_s || d == u"TEXT"_s || d == u"CLOB"_s) {
        def.DataType = TFieldType::Memo;
    } else if (d == u"BLOB"_s || d == u"LONGBINARY"_s || d == u"OLEOBJECT"_s || d == u"BINARY"_s) {
        def.DataType = TFieldType::Blob;
    } else if (d == u"BOOLEAN"_s || d == u"BIT"_s || d == u"YESNO"_s) {
        def.DataType = TFieldType::Boolean;
    } else {
        // An unlisted type is handled like a missing one, and the caller types the column from its
        // value.
        return std::nullopt;
    }
    return def;
}

TFieldDef DefFromValue(int sqliteType) {
    TFieldDef def;
    switch (sqliteType) {
    case SQLITE_INTEGER:
        def.DataType = TFieldType::Integer;
        break;
    case SQLITE_FLOAT:
        def.DataType = TFieldType::Float;
        break;
    case SQLITE_BLOB:
        def.DataType = TFieldType::Blob;
        break;
    // Text and null both end here, so a computed column whose first value is null becomes a String
    // of 255.
    default:
        def.DataType = TFieldType::String;
        def.Size = 255;
        break;
    }
    return def;
}

// Reads exactly n characters, which the caller must know to exist; -1 marks a character that is no
// digit, as no valid result is negative.
int Digits(const unsigned char* p, int n) {
    int v = 0;
    for (int i = 0; i < n; ++i) {
        if (p[i] < '0' || p[i] > '9')
            return -1;
        v = v * 10 + (p[i] - '0');
    }
    return v;
}

// 'YYYY-MM-DD', 'YYYY-MM-DD HH:MM', 'YYYY-MM-DD HH:MM:SS' (also with 'T'); raw ms as the dataset keeps them.
std::optional<qint64> ParseIsoDate(const unsigned char* p, int n) {
    // The length is tested first, so the fixed positions read below lie within the text.
    if (n < 10 || p[4] != '-' || p[7] != '-')
        return std::nullopt;
    const int y = Digits(p, 4), mo = Digits(p + 5, 2), d = Digits(p + 8, 2);
    if (y < 0 || mo < 0 || d < 0)
        return std::nullopt;
    // The day number as QDate counts it, without a QDate per value on the longest loads.
    static constexpr int diasDoMes[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool bissexto = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    // The leap day is added to the table's 28: 29/02/2004 passes and 29/02/2005 is refused.
    if (y == 0 || mo < 1 || mo > 12 || d < 1 || d > diasDoMes[mo - 1] + (mo == 2 && bissexto))
        return std::nullopt;
    // Counts the year from March, which puts the leap day at its end. For 2005-01-01, a is 1, yy
    // is 6804 and mm is 10, and the next line gives the Julian day number 2453372.
    const int a = (14 - mo) / 12, yy = y + 4800 - a, mm = mo + 12 * a - 3;
    const qint64 dia = d + (153 * mm + 2) / 5 + 365LL * yy + yy / 4 - yy / 100 + yy / 400 - 32045;
    int h = 0, mi = 0, s = 0;
    // The time needs at least hours and minutes, 16 characters in all; a shorter tail or another
    // separator leaves midnight.
    if (n >= 16 && (p[10] == ' ' || p[10] == 'T') && p[13] == ':') {
        h = Digits(p + 11, 2);
        mi = Digits(p + 14, 2);
        if (n >= 19 && p[16] == ':')
            s = Digits(p + 17, 2);
        if (h < 0 || mi < 0 || s < 0 || h > 23 || mi > 59 || s > 59)
            return std::nullopt;
    }
    // The time is added in milliseconds to whole days of 86400000: 10:30 adds 37800000.
    return dia * 86400000LL + (h * 3600 + mi * 60 + s) * 1000LL;
}

} // namespace

TADOQuery::TADOQuery(QObject* parent)
    : TDataSet(parent) {}

TADOQuery::~TADOQuery() {
    Close();
    Finaliza(); // after a read that failed other than through the engine
}

void TADOQuery::SetSQL(const QString& text) {
    // Lines end at CR LF only, the separator they are joined with again: a bare LF or CR inside a
    // quoted value reaches the engine as it was typed.
    SetSQLLines(text.isEmpty() ? QStringList() : text.split(u"\r\n"_s));
}

// The rows on show belong to the old text, so an open query is closed before the lines change.
// SQLChanged runs last and sees the new ones.
void TADOQuery::SetSQLLines(const QStringList& lines) {
    if (Active())
        Close();
    m_lines = lines;
    SQLChanged();
}

void TADOQuery::AddSQL(const QString& line) {
    QStringList l = m_lines;
    l << line;
    SetSQLLines(l);
}

// Declaring a known name again, in whatever case, replaces its value. The reference points into
// m_params, so declaring another new name can move the vector and leave it dangling; the pointer
// from ParamByName has the same limit.
TParameter& TADOQuery::DeclareParameter(const QString& name, const QVariant& defaultValue) {
    if (TParameter* p = ParamByName(name)) {
        p->Value = defaultValue;
        return *p;
    }
    m_params.push_back({name, defaultValue});
    return m_params.back();
}

TParameter* TADOQuery::ParamByName(const QString& name) {
    for (auto& p : m_params)
        if (p.Name.compare(name, Qt::CaseInsensitive) == 0)
            return &p;
    return nullptr;
}

// The caller owns the returned statement and must finalize it. On each error path here the guard
// does so before the exception leaves.
sqlite3_stmt* dbdetail::PreparaJet(TADOConnection* conexao, const QString& jet,
                                   const std::vector<TParameter>& parametros, const QString& nome) {
    if (!conexao)
        throw EDatabaseError(u"%1: Missing Connection or ConnectionString"_s.arg(nome));
    QStringList declared;
    for (const auto& p : parametros)
        declared << p.Name;
    const JetSql::Traducao t = JetSql::ParaSQLite(jet, declared);
    sqlite3* db = conexao->Handle();
    sqlite3_stmt* stmt = nullptr;
    // Captures by reference because stmt is still null here and is filled in by the prepare;
    // finalizing null does nothing.
    auto finaliza = qScopeGuard([&stmt] { sqlite3_finalize(stmt); }); // until it is handed over
    const QByteArray utf8 = t.sql.toUtf8();
    const char* tail = nullptr;
    if (sqlite3_prepare_v2(db, utf8.constData(), int(utf8.size()), &stmt, &tail) != SQLITE_OK)
        throw EDatabaseError(QString::fromUtf8(sqlite3_errmsg(db)));
    // SQLite compiles an empty text, or one of comments alone, without error and gives no
    // statement.
    if (!stmt)
        throw EDatabaseError(u"%1: CommandText does not return a result set"_s.arg(nome));
    // Only the first statement would run: a text of several could be applied in part.
    sqlite3_stmt* seguinte = nullptr;
    // Compiles what follows the first statement just to see whether it yields another. Blanks,
    // comments or a closing ";" yield none and are accepted.
    sqlite3_prepare_v2(db, tail, int(utf8.constData() + utf8.size() - tail), &seguinte, nullptr);
    if (seguinte) {
        sqlite3_finalize(seguinte);
        throw EDatabaseError(u"%1: o texto tem mais de um comando SQL"_s.arg(nome));
    }
    for (int i = 0; i < t.parametros.size(); ++i) {
        // Always finds an entry, as the translator returns names taken from the declared list,
        // which was built from these same parameters.
        const auto declarado = std::find_if(parametros.begin(), parametros.end(), [&](const TParameter& p) {
            return p.Name.compare(t.parametros[i], Qt::CaseInsensitive) == 0;
        });
        const QVariant v = declarado->Value;
        if (v.isNull() || !v.isValid()) {
            // SQLite counts parameters from 1, which matches the ?1, ?2 that the translation wrote
            // for entries 0 and 1.
            sqlite3_bind_null(stmt, i + 1);
        } else if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong) {
            sqlite3_bind_int64(stmt, i + 1, v.toLongLong());
        } else if (v.typeId() == QMetaType::Double) {
            sqlite3_bind_double(stmt, i + 1, v.toDouble());
        } else {
            const QByteArray s = v.toString().toUtf8();
            // SQLITE_TRANSIENT makes SQLite take its own copy, since s is gone at the end of this
            // block and the statement is stepped later.
            sqlite3_bind_text(stmt, i + 1, s.constData(), int(s.size()), SQLITE_TRANSIENT);
        }
    }
    finaliza.dismiss();
    return stmt;
}

// With temLinha the statement must stand on a row, because the value's type is read from it;
// without a row an undeclared column counts as text.
TFieldDef dbdetail::DefinicaoDaColuna(sqlite3_stmt* stmt, int coluna, bool temLinha) {
    if (auto d = DefFromDecl(sqlite3_column_decltype(stmt, coluna)))
        return *d;
    return DefFromValue(temLinha ? sqlite3_column_type(stmt, coluna) : SQLITE_TEXT);
}

void TADOQuery::ExecSQL() {
    sqlite3_stmt* stmt = dbdetail::PreparaJet(Connection, SQLText(), m_params, Name);
    const auto finaliza = qScopeGuard([stmt] { sqlite3_finalize(stmt); });
    // One step carries a statement without rows to its end. A row is accepted as an answer too,
    // but no further step follows.
    const int rc = sqlite3_step(stmt);
    if (rc != SQLITE_DONE && rc != SQLITE_ROW)
        throw EDatabaseError(QString::fromUtf8(sqlite3_errmsg(Connection->Handle())));
}

void TADOQuery::InternalOpen() {
    // Drops a statement left by a read that ended in an exception, before m_stmt is given a new
    // one.
    Finaliza();
    sqlite3_stmt* stmt = dbdetail::PreparaJet(Connection, SQLText(), m_params, Name);
    auto finaliza = qScopeGuard([stmt] { sqlite3_finalize(stmt); });
    sqlite3* db = Connection->Handle();

    const int ncol = sqlite3_column_count(stmt);
    if (ncol == 0)
        throw EDatabaseError(u"%1: CommandText does not return a result set"_s.arg(Name));
    // Stepped before the fields are defined, because columns without a declared type take theirs
    // from the first row.
    int rc = sqlite3_step(stmt);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        throw EDatabaseError(QString::fromUtf8(sqlite3_errmsg(db)));

    std::vector<TFieldDef> defs;
    for (int c = 0; c < ncol; ++c) {
        const QString name = QString::fromUtf8(sqlite3_column_name(stmt, c));
        TFieldDef def;
        // A field that already exists keeps its type and size over what the database declares, and
        // that type also picks the storage LeLinhas fills.
        if (TField* persistent = FindField(name)) {
            def = {name, persistent->DataType(), persistent->Size(), false};
        } else {
            def = dbdetail::DefinicaoDaColuna(stmt, c, rc == SQLITE_ROW);
        }
        def.Name = name;
        defs.push_back(def);
    }
    SetFieldDefs(defs);

    // From here m_stmt owns the statement, and Finaliza releases it.
    finaliza.dismiss();
    m_stmt = stmt;
    // The first row has been stepped to but not copied; LeLinhas starts from this answer, so the
    // row is not skipped.
    m_rc = rc;
    // A result that ends within this read has its statement finalized already, and then there is
    // no need to watch the connection.
    LeLinhas();
    // The statement must not outlive its connection: the rows not read yet go with it.
    if (m_stmt)
        m_desconexao = connect(Connection, &TADOConnection::BeforeDisconnect, this, [this] { Close(); });
}

// Appends to the columns from the row the statement stands on. It returns true if rows were added
// or more remain, and finalizes the statement once the result ends or fails.
bool TADOQuery::LeLinhas() {
    const auto limite = size_t(std::max(0, FetchSlice));
    sqlite3_stmt* stmt = m_stmt;
    const int ncol = FieldCount();
    std::vector<dbdetail::Column*> cols;
    for (int c = 0; c < ncol; ++c)
        cols.push_back(&ColumnAt(c));
    size_t rows = size_t(RecordCount());
    // The limit is a total count: with 100 rows loaded and a slice of 100, reading stops at 200.
    const size_t fim = limite ? rows + limite : SIZE_MAX;
    // The step comes after the copy, so when a slice fills, m_rc already tells whether another row
    // waits; that row stays current in the statement and opens the next slice.
    for (; m_rc == SQLITE_ROW && rows < fim; m_rc = sqlite3_step(stmt), ++rows) {
        for (int c = 0; c < ncol; ++c) {
            dbdetail::Column& col = *cols[size_t(c)];
            if (col.type == TFieldType::String || col.type == TFieldType::Memo) {
                // A null value has no text: one call less per cell on the longest loads.
                const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt, c));
                // Text cells hold an id into the column's pool, and 0 stands for null.
                col.ids.push_back(
                    p ? col.pool.Intern(std::string_view(p, size_t(sqlite3_column_bytes(stmt, c)))) : 0);
                continue;
            }
            // Asked before the value is read, since SQLite leaves the type undefined once a read
            // has converted the value.
            const int t = sqlite3_column_type(stmt, c);
            const bool null = t == SQLITE_NULL;
            switch (col.type) {
            case TFieldType::Blob:
                if (null) {
                    col.ids.push_back(0);
                } else {
                    const void* p = sqlite3_column_blob(stmt, c);
                    col.blobs.emplace_back(static_cast<const char*>(p), sqlite3_column_bytes(stmt, c));
                    // The id is the position counted from 1, taken after the append, which leaves
                    // 0 for null.
                    col.ids.push_back(quint32(col.blobs.size()));
                }
                break;
            case TFieldType::Float:
                col.reals.push_back(null ? 0.0 : sqlite3_column_double(stmt, c));
                col.nulls.push_back(null);
                break;
            // Amounts are kept as integers scaled by Currency::Escala. Integers are multiplied,
            // reals go through FromDouble, and text that does not parse is stored as null.
            case TFieldType::Currency: {
                qint64 v = 0;
                bool isNull = null;
                if (t == SQLITE_INTEGER) {
                    v = sqlite3_column_int64(stmt, c) * Currency::Escala;
                } else if (t == SQLITE_FLOAT) {
                    v = Currency::FromDouble(sqlite3_column_double(stmt, c)).bruto;
                } else if (!null) {
                    const auto txt =
                        QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, c)));
                    const auto cur = Currency::FromText(txt);
                    isNull = !cur;
                    v = cur ? cur->bruto : 0;
                }
                col.ints.push_back(v);
                col.nulls.push_back(isNull);
                break;
            }
            case TFieldType::DateTime: {
                // Dates are read from text; a number, or text that ParseIsoDate refuses, leaves v
                // empty and the cell null.
                std::optional<qint64> v;
                if (t == SQLITE_TEXT)
                    v = ParseIsoDate(sqlite3_column_text(stmt, c), sqlite3_column_bytes(stmt, c));
                col.ints.push_back(v.value_or(0));
                col.nulls.push_back(!v);
                break;
            }
            default: // integers, booleans
                // A null still stores a 0, so that values and null flags stay in step row by row.
                col.ints.push_back(null ? 0 : sqlite3_column_int64(stmt, c));
                col.nulls.push_back(null);
                break;
            }
        }
    }
    // Worked out before SetRowCount, which changes the count it is compared with.
    const bool leu = rows > size_t(RecordCount());
    SetRowCount(rows);
    if (m_rc == SQLITE_ROW)
        return true;
    if (m_rc != SQLITE_DONE)
        m_erro = QString::fromUtf8(sqlite3_errmsg(sqlite3_db_handle(stmt)));
    Finaliza();
    // Read in slices, an error is raised by the walk that reaches its row, after the rows read
    // before it; read whole, the open fails.
    if ((!leu || FetchSlice <= 0) && !m_erro.isEmpty())
        throw EDatabaseError(std::exchange(m_erro, {}));
    return leu;
}

// Without a statement the result has ended: a stored error is raised now, otherwise false tells
// the walk that no rows are left.
bool TADOQuery::FetchMore() {
    if (!m_stmt) {
        if (m_erro.isEmpty())
            return false;
        throw EDatabaseError(std::exchange(m_erro, {}));
    }
    return LeLinhas();
}

// May be called again at no cost: finalizing null does nothing, and neither does disconnecting a
// link that was never made or is already cut.
void TADOQuery::Finaliza() {
    disconnect(m_desconexao);
    sqlite3_finalize(m_stmt);
    m_stmt = nullptr;
}

void TADOQuery::InternalClose() {
    Finaliza();
    // An error not yet raised goes with the rows it belonged to, so it cannot surface in the next
    // open.
    m_erro.clear();
}
