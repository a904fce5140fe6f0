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

QJsonObject Todos(const QString& pastaCache) {
    QFile f(Arquivo(pastaCache));
    return f.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(f.readAll()).object() : QJsonObject();
}

// What tells one state of the file from another; nothing for a file that is not there.
QJsonObject Identidade(const QString& arquivo) {
    struct stat s {};
    if (::stat(QFile::encodeName(arquivo).constData(), &s) != 0 || !S_ISREG(s.st_mode))
        return {};
    return {{u"tamanho"_s, qint64(s.st_size)},
            {u"modificado"_s, QString::number(s.st_mtim.tv_sec) + u'.' + QString::number(s.st_mtim.tv_nsec)},
            {u"inode"_s, QString::number(s.st_ino)}};
}

} // namespace

QByteArray Le(const QString& pastaCache, const QString& arquivo) {
    const QJsonObject id = Identidade(arquivo);
    QJsonObject e = Todos(pastaCache).value(QFileInfo(arquivo).absoluteFilePath()).toObject();
    const QByteArray hash = e.take(u"conteudo"_s).toString().toLatin1();
    return !id.isEmpty() && e == id && hash.size() == 64 ? hash : QByteArray();
}

void Guarda(const QString& pastaCache, const QString& arquivo, const QByteArray& hash) {
    QJsonObject e = Identidade(arquivo);
    if (e.isEmpty() || hash.size() != 64 || !QDir().mkpath(pastaCache))
        return;
    e.insert(u"conteudo"_s, QString::fromLatin1(hash));
    QJsonObject todos = Todos(pastaCache);
    todos.insert(QFileInfo(arquivo).absoluteFilePath(), e);
    // Another program's run may read it at the same time: it sees the old file or the new.
    QSaveFile f(Arquivo(pastaCache));
    if (f.open(QIODevice::WriteOnly))
        f.write(QJsonDocument(todos).toJson(QJsonDocument::Compact));
    if (!f.commit())
        qWarning().noquote() << "hash do catálogo não guardado:" << f.errorString();
}

} // namespace conteudoguardado
