#pragma once
// Text services. Widths and counts below 1 give the empty text.
#include <QString>

class uString {
public:
    // The text in single quotes, inner single quotes doubled.
    static QString Aspas(const QString& texto);
    // Cut to n characters, or padded with spaces on the right up to n.
    static QString Completa(const QString& texto, int n);
    static QString Direita(const QString& texto, int n);
    // Every occurrence, left to right without overlaps, case-sensitive; an empty search changes nothing.
    static QString Substitui(const QString& texto, const QString& busca, const QString& troca);
    // Each character of `caracteres` replaced in turn, one after the other.
    static QString SubstituiCaracteres(const QString& texto, const QString& caracteres, const QString& troca);
    static QString Repete(const QString& texto, int n);
    static QString Espacos(int n);
    // The n-th field (from 1; n below 1 counts as 1); empty when there are fewer fields.
    static QString Campo(const QString& texto, int n, QChar separador);
    // Positions where `busca` starts, overlapping occurrences included.
    static int Ocorrencias(const QString& texto, const QString& busca);
};
