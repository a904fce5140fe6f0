#pragma once
// Modal message boxes of the in-house library. Kinds: 0 warning, 1 error, 2 information, 3 question.
// Each box is shown for the surroundings given (TuMainForm::Ambiente of the window asking): their
// Respondedor, when set, answers it instead; without surroundings the box is shown.
#include "uAmbiente.h"
#include <QString>
#include <QStringList>

class uMensagem {
public:
    static void Atencao(const uAmbiente* ambiente, const QString& msg);
    static void Informacao(const uAmbiente* ambiente, const QString& msg);
    // True when "&Sim" was pressed; the focus starts on "&Sim".
    static bool Confirma(const uAmbiente* ambiente, const QString& msg);
    // As Confirma, but the focus starts on "&Não".
    static bool ConfirmaNao(const uAmbiente* ambiente, const QString& msg);
    // One button per caption (up to four); returns the number (1 to 4) of the button pressed,
    // 0 when the box was closed without one. Left and top place the box when greater than 0.
    static int Pergunta(const uAmbiente* ambiente, const QString& msg, const QString& caption, int kind,
                        const QStringList& buttons, int defaultButton = 1, int left = 0, int top = 0);
    static void ErroSistema(bool condicao, const QString& texto);

    using Caixa = uCaixa;

private:
    static int Mostra(const uAmbiente* ambiente, const Caixa& caixa);
};
