#pragma once
// Steps a select row by row without building a dataset, for the lists that need one or two
// texts a row. A column reads as a query's field of the same type would give it by AsString.
#include "TADOConnection.h"
#include "TField.h"
#include <QString>
#include <vector>

struct sqlite3_stmt;

class TLeitorSQL {
public:
    // Prepares the Jet statement; raises EDatabaseError with the engine's text.
    TLeitorSQL(TADOConnection& conexao, const QString& jet);
    ~TLeitorSQL();
    TLeitorSQL(const TLeitorSQL&) = delete;
    TLeitorSQL& operator=(const TLeitorSQL&) = delete;

    // To the next row (the first on the first call); false after the last. Raises EDatabaseError.
    bool Proxima();
    int Colunas() const { return int(m_tipos.size()); }
    // Whether Texto reads every column: texts and whole numbers; other types need a dataset.
    bool LeTodas() const;
    // The current row's column as text; empty for null.
    QString Texto(int coluna) const;

private:
    sqlite3_stmt* m_stmt = nullptr;
    sqlite3* m_db = nullptr;
    std::vector<TFieldType> m_tipos;
    int m_rc = 0;
    bool m_primeira = true;
};
