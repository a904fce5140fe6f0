#pragma once
// The catalogue file may be an SQLite database or a genuine Jet/Access file; a Jet file is imported
// once (in a child process) into an SQLite cache that is reused while the Jet file is unchanged.
#include <QString>
#include <QStringList>

namespace jet {

enum class FormatoArquivo { SQLite, Jet, Desconhecido };

// By the first bytes of the file.
FormatoArquivo DetectaFormato(const QString& path);

struct OpcoesCatalogo {
    QString ferramentaImportacao; // full path of mdb2sqlite
    QString pastaCacheUsuario;    // fallback cache folder when the catalogue's folder is not writable
    int tempoLimiteMs = 120000;   // child process time limit
    QStringList tabelasExigidas;  // catalogue tables that must exist (case-insensitive)
    QStringList indices;          // CREATE INDEX statements run on a new cache; one that fails is skipped
};

struct CatalogoPreparado {
    bool ok = false;
    QString caminhoSQLite;
    QString erro;
    bool importou = false;
    bool diarioPendente = false; // an interrupted write that cannot be rolled back where the file lies
};

// SQLite file: checked and returned as is. Jet file: imported into a cache file beside it (or in the
// user's cache folder), reused while size, modification time and a hash of its first pages are
// unchanged. Any failure: ok=false and a one-line message that names the file; a good cache is never
// replaced by a bad import.
CatalogoPreparado PreparaCatalogo(const QString& path, const OpcoesCatalogo& opcoes);

// Where the cache of a Jet file lies: beside it first, then in the user's cache folder.
QStringList CaminhosCache(const QString& path, const QString& pastaCacheUsuario);

} // namespace jet
