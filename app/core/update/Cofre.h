#pragma once
// The proxy password in the user's keyring (the Secret Service, through QtKeychain). Every call
// answers by callback, once; a keyring that does not answer counts as a failure, so the caller
// falls back to the settings file.
#include <QObject>
#include <QString>
#include <functional>

class TCofre : public QObject {
    Q_OBJECT
public:
    explicit TCofre(QObject* parent = nullptr);

    // ok false: no keyring, or nothing stored (the caller reads the settings file instead).
    void Le(std::function<void(bool ok, const QString& senha)> resposta);
    static inline const QString Servico = QStringLiteral("Catalogo");
    static inline const QString Chave = QStringLiteral("IMPORTACAO/PASS");

    // An empty password removes the entry.
    void Grava(const QString& senha, std::function<void(bool ok)> resposta);

signals:
    // A write to the keyring begins (where the keyring may ask the user).
    void Gravando();
};
