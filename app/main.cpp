// Catalogo: the program entry. Creates the data module, connects to the catalogue beside the
// program and shows the main window; a catalogue that cannot be opened ends the program cleanly.
#include "Main.h"
#include "Desenvolvedor.h"
#include "module.h"
#include "uSistemaOperacional.h"
#include <QApplication>
#include <QMessageBox>
#include <memory>
#ifdef CATALOGO_MEDE_PARTIDA
#include <QElapsedTimer>
#include <QTimer>
#include <cstdio>
#endif

using namespace Qt::StringLiterals;

namespace {

// The toolkit's general error box: the program title as caption, the error's text.
void MostraErro(const QString& texto) {
    QMessageBox::critical(nullptr, QApplication::applicationDisplayName(), texto);
}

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
    QApplication::setApplicationDisplayName(u"Catálogo de Produtos - QAV"_s);
    InstalaModoDesenvolvedor();
    Tdm modulo;
    dm = &modulo;
    // The main window sets the language again when shown; this one is for a catalogue that fails to open.
    modulo.DefineLingua(uSO::LeIni(2, u"QAV"_s, u"LINGUA"_s, u"Português"_s));
    try {
        modulo.DataModuleCreate();
    } catch (const Exception& e) {
        MostraErro(e.Message());
        return 1;
    }
    std::unique_ptr<TMainForm> principal;
    try {
        principal = std::make_unique<TMainForm>();
    } catch (const Exception& e) {
        MostraErro(e.Message());
        return 1;
    }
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
