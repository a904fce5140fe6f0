// Opening the catalogue: format detection, the import into the cache, its reuse, damaged input.
#include "JetCatalogue.h"
#include "JetTeste.h"
#include "TestCommon.h"
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
using namespace jetteste;

namespace {

// The shared test files lack these tables, so requiring them makes an otherwise good import fail.
// The order counts: the refusal test expects the missing names listed as "item, imagens,
// aplicacao".
const QStringList TabelasDoCatalogo{u"item"_s,        u"imagens"_s,         u"aplicacao"_s,
                                    u"veiculo"_s,     u"montadora"_s,       u"montadoraitemcodigo"_s,
                                    u"concorrente"_s, u"concorrenteitem"_s, u"linhaitem"_s,
                                    u"mercado"_s,     u"item_mercado"_s,    u"atualizacao"_s};

// Lets a test show that a file is byte for byte the same before and after an operation, without
// keeping its content.
QByteArray Hash(const QString& caminho) {
    return QCryptographicHash::hash(LeArquivo(caminho), QCryptographicHash::Sha1);
}

// Each test works in its own temporary folder. `pasta` plays the program folder, and the user
// cache lies outside it, so listing `pasta` shows exactly which cache or leftover files an
// operation made beside the catalogue. Tests change `opcoes` between calls to imitate a later
// start of the program.
class Catalogo : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        pasta = dir.filePath(u"programa"_s);
        QDir().mkpath(pasta);
        opcoes.ferramentaImportacao = Ferramenta();
        opcoes.pastaCacheUsuario = dir.filePath(u"cache-usuario"_s);
        opcoes.tabelasExigidas = {u"orders"_s, u"PRODUCTS"_s, u"Umsätze"_s}; // any case
    }
    // A copy of a shared test file in the program folder, named like the catalogue.
    QString Copia(const char* nome) {
        // An empty result means the shared files are absent. The caller must then skip by itself,
        // because GTEST_SKIP only leaves the function it stands in.
        const QString origem = Arquivo(QString::fromLatin1(nome));
        if (origem.isEmpty())
            return {};
        const QString destino = QDir(pasta).filePath(u"catalogo.mdb"_s);
        // QFile::copy does not overwrite, so an earlier copy has to go first.
        QFile::remove(destino);
        EXPECT_TRUE(QFile::copy(origem, destino));
        // QFile::copy takes over the permissions of the source. A read-only test file would give a
        // copy that the damage tests could not rewrite.
        QFile(destino).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        return destino;
    }
    // Sorted by name, so the result can be compared with a fixed list.
    QStringList Arquivos() const { return QDir(pasta).entryList(QDir::Files, QDir::Name); }
    void MantemDataDeModificacao(const QString& caminho, const QDateTime& quando) {
        // ReadWrite keeps the content, while WriteOnly would empty the file just to set its time.
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(quando, QFileDevice::FileModificationTime));
    }

    QTemporaryDir dir;
    QString pasta;
    jet::OpcoesCatalogo opcoes;
};

TEST(DetectaFormato, ByTheFirstBytes) {
    QTemporaryDir dir;
    const QString sqlite = dir.filePath(u"a.db"_s);
    ASSERT_TRUE(testcommon::WriteCatalogue(sqlite, {}));
    const auto grava = [&](const char* nome, const QByteArray& bytes) {
        const QString c = dir.filePath(QString::fromLatin1(nome));
        GravaArquivo(c, bytes);
        return c;
    };
    EXPECT_EQ(jet::DetectaFormato(sqlite), jet::FormatoArquivo::SQLite);
    EXPECT_EQ(jet::DetectaFormato(grava("vazio.mdb", {})), jet::FormatoArquivo::Desconhecido);
    // The words of a Jet header at the very start are not enough: the bytes that come before them
    // in a real file are missing.
    EXPECT_EQ(jet::DetectaFormato(grava("texto.mdb", "Standard Jet DB, mas em texto\n"_ba)),
              jet::FormatoArquivo::Desconhecido);
    // The _ba literal knows its length, so the zero bytes stay in. These twelve bytes begin as a
    // Jet header does but break off within the name.
    EXPECT_EQ(jet::DetectaFormato(grava("curto.mdb", "\x00\x01\x00\x00Standard"_ba)),
              jet::FormatoArquivo::Desconhecido);
    EXPECT_EQ(jet::DetectaFormato(dir.filePath(u"nao-existe.mdb"_s)), jet::FormatoArquivo::Desconhecido);
    // The cases above need no shared files and have already run, so skipping here loses only the
    // real databases.
    if (testcommon::JetTestDataDir().isEmpty())
        GTEST_SKIP() << SemDados();
    for (const char* f : {"nwind.mdb", "DateTestDatabase.mdb", "ASampleDatabase.accdb"})
        EXPECT_EQ(jet::DetectaFormato(Arquivo(QString::fromLatin1(f))), jet::FormatoArquivo::Jet) << f;
}

