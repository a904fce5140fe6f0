#pragma once
// The content hash of the open catalogue (publicacao::HashConteudo), which picks the delta that
// applies to it. Computing it reads every row, so it is kept in the user's cache folder by the
// file's identity (path, size, modification time, inode). A stale entry costs only a delta that fails
// to apply, or a result whose rows are read and found wrong, and the whole archive after it.
#include <QByteArray>
#include <QString>

namespace conteudoguardado {

// The hash kept for the file as it is now; empty when none is.
QByteArray Le(const QString& pastaCache, const QString& arquivo);
// Keeps `hash` for the file as it is now.
void Guarda(const QString& pastaCache, const QString& arquivo, const QByteArray& hash);

} // namespace conteudoguardado
