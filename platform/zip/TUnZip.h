#pragma once
// Extracts the entries of a zip archive whose names end with a suffix into one folder, each to a
// temporary file of its own that the caller renames into place. A name keeps only its last part;
// an archive holding an empty, absolute or ".." name, or two entries that would land on the same
// file, is refused whole. A checksum error or a write that fails (a full disk) fails the whole
// extraction, and so does an archive that expands past the byte cap or past the folder's free
// space. On any failure every file written is removed again.
#include <QList>
#include <QString>

namespace unzip {

struct EntradaExtraida {
    QString nome;    // the entry's name without its folder part, e.g. "catalogo.mdb"
    QString arquivo; // the temporary file holding its bytes, in the destination folder
    qint64 tamanho = 0;
};

struct Extracao {
    bool ok = false;
    QString erro;
    QList<EntradaExtraida> entradas;
    // The folder had too little free space (found before writing, or a write refused for it).
    bool semEspaco = false;
    qint64 necessario = 0; // bytes of the entries to extract
};

// Temporary files are named "<nome>.novo-XXXXXX", so that a leftover of a killed run can be
// recognised and removed.
inline constexpr char16_t kMarcaTemporario[] = u".novo-";

// `sufixo` compares without regard to case (".mdb" takes "CATALOGO.MDB" too).
Extracao Extrai(const QString& arquivoZip, const QString& pasta, const QString& sufixo, qint64 limiteBytes);

// The entry's name reduced to its last part; empty when the name must be refused.
QString NomeLimpo(const QString& nomeNoArquivo);

} // namespace unzip