TEST_F(Catalogo, SqliteCatalogueIsCheckedAndUsedAsItIs) {
    const QString sqlite = QDir(pasta).filePath(u"catalogo.mdb"_s);
    // The file is SQLite despite its .mdb name, so the format has to come from the content and not
    // from the extension.
    ASSERT_TRUE(testcommon::WriteCatalogue(sqlite, {}));
    opcoes.tabelasExigidas = TabelasDoCatalogo;
    const auto r = jet::PreparaCatalogo(sqlite, opcoes);
    EXPECT_TRUE(r.ok) << r.erro.toStdString();
    // A catalogue that is already SQLite is opened in place: the path comes back unchanged and no
    // cache appears beside it.
    EXPECT_EQ(r.caminhoSQLite, sqlite);
    EXPECT_FALSE(r.importou);
    EXPECT_EQ(Arquivos(), QStringList{u"catalogo.mdb"_s});

    // Now `item` is the one table written, so the refusal must name the file and a missing table
    // such as `imagens`.
    ASSERT_TRUE(testcommon::WriteCatalogue(sqlite, u"CREATE TABLE item (iditem VARCHAR(15));"_s, false));
    const auto sem = jet::PreparaCatalogo(sqlite, opcoes);
    EXPECT_FALSE(sem.ok);
    EXPECT_TRUE(sem.erro.contains(sqlite)) << sem.erro.toStdString();
    EXPECT_TRUE(sem.erro.contains(u"imagens"_s)) << sem.erro.toStdString();
}

TEST_F(Catalogo, JetFileIsImportedOnceAndTheCacheReusedWhileUnchanged) {
    const QString mdb = Copia("nwind.mdb");
    if (mdb.isEmpty())
        GTEST_SKIP() << SemDados();
    const auto primeira = jet::PreparaCatalogo(mdb, opcoes);
    ASSERT_TRUE(primeira.ok) << primeira.erro.toStdString();
    EXPECT_TRUE(primeira.importou);
    EXPECT_EQ(primeira.caminhoSQLite, QDir(pasta).filePath(u"catalogo.cache.sqlite"_s));
    EXPECT_EQ(jet::DetectaFormato(primeira.caminhoSQLite), jet::FormatoArquivo::SQLite);
    // The exact listing also shows that the import left no partial or journal file behind.
    EXPECT_EQ(Arquivos(), (QStringList{u"catalogo.cache.sqlite"_s, u"catalogo.mdb"_s}));

    // Start-up on the unchanged file does not import: it would fail with no tool.
    opcoes.ferramentaImportacao = dir.filePath(u"sem-ferramenta"_s);
    const auto segunda = jet::PreparaCatalogo(mdb, opcoes);
    ASSERT_TRUE(segunda.ok) << segunda.erro.toStdString();
    EXPECT_FALSE(segunda.importou);
    EXPECT_EQ(segunda.caminhoSQLite, primeira.caminhoSQLite);
}

