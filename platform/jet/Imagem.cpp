#include "Imagem.h"

#include <QtEndian>
#include <array>
#include <cstring>

namespace jet {

namespace {

// Reads inside [0, n) only; every length below is checked against it.
struct Bytes {
    const uchar* p;
    qsizetype n;
    bool Tem(qsizetype pos, qsizetype len) const {
        return pos >= 0 && len >= 0 && pos <= n && len <= n - pos;
    }
    quint32 U16(qsizetype pos) const { return qFromLittleEndian<quint16>(p + pos); }
    quint32 U32(qsizetype pos) const { return qFromLittleEndian<quint32>(p + pos); }
    quint32 U32BE(qsizetype pos) const { return qFromBigEndian<quint32>(p + pos); }
    bool Igual(qsizetype pos, const char* s, qsizetype len) const {
        return Tem(pos, len) && std::memcmp(s, p + pos, size_t(len)) == 0;
    }
};

// Length of the image file that starts at `pos`, or 0 when none starts there (or it is cut short).
qsizetype TamanhoPng(const Bytes& b, qsizetype pos) {
    if (!b.Igual(pos, "\x89PNG\r\n\x1a\n", 8))
        return 0;
    for (qsizetype i = pos + 8; b.Tem(i, 12);) {
        const qsizetype len = b.U32BE(i);
        if (!b.Tem(i + 12, len))
            return 0;
        const bool fim = b.Igual(i + 4, "IEND", 4);
        i += 12 + len;
        if (fim)
            return i - pos;
    }
    return 0;
}

qsizetype TamanhoGif(const Bytes& b, qsizetype pos) {
    if (!b.Igual(pos, "GIF87a", 6) && !b.Igual(pos, "GIF89a", 6))
        return 0;
    qsizetype i = pos + 13;
    if (!b.Tem(pos, 13))
        return 0;
    const auto tabela = [](uchar flags) { return (flags & 0x80) ? qsizetype(3) << ((flags & 7) + 1) : 0; };
    i += tabela(b.p[pos + 10]);
    const auto subblocos = [&](qsizetype j) -> qsizetype {
        while (b.Tem(j, 1) && b.p[j] != 0)
            j += 1 + b.p[j];
        return b.Tem(j, 1) ? j + 1 : -1;
    };
    while (b.Tem(i, 1)) {
        switch (b.p[i]) {
        case 0x3b: // trailer
            return i + 1 - pos;
        case 0x21: // extension: label, then data sub-blocks
            i = subblocos(i + 2);
            break;
        case 0x2c: // image: descriptor, local colour table, code size, data sub-blocks
            if (!b.Tem(i, 10))
                return 0;
            i = subblocos(i + 10 + tabela(b.p[i + 9]) + 1);
            break;
        default:
            return 0;
        }
        if (i < 0)
            return 0;
    }
    return 0;
}

qsizetype TamanhoJpeg(const Bytes& b, qsizetype pos) {
    if (!b.Igual(pos, "\xff\xd8\xff", 3))
        return 0;
    qsizetype i = pos + 2;
    while (b.Tem(i, 2)) {
        if (b.p[i] != 0xff)
            return 0;
        const uchar m = b.p[i + 1];
        if (m == 0xff) { // fill byte
            ++i;
            continue;
        }
        if (m == 0xd9)
            return i + 2 - pos;
        if (m == 0x01 || (m >= 0xd0 && m <= 0xd7)) {
            i += 2;
            continue;
        }
        if (!b.Tem(i + 2, 2))
            return 0;
        i += 2 + ((qsizetype(b.p[i + 2]) << 8) | b.p[i + 3]);
        if (m == 0xda) { // entropy-coded data runs to the next marker that is not a stuffed byte or a restart
            while (b.Tem(i, 2) &&
                   !(b.p[i] == 0xff && b.p[i + 1] != 0 && (b.p[i + 1] < 0xd0 || b.p[i + 1] > 0xd7)))
                ++i;
        }
    }
    return 0;
}

qsizetype TamanhoBmp(const Bytes& b, qsizetype pos) {
    if (!b.Igual(pos, "BM", 2) || !b.Tem(pos, 30))
        return 0;
    const qsizetype tamanho = b.U32(pos + 2);
    const quint32 dib = b.U32(pos + 14);
    static constexpr std::array<quint32, 7> dibs{12, 40, 52, 56, 64, 108, 124};
    if (std::find(dibs.begin(), dibs.end(), dib) == dibs.end() || tamanho < 14 + qsizetype(dib) ||
        !b.Tem(pos, tamanho))
        return 0;
    const quint32 planos = dib == 12 ? b.U16(pos + 22) : b.U16(pos + 26);
    return planos == 1 ? tamanho : 0;
}

qsizetype TamanhoImagem(const Bytes& b, qsizetype pos) {
    switch (b.p[pos]) {
    case 0x89:
        return TamanhoPng(b, pos);
    case 'G':
        return TamanhoGif(b, pos);
    case 0xff:
        return TamanhoJpeg(b, pos);
    case 'B':
        return TamanhoBmp(b, pos);
    default:
        return 0;
    }
}

// Where the OLE 1.0 native data of an Access OLE object lies: the object header (signature 0x1c15,
// its own length), then version, format, three length-prefixed names and the native data's length.
std::pair<qsizetype, qsizetype> DadosNativos(const Bytes& b) {
    if (!b.Tem(0, 4) || b.U16(0) != 0x1c15)
        return {0, b.n};
    qsizetype i = b.U16(2) + 8;
    for (int nome = 0; nome < 3; ++nome) {
        if (!b.Tem(i, 4))
            return {0, b.n};
        i += 4 + qsizetype(b.U32(i));
    }
    if (!b.Tem(i, 4) || !b.Tem(i + 4, b.U32(i)))
        return {0, b.n};
    return {i + 4, i + 4 + b.U32(i)};
}

} // namespace

QByteArray ExtraiImagem(const QByteArray& blob) {
    const Bytes b{reinterpret_cast<const uchar*>(blob.constData()), blob.size()};
    if (b.n == 0)
        return {};
    if (TamanhoImagem(b, 0) > 0)
        return blob;
    // A package names the file it holds before its bytes; look for an image signature in the native
    // data (the whole blob when the object's header is not understood).
    const auto [inicio, fim] = DadosNativos(b);
    const Bytes nativos{b.p, fim};
    for (qsizetype i = inicio; i < fim; ++i) {
        if (const qsizetype n = TamanhoImagem(nativos, i))
            return blob.mid(i, n);
    }
    return {};
}

QImage ImagemDoBlob(const QByteArray& blob) {
    const QByteArray imagem = ExtraiImagem(blob);
    return imagem.isEmpty() ? QImage() : QImage::fromData(imagem);
}

} // namespace jet
