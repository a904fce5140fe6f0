#pragma once
// The content hash of the open catalogue (publicacao::HashConteudo), which picks the delta that
// applies to it. Computing it reads every row, so it is kept in the user's cache folder by the
// file's identity: its device, inode, size, and modification and change times. Setting a file's
// times back changes its change time, so only a write within one tick of a coarse file clock, or
// on a file system without change times, leaves the identity as it was.
#include <QByteArray>
#include <QString>

namespace conteudoguardado {

// The identity of the file as it is now; empty for a file that is not there.
QByteArray Identidade(const QString& arquivo);
// The hash kept for the file in the state `identidade` (by default, as it is now); empty when none
// is.
QByteArray Le(const QString& pastaCache, const QString& arquivo, const QByteArray& identidade = {});
// Keeps `hash` for the file in the state `identidade` (by default, as it is now). A hash read from
// the file is kept under the identity taken before the reading began: a write meanwhile makes it
// miss.
void Guarda(const QString& pastaCache, const QString& arquivo, const QByteArray& hash,
            const QByteArray& identidade = {});

} // namespace conteudoguardado