TEST_F(Catalogo, CacheLeftWithAHotJournalIsRolledBackAndReused) {
    const QString mdb = Copia("nwind.mdb");
    if (mdb.isEmpty())
        GTEST_SKIP() << SemDados();
    const auto primeira = jet::PreparaCatalogo(mdb, opcoes);
    ASSERT_TRUE(primeira.ok) << primeira.erro.toStdString();
    // Taken before the interrupted write, as the state that the rollback has to restore.
    const QByteArray antes = Hash(primeira.caminhoSQLite);
    ASSERT_TRUE(
        testcommon::LeaveHotJournal(primeira.caminhoSQLite, "DELETE FROM orders; DELETE FROM products;"));
    // Guards the test itself: if the deletions had not reached the database file, there would be
    // nothing to roll back and the checks below would pass without proving anything.
    ASSERT_NE(Hash(primeira.caminhoSQLite), antes) << "the writer did not spill into the file";

    opcoes.ferramentaImportacao = dir.filePath(u"sem-ferramenta"_s); // reused, not imported again
    const auto segunda = jet::PreparaCatalogo(mdb, opcoes);
    ASSERT_TRUE(segunda.ok) << segunda.erro.toStdString();
    EXPECT_FALSE(segunda.importou);
    EXPECT_EQ(segunda.caminhoSQLite, primeira.caminhoSQLite);
    // The same hash means the journal was played back in full, down to the byte, and the deleted
    // rows are there again.
    EXPECT_EQ(Hash(segunda.caminhoSQLite), antes);
    EXPECT_EQ(testcommon::IntegrityCheck(segunda.caminhoSQLite), u"ok"_s);
}

TEST_F(Catalogo, ChangedSizeTimeOrFirstPagesImportAgain) {
    const QString mdb = Copia("nwind.mdb");
    if (mdb.isEmpty())
        GTEST_SKIP() << SemDados();
    ASSERT_TRUE(jet::PreparaCatalogo(mdb, opcoes).ok);
    // Remembered before the rewrite below, which gives the file a new time.
    const QDateTime quando = QFileInfo(mdb).lastModified();

    // Same size and time, one byte changed in the first pages (a byte of page 0's header area).
    QByteArray bytes = LeArquivo(mdb);
    // Flipping the lowest bit is sure to change the byte, whatever its value, and keeps the size
    // the same.
    bytes[0x7f0] = char(bytes[0x7f0] ^ 0x01);
    GravaArquivo(mdb, bytes);
    // With size and time as before, only the content can give the change away.
    MantemDataDeModificacao(mdb, quando);
    auto r = jet::PreparaCatalogo(mdb, opcoes);
    EXPECT_TRUE(r.ok) << r.erro.toStdString();
    EXPECT_TRUE(r.importou) << "content hash";

    // The bytes are those of the import just made, so here the time alone differs, by one minute.
    MantemDataDeModificacao(mdb, quando.addSecs(60));
    r = jet::PreparaCatalogo(mdb, opcoes);
    EXPECT_TRUE(r.importou) << "modification time";
    // The counter-check: with nothing changed since the last call, the new cache is used and no
    // import runs.
    EXPECT_FALSE(jet::PreparaCatalogo(mdb, opcoes).importou);
}

TEST_F(Catalogo, FileWithoutTheCatalogueTablesIsRefusedByName) {
    const QString mdb = Copia("nwind.mdb");
    if (mdb.isEmpty())
        GTEST_SKIP() << SemDados();
    opcoes.tabelasExigidas = TabelasDoCatalogo;
    const auto r = jet::PreparaCatalogo(mdb, opcoes);
    EXPECT_FALSE(r.ok);
    // The path must appear in quotes, and further down the message must stay on one line.
    EXPECT_TRUE(r.erro.contains(u'"' + mdb + u'"')) << r.erro.toStdString();
    EXPECT_TRUE(r.erro.contains(u"item, imagens, aplicacao"_s)) << r.erro.toStdString();
    EXPECT_FALSE(r.erro.contains(u'\n'));
    EXPECT_EQ(Arquivos(), QStringList{u"catalogo.mdb"_s}) << "no cache, no leftovers";
}

