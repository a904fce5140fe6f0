#pragma once
// Writes a complete catalogue file: the schema, then every table filled from one seed.
#include <QByteArray>
#include <QString>
#include <cstdint>

struct Tamanho {
    int itens;
    int aplicacoes;
    int numerosMontadora;
    int numerosConcorrente;
};

inline constexpr Tamanho TamanhoDemo{840, 8000, 1300, 2600};
inline constexpr Tamanho TamanhoGrande{25000, 400000, 150000, 300000};

// Join-exercising rows: a line code with no linhaitem row, a picture code with no imagens row.
inline constexpr int LinhaSemCadastro = 9;
inline constexpr int ImagemSemCadastro = 32000;

// Throws ErroBanco when the file cannot be written.
void GeraCatalogo(const QString& caminho, const QByteArray& schema, const Tamanho& tamanho,
                  std::uint64_t semente);
