/*
 * Stateless text helpers that return a new text and leave their arguments as they were. The
 * padding in Completa is built from Espacos, which rests on Repete.
 */
#include "uStrings.h"

#include <QStringList>

using namespace Qt::StringLiterals;

QString uString::Aspas(const QString& texto) {
    QString s = texto;
    return u'\'' + s.replace(u'\'', u"''"_s) + u'\'';
}

QString uString::Completa(const QString& texto, int n) {
    if (n <= 0)
        return {};
    // Completa("abc", 5) gives "abc" and two spaces; Completa("abcdef", 4) gives "abcd".
    return texto.size() >= n ? texto.left(n) : texto + Espacos(n - int(texto.size()));
}

QString uString::Direita(const QString& texto, int n) {
    return n <= 0 ? QString() : texto.right(n);
}

QString uString::Substitui(const QString& texto, const QString& busca, const QString& troca) {
    if (busca.isEmpty())
        return texto;
    QString s = texto;
    return s.replace(busca, troca, Qt::CaseSensitive);
}

QString uString::SubstituiCaracteres(const QString& texto, const QString& caracteres, const QString& troca) {
    QString s = texto;
    // Later characters also hit what earlier ones put in: "ab" with characters "ab" and
    // replacement "bc" becomes "bcb", then "bccbc".
    for (QChar c : caracteres)
        s.replace(c, troca, Qt::CaseSensitive);
    return s;
}

QString uString::Repete(const QString& texto, int n) {
    return n <= 0 ? QString() : texto.repeated(n);
}

QString uString::Espacos(int n) {
    return Repete(u" "_s, n);
}

QString uString::Campo(const QString& texto, int n, QChar separador) {
    const QStringList campos = texto.split(separador);
    const qsizetype i = qMax(n, 1) - 1;
    return i < campos.size() ? campos.at(i) : QString();
}

int uString::Ocorrencias(const QString& texto, const QString& busca) {
    if (busca.isEmpty())
        return 0;
    int n = 0;
    // Advancing by one rather than by the length of `busca` finds overlaps: "aa" occurs twice in
    // "aaa".
    for (qsizetype i = texto.indexOf(busca); i >= 0; i = texto.indexOf(busca, i + 1))
        ++n;
    return n;
}
