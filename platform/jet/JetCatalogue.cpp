/*
 * Turns a catalogue path into the path of an SQLite file with the required tables. An SQLite
 * catalogue is checked and used in place; a Jet/ACE one is converted by an external tool, and the
 * result is kept as a cache for as long as its stored key matches the source. PreparaCatalogo
 * drives this: it looks for a valid cache in each candidate place, and failing that imports into a
 * temporary file, checks it, adds indexes and key, and renames it over the cache. ValidaSQLite and
 * Importa return an empty string for success, otherwise a reason that Falha wraps with the path.
 */
#include "JetCatalogue.h"
#include "Diario.h"
#include "Sqlite.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <filesystem>
#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace jet {

namespace {

// Bumped whenever the import writes different tables or values, so that older caches are rebuilt.
constexpr int VersaoImportacao = 1;
// 65536 bytes: a change further into the file shows only through its size or modification time.
constexpr qint64 BytesDaChave = 16 * 4096;
constexpr auto TabelaOrigem = "mdb2sqlite_origem";

// Identifies one state of the source file; a cache is current only when all three members are
// equal.
struct Chave {
    qint64 tamanho = 0;
    qint64 modificado = 0;
    QByteArray hash;
    bool operator==(const Chave&) const = default;
};

std::optional<Chave> ChaveDe(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QFileInfo info(f);
    // A file shorter than BytesDaChave is hashed whole. The hash is kept as hex digits, which
    // GravaChave can put between quotes as they are.
    return Chave{info.size(), info.lastModified().toMSecsSinceEpoch(),
                 QCryptographicHash::hash(f.read(BytesDaChave), QCryptographicHash::Sha256).toHex()};
}

class Banco {
public:
    Banco(const QString& path, db::Sqlite::Modo modo)
        : m_banco(QFile::encodeName(path).toStdString(), modo)
        , m_db(m_banco.Handle()) {}
    bool Aberto() const { return m_db; }
    QString Erro() const { return QString::fromStdString(m_banco.Mensagem()); }

    // Tables of `exigidas` that the database lacks; empty with `erro` set when it cannot be read.
    std::optional<QStringList> Ausentes(const QStringList& exigidas) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(m_db, "SELECT name FROM sqlite_master WHERE type = 'table'", -1, &st,
                               nullptr) != SQLITE_OK)
            return std::nullopt;
        QStringList existentes;
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW)
            existentes << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
        // Ending on another code means the list was read only in part, and tables that exist would
        // be reported as missing.
        if (rc != SQLITE_DONE)
            return std::nullopt;
        QStringList ausentes;
        // SQLite ignores case in table names, so the comparison does too.
        for (const QString& t : exigidas)
            if (!existentes.contains(t, Qt::CaseInsensitive))
                ausentes << t;
        return ausentes;
    }

    std::optional<Chave> LeChave() {
        sqlite3_stmt* st = nullptr;
        std::optional<Chave> chave;
        const QByteArray sql =
            "SELECT tamanho, modificado, hash FROM "_ba + TabelaOrigem + " WHERE versao = ?";
        if (sqlite3_prepare_v2(m_db, sql.constData(), -1, &st, nullptr) == SQLITE_OK) {
            sqlite3_bind_int(st, 1, VersaoImportacao);
            if (sqlite3_step(st) == SQLITE_ROW)
                chave = Chave{sqlite3_column_int64(st, 0), sqlite3_column_int64(st, 1),
                              QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(st, 2)))};
        }
        // Also reached when the prepare failed: st is then null, which sqlite3_finalize accepts.
        sqlite3_finalize(st);
        return chave;
    }

    // Meant for a freshly imported file: the CREATE has no IF NOT EXISTS and fails when the key
    // table is already there, and sqlite3_exec then stops before the INSERT.
    bool GravaChave(const Chave& c) {
        const QByteArray sql = "CREATE TABLE "_ba + TabelaOrigem +
                               " (versao INTEGER, tamanho INTEGER, modificado INTEGER, hash TEXT);"
                               "INSERT INTO "_ba +
                               TabelaOrigem + " VALUES (" + QByteArray::number(VersaoImportacao) + ", " +
                               QByteArray::number(c.tamanho) + ", " + QByteArray::number(c.modificado) +
                               ", '" + c.hash + "');";
        return sqlite3_exec(m_db, sql.constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
    }

    // The import copies no indexes; the searches need the ones the program's schema declares.
    void CriaIndices(const QStringList& indices) {
        // Results are ignored: an index that cannot be created neither fails the import nor keeps
        // the next ones from being tried.
        for (const QString& sql : indices)
            sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, nullptr);
    }

private:
    // Must stay declared before m_db, which is initialised from its handle; members are
    // initialised in the order of declaration.
    db::Sqlite m_banco;
    sqlite3* const m_db;
};

