/*
 * Reads, writes and deletes one keyring entry through asynchronous QtKeychain jobs. Both methods
 * connect the callback before starting the job, and the answer arrives later through the event
 * loop, so this object must outlive the job for the callback to run.
 */
#include "Cofre.h"

#include <qt6keychain/keychain.h>

TCofre::TCofre(QObject* parent)
    : QObject(parent) {}

void TCofre::Le(std::function<void(bool, const QString&)> resposta) {
    auto* job = new QKeychain::ReadPasswordJob(Servico, this);
    job->setAutoDelete(true);
    // With the fallback off, a missing keyring ends in an error instead of plain-text storage.
    job->setInsecureFallback(false);
    job->setKey(Chave);
    connect(job, &QKeychain::Job::finished, this, [resposta](QKeychain::Job* j) {
        const auto* leitura = static_cast<QKeychain::ReadPasswordJob*>(j);
        const bool ok = j->error() == QKeychain::NoError;
        resposta(ok, ok ? leitura->textData() : QString());
    });
    job->start();
}

void TCofre::Grava(const QString& senha, std::function<void(bool)> resposta) {
    emit Gravando();
    QKeychain::Job* job;
    if (senha.isEmpty()) {
        job = new QKeychain::DeletePasswordJob(Servico, this);
    } else {
        auto* escrita = new QKeychain::WritePasswordJob(Servico, this);
        escrita->setTextData(senha);
        job = escrita;
    }
    job->setAutoDelete(true);
    job->setInsecureFallback(false);
    job->setKey(Chave);
    // The emptiness is captured by value because `senha` is a reference that may be gone by then.
    connect(job, &QKeychain::Job::finished, this, [resposta, apaga = senha.isEmpty()](QKeychain::Job* j) {
        // Removing an entry that was never there is no failure.
        resposta(j->error() == QKeychain::NoError || (apaga && j->error() == QKeychain::EntryNotFound));
    });
    job->start();
}
