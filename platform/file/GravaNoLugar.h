#pragma once
// A file written under a temporary name beside its place is put there in one rename. Temporary
// files are created readable by their owner only; the file put in place must not keep that: it
// takes the mode of the file it replaces, or, where there was none, the mode any program's new
// file gets (0666 less the user's umask).
#include <QString>

namespace arquivo {

// Gives `temporario` the mode of `modelo` (by default `destino` itself; 0666 less the umask when
// that does not exist) and renames it onto `destino`, replacing it in one step; the folder is
// synced so that the rename survives a crash. False with the system's text in `erro` (the
// temporary then stays where it is).
bool PoeNoLugar(const QString& temporario, const QString& destino, const QString& modelo = {},
                QString* erro = nullptr);

} // namespace arquivo
