#pragma once
// The proxy password's form in the settings file: a 15-character salt and the text, each
// character exclusive-or'ed with the salt. An obfuscation only: the keyring is where the
// password belongs when one answers.
#include <QString>

class TCripto {
public:
    // 15 characters between codes 64 and 127, new at each call, made with `mascara`.
    static QString GeraSal(const QString& mascara = MascaraPadrao());
    // The salt followed by the transformed text; empty for an empty text. Raises Exception
    // "Erro de validação da criptografia!" when the result does not decipher to the text.
    static QString Cifra(const QString& texto, const QString& mascara = MascaraPadrao());
    // The text after the salt, transformed back; empty for anything shorter than 16 characters.
    static QString Decifra(const QString& cifrado);

    // The 15 ASCII letters that make the salt; deciphering does not need them, so a change
    // leaves texts enciphered before readable. Anything but 15 ASCII letters gives the default.
    static QString Mascara(const QString& configurada);
    static QString MascaraPadrao();
};
