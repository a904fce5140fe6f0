/*
 * Runs one select and hands out its rows as text. The constructor already takes the first step,
 * since a column's type may have to come from the first row's value; the first Proxima therefore
 * only reports that step, and later calls advance. Texto reads the row the statement stands on, so
 * call it only after Proxima returned true.
 */
#include "TLeitorSQL.h"

#include "TADOQuery.h"
#include <sqlite3.h>

TLeitorSQL::TLeitorSQL(TADOConnection& conexao, const QString& jet)
    : m_stmt(dbdetail::PreparaJet(&conexao, jet, {}, {}))
    , m_db(conexao.Handle()) {
    m_rc = sqlite3_step(m_stmt);
    if (m_rc != SQLITE_ROW && m_rc != SQLITE_DONE) {
        const QString msg = QString::fromUtf8(sqlite3_errmsg(m_db));
        // A constructor that throws gets no destructor call, so the statement is released here,
        // once its message is copied.
        sqlite3_finalize(m_stmt);
        throw EDatabaseError(msg);
    }
    // Typed as the query types its fields: by declared type, else by the first row's value.
    for (int c = 0; c < sqlite3_column_count(m_stmt); ++c)
        m_tipos.push_back(dbdetail::DefinicaoDaColuna(m_stmt, c, m_rc == SQLITE_ROW).DataType);
}

TLeitorSQL::~TLeitorSQL() {
    sqlite3_finalize(m_stmt);
}

bool TLeitorSQL::Proxima() {
    if (m_primeira)
        m_primeira = false;
    else if (m_rc == SQLITE_ROW)
        m_rc = sqlite3_step(m_stmt);
    if (m_rc != SQLITE_ROW && m_rc != SQLITE_DONE)
        throw EDatabaseError(QString::fromUtf8(sqlite3_errmsg(m_db)));
    return m_rc == SQLITE_ROW;
}

bool TLeitorSQL::LeTodas() const {
    return std::all_of(m_tipos.begin(), m_tipos.end(), [](TFieldType t) {
        return t == TFieldType::String || t == TFieldType::Memo || t == TFieldType::Integer ||
               t == TFieldType::SmallInt;
    });
}

QString TLeitorSQL::Texto(int coluna) const {
    switch (m_tipos[size_t(coluna)]) {
    case TFieldType::Integer:
    case TFieldType::SmallInt:
        if (sqlite3_column_type(m_stmt, coluna) == SQLITE_NULL)
            return {};
        return QString::number(sqlite3_column_int64(m_stmt, coluna));
    default: {
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, coluna));
        return p ? QString::fromUtf8(p, sqlite3_column_bytes(m_stmt, coluna)) : QString();
    }
    }
}
