// Any bytes as a picture blob: an image file or an OLE object that holds one.
#include "Imagem.h"
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray blob = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    const QByteArray imagem = jet::ExtraiImagem(blob);
    // What comes out is a piece of what went in.
    if (!imagem.isEmpty() && blob.indexOf(imagem) < 0)
        __builtin_trap();
    return 0;
}
