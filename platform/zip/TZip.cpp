/*
 * Builds the archive in a ".parcial" file next to the destination and renames it once zip_close
 * has succeeded. Adding an entry only registers its source. Failures are reported through `erro`,
 * which must not be null.
 */
#include "TZip.h"

#include <QFile>
#include <zip.h>

using namespace Qt::StringLiterals;

namespace compacta {

bool Cria(const QString& destino, const QList<Entrada>& entradas, QString* erro) {
    const QString parcial = destino + u".parcial"_s;
    QFile::remove(parcial);
    int codigo = 0;
    zip_t* z = zip_open(QFile::encodeName(parcial).constData(), ZIP_CREATE | ZIP_TRUNCATE, &codigo);
    if (!z) {
        zip_error_t e;
        zip_error_init_with_code(&e, codigo);
        *erro = u"%1: %2"_s.arg(destino, QString::fromUtf8(zip_error_strerror(&e)));
        zip_error_fini(&e);
        return false;
    }
    for (const Entrada& en : entradas) {
        // The 0 and -1 take the file from its start to its end. Once added, the source belongs to
        // the archive, so it is freed only when adding fails.
        zip_source_t* fonte = zip_source_file(z, QFile::encodeName(en.arquivo).constData(), 0, -1);
        if (!fonte || zip_file_add(z, en.nome.toUtf8().constData(), fonte, ZIP_FL_ENC_UTF_8) < 0) {
            zip_source_free(fonte);
            *erro = u"%1: %2"_s.arg(en.arquivo, QString::fromUtf8(zip_strerror(z)));
            zip_discard(z);
            return false;
        }
    }
    // Sources are read at close, so a file that cannot be read fails here.
    if (zip_close(z) < 0) {
        *erro = u"%1: %2"_s.arg(destino, QString::fromUtf8(zip_strerror(z)));
        // A failed zip_close leaves the handle open.
        zip_discard(z);
        QFile::remove(parcial);
        return false;
    }
    // QFile::rename does not replace an existing file, so the old archive goes first.
    QFile::remove(destino);
    if (!QFile::rename(parcial, destino)) {
        *erro = u"%1: não foi possível gravar o arquivo"_s.arg(destino);
        return false;
    }
    return true;
}

} // namespace compacta
