/*
 * Keeps one JSON object on disk that maps a file's absolute path to its identity and content hash.
 * Guarda reads the whole object, replaces one entry and writes everything back, while Le gives the
 * hash out only if the stored identity equals the current or given one.
 */
#include "ConteudoGuardado.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace conteudoguardado {

namespace {

QString Arquivo(const QString& pastaCache) {
    return QDir(pastaCache).filePath(u"conteudo-catalogo.json"_s);
}

// A missing or unparsable cache file gives an empty object, so it reads as a miss and the next
// Guarda rebuilds it.
QJsonObject Todos(const QString& pastaCache) {
    QFile f(Arquivo(pastaCache));
    return f.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(f.readAll()).object() : QJsonObject();
}

} // namespace

QByteArray Identidade(const QString& arquivo) {
    struct stat s {};
    if (::stat(QFile::encodeName(arquivo).constData(), &s) != 0 || !S_ISREG(s.st_mode))
        return {};
    const auto tempo = [](const timespec& t) {
        return QByteArray::number(qint64(t.tv_sec)) + '.' + QByteArray::number(qint64(t.tv_nsec));
    };
    // Size 4096, modified at 10 s 5 ns and changed at 12 s, ends in "4096:10.5:12.0". The
    // nanoseconds are not padded: the text is for comparing, not for reading as a decimal.
    return QByteArray::number(quint64(s.st_dev)) + ':' + QByteArray::number(quint64(s.st_ino)) + ':' +
           QByteArray::number(qint64(s.st_size)) + ':' + tempo(s.st_mtim) + ':' + tempo(s.st_ctim);
}

QByteArray Le(const QString& pastaCache, const QString& arquivo, const QByteArray& identidade) {
    const QByteArray id = identidade.isEmpty() ? Identidade(arquivo) : identidade;
    const QJsonObject e = Todos(pastaCache).value(QFileInfo(arquivo).absoluteFilePath()).toObject();
    const QByteArray hash = e.value(u"conteudo"_s).toString().toLatin1();
    // An absent entry yields empty strings, which the length test turns into a miss.
    return !id.isEmpty() && e.value(u"identidade"_s).toString().toLatin1() == id && hash.size() == 64
               ? hash
               : QByteArray();
}

void Guarda(const QString& pastaCache, const QString& arquivo, const QByteArray& hash,
            const QByteArray& identidade) {
    const QByteArray id = identidade.isEmpty() ? Identidade(arquivo) : identidade;
    if (id.isEmpty() || hash.size() != 64 || !QDir().mkpath(pastaCache))
        return;
    QJsonObject todos = Todos(pastaCache);
    todos.insert(
        QFileInfo(arquivo).absoluteFilePath(),
        QJsonObject{{u"identidade"_s, QString::fromLatin1(id)}, {u"conteudo"_s, QString::fromLatin1(hash)}});
    // Another program's run may read it at the same time: it sees the old file or the new.
    QSaveFile f(Arquivo(pastaCache));
    if (f.open(QIODevice::WriteOnly))
        f.write(QJsonDocument(todos).toJson(QJsonDocument::Compact));
    // After a failed open or write, commit returns false and the old cache file stays in place.
    if (!f.commit())
        qWarning().noquote() << "hash do catálogo não guardado:" << f.errorString();
}

} // namespace conteudoguardado