// Damaged files built from the shared ones; each is refused with one line naming the file, none
// crashes or hangs the caller, and the good cache of the previous edition stays as it was.
struct Dano {
    // Becomes the test's name, so only letters, digits and underscores are allowed.
    const char* nome;
    // Gets the good bytes and returns a damaged array, leaving the original for the restoring step
    // at the end of the test.
    std::function<QByteArray(const QByteArray&)> faz;
};

class Danificado : public Catalogo, public testing::WithParamInterface<Dano> {};

// The order is what makes the test: a good import first, so there is a cache to lose; then the
// damage and the refusal; then the tool run directly; last the original file put back, to show
// that the cache still matches it.
TEST_P(Danificado, IsRefusedAndTheGoodCacheStays) {
    const QString mdb = Copia("nwind.mdb");
    if (mdb.isEmpty())
        GTEST_SKIP() << SemDados();
    const auto boa = jet::PreparaCatalogo(mdb, opcoes);
    ASSERT_TRUE(boa.ok) << boa.erro.toStdString();
    const QByteArray original = LeArquivo(mdb);
    const QDateTime quando = QFileInfo(mdb).lastModified();
    const QByteArray cacheAntes = Hash(boa.caminhoSQLite);

    GravaArquivo(mdb, GetParam().faz(original));
    const auto r = jet::PreparaCatalogo(mdb, opcoes);
    EXPECT_FALSE(r.ok) << GetParam().nome;
    EXPECT_TRUE(r.erro.startsWith(u"Não foi possível abrir o catálogo \"%1\": "_s.arg(mdb)))
        << r.erro.toStdString();
    // The fixed text around the path takes 38 characters, so a message passes only with at least
    // three more that give a reason.
    EXPECT_GT(r.erro.size(), 40 + mdb.size()) << "says what is wrong: " << r.erro.toStdString();
    EXPECT_FALSE(r.erro.contains(u'\n')) << r.erro.toStdString();
    EXPECT_EQ(Hash(boa.caminhoSQLite), cacheAntes);
    EXPECT_EQ(Arquivos(), (QStringList{u"catalogo.cache.sqlite"_s, u"catalogo.mdb"_s})) << "no leftovers";

    // The import tool itself: failure status, one line on stderr naming the file, no DEST.
    const QString dest = dir.filePath(u"saida.sqlite"_s);
    const Saida s = Executa(Ferramenta(), {mdb, dest});
    // Either a crash or a code other than zero counts as failure. The code alone would not do,
    // since it means nothing after a crash.
    EXPECT_FALSE(s.codigo == 0 && !s.caiu);
    EXPECT_FALSE(QFileInfo::exists(dest));
    // The name with .parcial is checked apart from DEST, so an unfinished output is not left
    // behind either.
    EXPECT_FALSE(QFileInfo::exists(dest + u".parcial"_s));
    // A tool that crashed had no chance to write its message, so the text is checked only after an
    // orderly exit.
    if (!s.caiu) {
        EXPECT_EQ(s.err.count(u'\n'), 1) << s.err.toStdString();
        EXPECT_TRUE(s.err.startsWith(mdb + u": "_s)) << s.err.toStdString();
    }

    // Once the good edition is back (same bytes and time), its cache serves again without an import.
    GravaArquivo(mdb, original);
    // Rewriting the bytes gave the file a new time, and with that the cache would count as
    // outdated. With the missing tool set below, that would end in an error.
    MantemDataDeModificacao(mdb, quando);
    opcoes.ferramentaImportacao = dir.filePath(u"sem-ferramenta"_s);
    const auto deNovo = jet::PreparaCatalogo(mdb, opcoes);
    EXPECT_TRUE(deNovo.ok) << deNovo.erro.toStdString();
    EXPECT_FALSE(deNovo.importou);
}

// Inverts every `passo`-th byte from `inicio` up to but not including `fim`, or to the end of the
// data if that comes first. Inverting changes a byte whatever its value. The array is taken by
// value, so the caller's bytes stay intact. Troca(b, 4104, 7, 6144) touches 4104, 4111 and so on,
// 292 bytes in all.
QByteArray Troca(QByteArray b, qsizetype inicio, qsizetype passo, qsizetype fim) {
    for (qsizetype i = inicio; i < std::min(fim, b.size()); i += passo)
        b[i] = char(~b[i]);
    return b;
}

