#pragma once
// The import of a Jet/Access file into an SQLite database with the same tables, columns and values.
// Plain C++ like the reader, for the import tool.
#include <string>

namespace jet {

// Writes `destino` with every user table of `origem`. The file appears only when everything was read
// and written (it is built beside it as `destino` + ".parcial" and renamed); on failure `erro` holds
// one line that names the file at fault.
bool ImportaParaSQLite(const std::string& origem, const std::string& destino, std::string* erro);

// Identifier quoted for SQLite: blanks, accents and quotes come through unchanged.
std::string CitaIdentificador(const std::string& nome);

} // namespace jet
