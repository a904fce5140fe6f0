/*
 * Turns numbers and dates into display text from Delphi-style patterns, with separators and names
 * taken from the locale. Numeric patterns are first parsed into digit counts; the callers round
 * the absolute value to that many decimals and hand over plain digit strings with the sign apart,
 * and one renderer then pads, groups and adds the sign. An empty pattern skips all this and gives
 * the plain number without grouping. Dates go through a separate scanner that reads the pattern in
 * runs of equal letters.
 */
#include "Formato.h"
#include <cmath>

using namespace Qt::StringLiterals;

namespace Formato {

namespace {

// Skips letters, single quotes and blanks, so "dd/MM/yyyy" yields '/'; a pattern with nothing else
// yields the fallback.
QChar FirstSeparator(const QString& pattern, QChar fallback) {
    for (QChar c : pattern)
        if (!c.isLetter() && c != u'\'' && !c.isSpace())
            return c;
    return fallback;
}

// Splits "#,##0.00" into what the integer and fraction parts need.
struct NumberPattern {
    QString prefix, suffix;
    int minInt = 0;
    int minFrac = 0;
    int maxFrac = 0;
    bool grouping = false;
};

// The digit part runs from the first to the last of "#0.,"; the text outside it becomes prefix and
// suffix. "R$ #,##0.00" gives prefix "R$ ", minInt 1, minFrac 2, maxFrac 2 and grouping. A '#'
// before the point is not counted, because Render never cuts integer digits.
NumberPattern ParseNumberPattern(const QString& format) {
    NumberPattern p;
    qsizetype start = 0;
    while (start < format.size() && !QStringView(u"#0.,").contains(format[start]))
        p.prefix += format[start++];
    qsizetype end = format.size();
    while (end > start && !QStringView(u"#0.,").contains(format[end - 1]))
        --end;
    p.suffix = format.mid(end);
    bool frac = false;
    for (qsizetype i = start; i < end; ++i) {
        const QChar c = format[i];
        if (c == u'.') {
            frac = true;
        } else if (c == u',') {
            if (!frac)
                p.grouping = true;
        } else if (c == u'0') {
            if (frac) {
                ++p.minFrac;
                ++p.maxFrac;
            } else {
                ++p.minInt;
            }
        } else if (c == u'#' && frac) {
            ++p.maxFrac;
        }
    }
    return p;
}

// digits: absolute value already rounded to p.maxFrac decimals, as "123456" with `scale` decimals.
QString Render(const NumberPattern& p, bool negative, QString intDigits, QString fracDigits,
               const QLocale& locale) {
    // Only the optional decimals, those from '#', lose their zeros: "50" becomes "5" under "0.0#"
    // but stays "50" under "0.00".
    while (fracDigits.size() > p.minFrac && fracDigits.endsWith(u'0'))
        fracDigits.chop(1);
    // Without a '0' before the point a zero integer part disappears, so "#.##" shows 0.5 as the
    // decimal point and 5.
    if (intDigits == u"0"_s && p.minInt == 0)
        intDigits.clear();
    while (intDigits.size() < p.minInt)
        intDigits.prepend(u'0');
    // Runs after the padding, so added zeros are grouped as well: under "0,000" the value 5
    // becomes 0005 and then 0, separator, 005.
    if (p.grouping && intDigits.size() > 3) {
        const QString group = locale.groupSeparator();
        QString grouped;
        const qsizetype n = intDigits.size();
        for (qsizetype i = 0; i < n; ++i) {
            if (i > 0 && (n - i) % 3 == 0)
                grouped += group;
            grouped += intDigits[i];
        }
        intDigits = grouped;
    }
    QString s = intDigits;
    if (!fracDigits.isEmpty())
        s += locale.decimalPoint() + fracDigits;
    // A pattern of '#' alone leaves nothing for zero; a single 0 is shown instead of an empty
    // text.
    if (s.isEmpty())
        s = u"0"_s;
    // Judged on the rounded digits, so that -0.004 under "0.00" does not come out as a negative
    // zero.
    const bool allZero = !std::any_of(s.begin(), s.end(), [](QChar c) { return c.isDigit() && c != u'0'; });
    return (negative && !allZero ? u"-"_s : QString()) + p.prefix + s + p.suffix;
}

} // namespace

QChar DateSeparator(const QLocale& locale) {
    return FirstSeparator(locale.dateFormat(QLocale::ShortFormat), u'/');
}

QChar TimeSeparator(const QLocale& locale) {
    return FirstSeparator(locale.timeFormat(QLocale::ShortFormat), u':');
}

QString FormatCurrency(const QString& format, Currency value, const QLocale& locale) {
    if (format.isEmpty())
        return NumeroSimples(value, locale);
    const NumberPattern p = ParseNumberPattern(format);
    const int decimals = std::min(p.maxFrac, 4);
    qint64 a = value.bruto < 0 ? -value.bruto : value.bruto;
    qint64 div = 1;
    // div removes the decimals the pattern does not show. For 12.3456 under "0.00" the raw value
    // is 123456 and div is 100; (123456 + 50) / 100 gives 1235, which scale 100 splits into 12 and
    // 35.
    for (int i = decimals; i < 4; ++i)
        div *= 10;
    a = (a + div / 2) / div; // half away from zero, exact
    qint64 scale = 1;
    for (int i = 0; i < decimals; ++i)
        scale *= 10;
    // The remainder needs its leading zeros back: 1205 % 100 is 5 and must become "05", or 12.05
    // would read as 12.5.
    const QString frac = decimals ? QString::number(a % scale).rightJustified(decimals, u'0') : QString();
    return Render(p, value.bruto < 0, QString::number(a / scale), frac, locale);
}

QString FormatFloat(const QString& format, double value, const QLocale& locale) {
    if (format.isEmpty())
        return NumeroSimples(value, locale);
    const NumberPattern p = ParseNumberPattern(format);
    // QString::number writes '.' whatever the locale, so the split below can rely on it; with
    // maxFrac 0 there is no point and the whole text is the integer part.
    const QString fixed = QString::number(std::abs(value), 'f', p.maxFrac);
    const qsizetype dot = fixed.indexOf(u'.');
    return Render(p, value < 0, dot < 0 ? fixed : fixed.left(dot), dot < 0 ? QString() : fixed.mid(dot + 1),
                  locale);
}

QString NumeroSimples(double value, const QLocale& locale) {
    // Catalogue dimensions carry at most four decimals; a double's binary tail (86.10000000000001)
    // is not part of what was typed.
    QString s = QString::number(value, 'f', 4);
    // Stops at the point, so the zeros of the integer part stay: "250.0000" becomes "250." and
    // then "250".
    while (s.endsWith(u'0'))
        s.chop(1);
    if (s.endsWith(u'.'))
        s.chop(1);
    // A tiny negative such as -0.00001 has been rounded to "-0.0000" and trimmed to "-0" by now.
    if (s == u"-0"_s)
        s = u"0"_s;
    return s.replace(u'.', locale.decimalPoint());
}

QString NumeroSimples(Currency value, const QLocale& locale) {
    return value.ToSql().replace(u'.', locale.decimalPoint());
}

QString Numero(Currency value, const QLocale& locale) {
    return FormatCurrency(u"#,##0.####"_s, value, locale);
}

QString Numero(double value, const QLocale& locale) {
    // Beyond what four decimals in 64 bits hold there is no stored decimal to keep.
    if (!std::isfinite(value) || std::abs(value) >= 1e14)
        return locale.toString(value, 'g', QLocale::FloatingPointShortest);
    // Going through Currency rounds the binary tail away: 0.1 + 0.2 becomes raw 3000 and shows as
    // 0.3. Below 1e14 the scaled value stays under 1e18, which fits in 64 bits.
    return Numero(Currency::FromDouble(value), locale);
}

QString Numero(qint64 value, const QLocale& locale) {
    // Negating as unsigned also covers the smallest qint64, whose absolute value has no signed
    // counterpart.
    const quint64 a = value < 0 ? 0 - quint64(value) : quint64(value);
    return Render(ParseNumberPattern(u"#,##0"_s), value < 0, QString::number(a), {}, locale);
}

QString FormatDateTime(const QString& format, const QDateTime& value, const QLocale& locale) {
    if (!value.isValid())
        return {};
    const QDate d = value.date();
    const QTime t = value.time();
    QString out;
    bool lastWasHour = false;
    const qsizetype n = format.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = format[i].toLower();
        qsizetype run = 1;
        while (i + run < n && format[i + run].toLower() == c)
            ++run;
        // Quoted text is copied as it stands up to the same kind of quote, or to the end if none
        // follows. Words need it, since their letters would be read as fields: d "de" mmmm. The
        // jump also leaves lastWasHour alone, so in hh"h"mm the mm still means minutes.
        if (c == u'"' || c == u'\'') {
            const qsizetype close = format.indexOf(format[i], i + 1);
            const qsizetype stop = close < 0 ? n : close;
            out += format.mid(i + 1, stop - i - 1);
            i = stop + 1;
            continue;
        }
        switch (c.unicode()) {
        case 'd':
            if (run >= 4)
                out += locale.dayName(d.dayOfWeek(), QLocale::LongFormat);
            else if (run == 3)
                out += locale.dayName(d.dayOfWeek(), QLocale::ShortFormat);
            else
                out += QString::number(d.day()).rightJustified(int(run), u'0');
            break;
        case 'm':
            // Right after an hour, "mm" means minutes, as in Delphi.
            if (lastWasHour)
                out += QString::number(t.minute()).rightJustified(int(std::min<qsizetype>(run, 2)), u'0');
            else if (run >= 4)
                out += locale.monthName(d.month(), QLocale::LongFormat);
            else if (run == 3)
                out += locale.monthName(d.month(), QLocale::ShortFormat);
            else
                out += QString::number(d.month()).rightJustified(int(run), u'0');
            break;
        case 'y':
            // One or two letters give two digits, more give four: 2005 is "05" for "yy" and "2005"
            // for "yyyy".
            out += run <= 2 ? QString::number(d.year() % 100).rightJustified(2, u'0')
                            : QString::number(d.year()).rightJustified(4, u'0');
            break;
        case 'h':
            out += QString::number(t.hour()).rightJustified(int(std::min<qsizetype>(run, 2)), u'0');
            break;
        case 'n':
            out += QString::number(t.minute()).rightJustified(int(std::min<qsizetype>(run, 2)), u'0');
            break;
        case 's':
            out += QString::number(t.second()).rightJustified(int(std::min<qsizetype>(run, 2)), u'0');
            break;
        case 'z':
            out += QString::number(t.msec()).rightJustified(3, u'0');
            break;
        case '/':
            out += QString(DateSeparator(locale)).repeated(run);
            break;
        case ':':
            out += QString(TimeSeparator(locale)).repeated(run);
            break;
        default:
            out += format.mid(i, run);
            break;
        }
        // Separators leave the flag set, so it survives the ':' in "hh:mm"; any other letter run
        // clears it. In "hh:mm dd/mm" the first mm is therefore minutes and the second the month.
        if (c == u'h')
            lastWasHour = true;
        else if (c.isLetter())
            lastWasHour = false;
        i += run;
    }
    return out;
}

} // namespace Formato
