#pragma once
// The user's copy of the catalogue when the program is installed: the shipped edition is copied into
// the user's program folder on first start, and a later package's newer edition replaces the copy.
#include <QDateTime>
#include <QString>

namespace copiausuario {

// The date of a catalogue edition (SQLite or Jet): its newest `atualizacao.data`; invalid when the
// file cannot be read.
QDateTime DataEdicao(const QString& catalogo);

enum class Resultado { Mantida, Copiada, Substituida, Falhou };

// Copies `distribuida` to `copia` when there is no copy, or over it when the shipped edition is
// newer. An edition the update fetched later, a copy whose date cannot be read and a copy with an
// interrupted write still beside it are kept.
Resultado PreparaCopia(const QString& distribuida, const QString& copia);

} // namespace copiausuario
