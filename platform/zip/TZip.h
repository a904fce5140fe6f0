#pragma once
// Writes a zip archive of whole files, deflated, to a temporary file renamed into place on success.
#include <QList>
#include <QString>

namespace compacta {

struct Entrada {
    QString nome;    // the name inside the archive
    QString arquivo; // the file whose bytes it holds
};

// False, with `erro` naming the file, when an entry cannot be read or the archive written.
bool Cria(const QString& destino, const QList<Entrada>& entradas, QString* erro);

} // namespace compacta
