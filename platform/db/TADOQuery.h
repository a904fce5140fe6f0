#pragma once
// A query dataset on the connection: the whole result is fetched on open (static cursor).
#include "TADOConnection.h"
#include "TDataSet.h"
#include <QStringList>
#include <QVariant>
#include <map>

class TParameter {
public:
    QString Name;
    QVariant Value;
};

class TADOQuery : public TDataSet {
    Q_OBJECT
public:
    explicit TADOQuery(QObject* parent = nullptr);
    ~TADOQuery() override;

    TADOConnection* Connection = nullptr;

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
    virtual void SQLChanged() {}

private:
    struct sqlite3_stmt* Prepare(const QString& jet);
    QStringList m_lines;
    std::vector<TParameter> m_params;
};
