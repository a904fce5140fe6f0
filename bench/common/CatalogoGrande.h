#pragma once
// The data module opened on the large generated catalogue, shared by the benchmarks.
#include "module.h"
#include <QTemporaryDir>
#include <memory>

struct CatalogoGrande {
    QTemporaryDir pasta;
    std::unique_ptr<Tdm> modulo;
    bool ok = false; // false when the catalogue was not generated (target catalogo_large_db)

    CatalogoGrande();

    // The large catalogue's file, for a benchmark that needs only its rows: no data module is
    // opened. Empty, the reason said on stderr, when the file was not generated.
    static QString Arquivo();
};