QString Falha(const QString& path, const QString& motivo) {
    return u"Não foi possível abrir o catálogo \"%1\": %2"_s.arg(QDir::toNativeSeparators(path), motivo);
}

QString Lista(const QStringList& nomes) {
    return nomes.join(u", "_s);
}

// Checks an SQLite catalogue: it opens and holds every required table.
QString ValidaSQLite(const QString& path, const QStringList& exigidas) {
    if (!db::RecuperaDiario(path))
        return db::MotivoDiarioPendente();
    Banco db(path, db::Sqlite::Modo::Leitura);
    if (!db.Aberto())
        return db.Erro();
    const auto ausentes = db.Ausentes(exigidas);
    if (!ausentes)
        return u"não é um banco de dados legível (%1)"_s.arg(db.Erro());
    if (!ausentes->isEmpty())
        return u"faltam as tabelas do catálogo: %1"_s.arg(Lista(*ausentes));
    return {};
}

// A refusal needs no reason, since it only makes PreparaCatalogo try the next place or import
// again.
bool CacheValido(const QString& cache, const Chave& chave, const QStringList& exigidas) {
    if (!QFileInfo::exists(cache) || DetectaFormato(cache) != FormatoArquivo::SQLite ||
        !db::RecuperaDiario(cache))
        return false;
    Banco db(cache, db::Sqlite::Modo::Leitura);
    // LeChave gives an empty optional when the key table is missing or was written under another
    // VersaoImportacao. That differs from every key, so such a cache is refused here.
    if (!db.Aberto() || db.LeChave() != chave)
        return false;
    const auto ausentes = db.Ausentes(exigidas);
    return ausentes && ausentes->isEmpty();
}

// Runs the import tool on `origem`, writing `destino`; empty on success, else the reason.
QString Importa(const QString& origem, const QString& destino, const OpcoesCatalogo& opcoes) {
    QProcess p;
    p.setProgram(opcoes.ferramentaImportacao);
    p.setArguments({origem, destino});
    p.start(QIODevice::ReadOnly);
    if (!p.waitForStarted())
        return u"o importador \"%1\" não pôde ser executado (%2)"_s.arg(opcoes.ferramentaImportacao,
                                                                        p.errorString());
    if (!p.waitForFinished(opcoes.tempoLimiteMs)) {
        // The second wait lets the killed tool end before the caller removes the files it was
        // writing.
        p.kill();
        p.waitForFinished();
        // Divided by 1000.0 to keep fractions: 1500 ms is shown as 1.5 s.
        return u"a importação excedeu o tempo limite de %1 s (arquivo danificado?)"_s.arg(
            opcoes.tempoLimiteMs / 1000.0);
    }
    // Tested before the exit code, which means nothing after a crash.
    if (p.exitStatus() == QProcess::CrashExit)
        return u"o importador terminou de forma anormal (arquivo danificado)"_s;
    if (p.exitCode() == 0)
        return {};
    // The tool's own line names the file; keep only what is wrong with it.
    const QStringList linhas = QString::fromUtf8(p.readAllStandardError()).split(u'\n', Qt::SkipEmptyParts);
    QString motivo =
        linhas.isEmpty() ? u"a importação falhou (código %1)"_s.arg(p.exitCode()) : linhas.last().trimmed();
    // Falha names the path again, so it is cut here: the 2 covers the colon and the blank, and
    // "/a/b.mdb: x" leaves "x".
    if (motivo.startsWith(origem + u": "_s))
        motivo = motivo.mid(origem.size() + 2);
    return motivo;
}

// Replaces `destino` in one step (rename over it), so a reader never sees half a cache.
bool Substitui(const QString& novo, const QString& destino) {
    // With an error_code the rename reports failure through ec instead of throwing.
    std::error_code ec;
    std::filesystem::rename(QFile::encodeName(novo).toStdString(), QFile::encodeName(destino).toStdString(),
                            ec);
    return !ec;
}

// Tests the folder by really creating `teste` in it. An existing file of that name is truncated
// and removed, so pass only a name nobody needs; PreparaCatalogo passes the one the import will
// write next.
bool PastaGravavel(const QString& pasta, const QString& teste) {
    if (!QDir().mkpath(pasta))
        return false;
    QFile f(teste);
    const bool ok = f.open(QIODevice::WriteOnly);
    f.remove();
    return ok;
}

} // namespace

FormatoArquivo DetectaFormato(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return FormatoArquivo::Desconhecido;
    // 20 bytes hold the 4 that open a Jet page plus the 16 of the engine's name with its closing
    // zero. The _ba literals keep their embedded zeros, which a plain C string would end at.
    const QByteArray inicio = f.read(20);
    if (inicio.startsWith("SQLite format 3\0"_ba))
        return FormatoArquivo::SQLite;
    // Page 0 of a Jet/ACE file: type 0, then 01 00 00 and the engine's name.
    if (inicio.size() == 20 && inicio.startsWith("\x00\x01\x00\x00"_ba) &&
        (inicio.mid(4) == "Standard Jet DB\0"_ba || inicio.mid(4) == "Standard ACE DB\0"_ba))
        return FormatoArquivo::Jet;
    return FormatoArquivo::Desconhecido;
}

