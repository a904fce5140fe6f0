#pragma once
// What the in-house library works in, for one program or one test: its folders and settings
// files, its title and developer mode. The program's entry owns it and hands it on (the data
// module keeps a copy, windows reach it through their data module or owner), so that several
// live side by side in one process.
#include "uArquivos.h"
#include <QFileInfo>
#include <QString>
#include <functional>

struct uAmbiente {
    uAmbiente() = default;
    explicit uAmbiente(uArquivo pastas)
        : Pastas(std::move(pastas)) {}

    uArquivo Pastas;
    // Message box captions and the general error box. Kept here, not as the toolkit's display
    // name, which the window system would append to every window title.
    QString TituloAplicacao = QStringLiteral("Catálogo de Produtos - QAV");
    // The developer marker file: while it exists, SQL errors go to ErroDesenvolvedor too. Off
    // while no marker path is set.
    QString MarcaDesenvolvedor;
    std::function<void(const QString& mensagem, const QString& sql)> ErroDesenvolvedor;

    bool ModoDesenvolvedor() const {
        return !MarcaDesenvolvedor.isEmpty() && QFileInfo::exists(MarcaDesenvolvedor);
    }
    // Hands a failed statement to ErroDesenvolvedor in developer mode.
    void AvisaDesenvolvedor(const QString& mensagem, const QString& sql) const {
        if (ModoDesenvolvedor() && ErroDesenvolvedor)
            ErroDesenvolvedor(mensagem, sql);
    }
};
