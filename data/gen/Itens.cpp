/*
 * Holds the product table and invents one plausible item at a time from it. GeraItem picks a type
 * and a line by weight, then a switch on the product's drawing kind fills the dimensions that kind
 * has and leaves the others null. Later fields build on earlier ones, so related measures agree.
 * All draws come from the caller's generator, so adding, removing or moving one changes the values
 * that follow it.
 */
#include "Itens.h"

#include <cmath>

using namespace Qt::StringLiterals;

// The table is built on the first call and lives until the program ends, so references into it
// stay valid. Item::produto is a position in this list: reordering rows changes what stored
// indices mean. The shares in peso add up to 100.
const std::vector<Produto>& Produtos() {
    const std::vector<std::pair<QString, int>> lados{{u"Esquerdo"_s, 50}, {u"Direito"_s, 50}};
    // One entry with a null text leaves tipo empty; its weight of 1 keeps the sum of the weights
    // above zero.
    const std::vector<std::pair<QString, int>> semTipo{{QString(), 1}};
    // clang-format off
    static const std::vector<Produto> p{
        {u"Disco de Freio"_s, u"DF"_s, 1, 28, Desenho::Disco,
         {{u"Sólido"_s, 44}, {u"Ventilado"_s, 46}, {u"C/ Cubo"_s, 7}, {u"C/Cubo"_s, 3}}, 85, u"Freio"_s, 2},
        {u"Tambor de Freio"_s, u"TF"_s, 2, 16, Desenho::Tambor,
         {{u"S/ Cubo"_s, 52}, {u"C/ Cubo"_s, 36}, {u"S/Cubo"_s, 6}, {u"C/Cubo"_s, 6}}, 0, u"Freio"_s, 2},
        {u"Cubo de Roda"_s, u"CR"_s, 3, 14, Desenho::Cubo,
         {{u"C/ Rolamento"_s, 40}, {u"C/Rolamento"_s, 6}, {u"Encanelado"_s, 22}, {u"Encanelado C/ Rolamento"_s, 18},
          {u"Encanelado C/Rolamento"_s, 8}, {u"Encanelado C/ Rolam"_s, 6}}, 50, u"Roda"_s, 1},
        {u"Polia"_s, u"PL"_s, 4, 6, Desenho::Polia, {{u"Auxiliar"_s, 60}, {u"Oscilante"_s, 40}}, 100, u"Motor"_s, 1},
        {u"Ponta do Eixo"_s, u"PE"_s, 5, 6, Desenho::Ponta,
         {{u"Esquerdo"_s, 40}, {u"Direito"_s, 40}, {u"Encanelado"_s, 20}}, 30, u"Roda"_s, 1},
        {u"Cilindros de Roda"_s, u"CL"_s, 6, 12, Desenho::Cilindro, lados, 10, u"Freio"_s, 1},
        {u"Sapatas de Freio"_s, u"SF"_s, 7, 6, Desenho::Sapata, semTipo, 10, u"Freio"_s, 4},
        {u"Braço de Direção"_s, u"BD"_s, 8, 3, Desenho::Braco, lados, 100, u"Direção"_s, 1},
        {u"Pivô"_s, u"PV"_s, 9, 4, Desenho::Pivo, lados, 100, u"Suspensão"_s, 1},
        {u"Terminal esférico"_s, u"TE"_s, 10, 3, Desenho::Terminal, lados, 100, u"Direção"_s, 1},
        {u"Cilindro mestre"_s, u"CM"_s, 11, 2, Desenho::CilindroMestre, semTipo, 100, u"Freio"_s, 1},
    };
    // clang-format on
    return p;
}

