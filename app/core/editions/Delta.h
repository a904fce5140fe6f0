#pragma once
// Deltas between editions: SQLite session changesets that turn one catalogue into the next.
// Tables with a primary key travel as the session extension writes them (changed columns only);
// tables without one, whose rows may repeat or hold NULLs, travel as whole rows removed and added.
// A delta names the content hash of the edition it applies to and of the one it makes.
#include <QByteArray>
#include <QString>
#include <functional>

namespace delta {

// Writes to `saida` the changeset (SQLite session format, compressed as qCompress does: zlib with
// its checksum) that turns catalogue `base` into `nova`, after applying it to a copy of `base` to
// see that it gives `nova`'s content hash. False, with `erro` set and nothing written, when it
// cannot (the editions' tables differ, say). `hashBase` and `hashNova`, the editions' content
// hashes as publicacao::HashConteudo gives them, spare reading both whole when the caller has them;
// empty, they are computed.
bool Gera(const QString& base, const QString& nova, const QString& saida, QString* erro,
          const QByteArray& hashBase = {}, const QByteArray& hashNova = {});

struct Aplicado {
    bool ok = false;
    QString erro;
    QByteArray conteudo; // the content hash of the result (hex), as publicacao::HashConteudo gives it
};
// Copies the catalogue file `original` to `copia` (made or overwritten) and applies `delta` to
// the copy in one transaction; any conflict, a missing row or a changeset for another base fails,
// and the caller removes the copy. `original` is only read, and copied under a read lock:
// `confere`, called once that lock is held, can stop the apply with its answer (that the file is
// still the one `conteudoBase` was read from, say).
// `conteudoBase` is the content hash of `original`, as publicacao::HashConteudo gives it; the
// result's hash follows from it and the rows the delta changed, without reading the whole file.
// The undo is kept in memory: a copy that a crash interrupted is half written, so only a copy for
// which this answered ok may take the catalogue's place.
Aplicado Aplica(const QString& original, const QString& copia, const QString& delta,
                const QByteArray& conteudoBase, const std::function<QString()>& confere = {});

} // namespace delta
