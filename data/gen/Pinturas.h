#pragma once
// Product pictures of the demo catalogue: a clean technical illustration per product kind,
// shaped by the item's own type and dimensions (vented or solid, number of holes, bearing).
#include "Itens.h"

#include <QByteArray>

inline constexpr int LarguraPintura = 240;
inline constexpr int AlturaPintura = 180;

// The item's picture as PNG bytes.
QByteArray PintaItem(const Item& item);
