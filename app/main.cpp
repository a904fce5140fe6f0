// Catalogo: the program entry. Reads the command line, creates the data module, connects to the
// catalogue in the program folder (or the one the command line names) and shows the main window; a
// catalogue that cannot be opened ends the program cleanly.
#include "Main.h"
#include "CopiaUsuario.h"
#include "Desenvolvedor.h"
#include "LinhaComando.h"
#include "Partida.h"
#include "RelNovidades.h"
#include "RelatorioSemJanela.h"
#include "module.h"
#include "uAmbiente.h"
#include "uSistemaOperacional.h"
#include <QApplication>
#include <cstdio>
#include <memory>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// Errors nothing else caught reach the general error box, as the toolkit's handler would show them.
class Aplicacao : public QApplication {
public:
    using QApplication::QApplication;
    // Whose title the box shows: the data module's once there is one (the main window re-titles it).
    const uAmbiente* ambiente = nullptr;
    bool notify(QObject* receiver, QEvent* event) override {
        try {
            return QApplication::notify(receiver, event);
        } catch (const Exception& e) {
            MostraErro(*ambiente, e.Message());
        } catch (const std::exception& e) {
            MostraErro(*ambiente, QString::fromUtf8(e.what()));
        }
        return false;
    }
};

} // namespace

int main(int argc, char** argv) {
    QCoreApplication::setApplicationName(u"Catalogo"_s);
    QCoreApplication::setApplicationVersion(QStringLiteral(CATALOGO_VERSAO));
    // Read before the toolkit starts, so that --help and a bad option need no display.
    QStringList argumentos;
    for (int i = 0; i < argc; ++i)
        argumentos << QString::fromLocal8Bit(argv[i]);
    // The running program's folders and settings, handed to the data module and from it to the windows.
    uAmbiente ambiente;
    const QString linguaGuardada = uSO::LeIni(ambiente.Pastas, 2, u"QAV"_s, u"LINGUA"_s, u"Português"_s);
    const linhacomando::Opcoes opcoes = linhacomando::Interpreta(argumentos, linguaGuardada);
    switch (opcoes.acao) {
    case linhacomando::Opcoes::Acao::Ajuda:
    case linhacomando::Opcoes::Acao::Versao:
        std::fputs(opcoes.texto.toLocal8Bit().constData(), stdout);
        return 0;
    case linhacomando::Opcoes::Acao::Erro:
        std::fprintf(stderr, "Catalogo: %s\n", opcoes.texto.toLocal8Bit().constData());
        return linhacomando::StatusErro;
    case linhacomando::Opcoes::Acao::Executa:
        break;
    }

    // A report or a search from the command line draws on no screen, with or without a display.
    const bool semJanela = opcoes.pedido.tipo != linhacomando::TPedido::Tipo::Nenhum;
    if (semJanela)
        qputenv("QT_QPA_PLATFORM", "offscreen");
    Aplicacao app(argc, argv);
    app.ambiente = &ambiente;
    InstalaModoDesenvolvedor(ambiente);
    if (!opcoes.compara.isEmpty()) {
        // The report window alone; a catalogue that cannot be compared is the command line's error.
        Tdm modulo(ambiente);
        app.ambiente = &modulo.Ambiente();
        modulo.DefineLingua(opcoes.lingua.isEmpty() ? linguaGuardada : opcoes.lingua);
        std::unique_ptr<TRelNovidadesForm> relatorio;
        try {
            relatorio = TRelNovidadesForm::Compara(modulo, opcoes.compara[0], opcoes.compara[1]);
        } catch (const Exception& e) {
            std::fprintf(stderr, "Catalogo: %s\n", e.Message().toLocal8Bit().constData());
            return linhacomando::StatusErro;
        }
        relatorio->exec();
        return 0;
    }
    // An installed program keeps its catalogue in the user's folder: the shipped edition goes there first.
    if (ambiente.Pastas.PastaDoUsuario())
        copiausuario::PreparaCopia(ambiente.Pastas.PastaDistribuicao() + u"catalogo.mdb"_s,
                                   ambiente.Pastas.PastaPrograma() + u"catalogo.mdb"_s);
    Tdm modulo(ambiente);
    app.ambiente = &modulo.Ambiente();
    // The main window sets the language again when shown; this one is for a catalogue that fails to open.
    modulo.DefineLingua(opcoes.lingua.isEmpty() ? linguaGuardada : opcoes.lingua);
    modulo.DefineArquivoCatalogo(opcoes.catalogo);
    if (semJanela) {
        try {
            modulo.DataModuleCreate();
        } catch (const Exception& e) {
            std::fprintf(stderr, "Catalogo: %s\n", e.Message().toLocal8Bit().constData());
            return opcoes.catalogo.isEmpty() ? linhacomando::StatusFalha : linhacomando::StatusErro;
        }
        return ExecutaPedido(modulo, opcoes.pedido, stdout, stderr, isatty(fileno(stderr)));
    }
    if (!opcoes.catalogo.isEmpty()) {
        // A catalogue named on the command line is the command line's error: no window.
        try {
            modulo.DataModuleCreate();
        } catch (const Exception& e) {
            std::fprintf(stderr, "Catalogo: %s\n", e.Message().toLocal8Bit().constData());
            return linhacomando::StatusErro;
        }
    } else if (!ConectaCatalogo(modulo)) {
        return 1;
    }
    const std::unique_ptr<TMainForm> principal = CriaPrincipal(modulo.Ambiente(), [&] {
        auto janela = std::make_unique<TMainForm>(modulo);
        janela->LinguaDaSessao = opcoes.lingua;
        return janela;
    });
    if (!principal)
        return 1;
    principal->show();
    return app.exec();
}
