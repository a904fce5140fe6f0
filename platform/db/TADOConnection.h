#pragma once
// The one connection to the catalogue: an SQLite database opened read-only by default.
#include "DbError.h"
#include <QObject>
#include <QString>
#include <memory>

struct sqlite3;
namespace db {
class Sqlite;
}

class TADOConnection : public QObject {
    Q_OBJECT
public:
    explicit TADOConnection(QObject* parent = nullptr);
    ~TADOConnection() override;

    QString ConnectionString; // kept for display; the file is DatabasePath
    QString DatabasePath;
    bool ReadOnly = true;

    // Raises EDatabaseError with the engine's text when the file cannot be opened as a database.
    void Open();
    void Close();
    bool Connected() const { return m_banco != nullptr; }
    void SetConnected(bool on) { on ? Open() : Close(); }
    sqlite3* Handle() const;

signals:
    void BeforeDisconnect();
    void AfterConnect();

private:
    std::unique_ptr<db::Sqlite> m_banco;
};
