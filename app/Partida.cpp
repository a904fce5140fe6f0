/*
 * Turns failures at start into a message box and a plain result, false or null, that the caller
 * can test. ConectaCatalogo opens the data module, and CriaPrincipal runs the function that builds
 * the window; both report through MostraErro.
 */
#include "Partida.h"

#include "Main.h"
#include "module.h"
#include "uAmbiente.h"
#include "uMensagens.h"
#include <QDir>
#include <QtGlobal>
#include <new>

using namespace Qt::StringLiterals;

void MostraErro(const uAmbiente& ambiente, const QString& texto) {
    uMensagem::Pergunta(&ambiente, texto, ambiente.TituloAplicacao, 1, {u"OK"_s});
}

// A catalogue notice is shown with its own text, while any other Exception is logged and leaves
// the try block for the general message below. Exceptions of other types pass on to the caller.
bool ConectaCatalogo(Tdm& modulo) {
    try {
        modulo.DataModuleCreate();
        if (!modulo.AvisoInicio().isEmpty())
            uMensagem::Informacao(&modulo.Ambiente(), modulo.AvisoInicio());
        return true;
    } catch (const ECatalogoAviso& e) {
        MostraErro(modulo.Ambiente(), e.Message());
        return false;
    } catch (const Exception& e) {
        qWarning().noquote() << "catalogo:" << e.Message();
        modulo.Ambiente().AvisaDesenvolvedor(e.Message(), modulo.ArquivoCatalogo());
    }
    MostraErro(modulo.Ambiente(),
               u"Não foi possível abrir o catálogo de produtos:\n%1\n\nVerifique se o arquivo existe e "
               "não está danificado, ou atualize o catálogo."_s.arg(
                   QDir::toNativeSeparators(modulo.ArquivoCatalogo())));
    return false;
}

// Program errors are shown and return at once; the other handlers only fill `detalhe`, so logging
// and the closing message are written once.
std::unique_ptr<TMainForm> CriaPrincipal(const uAmbiente& ambiente,
                                         const std::function<std::unique_ptr<TMainForm>()>& cria) {
    QString detalhe;
    try {
        return cria();
    } catch (const Exception& e) {
        // The program's own errors are Portuguese already.
        MostraErro(ambiente, e.Message());
        return nullptr;
    } catch (const std::bad_alloc&) {
        detalhe = u"memória insuficiente"_s;
    } catch (const std::exception& e) {
        detalhe = QString::fromUtf8(e.what());
    } catch (...) {
        detalhe = u"erro desconhecido"_s;
    }
    qWarning().noquote() << "catalogo: janela principal:" << detalhe;
    MostraErro(
        ambiente,
        u"Não foi possível abrir a janela principal do catálogo (%1). O programa será encerrado."_s.arg(
            detalhe));
    return nullptr;
}
