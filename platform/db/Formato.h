#pragma once
// Renders the Delphi-style display formats the catalogue uses ("#,##0.00", "dd/mm/yyyy",
// "hh:mm:ss", ...) in a given locale: "," and "." in a number format stand for the locale's
// group and decimal marks, "/" and ":" in a date format for its date and time separators.
#include "Currency.h"
#include <QDateTime>
#include <QLocale>
#include <QString>

namespace Formato {

QString FormatFloat(const QString& format, double value, const QLocale& locale = QLocale());
QString FormatCurrency(const QString& format, Currency value, const QLocale& locale = QLocale());
QString FormatDateTime(const QString& format, const QDateTime& value, const QLocale& locale = QLocale());

// The separators the locale writes in its short date and time forms.
QChar DateSeparator(const QLocale& locale);
QChar TimeSeparator(const QLocale& locale);

// A number as the default display shows it: locale decimal mark, at most four decimals, no
// trailing zeros, no group separator. The text a field is edited in.
QString NumeroSimples(double value, const QLocale& locale = QLocale());
QString NumeroSimples(Currency value, const QLocale& locale = QLocale());

// A number as every window and report shows it: the value as stored (at most four decimals, no
// trailing zeros, no binary tail), with the locale's decimal mark and its thousands mark.
QString Numero(Currency value, const QLocale& locale);
QString Numero(double value, const QLocale& locale);
QString Numero(qint64 value, const QLocale& locale);

} // namespace Formato