// The order is the order of preference: PreparaCatalogo tries the catalogue's own folder first,
// then the user's cache folder.
QStringList CaminhosCache(const QString& path, const QString& pastaCacheUsuario) {
    const QFileInfo info(path);
    const QString nome = info.completeBaseName();
    // Only the last suffix is dropped: dados.v2.mdb gives dados.v2.cache.sqlite.
    QStringList caminhos{info.absoluteDir().filePath(nome + u".cache.sqlite"_s)};
    if (!pastaCacheUsuario.isEmpty()) {
        // Two catalogues of the same name in different folders must not share a cache.
        const QByteArray id =
            QCryptographicHash::hash(info.absoluteFilePath().toUtf8(), QCryptographicHash::Sha256)
                .toHex()
                .left(12);
        caminhos
            << QDir(pastaCacheUsuario).filePath(nome + u'-' + QString::fromLatin1(id) + u".cache.sqlite"_s);
    }
    return caminhos;
}

CatalogoPreparado PreparaCatalogo(const QString& path, const OpcoesCatalogo& opcoes) {
    CatalogoPreparado r;
    const QFileInfo info(path);
    if (!info.isFile()) {
        r.erro = Falha(path, u"arquivo não encontrado"_s);
        return r;
    }
    switch (DetectaFormato(path)) {
    case FormatoArquivo::SQLite:
        r.erro = ValidaSQLite(path, opcoes.tabelasExigidas);
        r.ok = r.erro.isEmpty();
        // Compared before Falha wraps the reason, after which the texts would no longer match.
        r.diarioPendente = r.erro == db::MotivoDiarioPendente();
        if (r.ok)
            r.caminhoSQLite = path;
        else
            r.erro = Falha(path, r.erro);
        return r;
    case FormatoArquivo::Desconhecido:
        r.erro = Falha(path, info.size() == 0 ? u"arquivo vazio"_s
                                              : u"não é um banco de dados SQLite nem Jet/Access"_s);
        return r;
    case FormatoArquivo::Jet:
        break;
    }

    // Taken before the import: if the source changes while the tool reads it, the stored key is
    // the old one and the next call imports again.
    const auto chave = ChaveDe(path);
    if (!chave) {
        r.erro = Falha(path, u"arquivo ilegível"_s);
        return r;
    }
    const QStringList caches = CaminhosCache(path, opcoes.pastaCacheUsuario);
    // All places are searched before importing, so a valid cache in the second is found even when
    // the first has none.
    for (const QString& cache : caches) {
        if (CacheValido(cache, *chave, opcoes.tabelasExigidas)) {
            r.ok = true;
            r.caminhoSQLite = cache;
            return r;
        }
    }

    for (const QString& cache : caches) {
        // The process number keeps two running programs from importing into the same temporary
        // file.
        const QString novo = u"%1.novo-%2"_s.arg(cache).arg(QCoreApplication::applicationPid());
        // A journal left beside a cache would be rolled back into the new one.
        if (!PastaGravavel(QFileInfo(cache).absolutePath(), novo) ||
            QFileInfo::exists(db::ArquivoDiario(cache)))
            continue;
        QString motivo = Importa(info.absoluteFilePath(), novo, opcoes);
        if (motivo.isEmpty()) {
            // Checked before the key is written, so a file that lacks a required table never
            // becomes a cache.
            motivo = ValidaSQLite(novo, opcoes.tabelasExigidas);
            if (motivo.isEmpty()) {
                // The enclosing block destroys this Banco before Substitui renames the file it has
                // open.
                Banco db(novo, db::Sqlite::Modo::Escrita);
                db.CriaIndices(opcoes.indices);
                if (!db.GravaChave(*chave))
                    motivo = u"não foi possível gravar o cache \"%1\""_s.arg(novo);
            }
            if (motivo.isEmpty() && !Substitui(novo, cache))
                motivo = u"não foi possível gravar o cache \"%1\""_s.arg(cache);
        }
        // On success the rename has already taken this name away and there is nothing to remove.
        QFile::remove(novo);
        QFile::remove(novo + u".parcial"_s); // left behind when the tool was killed
        // Once an import was tried its failure is final; only a folder refused by the tests above
        // leads to the next place.
        if (!motivo.isEmpty()) {
            r.erro = Falha(path, motivo);
            return r;
        }
        r.ok = true;
        r.importou = true;
        r.caminhoSQLite = cache;
        return r;
    }
    // Reached only when every place was skipped.
    r.erro = Falha(path, u"nenhuma pasta gravável para o cache"_s);
    return r;
}

} // namespace jet
