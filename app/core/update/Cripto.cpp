#include "Cripto.h"

#include "DbError.h"
#include <QRandomGenerator>

using namespace Qt::StringLiterals;

namespace {

constexpr int kTamanhoSal = 15;

bool MascaraValida(const QString& m) {
    if (m.size() != kTamanhoSal)
        return false;
    for (QChar c : m)
        if (!((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z')))
            return false;
    return true;
}

// Every character of the text exclusive-or'ed with every character of the salt, in turn.
QString Aplica(const QString& sal, QString texto) {
    char16_t chave = 0;
    for (QChar c : sal)
        chave ^= c.unicode();
    for (QChar& c : texto)
        c = QChar(char16_t(c.unicode() ^ chave));
    return texto;
}

} // namespace

QString TCripto::MascaraPadrao() {
    return u"QavCatalogoProd"_s;
}

QString TCripto::Mascara(const QString& configurada) {
    return MascaraValida(configurada) ? configurada : MascaraPadrao();
}

QString TCripto::GeraSal(const QString& mascaraConfigurada) {
    // The shared generator is seeded once by the system: reseeding from the clock at each call
    // would give two passwords saved within one clock tick the same salt.
    QRandomGenerator* aleatorio = QRandomGenerator::global();
    QString digitos;
    while (digitos.size() < kTamanhoSal) {
        const QString r = QString::number(aleatorio->bounded(65565));
        const int p = int(aleatorio->bounded(8192)) % 11;
        if (p == 0)
            digitos += r.front();
        else if (p <= r.size())
            digitos += r.at(p - 1);
    }
    digitos.truncate(kTamanhoSal);
    const QString mascara = Mascara(mascaraConfigurada);
    QString sal(kTamanhoSal, u' ');
    for (int i = 0; i < kTamanhoSal; ++i)
        sal[kTamanhoSal - 1 - i] = QChar(char16_t(digitos.at(i).unicode() ^ mascara.at(i).unicode()));
    return sal;
}

QString TCripto::Cifra(const QString& texto, const QString& mascara) {
    const QString sal = GeraSal(mascara);
    if (texto.isEmpty())
        return {};
    const QString cifrado = sal + Aplica(sal, texto);
    if (Decifra(cifrado) != texto)
        throw Exception(u"Erro de validação da criptografia!"_s);
    return cifrado;
}

QString TCripto::Decifra(const QString& cifrado) {
    if (cifrado.size() <= kTamanhoSal)
        return {};
    return Aplica(cifrado.left(kTamanhoSal), cifrado.mid(kTamanhoSal));
}
