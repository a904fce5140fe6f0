#include "Desenvolvedor.h"

#include "uAmbiente.h"
#include "uMensagens.h"
#include "uSistemaOperacional.h"

using namespace Qt::StringLiterals;

void InstalaModoDesenvolvedor(uAmbiente& ambiente) {
    // Beside the program: [Desenvolvedor] Marca=<path of the marker file>; no marker, no mode.
    ambiente.MarcaDesenvolvedor = uSO::LeIni(ambiente.Pastas, 0, u"Desenvolvedor"_s, u"Marca"_s, QString());
    ambiente.ErroDesenvolvedor = [](const QString& mensagem, const QString& sql) {
        const int botao = uMensagem::Pergunta(nullptr, mensagem + u'\r' + sql, u"Confirmação"_s, 3,
                                              {u"&OK"_s, u"&Copiar SQL"_s}, 1);
        if (botao == 2)
            uSO::Copia(sql);
    };
}
