#pragma once
// The dimension search as a ranking ("Ordenar pela medida mais próxima"): every item of the
// chosen product, type, line and market is a candidate; each typed measure is compared with the
// item's, the deviation divided by that measure's tolerance in the plain search, and the items
// are listed by the largest normalised deviation, then by their sum, closest first. A worn disc
// (track thinner than nominal, not below its minimum) or a worn drum (inner diameter wider than
// nominal, not beyond its maximum) counts as no deviation; past the limit it is marked, not
// dropped.
#include "Currency.h"
#include "Idioma.h"
#include "Pesquisa.h"
#include <QColor>
#include <array>
#include <numeric>
#include <optional>
#include <vector>

class TDataSet;
class TuClientDataSet;

namespace proximidade {

inline constexpr int MaximoLinhas = 100;

// The measures that have a tolerance, in the order of the dimension inputs.
enum Medida { EspMin, DiamMax, DiamExt, DiamInt, EspPista, Furo, Furo2, AltTotal, QtdMedidas };

struct TMedidaInfo {
    QString campo;       // the item's column, beside which the deviation shows
    QString campoDesvio; // the ranking table's column of the signed deviation
    Currency tolerancia;
};
const std::array<TMedidaInfo, QtdMedidas>& Medidas();

// What the clerk typed, read as the plain search reads it; nothing for an empty input.
using TMedidos = std::array<std::optional<Currency>, QtdMedidas>;

// An item's recorded values; nothing where the catalogue has none.
struct TNominais {
    std::optional<Currency> espmin = {}, diammaximo = {}, diamext = {}, diaminterno = {}, esppista = {},
                            diamcentral = {}, diamcentral2 = {}, alttotal = {};
};

enum class Desgaste { Nenhum, AbaixoDoMinimo, AcimaDoMaximo };
// How a deviation compares with its tolerance: inside, up to twice, beyond.
enum class Faixa { Dentro, AteODobro, Alem };

// A deviation over its tolerance is kept exact, as a count of 1/UnidadeNormalizada: every
// tolerance divides that unit, so two equal sums of decimals compare equal.
inline constexpr qint64 UnidadeNormalizada = std::lcm(
    std::lcm(std::lcm(tolerancia::EspMin.bruto, tolerancia::DiamMax.bruto),
             std::lcm(tolerancia::DiamExt.bruto, tolerancia::DiamInt.bruto)),
    std::lcm(std::lcm(tolerancia::EspPista.bruto, tolerancia::Furo.bruto), tolerancia::AltTotal.bruto));
qint64 Normalizado(Currency desvio, Currency tolerancia);

struct TAvaliacao {
    std::array<std::optional<Currency>, QtdMedidas> desvio; // signed mm, measured minus counted value
    qint64 maximo = 0; // largest deviation over its tolerance, in 1/UnidadeNormalizada
    qint64 soma = 0;   // sum of them, likewise
    double Maximo() const { return double(maximo) / UnidadeNormalizada; }
    int faltando = 0; // measures typed that the item does not record: it goes after the others
    Desgaste desgaste = Desgaste::Nenhum;
};

TAvaliacao Avalia(const TMedidos& medidos, const TNominais& item);
// Closest first: every typed measure recorded, then the largest, then the sum.
bool MaisProximo(const TAvaliacao& a, const TAvaliacao& b);

Faixa FaixaDe(double normalizado);
// The band of a signed deviation in the ranking table's column `campoDesvio`.
std::optional<Faixa> FaixaDoDesvio(const QString& campoDesvio, Currency desvio);
// The cell colour of a band: green, amber, red, pale enough for dark text.
QColor CorDaFaixa(Faixa f);
// The closeness shown, in percent: 100 when every measure matches, 50 at a tolerance's edge.
int Proximidade(const TAvaliacao& a);
QString TextoDesgaste(Desgaste d, const QString& lingua);
// A deviation as it shows: signed, two decimals, in the user's locale ("+0,40", "-1,20", "0,00").
QString TextoDesvio(Currency desvio);

// The ranking table's columns beyond the dimension query's: the deviations, "proximidade"
// (percent), "desviomaximo" (largest normalised deviation, for the colour) and "desgaste".
inline const QString CampoProximidade = QStringLiteral("proximidade");
inline const QString CampoDesvioMaximo = QStringLiteral("desviomaximo");
inline const QString CampoDesgaste = QStringLiteral("desgaste");
void CriaCampos(TDataSet& tabela);
// The headings of those columns in the dimension grid, beside the interface's own.
const QList<idioma::TTituloColuna>& TitulosColunas();

// Runs the ranking into the data module's ProximidadeCDS. The catalogue is read-only, so the
// candidates' measures are read once per statement (product, type, exact inputs, filters) and
// kept while the clerk refines the measures; Descarta drops them when the catalogue changes.
class TProximidade {
public:
    // Adds the ranking's own columns to ProximidadeCDS, which the data module creates with the
    // dimension query's.
    explicit TProximidade(TPesquisa& pesquisa);

    // ProximidadeCDS on its first row; ItemConsQuery then holds the same items, in the
    // database's order.
    TPesquisa::ResultadoDimensoes Pesquisa(const EntradaDimensoes& entrada, const TFiltros& filtros);
    void Descarta();

private:
    bool LeCandidatos(const QString& sql);

    struct Candidato {
        QString item;
        TNominais nominais;
    };
    TPesquisa& m_pesquisa;
    std::vector<Candidato> m_candidatos;
    QString m_sqlCandidatos, m_bancoCandidatos;
};

} // namespace proximidade
