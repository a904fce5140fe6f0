/*
 * Fills a catalogue database with invented data: lookup tables, vehicles, items, pictures,
 * markets, applications and part numbers. GeraCatalogo opens the file, applies the schema and runs
 * a Gerador inside one transaction. Vehicles and items are kept in memory, so that later steps can
 * pick from them and refer to their codes. The steps share one seeded random generator, so an
 * added or moved draw changes the data that comes after it.
 */
#include "Gerador.h"

#include "Banco.h"
#include "Itens.h"
#include "Pinturas.h"
#include "Prng.h"
#include "Referencias.h"

#include <QDate>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <unordered_set>

using namespace Qt::StringLiterals;

namespace {

constexpr int kUltimoAno = 2024; // year of the newest edition below

// What the later steps need to know of a vehicle row: Aplicacoes picks one by line, then finds its
// siblings by automaker and family.
struct Veiculo {
    int id;
    int idmontadora;
    Linha linha;
    int familia; // index of its family within the automaker, to find sibling models
    int inicio;
    int fim; // 0 while still made
};

// Fills a part-number pattern: 9 a digit, A a letter, anything else kept.
QString Numero(const QString& formato, Prng& rng) {
    // I, O and Q are left out, so an A in the pattern stands for one of 23 letters.
    static const QString letras = u"ABCDEFGHJKLMNPRSTUVWXYZ"_s;
    QString s = formato;
    for (auto& c : s) {
        if (c == u'9')
            c = QChar(u'0' + rng.Faixa(0, 9));
        else if (c == u'A')
            c = letras[rng.Faixa(0, static_cast<int>(letras.size()) - 1)];
    }
    return s;
}

// Data(2024, 1, 30) gives "2024-01-30 00:00:00".
QString Data(int ano, int mes, int dia) {
    return QDate(ano, mes, dia).toString(u"yyyy-MM-dd"_s) + u" 00:00:00"_s;
}

// The year text of one application and the dates that agree with it: a start year or month
// counts from its first day, an end year or month up to its last day.
struct Periodo {
    // A null date leaves that side of the period open; all three are null when the application
    // states no years.
    Valor ano, anoini, anofim;
};

Periodo Anos(const Veiculo& v, Prng& rng) {
    // The start falls up to two years after the vehicle's own, but not past the newest edition.
    const int ini = std::min(v.inicio + rng.Faixa(0, 2), kUltimoAno);
    // The max keeps the end from preceding the start: with a start of 2001, a drawn end of 2000
    // becomes 2001. Zero means that no end is known yet.
    int fim = v.fim ? std::max(ini, v.fim - rng.Faixa(0, 1)) : 0;
    // Still-made vehicles are mostly listed open-ended.
    const int forma =
        rng.Pesado(v.fim ? std::vector<int>{38, 14, 10, 16, 14, 8} : std::vector<int>{14, 6, 4, 60, 8, 8});
    // Form 3 prints no end year; the other forms get one here, so that a still-made vehicle does
    // not print the year 0.
    if (forma != 3 && fim == 0)
        fim = rng.Faixa(ini, kUltimoAno);
    int mesIni = rng.Faixa(1, 12), mesFim = rng.Faixa(1, 12);
    // Within one year the months must run forwards: 9 and 3 of 2010 become 3 and 9.
    if (ini == fim && mesFim < mesIni)
        std::swap(mesIni, mesFim);
    const QString a = QString::number(ini), b = QString::number(fim);
    // Form 0 gives whole years, 1 and 2 give months and years, 3 just a start, 4 just an end, and
    // the last neither text nor dates.
    switch (forma) {
    case 0:
        return {a + u"..."_s + b, Data(ini, 1, 1), Data(fim, 12, 31)};
    case 1:
    case 2: {
        // March 2010 reads "03/2010" in form 1 and "3/2010" in form 2.
        const int largura = forma == 1 ? 2 : 1;
        const auto mes = [&](int m) { return u"%1"_s.arg(m, largura, 10, QChar(u'0')); };
        return {mes(mesIni) + u'/' + a + u"..."_s + mes(mesFim) + u'/' + b, Data(ini, mesIni, 1),
                Data(fim, mesFim, QDate(fim, mesFim, 1).daysInMonth())};
    }
    case 3:
        return {a + u"..."_s, Data(ini, 1, 1), {}};
    case 4:
        return {u"..."_s + b, {}, Data(fim, 12, 31)};
    default:
        return {{}, {}, {}};
    }
}

class Gerador {
public:
    Gerador(Banco& banco, const Tamanho& t, std::uint64_t semente)
        : db_(banco)
        , t_(t)
        , rng_(semente) {}

