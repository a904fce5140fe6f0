#pragma once
// The import of a Jet/Access file into an SQLite database with the same tables, columns and values.
#include <QString>

namespace jet {

// Writes `destino` with every user table of `origem`. The file appears only when everything was read
// and written (it is built beside it as `destino` + ".parcial" and renamed); on failure `erro` holds
// one line that names the file at fault.
bool ImportaParaSQLite(const QString& origem, const QString& destino, QString* erro);

// Identifier quoted for SQLite: blanks, accents and quotes come through unchanged.
QString CitaIdentificador(const QString& nome);

} // namespace jet
