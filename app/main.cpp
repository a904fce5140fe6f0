// Catalogo: the program entry. Creates the data module, connects to the catalogue beside the
// program and shows the main window; a catalogue that cannot be opened ends the program cleanly.
#include "Main.h"
#include "Desenvolvedor.h"
#include "Partida.h"
#include "module.h"
#include "uGenerico.h"
#include "uSistemaOperacional.h"
#include <QApplication>
#include <memory>
#ifdef CATALOGO_MEDE_PARTIDA
#include <QElapsedTimer>
#include <QTimer>
#include <cstdio>
#endif

using namespace Qt::StringLiterals;

namespace {

// Errors nothing else caught reach the general error box, as the toolkit's handler would show them.
class Aplicacao : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* event) override {
        try {
            return QApplication::notify(receiver, event);
        } catch (const Exception& e) {
            MostraErro(e.Message());
        } catch (const std::exception& e) {
            MostraErro(QString::fromUtf8(e.what()));
        }
        return false;
    }
};

} // namespace

int main(int argc, char** argv) {
#ifdef CATALOGO_MEDE_PARTIDA
    QElapsedTimer relogio;
    relogio.start();
#endif
    Aplicacao app(argc, argv);
    QApplication::setApplicationName(u"Catalogo"_s);
    // The title lives in uGenerico, not as the toolkit's display name: the window system would
    // append that to every window's title.
    uGenerico::DefineTituloAplicacao(u"Catálogo de Produtos - QAV"_s);
    InstalaModoDesenvolvedor();
    Tdm modulo;
    dm = &modulo;
    // The main window sets the language again when shown; this one is for a catalogue that fails to open.
    modulo.DefineLingua(uSO::LeIni(2, u"QAV"_s, u"LINGUA"_s, u"Português"_s));
    if (!ConectaCatalogo(modulo))
        return 1;
    const std::unique_ptr<TMainForm> principal = CriaPrincipal([] { return std::make_unique<TMainForm>(); });
    if (!principal)
        return 1;
    principal->show();
#ifdef CATALOGO_MEDE_PARTIDA
    // A measuring build: the time from entry to the window shown with its lists filled, then out.
    QTimer::singleShot(0, [&] {
        std::fprintf(stderr, "partida: %lld ms\n", static_cast<long long>(relogio.elapsed()));
        QApplication::quit();
    });
#endif
    return app.exec();
}
