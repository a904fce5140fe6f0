#pragma once
// Modal message boxes of the in-house library. Kinds: 0 warning, 1 error, 2 information, 3 question.
#include <QString>
#include <QStringList>
#include <functional>

class uMensagem {
public:
    static void Atencao(const QString& msg);
    static void Informacao(const QString& msg);
    // True when "&Sim" was pressed; the focus starts on "&Sim".
    static bool Confirma(const QString& msg);
    // As Confirma, but the focus starts on "&Não".
    static bool ConfirmaNao(const QString& msg);
    // One button per caption (up to four); returns the number (1 to 4) of the button pressed,
    // 0 when the box was closed without one. Left and top place the box when greater than 0.
    static int Pergunta(const QString& msg, const QString& caption, int kind, const QStringList& buttons,
                        int defaultButton = 1, int left = 0, int top = 0);
    static void ErroSistema(bool condicao, const QString& texto);

    // What a box shows; kept for the last box and handed to the answerer.
    struct Caixa {
        QString titulo;
        QString texto;
        int tipo = 0;
        QStringList botoes;
        int botaoPadrao = 1;
        // The button that Escape or closing the box presses; 0 for none (the box then answers 0).
        int botaoEscape = 0;
        int left = 0;
        int top = 0;
    };
    // When set, called instead of showing the box; returns the number of the button "pressed"
    // (0 for a box closed without one). Lets widget tests answer boxes.
    using Respondedor = std::function<int(const Caixa&)>;
    static void DefineRespondedor(Respondedor respondedor);
    static Caixa UltimaCaixa();

private:
    static int Mostra(const Caixa& caixa);
};
