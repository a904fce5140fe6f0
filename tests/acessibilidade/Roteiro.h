#pragma once
// Steps that wait for their moment: each runs once the one before it has run and its condition
// holds, so a step can act inside the modal window or menu an earlier step opened.
#include <QTest>
#include <QTimer>
#include <functional>

class Roteiro {
public:
    Roteiro() {
        QObject::connect(&m_relogio, &QTimer::timeout, [this] { Avanca(); });
        m_relogio.start(10);
    }
    void Quando(std::function<bool()> pronto, std::function<void()> acao) {
        m_passos.push_back({std::move(pronto), std::move(acao)});
    }
    bool Terminou() const { return m_feitos == m_passos.size(); }
    // Lets the events run until every step has run, at most `ms`.
    bool Espera(int ms = 20000) {
        for (int t = 0; t < ms && !Terminou(); t += 10)
            QTest::qWait(10);
        return Terminou();
    }
    size_t Feitos() const { return m_feitos; }

private:
    struct Passo {
        std::function<bool()> pronto;
        std::function<void()> acao;
    };
    void Avanca() {
        if (Terminou() || !m_passos[m_feitos].pronto())
            return;
        // Run outside the clock's own event: a step that opens a modal loop must leave the clock
        // ticking for the steps inside it.
        QTimer::singleShot(0, m_passos[m_feitos++].acao);
    }
    QTimer m_relogio;
    std::vector<Passo> m_passos;
    size_t m_feitos = 0;
};
