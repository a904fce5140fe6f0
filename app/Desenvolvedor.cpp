#include "Desenvolvedor.h"

#include "uAmbiente.h"
#include "uCustomADOQuery.h"
#include "uGenerico.h"
#include "uMensagens.h"
#include "uSistemaOperacional.h"

using namespace Qt::StringLiterals;

void InstalaModoDesenvolvedor(const uAmbiente& ambiente) {
    // Beside the program: [Desenvolvedor] Marca=<path of the marker file>; no marker, no mode.
    uGenerico::DefineMarcaDesenvolvedor(
        uSO::LeIni(ambiente.Pastas, 0, u"Desenvolvedor"_s, u"Marca"_s, QString()));
    TuCustomADOQuery::ErroDesenvolvedor = [](const QString& mensagem, const QString& sql) {
        const int botao =
            uMensagem::Pergunta(mensagem + u'\r' + sql, u"Confirmação"_s, 3, {u"&OK"_s, u"&Copiar SQL"_s}, 1);
        if (botao == 2)
            uSO::Copia(sql);
    };
}
