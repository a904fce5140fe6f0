#pragma once
// Ed25519 signatures of published editions in minisign's file formats, so that the maker can
// check with the stock minisign program what the publishing command signed, and the other way
// round. Secret keys are read and written unencrypted (minisign -W); a key file is the maker's to
// keep, never part of what is published.
#include <QByteArray>
#include <QString>
#include <optional>

class QIODevice;

namespace assinatura {

struct ChavePublica {
    QByteArray id;    // 8 bytes, as minisign numbers keys
    QByteArray chave; // 32 bytes
};

struct ChaveSecreta {
    QByteArray id;
    QByteArray chave; // 64 bytes: seed and public key, as libsodium keeps them
};

// A new pair as the contents of minisign's public and secret key files.
struct ArquivosDoPar {
    QByteArray publica, secreta;
};
ArquivosDoPar NovoPar();

// A public key file, or just its base64 line (as the setting holds it). Nothing, with `erro`
// set, for anything else.
std::optional<ChavePublica> LePublica(const QByteArray& texto, QString* erro);
// An unencrypted secret key file; an encrypted one is refused with a message saying so.
std::optional<ChaveSecreta> LeSecreta(const QByteArray& arquivo, QString* erro);

// The .minisig file of what `dados` holds (read to its end), signed over its BLAKE2b-512 hash
// as minisign does by default; `confiavel` is the signed trusted comment.
QByteArray Assina(QIODevice& dados, const ChaveSecreta& chave, const QString& confiavel);
// Whether `minisig` is `chave`'s signature of what `dados` holds, trusted comment included.
// Both minisign forms (hashed and the legacy whole-message form) are accepted.
bool Verifica(QIODevice& dados, const QByteArray& minisig, const ChavePublica& chave, QString* erro);

} // namespace assinatura
