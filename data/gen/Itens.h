#pragma once
// The maker's products and one item of each: codes, stored product and type texts
// (the Portuguese values the translation tables know) and plausible dimensions.
#include "Prng.h"

#include <QString>
#include <optional>
#include <vector>

enum class Desenho {
    Disco,
    Tambor,
    Cubo,
    Polia,
    Ponta,
    Cilindro,
    Sapata,
    Braco,
    Pivo,
    Terminal,
    CilindroMestre
};

struct Produto {
    QString nome;    // item.produto as stored
    QString prefixo; // start of the maker's item codes
    int grupo;       // item.idgrupo
    int peso;        // share of the catalogue, in percent
    Desenho desenho;
    std::vector<std::pair<QString, int>> tipos; // item.tipo with its weight; an empty text stores null
    int percentDianteiro;                       // share of the applications on the front axle
    QString sistema;
    int emb; // parts per package
};

const std::vector<Produto>& Produtos();

struct Item {
    QString iditem;
    int produto = 0; // index into Produtos()
    QString tipo;
    int idlinha = 0;
    std::optional<double> diamext, esppista, espmin, alttotal, diamcentral, diaminterno, diammaximo,
        largurapista, pesoliq, diamcentral2, milimetros;
    std::optional<int> qtdfuros;
    QString polegadas;
    QString componentes;
    bool lancamento = false;
    std::optional<int> idimagem;

    const Produto& Tipo() const { return Produtos()[static_cast<std::size_t>(produto)]; }
    bool Ventilado() const { return tipo == u"Ventilado"; }
    bool ComCubo() const { return tipo.startsWith(u"C/"); }
    bool ComRolamento() const { return tipo.contains(u"Rolam"); }
};

// Fills the type, line and dimensions of one item of product `produto`; the code is the caller's.
Item GeraItem(int produto, Prng& rng);