// The offsets below count in these pages. Jet 4 files use pages of 4096 bytes, so with such a file
// the damage would fall in other places than the case names say.
const qsizetype Pg = 2048; // nwind.mdb is a Jet 3 file

// Three cases cut the file: at half, after ten pages, and 1024 bytes before the end, in the middle
// of the last page. The last two keep the size: one spoils page 2 after its first eight bytes, the
// other the first byte of each page from page 3 on.
INSTANTIATE_TEST_SUITE_P(
    Damage, Danificado,
    testing::Values(
        Dano{"empty", [](const QByteArray&) { return QByteArray(); }},
        Dano{"text_renamed", [](const QByteArray&) { return "id;descricao\n1;Disco\n"_ba; }},
        Dano{"truncated_half", [](const QByteArray& b) { return b.left(b.size() / 2); }},
        Dano{"truncated_to_ten_pages", [](const QByteArray& b) { return b.left(10 * Pg); }},
        Dano{"truncated_mid_page", [](const QByteArray& b) { return b.left(b.size() - Pg / 2); }},
        Dano{"flipped_object_table", [](const QByteArray& b) { return Troca(b, 2 * Pg + 8, 7, 3 * Pg); }},
        Dano{"flipped_page_headers", [](const QByteArray& b) { return Troca(b, 3 * Pg, Pg, b.size()); }}),
    [](const auto& caso) { return std::string(caso.param.nome); });

