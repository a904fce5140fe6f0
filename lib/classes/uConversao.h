#pragma once
// Conversions of typed text. They never fail: an unreadable text gives 0 (or false).
// Separators and the currency symbol come from the locale passed, by default the user's.
#include "Currency.h"

#include <QLocale>
#include <QString>

class uConv {
public:
    // Reads a formatted amount such as "(R$ 1.234,50)": brackets or "-" make it negative;
    // symbol, thousands separators and stray characters are dropped.
    static Currency ValorMoeda(const QString& texto, const QLocale& local = QLocale());
    static int Inteiro(const QString& texto);
    static double Real(const QString& texto, const QLocale& local = QLocale());
    static Currency Moeda(const QString& texto, const QLocale& local = QLocale());
    static bool MoedaValida(const QString& texto, const QLocale& local = QLocale());
    // Caption of a message box of the given kind (0 to 3); empty for any other.
    static QString TituloMensagem(int tipo);
};
