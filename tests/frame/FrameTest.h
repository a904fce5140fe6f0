#pragma once
// Helpers of the frame tests: answering message boxes and acting on the next modal window.
#include "TestCommon.h"
#include "uForm.h"
#include "uMensagens.h"
#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <string>

// Answers every box of `em` (by default surroundings of its own) with `Resposta` and keeps what
// each one showed.
struct CaixasRespondidas {
    uAmbiente Proprio;
    uAmbiente& Ambiente;
    QList<uMensagem::Caixa> Caixas;
    int Resposta = 1;
    explicit CaixasRespondidas(uAmbiente* em = nullptr)
        : Ambiente(em ? *em : Proprio) {
        Ambiente.Respondedor = [this](const uMensagem::Caixa& c) {
            Caixas << c;
            return Resposta;
        };
    }
    ~CaixasRespondidas() { Ambiente.Respondedor = nullptr; }
    Q_DISABLE_COPY_MOVE(CaixasRespondidas)
    // Answers the boxes of `w` and of what it holds.
    void Em(QWidget* w) { TuMainForm::DefineAmbiente(w, &Ambiente); }
    QStringList Textos() const {
        QStringList t;
        for (const auto& c : Caixas)
            t << c.texto;
        return t;
    }
};

// Runs `acao` on the first modal window other than `fora` that appears while the returned
// guard lives.
using Espera = std::unique_ptr<QTimer>;
[[nodiscard]] inline Espera NoProximoModal(std::function<void(QWidget*)> acao, QWidget* fora = nullptr) {
    auto timer = std::make_unique<QTimer>();
    QTimer* t = timer.get();
    QObject::connect(t, &QTimer::timeout, t, [t, acao, fora] {
        QWidget* w = QApplication::activeModalWidget();
        if (w && w != fora) {
            t->stop();
            acao(w);
        }
    });
    t->start(10);
    return timer;
}

using testcommon::NomeCaso;
