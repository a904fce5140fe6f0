#pragma once
// Reads Jet 3, Jet 4 and ACE files through libmdb: user tables, their columns, every row.
#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string_view>

namespace jet {

// How a Jet column lands in SQLite (the declared types of the catalogue schema).
enum class TipoColuna { Texto, Memo, Inteiro16, Inteiro32, Moeda, Real, DataHora, SimNao, Blob };

struct Coluna {
    QString nome;
    int tipoJet = 0; // libmdb's MDB_* code
    TipoColuna tipo = TipoColuna::Texto;
    int tamanho = 0; // characters for text columns
    QString TipoDeclarado() const;
};

struct Tabela {
    QString nome;
    QList<Coluna> colunas;
    qint64 linhasDeclaradas = 0; // the row count kept in the table definition
};

// One cell of the current row. Text is UTF-8; currency is libmdb's exact decimal text and a
// date is 'YYYY-MM-DD HH:MM:SS'. The bytes stay valid until the next row.
struct Valor {
    enum Classe { Nulo, Inteiro, Real, Texto, Blob };
    Classe classe = Nulo;
    qint64 inteiro = 0;
    double real = 0;
    std::string_view bytes;
};

// Jet keeps a date as days since 1899-12-30 with the time as the fraction of a day (its
// magnitude, also before 1899). Empty outside Jet's range (years 100 to 9999).
std::optional<QByteArray> DataJetParaTexto(double dias);

class LeitorJet {
public:
    // nullptr and a message in `erro` when the file is not a readable Jet/ACE database.
    static std::unique_ptr<LeitorJet> Abre(const QString& caminho, QString* erro);
    // Same over bytes in memory (the fuzzer's way in); `dados` must outlive the reader.
    static std::unique_ptr<LeitorJet> AbreMemoria(QByteArray& dados, QString* erro);
    ~LeitorJet();
    LeitorJet(const LeitorJet&) = delete;
    LeitorJet& operator=(const LeitorJet&) = delete;

    QString Versao() const;
    const QList<Tabela>& Tabelas() const { return m_tabelas; }

    using Linha = std::function<bool(std::span<const Valor>)>;
    // Calls `linha` for every row of table `indice` (position in Tabelas()). False with a message
    // when the data is damaged (a value outside its row, a broken long-value chain, rows missing).
    bool LeLinhas(int indice, const Linha& linha, QString* erro);

    struct Estado;

private:
    explicit LeitorJet(std::unique_ptr<Estado> estado);
    bool Carrega(QString* erro);
    std::unique_ptr<Estado> d;
    QList<Tabela> m_tabelas;
};

} // namespace jet