namespace {

// Currency columns keep four decimals; everything is rounded to the step a drawing would give.
double Passo(double v, double passo) {
    // Nearest multiple of passo, which must not be zero: 264.32 with step 0.5 gives 528.64, rounds
    // to 529 and returns 264.5.
    return std::round(v / passo) * passo;
}
double Quatro(double v) {
    return std::round(v * 10000.0) / 10000.0;
}

// A net weight as a scale shows it: mostly three decimals, some with four.
double Peso(Prng& rng, double minimo, double maximo) {
    // With the coarse step 4.1234 becomes 4.125; with the fine one it stays 4.1234.
    return Quatro(Passo(rng.Real(minimo, maximo), rng.Chance(0.25) ? 0.0001 : 0.005));
}

// Bores of cylinders are sold by the inch.
struct Polegada {
    const char16_t* texto;
    double mm;
};
// Each mm value is the inch fraction times 25.4, so 5/8 gives 15.875. A dot joins whole and
// fraction: 1.1/8 is 1.125 inches, or 28.575 mm.
const std::vector<Polegada> kCilindros{{u"5/8", 15.875},    {u"11/16", 17.4625}, {u"3/4", 19.05},
                                       {u"13/16", 20.6375}, {u"7/8", 22.225},    {u"15/16", 23.8125},
                                       {u"1", 25.4},        {u"1.1/8", 28.575}};
const std::vector<Polegada> kMestres{{u"3/4", 19.05},     {u"13/16", 20.6375}, {u"7/8", 22.225},
                                     {u"15/16", 23.8125}, {u"1", 25.4},        {u"1.1/16", 26.9875}};

const std::vector<double> kFurosCentrais{54.1, 56.1, 57.1, 58.1, 60.1, 63.4, 65.1, 66.6, 67.1, 70.1, 72.6};

int Furos(Prng& rng, int linha) {
    if (linha == 3)
        return rng.Chance(0.5) ? 6 : 10;
    // Repeated entries act as weights: four in eight give 4 holes, three give 5 and one gives 3.
    // The bounds must match the list's length.
    return std::vector<int>{4, 4, 4, 4, 5, 5, 5, 3}[static_cast<std::size_t>(rng.Faixa(0, 7))];
}

// Text and millimetres come from the same row, so they describe the same bore. The list must not
// be empty.
void Polegadas(Item& it, const std::vector<Polegada>& medidas, Prng& rng) {
    const auto& m = medidas[static_cast<std::size_t>(rng.Faixa(0, static_cast<int>(medidas.size()) - 1))];
    it.polegadas = QString::fromUtf16(m.texto);
    it.milimetros = m.mm;
}

} // namespace

