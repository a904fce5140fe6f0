#pragma once
// The program's command line: --help, --version, --catalogo FILE (another catalogue for this run,
// never written to, though a journal beside it is rolled back), --lingua pt|en|es (this run's
// language, not saved) and --compara OLD NEW (what changed between two catalogues, in the report
// window alone). Texts in the interface language.
#include "Pedido.h"
#include <QString>
#include <QStringList>

namespace linhacomando {

struct Opcoes {
    enum class Acao { Executa, Ajuda, Versao, Erro };
    Acao acao = Acao::Executa;
    QString texto;       // what --help or --version print, or the one-line error
    QString catalogo;    // absolute path, empty for the program folder's own
    QString lingua;      // "Português", "English" or "Español"; empty for the saved one
    QStringList compara; // --compara ANTIGO NOVO: the two catalogues whose differences are shown
    TPedido pedido;      // a report or a search without a window
};

// `argumentos` as the program got them, its name first; `lingua` is the saved interface language.
Opcoes Interpreta(const QStringList& argumentos, const QString& lingua);

// The exit status of a bad command line.
constexpr int StatusErro = 2;

} // namespace linhacomando
