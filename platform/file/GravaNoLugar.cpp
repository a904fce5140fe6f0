/*
 * Sets the temporary's mode, renames it over the destination and then syncs the folder; a folder
 * that cannot be opened or synced does not change the result.
 */
#include "GravaNoLugar.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace arquivo {

namespace {

// The umask without changing it: Linux shows it in /proc; elsewhere it is set and put back.
mode_t Umask() {
    QFile status(u"/proc/self/status"_s);
    if (status.open(QIODevice::ReadOnly))
        while (!status.atEnd())
            if (const QByteArray linha = status.readLine(); linha.startsWith("Umask:")) {
                bool ok = false;
                const uint m = linha.mid(6).trimmed().toUInt(&ok, 8);
                if (ok)
                    return mode_t(m);
            }
    // The mask can only be read by setting it, so the whole process has 022 for a moment.
    const mode_t m = ::umask(022);
    ::umask(m);
    return m;
}

mode_t Modo(const QString& modelo) {
    struct stat s {};
    // 07777 drops the file type from st_mode; without a model, a umask of 022 gives 0644.
    return ::stat(QFile::encodeName(modelo).constData(), &s) == 0 ? s.st_mode & 07777 : 0666 & ~Umask();
}

} // namespace

bool PoeNoLugar(const QString& temporario, const QString& destino, const QString& modelo, QString* erro) {
    const QByteArray de = QFile::encodeName(temporario);
    const QByteArray para = QFile::encodeName(destino);
    // The mode comes before the rename, so the destination never shows the temporary's own. A
    // failing chmod skips the rename, and errno stays that of the failed call.
    if (::chmod(de.constData(), Modo(modelo.isEmpty() ? destino : modelo)) != 0 ||
        ::rename(de.constData(), para.constData()) != 0) {
        if (erro)
            *erro = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    if (const int pasta =
            ::open(QFile::encodeName(QFileInfo(destino).absolutePath()).constData(), O_RDONLY | O_DIRECTORY);
        pasta >= 0) {
        ::fsync(pasta);
        ::close(pasta);
    }
    return true;
}

} // namespace arquivo
