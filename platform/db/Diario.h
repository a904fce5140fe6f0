#pragma once
// A write that stops half-way (the program killed, the power cut) leaves "<file>-journal" beside an
// SQLite file. The next connection that may write rolls it back; a read-only one refuses the file.
#include "DbError.h"
#include <QString>

namespace db {

// Gives a journal beside `path` its rollback on a read-write connection of its own, so that the file
// can then be opened read-only. Never deletes the journal itself: whether it is hot, stale or garbage
// is SQLite's call. False when a journal SQLite must roll back stays, because the folder or the file
// cannot be written here.
bool RecuperaDiario(const QString& path);

// The journal's name beside `path`.
QString ArquivoDiario(const QString& path);

// Why such a file cannot be opened, in the library's words.
QString MotivoDiarioPendente();

} // namespace db

// Raised on opening a file whose interrupted write cannot be rolled back where it lies.
class EDiarioPendente : public EDatabaseError {
public:
    explicit EDiarioPendente(const QString& arquivo)
        : EDatabaseError(arquivo + QStringLiteral(": ") + db::MotivoDiarioPendente())
        , m_arquivo(arquivo) {}
    QString Arquivo() const { return m_arquivo; }

private:
    QString m_arquivo;
};
