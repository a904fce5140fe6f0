/*
 * Builds the disk state the update tests start from and reads it back for comparison. Catalogues
 * are made as bytes through a short-lived SQLite file, then written to a program folder or packed
 * into a zip. Ambiente ties this together: its constructor creates the folders, writes the
 * catalogue, and only then starts the module on them.
 */
#include "Arquivos.h"

#include "TestCommon.h"
#include "module.h"
#include "uArquivos.h"
#include <QDir>
#include <QFile>
#include <QUuid>
#include <zip.h>

using namespace Qt::StringLiterals;

namespace teste {

bool GravaZip(const QString& caminho, const QList<Entrada>& entradas, bool guardado) {
    int erro = 0;
    zip_t* z = zip_open(QFile::encodeName(caminho).constData(), ZIP_CREATE | ZIP_TRUNCATE, &erro);
    if (!z)
        return false;
    for (const Entrada& e : entradas) {
        // The final 0 leaves the buffer with the caller: libzip reads it only in zip_close, so
        // `entradas` must stay unchanged until then.
        zip_source_t* s = zip_source_buffer(z, e.dados.constData(), zip_uint64_t(e.dados.size()), 0);
        const zip_int64_t i = zip_file_add(z, e.nome.toUtf8().constData(), s, ZIP_FL_ENC_UTF_8);
        if (i < 0) {
            // A successful zip_file_add takes over the source; after a failure it is still ours to
            // free.
            zip_source_free(s);
            zip_discard(z);
            return false;
        }
        if (guardado)
            zip_set_file_compression(z, zip_uint64_t(i), ZIP_CM_STORE, 0);
    }
    return zip_close(z) == 0;
}

bool EstragaByte(const QString& caminho, const QByteArray& trecho) {
    QByteArray b = Le(caminho);
    const qsizetype i = b.indexOf(trecho);
    if (i < 0)
        return false;
    // Toggles one bit, so the length stays the same: 'a' (0x61) becomes 'A' (0x41).
    b[i] = char(b[i] ^ 0x20);
    return Grava(caminho, b);
}

QByteArray Le(const QString& caminho) {
    QFile f(caminho);
    // A file that cannot be opened and an empty one both give an empty array.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool Grava(const QString& caminho, const QByteArray& dados) {
    QFile f(caminho);
    return f.open(QIODevice::WriteOnly) && f.write(dados) == dados.size();
}

QByteArray Catalogo(const QString& pasta, const QString& data, const QString& sql) {
    const QString arquivo = QDir(pasta).filePath(QUuid::createUuid().toString(QUuid::Id128) + u".sqlite"_s);
    // `sql` runs after the date row is in, so a test can also delete or alter that row.
    if (!testcommon::WriteCatalogue(arquivo, u"insert into atualizacao values ('%1');"_s.arg(data) + sql))
        return {};
    QByteArray b = Le(arquivo);
    QFile::remove(arquivo);
    return b;
}

QStringList Arquivos(const QString& pasta) {
    return QDir(pasta).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

Ambiente::Ambiente(const QString& data, const QString& sql)
    : pasta(raiz.filePath(u"programa"_s))
    , config(raiz.filePath(u"config"_s))
    , pastas(QDir(pasta).filePath(u"Catalogo"_s), config) {
    QDir().mkpath(pasta);
    QDir().mkpath(config);
    catalogo = Catalogo(raiz.path(), data, sql);
    Grava(Arquivo(u"catalogo.mdb"_s), catalogo);
    Reinicia();
}

Ambiente::~Ambiente() {
    modulo.reset();
}

QString Ambiente::Arquivo(const QString& nome) const {
    return QDir(pasta).filePath(nome);
}

QStringList Ambiente::Arquivos() const {
    // The qualifier is needed: the member's name hides the free function.
    QStringList l = teste::Arquivos(pasta);
    l.removeAll(u"CATALOGO.ini"_s);
    return l;
}

void Ambiente::Reinicia() {
    // Destroys the old module before the new one is built; assignment alone would let both exist
    // at once.
    modulo.reset();
    modulo = std::make_unique<Tdm>(uAmbiente{pastas});
    modulo->DataModuleCreate();
}

} // namespace teste
