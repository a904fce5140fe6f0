#pragma once
// A query dataset on the connection: the whole result is fetched on open (static cursor), or the
// first FetchSlice rows on open and the rest as the rows are walked.
#include "TADOConnection.h"
#include "TDataSet.h"
#include <QStringList>
#include <QVariant>
#include <map>

struct sqlite3_stmt;

class TParameter {
public:
    QString Name;
    QVariant Value;
};

namespace dbdetail {
// Translates a Jet statement and prepares it on the connection, binding the declared
// parameters that it names. Raises EDatabaseError with the engine's text.
sqlite3_stmt* PreparaJet(TADOConnection* conexao, const QString& jet,
                         const std::vector<TParameter>& parametros, const QString& nome);
// A column's field definition from its declared type, or from its first value when it has none.
TFieldDef DefinicaoDaColuna(sqlite3_stmt* stmt, int coluna, bool temLinha);
} // namespace dbdetail

class TADOQuery : public TDataSet {
    Q_OBJECT
public:
    explicit TADOQuery(QObject* parent = nullptr);
    ~TADOQuery() override;

    TADOConnection* Connection = nullptr;
    // Rows read on open and at each read after; 0 reads the whole result on open. A sorted
    // listing then shows its first rows without waiting for the last.
    int FetchSlice = 0;

    // The statement; lines are joined by CR LF as the text of a string list.
    QString SQLText() const { return m_lines.join(u"\r\n"); }
    QStringList SQLLines() const { return m_lines; }
    void SetSQL(const QString& text);
    void SetSQLLines(const QStringList& lines);
    void ClearSQL() { SetSQLLines({}); }
    void AddSQL(const QString& line);

    // Texts may hold ":" freely; only declared parameters are bound.
    TParameter& DeclareParameter(const QString& name, const QVariant& defaultValue = {});
    TParameter* ParamByName(const QString& name);

    // Runs a statement that returns no rows (used by tools and tests; the catalogue is read-only).
    // SQLite runs it as one transaction; a text of more than one statement is refused, never run in part.
    void ExecSQL();

protected:
    void InternalOpen() override;
    void InternalClose() override;
    bool FetchMore() override;
    virtual void SQLChanged() {}

private:
    // Steps the open statement into the rows, FetchSlice of them at most (0: all); whether any came.
    bool LeLinhas();
    void Finaliza();

    sqlite3_stmt* m_stmt = nullptr; // while rows remain to be read
    int m_rc = 0;                   // the last step's answer
    QString m_erro;                 // the engine's error, for the walk that reaches its row
    QMetaObject::Connection m_desconexao;
    QStringList m_lines;
    std::vector<TParameter> m_params;
};
