/*
 * Converts decimal text to the scaled 64-bit integer and back without going through a double, so
 * four decimals survive exactly. Text with a stray character, no digit or too large a value gives
 * nullopt.
 */
#include "Currency.h"

std::optional<Currency> Currency::FromText(QStringView text, QChar decimal) {
    text = text.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    bool negative = false;
    qsizetype i = 0;
    if (text[0] == u'-' || text[0] == u'+') {
        negative = text[0] == u'-';
        ++i;
    }
    qint64 whole = 0;
    qint64 frac = 0;
    int fracDigits = 0;
    bool anyDigit = false;
    bool inFrac = false;
    int roundDigit = -1;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isDigit()) {
            anyDigit = true;
            const int d = c.digitValue();
            if (!inFrac) {
                // Keeps whole at or below 922337203685469, so that whole * 10000 plus a rounded-up
                // fraction still fits in 64 bits.
                if (whole > (std::numeric_limits<qint64>::max() / Escala - 9) / 10)
                    return std::nullopt;
                whole = whole * 10 + d;
            } else if (fracDigits < 4) {
                frac = frac * 10 + d;
                ++fracDigits;
            } else if (roundDigit < 0) {
                roundDigit = d;
            }
        } else if (c == decimal && !inFrac) {
            inFrac = true;
        } else {
            return std::nullopt;
        }
    }
    if (!anyDigit)
        return std::nullopt;
    while (fracDigits < 4) {
        frac *= 10;
        ++fracDigits;
    }
    // The fifth decimal alone decides the rounding, before the sign is applied: "-1.00005" gives
    // -10001.
    qint64 raw = whole * Escala + frac + (roundDigit >= 5 ? 1 : 0);
    return Currency{negative ? -raw : raw};
}

QString Currency::ToSql() const {
    const qint64 a = bruto < 0 ? -bruto : bruto;
    QString s = QString::number(a / Escala);
    qint64 frac = a % Escala;
    if (frac != 0) {
        // Padding keeps the fraction's leading zeros: raw 50 becomes "0050", then "005", and
        // prints as 0.005.
        QString f = QString::number(frac).rightJustified(4, u'0');
        while (f.endsWith(u'0'))
            f.chop(1);
        s += u'.' + f;
    }
    return bruto < 0 ? u'-' + s : s;
}
