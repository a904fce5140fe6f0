#pragma once
// The error the in-house library raises; its texts carry the prefix "SysExp - ".
#include "DbError.h"

class uException : public Exception {
public:
    using Exception::Exception;
};

// Raises uException("SysExp - " + texto) when the condition holds.
void ErroSistema(bool condicao, const QString& texto);
