#pragma once
// What the in-house library works in, for one program or one test: its folders and settings
// files, its title, developer mode, the databases of its in-house queries and who answers its
// message boxes. The program's entry owns it and
// hands it on (the data module keeps a copy, windows reach it through their data module or owner), so that
// several live side by side in one process.
#include "TADOConnection.h"
#include "uArquivos.h"
#include <QFileInfo>
#include <QHash>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>

// What a message box shows (uMensagem).
struct uCaixa {
    QString titulo;
    QString texto;
    int tipo = 0;
    QStringList botoes;
    int botaoPadrao = 1;
    // The button that Escape or closing the box presses; 0 for none (the box then answers 0).
    int botaoEscape = 0;
    int left = 0;
    int top = 0;
};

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

    // When set, called instead of showing a message box; returns the number of the button
    // "pressed" (0 for a box closed without one). Lets widget tests answer boxes.
    std::function<int(const uCaixa&)> Respondedor;

    // The databases of the in-house query (TuQuery) by alias, any case; the help store is
    // "tarnix". A null connection removes the alias.
    void DeclaraBanco(const QString& alias, TADOConnection* conexao) {
        if (conexao)
            m_bancos.insert(alias.toLower(), conexao);
        else
            m_bancos.remove(alias.toLower());
    }
    // The connection of an alias while it is open; null otherwise.
    TADOConnection* Banco(const QString& alias) const {
        TADOConnection* c = m_bancos.value(alias.toLower());
        return c && c->Connected() ? c : nullptr;
    }
    // The folder of the in-house query's SQL error log and its switch file; empty: the user's
    // cache folder for the program.
    QString PastaLog;

private:
    QHash<QString, QPointer<TADOConnection>> m_bancos;
};
