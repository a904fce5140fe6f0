#include "uException.h"

using namespace Qt::StringLiterals;

void ErroSistema(bool condicao, const QString& texto) {
    if (condicao)
        throw uException(u"SysExp - "_s + texto);
}
