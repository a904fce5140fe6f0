#pragma once
// A stand-in for the mail helper: a shell script in a test folder that records its arguments.
#include <QFile>
#include <QString>
#include <QStringList>

namespace substituto {

inline QString Registro(const QString& pasta) {
    return pasta + QStringLiteral("/args");
}

// Appends each argument followed by a NUL to Registro(pasta), writes "falhou" on its error
// output, waits `espera` seconds and exits with `codigo`. Answers the script's path.
inline QString Escreve(const QString& pasta, int codigo, int espera = 0) {
    const QString caminho = pasta + QStringLiteral("/xdg-email-%1").arg(codigo);
    QFile f(caminho);
    if (!f.open(QIODevice::WriteOnly))
        return {};
    f.write(QStringLiteral("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\0' \"$a\"; done >> '%1'\nsleep %2\n"
                           "echo 'falhou' >&2\nexit %3\n")
                .arg(Registro(pasta))
                .arg(espera)
                .arg(codigo)
                .toUtf8());
    f.close();
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return caminho;
}

// Every argument recorded so far, over all runs; empty when the script never ran.
inline QStringList Recebidos(const QString& pasta) {
    QFile f(Registro(pasta));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList r = QString::fromUtf8(f.readAll()).split(QChar(0));
    r.removeLast();
    return r;
}

} // namespace substituto