    // The order is binding. Imagens sets the picture and line fields that GravaItens writes,
    // Aplicacoes needs the vehicles and items in memory, and NumerosMontadora reads the automakers
    // that Aplicacoes noted for the items.
    void Executa() {
        Cadastros();
        Veiculos();
        Itens();
        Imagens();
        GravaItens();
        Mercados();
        Aplicacoes();
        NumerosMontadora();
        NumerosConcorrente();
    }

private:
    void Cadastros() {
        Comando linha(db_.Handle(), "insert into linhaitem (idlinha, descricao) values (?, ?)");
        for (const auto& [id, nome] : Linhas())
            linha.Executa({std::int64_t{id}, nome});
        Comando mercado(db_.Handle(), "insert into mercado (idmercado, descricao) values (?, ?)");
        // The leading :: reaches the list of markets; without it the name would mean the member
        // function below.
        for (const auto& [id, nome] : ::Mercados())
            mercado.Executa({std::int64_t{id}, nome});
        Comando montadora(db_.Handle(), "insert into montadora (idmontadora, descricao) values (?, ?)");
        // The id is the position in the list plus one; Veiculos and NumerosMontadora count on the
        // same rule.
        for (std::size_t i = 0; i < Montadoras().size(); ++i)
            montadora.Executa({static_cast<std::int64_t>(i + 1), Montadoras()[i].descricao});
        Comando concorrente(db_.Handle(), "insert into concorrente (idconcorrente, descricao) values (?, ?)");
        for (std::size_t i = 0; i < Concorrentes().size(); ++i)
            concorrente.Executa({static_cast<std::int64_t>(i + 1), Concorrentes()[i].descricao});
        // Several editions; the newest counts.
        Comando edicao(db_.Handle(), "insert into atualizacao (data) values (?)");
        for (const auto& d :
             {Data(2023, 3, 14), Data(2023, 8, 22), Data(2024, 1, 30), Data(kUltimoAno, 6, 18)})
            edicao.Executa({d});
    }

    void Veiculos() {
        Comando cmd(db_.Handle(),
                    "insert into veiculo (idveiculo, idmontadora, descricao, modelo) values (?, ?, ?, ?)");
        for (std::size_t m = 0; m < Montadoras().size(); ++m) {
            const auto& familias = Montadoras()[m].familias;
            for (std::size_t f = 0; f < familias.size(); ++f) {
                const Familia& fam = familias[f];
                for (const QString& versao : fam.versoes) {
                    // The start is drawn from the first third of the family's life: for 1990 to
                    // 2002 the span is 12, the offset 0 to 4 and the start 1990 to 1994. The max
                    // keeps the range valid if the span is negative.
                    const int span = (fam.anoFim ? fam.anoFim : kUltimoAno) - fam.anoInicio;
                    Veiculo v{static_cast<int>(veiculos_.size()) + 1,
                              static_cast<int>(m) + 1,
                              fam.linha,
                              static_cast<int>(f),
                              fam.anoInicio + rng_.Faixa(0, std::max(0, span / 3)),
                              fam.anoFim};
                    cmd.Executa({std::int64_t{v.id}, std::int64_t{v.idmontadora}, fam.descricao,
                                 fam.descricao + u' ' + versao});
                    // Taken before the push_back, the size is the position that v is about to get;
                    // swapping the two lines would make the index one too high.
                    porLinha_[v.linha].push_back(static_cast<int>(veiculos_.size()));
                    veiculos_.push_back(v);
                }
            }
        }
    }

