#pragma once
// Fixtures of the update tests: zip archives written with libzip, catalogues, folder listings.
#include "uArquivos.h"
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>
#include <utility>

class Tdm;

namespace teste {

using namespace Qt::StringLiterals;

struct Entrada {
    QString nome;
    QByteArray dados;
};

// Writes a zip archive; `guardado` stores without compression (so that a byte can be spoilt).
bool GravaZip(const QString& caminho, const QList<Entrada>& entradas, bool guardado = false);
// Flips one byte of the first occurrence of `trecho` in the file.
bool EstragaByte(const QString& caminho, const QByteArray& trecho);

QByteArray Le(const QString& caminho);
bool Grava(const QString& caminho, const QByteArray& dados);
// A catalogue file with one edition date and the rows of `sql`, as bytes.
QByteArray Catalogo(const QString& pasta, const QString& data, const QString& sql = {});
// The file names of a folder, sorted.
QStringList Arquivos(const QString& pasta);

// A program folder with a catalogue of the given edition date and the data module on it; the
// settings of both locations live inside the folder.
struct Ambiente {
    QTemporaryDir raiz;
    QString pasta;   // the program folder
    QString config;  // the per-user settings folder
    uArquivo pastas; // the two, as the data module has them
    std::unique_ptr<Tdm> modulo;
    QByteArray catalogo; // the bytes of "catalogo.mdb" as written

    explicit Ambiente(const QString& data = u"2005-08-01 00:00:00"_qs, const QString& sql = {});
    ~Ambiente();
    QString Arquivo(const QString& nome) const;
    // The folder's files but the settings file beside the program.
    QStringList Arquivos() const;
    // Starts the data module again, as the next start of the program does.
    void Reinicia();
};

} // namespace teste
