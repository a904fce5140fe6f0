#pragma once
// Reads Jet 3, Jet 4 and ACE files through libmdb: user tables, their columns, every row.
// Plain C++ without Qt: the import tool links only libmdb and SQLite, so it starts as fast as
// libmdb's own tools. Texts are UTF-8.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace jet {

// How a Jet column lands in SQLite (the declared types of the catalogue schema).
enum class TipoColuna { Texto, Memo, Inteiro16, Inteiro32, Moeda, Real, DataHora, SimNao, Blob };

struct Coluna {
    std::string nome;
    int tipoJet = 0; // libmdb's MDB_* code
    TipoColuna tipo = TipoColuna::Texto;
    int tamanho = 0; // characters for text columns
    std::string TipoDeclarado() const;
};

struct Tabela {
    std::string nome;
    std::vector<Coluna> colunas;
    int64_t linhasDeclaradas = 0; // the row count kept in the table definition
};

// One cell of the current row. Text is UTF-8; currency is libmdb's exact decimal text and a
// date is 'YYYY-MM-DD HH:MM:SS'. The bytes stay valid until the next row.
struct Valor {
    enum Classe { Nulo, Inteiro, Real, Texto, Blob };
    Classe classe = Nulo;
    int64_t inteiro = 0;
    double real = 0;
    std::string_view bytes;
};

// Jet keeps a date as days since 1899-12-30 with the time as the fraction of a day (its
// magnitude, also before 1899). Empty outside Jet's range (years 100 to 9999).
std::optional<std::string> DataJetParaTexto(double dias);

class LeitorJet {
public:
    // nullptr and a message in `erro` when the file is not a readable Jet/ACE database.
    static std::unique_ptr<LeitorJet> Abre(const std::string& caminho, std::string* erro);
    // Same over bytes in memory (the fuzzer's way in); `dados` must outlive the reader.
    static std::unique_ptr<LeitorJet> AbreMemoria(std::vector<char>& dados, std::string* erro);
    ~LeitorJet();
    LeitorJet(const LeitorJet&) = delete;
    LeitorJet& operator=(const LeitorJet&) = delete;

    std::string Versao() const;
    const std::vector<Tabela>& Tabelas() const { return m_tabelas; }

    using Linha = std::function<bool(std::span<const Valor>)>;
    // Calls `linha` for every row of table `indice` (position in Tabelas()). False with a message
    // when the data is damaged (a value outside its row, a broken long-value chain, rows missing).
    bool LeLinhas(size_t indice, const Linha& linha, std::string* erro);

    struct Estado;

private:
    explicit LeitorJet(std::unique_ptr<Estado> estado);
    bool Carrega(std::string* erro);
    std::unique_ptr<Estado> d;
    std::vector<Tabela> m_tabelas;
};

} // namespace jet