// The index must be valid for Produtos(), as Tipo() does not check it. Code, launch flag and
// picture number keep their defaults.
Item GeraItem(int produto, Prng& rng) {
    Item it;
    it.produto = produto;
    const Produto& p = it.Tipo();
    std::vector<int> pesos;
    for (const auto& t : p.tipos)
        pesos.push_back(t.second);
    // The weights were copied in the order of p.tipos, so the drawn position fits both lists. The
    // type has to be set before the switch, because Ventilado(), ComCubo() and ComRolamento() read
    // its text.
    it.tipo = p.tipos[static_cast<std::size_t>(rng.Pesado(pesos))].first;
    // The draw gives 0 to 2 and the lines count from 1.
    it.idlinha = 1 + rng.Pesado({66, 22, 12});
    // Utility and heavy vehicles take larger parts.
    const double f = it.idlinha == 1 ? 1.0 : it.idlinha == 2 ? 1.12 : 1.45;

    switch (p.desenho) {
    case Desenho::Disco: {
        it.diamext = Passo(f * std::vector<double>{236, 240, 256, 258, 260, 266, 276, 280, 284, 288, 300, 305,
                                                   312, 320}[static_cast<std::size_t>(rng.Faixa(0, 13))],
                           0.5);
        it.esppista = it.Ventilado() ? Passo(rng.Real(18, 28), 0.5) : Passo(rng.Real(9, 13), 0.5);
        // Derived from the thickness just drawn, so the minimum is always 1.2 to 2.2 below it:
        // 22.0 less 1.8 gives 20.2.
        it.espmin = Quatro(*it.esppista - rng.Escolhe(std::vector<double>{1.2, 1.5, 1.6, 1.8, 2.0, 2.2}));
        it.alttotal =
            Passo(rng.Real(it.Ventilado() ? 40 : 33, it.Ventilado() ? 66 : 50) * (f > 1 ? 1.2 : 1), 0.1);
        it.diamcentral = rng.Escolhe(kFurosCentrais);
        // When present, the second bore is 8 to 30 wider than the first.
        if (rng.Chance(0.3))
            it.diamcentral2 = Passo(*it.diamcentral + rng.Real(8, 30), 0.1);
        it.qtdfuros = Furos(rng, it.idlinha);
        it.pesoliq = Peso(rng, it.Ventilado() ? 5.0 : 3.2, (it.Ventilado() ? 11.0 : 6.5) * f);
        if (it.ComCubo())
            it.componentes = u"01 Rolamento de roda\r\n01 Porca do cubo\r\n01 Capa protetora"_s;
        break;
    }
    case Desenho::Tambor: {
        it.diaminterno = Passo(f * std::vector<double>{180, 200, 203.2, 220, 228.6, 230, 250,
                                                       254}[static_cast<std::size_t>(rng.Faixa(0, 7))],
                               0.1);
        // The wear limit sits 1 to 2 above the inner diameter, and the outer diameter below also
        // starts from the inner one, so the three keep their order of size.
        it.diammaximo = Quatro(*it.diaminterno + rng.Escolhe(std::vector<double>{1.0, 1.5, 2.0}));
        it.diamext = Passo(*it.diaminterno + rng.Real(18, 32), 0.5);
        it.largurapista =
            Passo(f * rng.Escolhe(std::vector<double>{30, 32, 35, 38, 40, 42, 45, 50, 57}), 0.5);
        it.alttotal = Passo(rng.Real(55, 100) * f, 0.1);
        it.qtdfuros = Furos(rng, it.idlinha);
        if (it.ComCubo()) {
            it.diamcentral = rng.Escolhe(std::vector<double>{44.45, 47.0, 52.0, 62.0, 72.0});
            it.diamcentral2 = rng.Escolhe(std::vector<double>{35.0, 40.0, 44.5});
            it.componentes = u"02 Rolamentos cônicos\r\n01 Retentor\r\n01 Porca castelo"_s;
        } else {
            it.diamcentral = rng.Escolhe(kFurosCentrais);
        }
        it.pesoliq = Peso(rng, 4.0 * f, 9.5 * f * f);
        break;
    }
    case Desenho::Cubo:
        it.diamext = Passo(rng.Real(110, 160) * f, 0.5);
        it.alttotal = Passo(rng.Real(55, 110) * f, 0.1);
        it.diamcentral = Passo(rng.Real(40, 72), 0.1);
        if (rng.Chance(0.5))
            it.diamcentral2 = Passo(rng.Real(25, 40), 0.1);
        it.qtdfuros = Furos(rng, it.idlinha);
        it.pesoliq = Peso(rng, 1.8 * f, 4.5 * f);
        // Looks for "Rolam" anywhere in the text, so the shortened spelling counts too, while a
        // plain "Encanelado" gets no component list.
        if (it.ComRolamento())
            it.componentes = rng.Chance(0.4)
                                 ? u"01 Rolamento de roda\r\n01 Anel sensor ABS\r\n01 Porca do cubo"_s
                                 : u"01 Rolamento de roda\r\n01 Porca do cubo"_s;
        break;
    case Desenho::Polia:
        it.diamext = Passo(rng.Real(60, 150), 0.5);
        it.alttotal = Passo(rng.Real(20, 38), 0.1);
        it.diamcentral = rng.Escolhe(std::vector<double>{10.0, 12.0, 15.0, 17.0});
        // Otherwise the count stays null, and PintaPolia then draws no holes.
        if (rng.Chance(0.6))
            it.qtdfuros = 3;
        it.pesoliq = Peso(rng, 0.3, 1.2);
        break;
    case Desenho::Ponta:
        it.alttotal = Passo(rng.Real(140, 260) * f, 0.5);
        it.diamext = Passo(rng.Real(25, 45) * f, 0.1);
        // Subtracting from the shaft's own diameter keeps the bore smaller than the shaft.
        it.diamcentral = Passo(*it.diamext - rng.Real(4, 10), 0.1);
        it.qtdfuros = rng.Chance(0.5) ? 4 : 5;
        it.pesoliq = Peso(rng, 1.5 * f, 4.0 * f);
        it.componentes = u"01 Porca de trava\r\n01 Arruela"_s;
        break;
    case Desenho::Cilindro:
        Polegadas(it, kCilindros, rng);
        it.pesoliq = Peso(rng, 0.18, 0.6);
        if (rng.Chance(0.5))
            it.componentes = u"01 Parafuso sangrador\r\n02 Coifas"_s;
        break;
    case Desenho::Sapata:
        // Diameters and widths come from the values used for drums, with the same factor and
        // steps, so shoes come out in drum sizes.
        it.diamext = Passo(f * rng.Escolhe(std::vector<double>{180, 200, 203.2, 220, 228.6, 230, 250}), 0.1);
        it.largurapista = Passo(f * rng.Escolhe(std::vector<double>{30, 32, 35, 38, 40, 45}), 0.5);
        it.pesoliq = Peso(rng, 1.2 * f, 3.0 * f);
        it.componentes = u"Jogo com 04 sapatas com lonas coladas"_s;
        break;
    case Desenho::Braco:
        it.alttotal = Passo(rng.Real(250, 450), 0.5);
        it.diamext = Passo(rng.Real(16, 22), 0.1);
        it.pesoliq = Peso(rng, 0.8, 2.2);
        break;
    case Desenho::Pivo:
        it.diamext = Passo(rng.Real(18, 28), 0.1);
        it.alttotal = Passo(rng.Real(60, 100), 0.1);
        it.diamcentral = Passo(rng.Real(14, 18), 0.1);
        // PintaPivo has a hole layout for each of these two counts.
        it.qtdfuros = rng.Chance(0.6) ? 3 : 2;
        it.pesoliq = Peso(rng, 0.3, 0.9);
        break;
    case Desenho::Terminal:
        it.alttotal = Passo(rng.Real(80, 180), 0.5);
        it.diamext = rng.Escolhe(std::vector<double>{12.0, 14.0, 16.0, 18.0});
        it.pesoliq = Peso(rng, 0.25, 0.8);
        break;
    case Desenho::CilindroMestre:
        Polegadas(it, kMestres, rng);
        it.alttotal = Passo(rng.Real(150, 230), 0.5);
        it.qtdfuros = 2;
        it.pesoliq = Peso(rng, 0.9, 2.1);
        if (rng.Chance(0.5))
            it.componentes = u"01 Reservatório\r\n01 Sensor de nível"_s;
        break;
    }
    return it;
}
