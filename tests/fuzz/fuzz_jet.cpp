// Any bytes as a Jet/Access file: open, list the tables, read every row, unwrap every blob.
#include "Imagem.h"
#include "LeitorJet.h"
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<char> bytes(data, data + size);
    std::string erro;
    const auto leitor = jet::LeitorJet::AbreMemoria(bytes, &erro);
    if (!leitor)
        return 0;
    for (size_t i = 0; i < leitor->Tabelas().size(); ++i) {
        leitor->LeLinhas(
            i,
            [](std::span<const jet::Valor> linha) {
                for (const jet::Valor& v : linha)
                    if (v.classe == jet::Valor::Blob)
                        jet::ExtraiImagem(QByteArray::fromRawData(v.bytes.data(), qsizetype(v.bytes.size())));
                return true;
            },
            &erro);
    }
    return 0;
}