TEST_F(Catalogo, UnwritableFolderPutsTheCacheInTheUserFolder) {
    const QString mdb = Copia("nwind.mdb");
    if (mdb.isEmpty())
        GTEST_SKIP() << SemDados();
    // Read and enter stay allowed, so the catalogue itself can still be opened; only new files are
    // refused.
    QFile::setPermissions(pasta, QFile::ReadOwner | QFile::ExeOwner);
    // Permission bits do not stop root, so root needs the immutable attribute, which not all file
    // systems support.
    const bool root = geteuid() == 0;
    if (root)
        Executa(u"chattr"_s, {u"+i"_s, pasta});
    // Tries a real write instead of relying on the two steps above, since either may have had no
    // effect.
    QFile teste(QDir(pasta).filePath(u"teste"_s));
    const bool gravavel = teste.open(QIODevice::WriteOnly);
    teste.remove();
    // Both calls are made while the folder is locked, and their results are checked only after it
    // is unlocked. A failing assertion in between would leave a folder that QTemporaryDir cannot
    // delete.
    const auto r = gravavel ? jet::CatalogoPreparado{} : jet::PreparaCatalogo(mdb, opcoes);
    const auto r2 = gravavel ? jet::CatalogoPreparado{} : jet::PreparaCatalogo(mdb, opcoes);
    if (root)
        Executa(u"chattr"_s, {u"-i"_s, pasta});
    QFile::setPermissions(pasta, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (gravavel)
        GTEST_SKIP() << "cannot make a folder unwritable here";
    ASSERT_TRUE(r.ok) << r.erro.toStdString();
    EXPECT_TRUE(r.importou);
    EXPECT_EQ(QFileInfo(r.caminhoSQLite).absolutePath(), QDir(opcoes.pastaCacheUsuario).absolutePath());
    // The user folder is the second candidate of CaminhosCache, so this ties the path used to the
    // list that function gives.
    EXPECT_EQ(r.caminhoSQLite, jet::CaminhosCache(mdb, opcoes.pastaCacheUsuario).at(1));
    EXPECT_TRUE(r2.ok);
    EXPECT_FALSE(r2.importou) << "the user-folder cache is reused";
}

TEST_F(Catalogo, HangingOrCrashingImportIsStoppedAndReported) {
    const QString mdb = Copia("DateTestDatabase.mdb");
    if (mdb.isEmpty())
        GTEST_SKIP() << SemDados();
    // Each pair holds the body of a shell script and a phrase its error must contain. The tool
    // gets the source as $1 and the destination as $2. The cases are a hang, a death by signal, an
    // orderly failure whose stderr is passed on, and an exit code of 0 with an output that is not
    // a database.
    const std::pair<const char*, const char*> ferramentas[] = {
        {"exec sleep 30\n", "tempo limite"},
        {"kill -SEGV $$\n", "terminou de forma anormal"},
        {"echo \"$1: tabela X: valor ilegível\" >&2; exit 1\n", "tabela X: valor ilegível"},
        {"echo ok > \"$2\"; exit 0\n", "não é um banco de dados"},
    };
    for (const auto& [script, motivo] : ferramentas) {
        const QString ferramenta = dir.filePath(u"ferramenta.sh"_s);
        GravaArquivo(ferramenta, "#!/bin/sh\n"_ba + script);
        QFile::setPermissions(ferramenta, QFile::ReadOwner | QFile::ExeOwner);
        opcoes.ferramentaImportacao = ferramenta;
        // One second against the script's thirty, so the first case ends by the limit and not by
        // itself.
        opcoes.tempoLimiteMs = 1000;
        const auto r = jet::PreparaCatalogo(mdb, opcoes);
        EXPECT_FALSE(r.ok) << script;
        EXPECT_TRUE(r.erro.contains(QString::fromUtf8(motivo))) << r.erro.toStdString();
        EXPECT_TRUE(r.erro.contains(mdb)) << r.erro.toStdString();
        // Checked after each script, so a failed import leaves neither a cache nor a partial file
        // for the next one to find.
        EXPECT_EQ(Arquivos(), QStringList{u"catalogo.mdb"_s}) << script;
    }
}

TEST_F(Catalogo, NewCacheGetsTheDeclaredIndexesAndSkipsOnesThatDoNotFit) {
    const QString mdb = Copia("DateTestDatabase.mdb");
    if (mdb.isEmpty())
        GTEST_SKIP() << SemDados();
    // A stand-in import that writes a known SQLite file, so the indexes can be checked by name.
    const QString pronto = dir.filePath(u"pronto.sqlite"_s);
    // The three tables are the ones the fixture requires; without them the result would be refused
    // before the indexes matter.
    ASSERT_TRUE(testcommon::WriteCatalogue(
        pronto, u"create table orders (id); create table products (id); create table \"Umsätze\" (id);"_s,
        false));
    const QString ferramenta = dir.filePath(u"ferramenta.sh"_s);
    // The script ignores the Jet file and copies the prepared database to the destination it is
    // given.
    GravaArquivo(ferramenta, "#!/bin/sh\ncp \"" + QFile::encodeName(pronto) + "\" \"$2\"\n");
    QFile::setPermissions(ferramenta, QFile::ReadOwner | QFile::ExeOwner);
    opcoes.ferramentaImportacao = ferramenta;
    // The second statement names a table that does not exist. It must be passed over without
    // failing the preparation or costing the first index.
    opcoes.indices = {u"CREATE INDEX orders_id ON orders (id)"_s, u"CREATE INDEX falta ON nowhere (x)"_s};
    const auto r = jet::PreparaCatalogo(mdb, opcoes);
    ASSERT_TRUE(r.ok) << r.erro.toStdString();
    sqlite3* db = nullptr;
    // Opened directly through SQLite and read-only, so the check sees what is stored in the cache
    // and cannot alter it.
    ASSERT_EQ(
        sqlite3_open_v2(QFile::encodeName(r.caminhoSQLite).constData(), &db, SQLITE_OPEN_READONLY, nullptr),
        SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type = 'index' ORDER BY name", -1, &st,
                       nullptr);
    QStringList indices;
    while (sqlite3_step(st) == SQLITE_ROW)
        indices << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    sqlite3_close(db);
    // The tables have no keys, so SQLite adds no indexes of its own and the list holds just the
    // declared one that fits.
    EXPECT_EQ(indices, QStringList{u"orders_id"_s});
}

} // namespace