    void Itens() {
        const auto& produtos = Produtos();
        // Each product its share of the catalogue; the rounding remainder goes to the discs.
        std::vector<int> quantidades;
        int soma = 0;
        for (const auto& x : produtos)
            soma += quantidades.emplace_back(t_.itens * x.peso / 100);
        // Shares are cut down to whole numbers, such as 210 * 15 / 100 to 31; what is missing is
        // added here, so the total is exactly t_.itens.
        quantidades[0] += t_.itens - soma;
        for (std::size_t p = 0; p < produtos.size(); ++p) {
            const int quantos = quantidades[p];
            int numero = 1000;
            // The picture loop further down starts here, so it draws for this product's items
            // alone.
            const auto inicio = itens_.size();
            // Of 100 items the last 4 (100 / 25) are marked as launches; of 10 items, the last
            // one, because of the max.
            for (int i = 0; i < quantos; ++i) {
                Item it = GeraItem(static_cast<int>(p), rng_);
                // A step of at least 1 keeps the numbers rising, so no code repeats within a
                // product; the first lies between 1001 and 1003.
                numero += rng_.Faixa(1, 3);
                it.iditem = produtos[p].prefixo + QString::number(numero);
                // The newest codes of each product are this edition's launches.
                it.lancamento = i >= quantos - std::max(1, quantos / 25);
                itens_.push_back(std::move(it));
            }
            // A few items of each product carry no picture at all.
            for (auto i = inicio; i < itens_.size(); ++i)
                if (rng_.Chance(0.04))
                    semImagem_.insert(static_cast<int>(i));
        }
    }

    // Items of one look (product, type, number of holes) share one picture, as a maker's photo
    // archive does; that also keeps the file small.
    void Imagens() {
        // From the look to the id of the picture already stored for it.
        QHash<QString, int> porAspecto;
        Comando cmd(db_.Handle(), "insert into imagens (idimagem, imagem) values (?, ?)");
        bool faltaCadastro = true;
        for (std::size_t i = 0; i < itens_.size(); ++i) {
            Item& it = itens_[i];
            if (semImagem_.contains(static_cast<int>(i)))
                continue;
            // The first disc that is to have a picture gets the id ImagemSemCadastro, and no image
            // row is written for it, which gives the catalogue a case of a picture reference
            // without its own insert.
            if (faltaCadastro && it.Tipo().desenho == Desenho::Disco) {
                it.idimagem = ImagemSemCadastro;
                faltaCadastro = false;
                continue;
            }
            // Product 0, type "X" and 5 holes give "0|X|5"; a missing number of holes counts as 0.
            const QString aspecto = u"%1|%2|%3"_s.arg(it.produto).arg(it.tipo).arg(it.qtdfuros.value_or(0));
            if (porAspecto.contains(aspecto)) {
                it.idimagem = porAspecto.value(aspecto);
                continue;
            }
            const int id = ++ultimaImagem_;
            // The picture is painted from the first item of its look, and later items with that
            // look reuse its id.
            cmd.Executa({std::int64_t{id}, PintaItem(it)});
            porAspecto.insert(aspecto, id);
            it.idimagem = id;
        }
        // One drum belongs to a line that the line table does not know.
        for (Item& it : itens_)
            if (it.Tipo().desenho == Desenho::Tambor) {
                // This works because the items are not yet written; GravaItens stores the changed
                // line.
                it.idlinha = LinhaSemCadastro;
                break;
            }
    }

