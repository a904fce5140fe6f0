#pragma once
// Helpers shared by the test programs: fixture catalogues built from SQL text.
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <ostream>

namespace testcommon {

// Path of a file under tests/fixtures.
QString FixturePath(const QString& name);

// The shared Jet/Access test files, or an empty text when the folder is absent.
QString JetTestDataDir();

// Writes an SQLite catalogue at `path`: the catalogue schema, then `sql` (inserts).
// Fails the calling test (ADD_FAILURE) and returns false on any SQL error.
bool WriteCatalogue(const QString& path, const QString& sql, bool withSchema = true);

// Runs one SQL script file of tests/fixtures after the schema.
bool WriteCatalogueFromFixture(const QString& path, const QString& fixtureName);

QString ReadTextFile(const QString& path);

// Leaves a real hot journal beside the SQLite file `path`: a child process runs `sql` in one
// transaction with a page cache so small that the journal is spilled and the file itself written,
// and is killed with SIGKILL before it commits. False when that did not happen.
bool LeaveHotJournal(const QString& path, const QByteArray& sql);

// Runs `f` in a child process that cannot write to `folder` or the files in it (as the user nobody
// when run as root) and answers what it returned. The permissions are restored afterwards.
QString WithoutWriteAccess(const QString& folder, const std::function<QString()>& f);

// SQLite's own verdict on a file: "ok" or the problems it found.
QString IntegrityCheck(const QString& path);

} // namespace testcommon

// Readable QString values in GoogleTest messages.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
inline void PrintTo(const QStringList& l, std::ostream* os) {
    *os << '[' << l.join(u'|').toStdString() << ']';
}
