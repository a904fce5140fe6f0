#pragma once
// Helpers shared by the test programs: fixture catalogues built from SQL text, zip entries.
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <ostream>
#include <string>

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
// The text of a PDF as pdftotext lays it out, or "<pdftotext falhou>".
QString TextoPdf(const QString& path);

// While it lives, no file of this process grows past `bytes`: a write beyond fails as on a full
// disk (the signal the limit raises is ignored meanwhile).
class LimiteDeEscrita {
public:
    explicit LimiteDeEscrita(long long bytes);
    ~LimiteDeEscrita();
    LimiteDeEscrita(const LimiteDeEscrita&) = delete;
    LimiteDeEscrita& operator=(const LimiteDeEscrita&) = delete;

private:
    unsigned long long m_antes[2];
    void (*m_sinal)(int);
};

// Names the rows of a table of cases by their `nome`.
struct NomeCasoT {
    template <class Info> std::string operator()(const Info& i) const { return i.param.nome; }
};
inline constexpr NomeCasoT NomeCaso{};

// Leaves a real hot journal beside the SQLite file `path`: a child process runs `sql` in one
// transaction with a page cache so small that the journal is spilled and the file itself written,
// and is killed with SIGKILL before it commits. False when that did not happen.
bool LeaveHotJournal(const QString& path, const QByteArray& sql);

// Runs `f` in a child process that cannot write to `folder` or the files in it (as the user nobody
// when run as root) and answers what it returned. The permissions are restored afterwards.
QString WithoutWriteAccess(const QString& folder, const std::function<QString()>& f);

// Spoils the first page of the table `tabela` of the SQLite file `path` (the file still opens and
// its schema reads); false when the table is not found.
bool DamagePages(const QString& path, const char* table = "aplicacao");

// SQLite's own verdict on a file: "ok" or the problems it found.
QString IntegrityCheck(const QString& path);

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
