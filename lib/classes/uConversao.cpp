/*
 * Turns typed text into numbers by the marks of a locale, with zero as the answer when the text
 * can't be read. The amount readers first drop the thousands separator and then hand the rest to a
 * parser. ValorMoeda cleans the most and goes on through Real, while Moeda relies on
 * Currency::FromText. No state is kept between calls.
 */
#include "uConversao.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace {
QChar Decimal(const QLocale& local) {
    const QString d = local.decimalPoint();
    return d.isEmpty() ? u'.' : d.at(0);
}

QString SemMilhar(QString texto, const QLocale& local) {
    const QString milhar = local.groupSeparator();
    if (!milhar.isEmpty())
        texto.remove(milhar);
    return texto;
}
} // namespace

// In a Brazilian locale "(R$ 1.234,50)" is marked negative by its bracket pair, shrinks to
// "1234,50", is read by Real as 1234.5 and comes back as -1234.50. A "-" counts wherever it
// stands, so "10-" is negative too.
Currency uConv::ValorMoeda(const QString& texto, const QLocale& local) {
    const bool negativo = texto.contains(u'-') || (texto.contains(u'(') && texto.contains(u')'));
    QString s = texto;
    // The sign marks may go here because negativo has already recorded them.
    const QString removidos[] = {local.currencySymbol(), local.groupSeparator(), u"("_s, u")"_s, u"-"_s};
    for (const QString& r : removidos) {
        if (!r.isEmpty())
            s.remove(r);
        s = s.trimmed();
    }
    const QChar decimal = Decimal(local);
    QString limpo;
    for (QChar c : std::as_const(s))
        if ((c >= u'0' && c <= u'9') || c == decimal)
            limpo += c;
    const Currency valor = Currency::FromDouble(Real(limpo, local));
    return negativo ? Currency::FromRaw(-valor.bruto) : valor;
}

// The whole text must be an int: "12,5", "12a" and a number out of range all give 0.
int uConv::Inteiro(const QString& texto) {
    bool ok = false;
    const int v = texto.trimmed().toInt(&ok, 10);
    return ok ? v : 0;
}

double uConv::Real(const QString& texto, const QLocale& local) {
    QString s = SemMilhar(texto, local).trimmed();
    const QChar decimal = Decimal(local);
    // Only the regional decimal mark is accepted; a '.' in a comma locale is not a decimal mark.
    if (decimal != u'.' && s.contains(u'.'))
        return 0;
    s.replace(decimal, u'.');
    bool ok = false;
    const double v = s.toDouble(&ok);
    return ok && std::isfinite(v) ? v : 0;
}

Currency uConv::Moeda(const QString& texto, const QLocale& local) {
    return Currency::FromText(SemMilhar(texto, local), Decimal(local)).value_or(Currency{});
}

bool uConv::MoedaValida(const QString& texto, const QLocale& local) {
    return Currency::FromText(texto, Decimal(local)).has_value();
}

QString uConv::TituloMensagem(int tipo) {
    switch (tipo) {
    case 0:
        return u"Atenção"_s;
    case 1:
        return u"Erro"_s;
    case 2:
        return u"Informação"_s;
    case 3:
        return u"Confirme"_s;
    default:
        return {};
    }
}