    void GravaItens() {
        // Values are bound by position, so the list below must keep the order of these 21 columns.
        // Missing measures and empty polegadas or componentes are stored as null.
        Comando cmd(
            db_.Handle(),
            "insert into item (iditem, idgrupo, tipo, produto, diamext, esppista, espmin, alttotal, "
            "diamcentral, diaminterno, diammaximo, largurapista, PESOLIQ, qtdfuros, idimagem, polegadas, "
            "milimetros, componentesagregados, diamcentral2, lancamento, idlinha) "
            "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        for (const Item& it : itens_)
            cmd.Executa({it.iditem,
                         std::int64_t{it.Tipo().grupo},
                         Texto(it.tipo),
                         it.Tipo().nome,
                         Opcional(it.diamext),
                         Opcional(it.esppista),
                         Opcional(it.espmin),
                         Opcional(it.alttotal),
                         Opcional(it.diamcentral),
                         Opcional(it.diaminterno),
                         Opcional(it.diammaximo),
                         Opcional(it.largurapista),
                         Opcional(it.pesoliq),
                         Opcional(it.qtdfuros),
                         Opcional(it.idimagem),
                         it.polegadas.isEmpty() ? Valor() : Valor(it.polegadas),
                         Opcional(it.milimetros),
                         it.componentes.isEmpty() ? Valor() : Valor(it.componentes),
                         Opcional(it.diamcentral2),
                         it.lancamento ? u"S"_s : u"N"_s,
                         std::int64_t{it.idlinha}});
    }

    // The markets are drawn independently, so an item may be in several or in none. The shares are
    // indexed by market: a sixth market needs a sixth share here.
    void Mercados() {
        // Share of the items sold in each market, in the order of the market table.
        static const double kPresenca[] = {0.96, 0.6, 0.4, 0.15, 0.12};
        Comando cmd(db_.Handle(), "insert into item_mercado (idmercado, iditem) values (?, ?)");
        for (const Item& it : itens_)
            for (std::size_t m = 0; m < ::Mercados().size(); ++m)
                if (rng_.Chance(kPresenca[m]))
                    cmd.Executa({std::int64_t{::Mercados()[m].first}, it.iditem});
    }

    void Aplicacoes() {
        Comando cmd(db_.Handle(),
                    "insert into aplicacao (iditem, idveiculo, idmontadora, ano, anoini, anofim, eixo, emb, "
                    "sistema, lado, classificacao) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        // Keys of the item, vehicle and axle combinations already written.
        std::unordered_set<std::uint64_t> feitas;
        montadorasDoItem_.assign(itens_.size(), {});
        int total = 0;
        // Items take turns, one per pass, until enough rows are written. Repeated combinations add
        // nothing to total, so the wanted count must be within what items, vehicles and axles can
        // supply; there must also be at least one item for the modulo.
        for (std::size_t k = 0; total < t_.aplicacoes; ++k) {
            const std::size_t i = k % itens_.size();
            const Item& it = itens_[i];
            // The item with the unlisted line borrows the vehicles of LinhaLeve.
            const auto& lista =
                porLinha_.value(it.idlinha == LinhaSemCadastro ? LinhaLeve : Linha(it.idlinha));
            const Veiculo& base = veiculos_[static_cast<std::size_t>(rng_.Escolhe(lista))];
            const Produto& p = it.Tipo();
            const bool dianteiro = rng_.Faixa(1, 100) <= p.percentDianteiro;
            // Hubs often fit both axles of the same vehicle.
            const int eixos = p.desenho == Desenho::Cubo && rng_.Chance(0.3) ? 2 : 1;
            // Drawn once per turn, before the loop, because the siblings share it.
            const Periodo anos = Anos(base, rng_);
            // A part usually fits several models of one vehicle: the siblings share the period.
            for (const Veiculo& v : veiculos_) {
                if (total >= t_.aplicacoes)
                    break;
                if (v.idmontadora != base.idmontadora || v.familia != base.familia)
                    continue;
                // The base vehicle is always tried; each sibling joins with a chance of 45%.
                if (v.id != base.id && !rng_.Chance(0.45))
                    continue;
                for (int e = 0; e < eixos && total < t_.aplicacoes; ++e) {
                    // With two axles the first pass is the front and the second the rear;
                    // otherwise the axle drawn above holds for all the siblings.
                    const bool frente = eixos == 2 ? e == 0 : dianteiro;
                    // Item position 2, vehicle 37, front gives (2 * 1000 + 37) * 2 + 1 = 4075, and
                    // rear 4074. Vehicle ids must stay below 1000: id 1037 of item 1 would give
                    // the same key.
                    const std::uint64_t chave = (i * 1000 + static_cast<std::uint64_t>(v.id)) * 2 + frente;
                    if (!feitas.insert(chave).second)
                        continue;
                    // Other products get a null classification and use up no draw for it.
                    const bool abs = p.desenho == Desenho::Disco || p.desenho == Desenho::Cubo ||
                                     p.desenho == Desenho::Tambor;
                    // A part made for one side carries that side as its type, which then also
                    // fills the lado column.
                    const bool lado = it.tipo == u"Esquerdo" || it.tipo == u"Direito";
                    cmd.Executa({it.iditem, std::int64_t{v.id}, std::int64_t{v.idmontadora}, anos.ano,
                                 anos.anoini, anos.anofim, frente ? u"Dianteiro"_s : u"Traseiro"_s,
                                 std::int64_t{p.emb}, p.sistema, lado ? it.tipo : u"Ambos"_s,
                                 abs ? Valor(rng_.Chance(0.35) ? u"Com ABS"_s : u"Sem ABS"_s) : Valor()});
                    auto& ms = montadorasDoItem_[i];
                    // Keeps each automaker once per item, in order of first use; NumerosMontadora
                    // cycles through this list.
                    if (std::find(ms.begin(), ms.end(), v.idmontadora) == ms.end())
                        ms.push_back(v.idmontadora);
                    ++total;
                }
            }
        }
    }

    // A number of `formato` not yet used in `usados`; now and then the previous one again,
    // since makers do sell one number for parts the maker codes apart.
    QString NumeroNovo(const QString& formato, QSet<QString>& usados, const QString& anterior) {
        if (!anterior.isEmpty() && rng_.Chance(0.04))
            return anterior;
        // The limit stops an endless search once a pattern is used up: "A9" has just 23 * 10 = 230
        // numbers.
        for (int tentativa = 0; tentativa < 1000; ++tentativa) {
            QString n = Numero(formato, rng_);
            if (!usados.contains(n)) {
                usados.insert(n);
                return n;
            }
        }
        throw ErroBanco("no free part number left in the pattern " + formato.toStdString());
    }

    void NumerosMontadora() {
        Comando cmd(db_.Handle(),
                    "insert into montadoraitemcodigo (idmontadora, iditem, codigo) values (?, ?, ?)");
        // One set per automaker, so two automakers may share a number while one repeats its own
        // just through the chance in NumeroNovo.
        std::vector<QSet<QString>> usados(Montadoras().size());
        std::vector<QString> anterior(Montadoras().size());
        for (int k = 0; k < t_.numerosMontadora; ++k) {
            const std::size_t i = static_cast<std::size_t>(k) % itens_.size();
            const auto& ms = montadorasDoItem_[i];
            // An item with applications takes its automakers in turn. With 100 items, k = 205 is
            // item 5 in round 2; automakers {3, 7} give 2 % 2 = 0, so 3. An item without
            // applications gets a random one.
            const int m = ms.empty() ? rng_.Faixa(1, static_cast<int>(Montadoras().size()))
                                     : ms[static_cast<std::size_t>(k) / itens_.size() % ms.size()];
            const auto mi = static_cast<std::size_t>(m - 1);
            anterior[mi] = NumeroNovo(Montadoras()[mi].formatoNumero, usados[mi], anterior[mi]);
            cmd.Executa({std::int64_t{m}, itens_[i].iditem, anterior[mi]});
        }
    }

    void NumerosConcorrente() {
        Comando cmd(db_.Handle(),
                    "insert into concorrenteitem (idconcorrente, iditem, numero) values (?, ?, ?)");
        const std::size_t n = Concorrentes().size();
        std::vector<QSet<QString>> usados(n);
        std::vector<QString> anterior(n);
        for (int k = 0; k < t_.numerosConcorrente; ++k) {
            const std::size_t i = static_cast<std::size_t>(k) % itens_.size();
            // Each round moves an item three makers on: with 10 makers, item 4 gets positions 4,
            // 7, 0. If the number of makers is no multiple of 3, it meets them all before one
            // comes back.
            const std::size_t c = (i + static_cast<std::size_t>(k) / itens_.size() * 3) % n;
            anterior[c] = NumeroNovo(Concorrentes()[c].formatoNumero, usados[c], anterior[c]);
            cmd.Executa({static_cast<std::int64_t>(c + 1), itens_[i].iditem, anterior[c]});
        }
    }

    Banco& db_;
    Tamanho t_;
    Prng rng_;
    // The vehicle with id n is at position n - 1.
    std::vector<Veiculo> veiculos_;
    QHash<int, std::vector<int>> porLinha_; // vehicle indexes by line
    std::vector<Item> itens_;
    // Positions in itens_, filled by Itens and skipped by Imagens.
    QSet<int> semImagem_;
    // Last picture id given out; the first is 1.
    int ultimaImagem_ = 0;
    // Automaker ids by item position, filled by Aplicacoes.
    std::vector<std::vector<int>> montadorasDoItem_;
};

} // namespace

void GeraCatalogo(const QString& caminho, const QByteArray& schema, const Tamanho& tamanho,
                  std::uint64_t semente) {
    Banco banco(caminho);
    banco.Executa(schema);
    // One transaction spares SQLite a commit per insert, which would be far slower. If a step
    // throws, the commit is not reached and closing the connection rolls the rows back.
    banco.Executa("begin"_ba);
    Gerador(banco, tamanho, semente).Executa();
    banco.Executa("commit"_ba);
}
