/*
 * Holds the statements, filters and texts of the three listings and puts together the SQL of a
 * run. Definicao supplies the fixed parts for a listing; MontaSql starts from the query's first
 * statement and adds the conditions that CondicaoCombo and MontaFiltroProduto write. Texto looks
 * up a label's words by listing, name and language, and TextoAno rewrites a stored year range for
 * print. Nothing is kept between calls except constant tables built on first use.
 */
#include "Listagens.h"
#include "uCustomADOQuery.h"
#include "uStrings.h"

using namespace Qt::StringLiterals;

namespace listagem {

namespace {

QString Linhas(std::initializer_list<QString> linhas) {
    return QStringList(linhas).join(u'\n');
}

} // namespace

// The entry is picked by the enum's numeric value, so the array must keep the order of TTipo.
// itens and codigos lack their "select", while sql is a whole statement.
const TDefinicao& Definicao(TTipo tipo) {
    // The automaker list is ordered so that each automaker's rows come together under one
    // heading; the equivalence list orders a maker's numbers. Entries and codes of a combo are
    // read by two statements, so both break ties in the name the same way. The cross joins walk
    // the items, and the makers, in the order of their keys, so rows come out as they are read
    // and the first page does not wait for the whole catalogue to be sorted.
    static const TDefinicao definicoes[] = {
        {TTipo::Aplicacoes, u"Aplicações por produto"_s,
         Linhas({u"select m.descricao as montadora_descricao,"_s, u"v.descricao as veiculo_descricao,"_s,
                 u"v.modelo as veiculo_modelo,"_s, u"a.ano, "_s, u"a.eixo,"_s, u"i.tipo,"_s, u"i.produto,"_s,
                 u"i.iditem"_s, u"from item i cross join aplicacao a, veiculo v, montadora m"_s,
                 u"where a.iditem = i.iditem and"_s, u"a.idveiculo =  v.idveiculo and"_s,
                 u"m.idmontadora = v.idmontadora and "_s, u"a.idmontadora = v.idmontadora"_s,
                 u"order by i.iditem, m.descricao, v.descricao"_s}),
         u"iditem from item order by iditem"_s, QString(), u" and i.iditem = "_s, u"iditem"_s,
         u"CodigoLabel"_s, u"ItemCombo"_s},
        {TTipo::Montadoras, u"Produtos por montadora"_s,
         Linhas({u"select mic.*,"_s, u"m.descricao"_s, u"from montadoraitemcodigo mic, montadora m, item i"_s,
                 u"where mic.idmontadora = m.idmontadora"_s, u"and mic.iditem = i.iditem"_s,
                 u"order by m.descricao, m.idmontadora, mic.codigo"_s}),
         u"descricao from montadora order by descricao, idmontadora"_s,
         u"idmontadora from montadora order by descricao, idmontadora"_s, u" and m.idmontadora = "_s,
         u"IDMONTADORA"_s, u"MontadoraLabel"_s, u"MontadoraCombo"_s},
        {TTipo::Fabricantes, u"Equivalência fabricantes"_s,
         Linhas({u"select ci.*,"_s, u"c.descricao"_s,
                 u"from concorrente c cross join concorrenteitem ci, item i"_s,
                 u"where ci.idconcorrente = c.idconcorrente"_s, u"and i.iditem = ci.iditem"_s,
                 u"order by c.idconcorrente, ci.numero"_s}),
         u"descricao from concorrente order by descricao, idconcorrente"_s,
         u"idconcorrente from concorrente order by descricao, idconcorrente"_s, u" and c.idconcorrente = "_s,
         u"IDCONCORRENTE"_s, u"FabricantesLabel"_s, u"FabricantesCombo"_s},
    };
    return definicoes[int(tipo)];
}

// Grouping returns each product once, however many items have it.
QString SqlProdutos() {
    return u"select produto from item group by produto order by produto"_s;
}

// The applications list filters by the text itself, quoted and with its spaces kept; trimming only
// decides whether there is a text at all. The other two append the code without quotes, so a text
// that names no entry filters nothing.
QString CondicaoCombo(TTipo tipo, const TFiltroCombo& combo) {
    const TDefinicao& d = Definicao(tipo);
    if (tipo == TTipo::Aplicacoes)
        return combo.texto.trimmed().isEmpty() ? QString() : d.condicao + uString::Aspas(combo.texto);
    return combo.codigo.isEmpty() ? QString() : d.condicao + combo.codigo;
}

// With A and B ticked the result is " and ( i.produto = 'A' ) or ", a line break, then "(
// i.produto = 'B' )". With an empty list only " and " is left, which MontaSql recognises and
// skips.
QString MontaFiltroProduto(const TCaixa& produtos) {
    const auto monta = [&](bool todos) {
        QString filtro;
        for (int i = 0; i < produtos.Items.size(); ++i) {
            if (!todos && !produtos.Marcado(i))
                continue;
            if (!filtro.isEmpty())
                filtro += u" or \r\n"_s;
            filtro += u"( i.produto = "_s + uString::Aspas(produtos.Items.at(i)) + u" )"_s;
        }
        return filtro;
    };
    // The first pass takes the ticked entries; if it finds none, the second takes them all, so no
    // tick means every listed product.
    QString filtro = monta(false);
    if (filtro.trimmed().isEmpty())
        filtro = monta(true);
    return u" and "_s + filtro;
}

QString MontaSql(const TuCustomADOQuery& query, TTipo tipo, const TFiltroCombo& combo,
                 const TCaixa& produtos) {
    // Starting from the first statement on each run keeps the conditions of an earlier run from
    // piling up.
    QString sql = query.SQLOriginal();
    // An empty condition would make AdicionaCondicao start again from the first statement and
    // drop what the step before added, so only real conditions go in.
    for (const QString& condicao : {CondicaoCombo(tipo, combo), MontaFiltroProduto(produtos)}) {
        // Only a test: the leading "and" is cut from a copy to see whether anything follows it,
        // and the condition is passed on whole. " and " leaves nothing and is skipped; " and
        // i.iditem = 'X'" is added.
        QString resto = condicao.trimmed();
        if (resto.left(3).compare(u"and"_s, Qt::CaseInsensitive) == 0)
            resto = resto.mid(3);
        if (!resto.trimmed().isEmpty())
            sql = query.AdicionaCondicao(condicao, sql);
    }
    return sql;
}

const QList<idioma::TTextoControle>& Textos(TTipo tipo) {
    static const QList<idioma::TTextoControle> aplicacoes = {
        {u"Caption"_s,
         {u"Aplicações por produtos"_s, u"Applications for Product"_s, u"Aplicaciones por productos"_s}},
        {u"CodigoLabel"_s, {u"Código QAV  "_s, u"QAV  Code"_s, u"Código QAV"_s}},
        {u"NomeRelppLabel"_s,
         {u"Aplicações por produto"_s, u"Applications for Product"_s, u"Aplicaciones por producto"_s}},
        {u"ppLabel7"_s, {u"Montadora"_s, u"Vehicle Manufacturer"_s, u"Armador"_s}},
        {u"ppLabel8"_s, {u"Modelo"_s, u"Model"_s, u"Modelo"_s}},
        {u"ppLabel3"_s, {u"Ano"_s, u"Year"_s, u"Año"_s}},
        {u"ppLabel4"_s, {u"Eixo"_s, u"Axle"_s, u"Eje"_s}},
        {u"ppLabel5"_s, {u"Produto"_s, u"Product"_s, u"Producto"_s}},
        {u"ppLabel6"_s, {u"Tipo"_s, u"Type"_s, u"Tipo"_s}},
    };
    // Shared by the automaker and maker listings. In the applications listing the same label name,
    // ppLabel3, heads the years, so a name means something only together with its listing.
    static const idioma::TTextoControle codigoQav = {u"ppLabel3"_s,
                                                     {u"Código QAV"_s, u"QAV Code"_s, u"Código QAV"_s}};
    static const idioma::TTexto montadoras = {u"Produtos por montadora"_s, u"Products for Original number"_s,
                                              u"Productos por montador"_s};
    static const idioma::TTexto fabricantes = {u"Equivalência fabricantes"_s, u"Other Manufacturers"_s,
                                               u"Fabricantes de equivalencia"_s};
    static const QList<idioma::TTextoControle> porMontadora = {
        {u"Caption"_s, montadoras},
        {u"NomeRelppLabel"_s, montadoras},
        {u"MontadoraLabel"_s, {u" Montadora "_s, u" Vehicle Manufacturer "_s, u" Armador "_s}},
        {u"ppLabel1"_s, {u"Código Montadora"_s, u"Original number"_s, u"Código Armador"_s}},
        codigoQav,
    };
    static const QList<idioma::TTextoControle> porFabricante = {
        {u"Caption"_s, fabricantes},
        {u"NomeRelppLabel"_s, fabricantes},
        {u"FabricantesLabel"_s, {u" Fabricantes "_s, u" Manufacturers "_s, u" Fabricantes "_s}},
        {u"ppLabel1"_s, {u"Código fornecedor"_s, u"Manufacturers Code"_s, u"Código Proveedor"_s}},
        codigoQav,
    };
    switch (tipo) {
    case TTipo::Aplicacoes:
        return aplicacoes;
    case TTipo::Montadoras:
        return porMontadora;
    case TTipo::Fabricantes:
        break;
    }
    return porFabricante;
}

// The range check comes first, so that Em is asked only for positions 0 to 2.
QString Texto(TTipo tipo, const QString& nome, int posicao, const QString& atual) {
    if (posicao < 0 || posicao > 2)
        return atual;
    for (const idioma::TTextoControle& t : Textos(tipo))
        if (t.controle == nome)
            return t.texto.Em(posicao);
    return atual;
}

QString TextoAno(const QString& ano) {
    // Positions as the stored texts count them, from 1; each step works on the one before.
    QString t = ano;
    const QString reticencias = u"..."_s;
    // "...2005" becomes "até 2005".
    if (t.startsWith(reticencias))
        t = u"até "_s + t.mid(3);
    // Has to come before the tests further down: "1998..." also has its dots after the fourth
    // character and would otherwise end as "1998 até " with nothing behind it. Here it becomes
    // "1998 em diante".
    if (t.size() >= 3 && t.right(3) == reticencias)
        t = t.left(4) + u" em diante"_s;
    // Dots after seven characters, a two-digit month and a year: "01/1998...05/2005" becomes
    // "01/1998 até 05/2005".
    if (t.mid(7, 3) == reticencias)
        t = t.left(7) + u" até "_s + t.mid(10);
    // Dots after six characters, as in "1/1998...2005", which becomes "1/1998 até 2005".
    if (t.mid(6, 3) == reticencias)
        t = t.left(6) + u" até "_s + t.mid(9);
    // Dots after a bare year: "1998...2005" becomes "1998 até 2005". At most ten characters are
    // kept from the second part. A text that matches none of the steps, an empty one included,
    // comes back unchanged.
    if (t.mid(4, 3) == reticencias)
        t = t.left(4) + u" até "_s + t.mid(7, 10);
    return t;
}

} // namespace listagem
