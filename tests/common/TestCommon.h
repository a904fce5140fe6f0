#pragma once
// Helpers shared by the test programs: fixture catalogues built from SQL text, zip entries.
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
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

// One entry of a zip file (a workbook), empty when missing; fails the test when it is no zip file.
QByteArray ZipEntry(const QString& zipPath, const QString& entry);

} // namespace testcommon

// Readable QString values in GoogleTest messages.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
inline void PrintTo(const QStringList& l, std::ostream* os) {
    *os << '[' << l.join(u'|').toStdString() << ']';
}
