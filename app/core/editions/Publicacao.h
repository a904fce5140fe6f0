#pragma once
// What the maker publishes for an edition: a folder any static HTTP server can serve, laid out as
// the program's update reads it (qav/data_atualizacao.php, qav/Downloads/catalogo.zip), with a
// detached signature of the archive, signed deltas from earlier editions and a signed manifest
// naming sizes and hashes.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace publicacao {

// The content hash (hex) of every table's rows, so that two files holding the same rows hash alike
// whatever their order and page layout (see Conteudo.h). Nothing, with `erro` set, when the file
// cannot be read as an SQLite catalogue.
std::optional<QByteArray> HashConteudo(const QString& sqlite, QString* erro);
// SHA-256 (hex) of a file's bytes, as the manifest names them; empty when it cannot be read.
QByteArray Sha256(const QString& arquivo);

struct Opcoes {
    QString nova;                 // the new edition: an SQLite catalogue, or a Jet/Access file
    QString anteriores;           // a folder of earlier editions (catalogue files), may be empty
    QString chaveSecreta;         // an unencrypted minisign secret key file
    QString saida;                // the folder to write
    QString ferramentaImportacao; // mdb2sqlite, for a Jet edition
    int deltas = 3;               // deltas from this many of the newest earlier editions
};

struct Resultado {
    bool ok = false;
    QString erro;
    QStringList escritos; // the files written, relative to the output folder
    QStringList avisos;   // what was left out (a delta that could not be made) and why
};

Resultado Publica(const Opcoes& opcoes);

// The file names inside the output folder.
inline constexpr char16_t kArquivoData[] = u"qav/data_atualizacao.php";
inline constexpr char16_t kArquivoZip[] = u"qav/Downloads/catalogo.zip";
inline constexpr char16_t kManifesto[] = u"qav/manifesto.json";
inline constexpr char16_t kPastaDeltas[] = u"qav/Downloads/deltas/";
inline constexpr char16_t kExtensaoAssinatura[] = u".minisig";

} // namespace publicacao
