#pragma once
// Fixed reference tables of the demo catalogue: automakers with their vehicles, the other
// parts makers, product lines and markets. Automakers are real; the other makers are invented.
#include <QString>
#include <vector>

// Line codes of linhaitem; the vehicles of each automaker belong to one of them.
enum Linha { LinhaLeve = 1, LinhaUtilitarios = 2, LinhaPesada = 3 };

struct Familia {
    QString descricao; // veiculo.descricao, the vehicle the search lists
    Linha linha;
    int anoInicio;                // first model year of the family
    int anoFim;                   // last one; 0 while still made
    std::vector<QString> versoes; // engine and body variants that make up veiculo.modelo
};

struct Montadora {
    QString descricao;
    QString formatoNumero; // part-number pattern: 9 a digit, A a letter, anything else literal
    std::vector<Familia> familias;
};

struct Concorrente {
    QString descricao;
    QString formatoNumero;
};

const std::vector<Montadora>& Montadoras();
const std::vector<Concorrente>& Concorrentes();
const std::vector<std::pair<int, QString>>& Linhas();
const std::vector<std::pair<int, QString>>& Mercados();
