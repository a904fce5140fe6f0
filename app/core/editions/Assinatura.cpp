/*
 * Makes, reads and uses Ed25519 keys in minisign's text files, with libsodium doing the
 * cryptography. Text is peeled in steps: Linhas drops blank lines and surrounding whitespace,
 * LinhaDaChave skips the comment, Base64 gives the raw bytes, and these are cut at fixed offsets
 * once their total size has been checked. A signature file holds two signatures, one of the data
 * and one of that signature plus the trusted comment, which ties the comment to the data. Assina
 * and Verifica read the device from where it stands to its end, so it must be rewound before
 * another use.
 */
#include "Assinatura.h"

#include <QIODevice>
#include <QList>
#include <algorithm>
#include <sodium.h>

using namespace Qt::StringLiterals;

namespace assinatura {

namespace {

// minisign's algorithm tags.
const QByteArray Ed = "Ed"_ba;     // Ed25519 (key files; a signature of the whole message)
// Differs from Ed only in the case of its second letter, so the comparisons must stay
// case-sensitive.
const QByteArray EdHash = "ED"_ba; // a signature of the message's BLAKE2b-512 hash
const QByteArray B2 = "B2"_ba;     // BLAKE2b checksum of a secret key
constexpr int TamanhoId = 8;
constexpr int TamanhoSal = 32;

// Can be called repeatedly: sodium_init returns 1 when the library is already running, and only a
// negative result is a failure.
void IniciaSodio() {
    if (sodium_init() < 0)
        qFatal("libsodium could not start");
}

// The bytes 01 02 03 04 05 06 07 08 come out as "0807060504030201".
QByteArray Hex(const QByteArray& id) {
    // minisign shows the id as a little-endian number.
    QByteArray invertido(id.size(), '\0');
    std::reverse_copy(id.begin(), id.end(), invertido.begin());
    return invertido.toHex().toUpper();
}

// An unkeyed 32-byte BLAKE2b over the tag, the id and the key, so damage to either the id or the
// key shows in LeSecreta.
QByteArray Checksum(const QByteArray& id, const QByteArray& chave) {
    const QByteArray dados = Ed + id + chave;
    QByteArray soma(32, '\0');
    crypto_generichash(reinterpret_cast<unsigned char*>(soma.data()), size_t(soma.size()),
                       reinterpret_cast<const unsigned char*>(dados.constData()), size_t(dados.size()),
                       nullptr, 0);
    return soma;
}

// Trimming also takes the '\r' of files saved with Windows line ends.
QList<QByteArray> Linhas(const QByteArray& texto) {
    QList<QByteArray> linhas;
    for (const QByteArray& l : texto.split('\n'))
        if (!l.trimmed().isEmpty())
            linhas << l.trimmed();
    return linhas;
}

// The base64 line of a key file (the one after its comment), or the text itself.
QByteArray LinhaDaChave(const QByteArray& texto) {
    // A bare base64 line has no such prefix and is returned as it is; a text with nothing but
    // comments gives an empty array, which the readers' size checks refuse.
    for (const QByteArray& l : Linhas(texto))
        if (!l.startsWith("untrusted comment:"))
            return l;
    return {};
}

QByteArray Base64(const QByteArray& texto) {
    // Qt's default decoding skips invalid characters; aborting makes a damaged line fail. Failure
    // is returned as an empty array, whose size no caller accepts.
    const auto r = QByteArray::fromBase64Encoding(texto, QByteArray::AbortOnBase64DecodingErrors);
    return r ? *r : QByteArray();
}

// Returns false so that a check can set the message and leave in one statement; `erro` may be
// null.
bool Falha(QString* erro, const QString& motivo) {
    if (erro)
        *erro = motivo;
    return false;
}

// BLAKE2b-512 of what the device holds from where it stands to its end.
QByteArray Resumo(QIODevice& dados) {
    crypto_generichash_state estado;
    crypto_generichash_init(&estado, nullptr, 0, crypto_generichash_BYTES_MAX);
    // Read in blocks of 64 KiB, so a large file is hashed without being held in memory.
    QByteArray bloco(1 << 16, '\0');
    qint64 n;
    while ((n = dados.read(bloco.data(), bloco.size())) > 0)
        crypto_generichash_update(&estado, reinterpret_cast<const unsigned char*>(bloco.constData()),
                                  size_t(n));
    QByteArray resumo(crypto_generichash_BYTES_MAX, '\0');
    crypto_generichash_final(&estado, reinterpret_cast<unsigned char*>(resumo.data()), size_t(resumo.size()));
    return resumo;
}

// libsodium reads 64 bytes from `chave` whatever its size; LeSecreta guarantees that length.
QByteArray AssinaBytes(const QByteArray& mensagem, const QByteArray& chave) {
    QByteArray assinatura(crypto_sign_BYTES, '\0');
    crypto_sign_detached(reinterpret_cast<unsigned char*>(assinatura.data()), nullptr,
                         reinterpret_cast<const unsigned char*>(mensagem.constData()),
                         quint64(mensagem.size()), reinterpret_cast<const unsigned char*>(chave.constData()));
    return assinatura;
}

// Takes 64 bytes of signature and 32 of key from bare pointers, so the lengths must have been
// checked before, as Verifica and LePublica do.
bool ConfereBytes(const QByteArray& assinatura, const QByteArray& mensagem, const QByteArray& chave) {
    return crypto_sign_verify_detached(reinterpret_cast<const unsigned char*>(assinatura.constData()),
                                       reinterpret_cast<const unsigned char*>(mensagem.constData()),
                                       quint64(mensagem.size()),
                                       reinterpret_cast<const unsigned char*>(chave.constData())) == 0;
}

} // namespace

ArquivosDoPar NovoPar() {
    IniciaSodio();
    QByteArray publica(crypto_sign_PUBLICKEYBYTES, '\0'), secreta(crypto_sign_SECRETKEYBYTES, '\0');
    crypto_sign_keypair(reinterpret_cast<unsigned char*>(publica.data()),
                        reinterpret_cast<unsigned char*>(secreta.data()));
    // The id is random and not derived from the key; it only lets a signature say which key it
    // belongs to.
    QByteArray id(TamanhoId, '\0');
    randombytes_buf(id.data(), size_t(id.size()));
    // Unencrypted: no key derivation, so its parameters and salt stay zero.
    QByteArray sk = Ed + QByteArray(2, '\0') + B2 + QByteArray(TamanhoSal + 16, '\0') + id + secreta +
                    Checksum(id, secreta);
    // Zeroed with libsodium's function because a plain memset of a buffer about to die may be
    // optimised away.
    sodium_memzero(secreta.data(), size_t(secreta.size()));
    ArquivosDoPar par{"untrusted comment: minisign public key "_ba + Hex(id) + '\n' +
                          (Ed + id + publica).toBase64() + '\n',
                      "untrusted comment: minisign secret key (unencrypted)\n"_ba + sk.toBase64() + '\n'};
    sodium_memzero(sk.data(), size_t(sk.size()));
    return par;
}

std::optional<ChavePublica> LePublica(const QByteArray& texto, QString* erro) {
    const QByteArray b = Base64(LinhaDaChave(texto));
    // 2 bytes of tag, 8 of id and 32 of key: 42 in all.
    if (b.size() != 2 + TamanhoId + int(crypto_sign_PUBLICKEYBYTES) || !b.startsWith(Ed)) {
        Falha(erro, u"não é uma chave pública do minisign"_s);
        return std::nullopt;
    }
    return ChavePublica{b.mid(2, TamanhoId), b.mid(2 + TamanhoId)};
}

std::optional<ChaveSecreta> LeSecreta(const QByteArray& arquivo, QString* erro) {
    const QByteArray b = Base64(LinhaDaChave(arquivo));
    // Three two-byte tags, the salt and 16 bytes of derivation parameters put the id at 54, the
    // key at 62 and the checksum at 126, for 158 bytes in all.
    constexpr int inicio = 6 + TamanhoSal + 16;
    if (b.size() != inicio + TamanhoId + int(crypto_sign_SECRETKEYBYTES) + 32 || !b.startsWith(Ed) ||
        b.mid(4, 2) != B2) {
        Falha(erro, u"não é uma chave secreta do minisign"_s);
        return std::nullopt;
    }
    // A nonzero tag here names a key derivation, so the key bytes are encrypted. Tested before the
    // checksum, so that such a file gets its own message and not the one for damage.
    if (b.mid(2, 2) != QByteArray(2, '\0')) {
        Falha(erro, u"a chave secreta está cifrada com senha; use uma sem senha (minisign -G -W)"_s);
        return std::nullopt;
    }
    ChaveSecreta c{b.mid(inicio, TamanhoId), b.mid(inicio + TamanhoId, crypto_sign_SECRETKEYBYTES)};
    const QByteArray soma = b.right(32);
    // minisign leaves the checksum of an unencrypted key zero; ours carry it.
    if (soma != QByteArray(32, '\0') && soma != Checksum(c.id, c.chave)) {
        Falha(erro, u"a chave secreta está danificada"_s);
        return std::nullopt;
    }
    return c;
}

QByteArray Assina(QIODevice& dados, const ChaveSecreta& chave, const QString& confiavel) {
    IniciaSodio();
    const QByteArray assinatura = AssinaBytes(Resumo(dados), chave.chave);
    // Has to be a single line, since Verifica expects exactly four lines in the file.
    const QByteArray comentario = confiavel.toUtf8();
    return "untrusted comment: signature from catalogo-edicao secret key\n"_ba +
           (EdHash + chave.id + assinatura).toBase64() + "\ntrusted comment: "_ba + comentario + '\n' +
           AssinaBytes(assinatura + comentario, chave.chave).toBase64() + '\n';
}

bool Verifica(QIODevice& dados, const QByteArray& minisig, const ChavePublica& chave, QString* erro) {
    IniciaSodio();
    const QList<QByteArray> linhas = Linhas(minisig);
    const QByteArray prefixo = "trusted comment: "_ba;
    if (linhas.size() != 4 || !linhas[0].startsWith("untrusted comment:") || !linhas[2].startsWith(prefixo))
        return Falha(erro, u"a assinatura não está no formato do minisign"_s);
    const QByteArray b = Base64(linhas[1]);
    const QByteArray global = Base64(linhas[3]);
    // 74 bytes for tag, id and signature, and 64 for the second signature. The cuts below and
    // ConfereBytes rely on these sizes.
    if (b.size() != 2 + TamanhoId + int(crypto_sign_BYTES) || global.size() != int(crypto_sign_BYTES))
        return Falha(erro, u"a assinatura não está no formato do minisign"_s);
    const QByteArray algoritmo = b.left(2), id = b.mid(2, TamanhoId), assinatura = b.mid(2 + TamanhoId);
    // Compared before the data is read, so the wrong key is named at once. The id proves nothing
    // by itself; the signature check does.
    if (id != chave.id)
        return Falha(erro, u"a assinatura é de outra chave (%1)"_s.arg(QString::fromLatin1(Hex(id))));
    QByteArray mensagem;
    // The hashed form streams the data, while the older form needs all of it in memory.
    if (algoritmo == EdHash)
        mensagem = Resumo(dados);
    else if (algoritmo == Ed)
        mensagem = dados.readAll();
    else
        return Falha(erro, u"a assinatura usa um algoritmo desconhecido"_s);
    if (!ConfereBytes(assinatura, mensagem, chave.chave))
        return Falha(erro, u"a assinatura não confere com o arquivo"_s);
    // Covers the raw 64 bytes of the first signature followed by the comment without its prefix,
    // the same bytes that Assina signed.
    if (!ConfereBytes(global, assinatura + linhas[2].mid(prefixo.size()), chave.chave))
        return Falha(erro, u"o comentário assinado foi alterado"_s);
    return true;
}

} // namespace assinatura
