#pragma once
// Fixed point with four decimals held as a 64-bit integer, like the Jet currency type.
#include <QString>
#include <QtGlobal>
#include <cmath>
#include <compare>
#include <optional>

struct Currency {
    static constexpr qint64 Escala = 10000;
    qint64 bruto = 0; // value * 10000

    static constexpr Currency FromRaw(qint64 raw) { return Currency{raw}; }
    static Currency FromDouble(double v) { return Currency{std::llround(v * Escala)}; }
    static constexpr Currency FromInt(qint64 v) { return Currency{v * Escala}; }
    // Reads "-12.3456" (decimal mark '.', at most four decimals are kept, the rest rounds half up).
    static std::optional<Currency> FromText(QStringView text, QChar decimal = u'.');

    double ToDouble() const { return double(bruto) / Escala; }
    // Plain text with '.' and no trailing zeros: 250, 249.5, 12.3456.
    QString ToSql() const;

    friend constexpr Currency operator+(Currency a, Currency b) { return {a.bruto + b.bruto}; }
    friend constexpr Currency operator-(Currency a, Currency b) { return {a.bruto - b.bruto}; }
    friend constexpr auto operator<=>(Currency a, Currency b) = default;
};
