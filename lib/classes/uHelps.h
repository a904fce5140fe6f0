#pragma once
// Context help: a stored text for the focused window and control (Alt+F1) and its editor
// (Shift+Alt+Ctrl+F1). The texts live in table `ajuda` of the help store, reached under the
// database alias "tarnix"; a program that declares no such store simply has no help.
#include "TADOQuery.h"

class QWidget;
struct uAmbiente;

// The in-house query of the help store: opens select texts by the library's rule, runs
// commands, never raises, and logs failures when the log is switched on.
class TuQuery : public TADOQuery {
    Q_OBJECT
public:
    explicit TuQuery(QObject* parent = nullptr);

    QString DatabaseName = QStringLiteral("tarnix");
    // Where DatabaseName and the log folder are looked up; none: no database.
    const uAmbiente* Ambiente = nullptr;
    QString Excecao() const { return m_excecao; }

    // Drops a leading "select" and puts "select " back in front (not before "CALL "); true when
    // the query opened with at least one row.
    bool Abre(const QString& texto);
    // Runs a statement that returns no rows; false (with Excecao) on failure.
    bool Executa(const QString& texto);

    // The folder holding the switch file "gravaexcecaosql.qz" and the log "ExcecaoSQLuQuery.log":
    // Ambiente's, by default the user's cache folder for the program. Ends with "/".
    QString PastaLog() const;

private:
    bool Prepara();
    void Falhou(const QString& erro);
    QString m_excecao;
};

class uHelp {
public:
    // The help of the window's focused control, from the help store of the window's Ambiente.
    static void MostraAjuda(QWidget* janela);
    static void CadastraAjuda(QWidget* janela);

    // Key and description of a request: window name, or WINDOW|CONTROL upper-cased with a focused
    // control; caption, then " | " control name " | " control text.
    struct TChave {
        QString chave;
        QString descricao;
    };
    static TChave MontaChave(const QWidget* janela);

    // The select text (without its "select") that finds a key's help.
    static QString SelecaoDaChave(const QString& chave);
    // The current text of a control, as its window text.
    static QString TextoControle(const QWidget* control);
};
