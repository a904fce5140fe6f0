/*
 * Translates catalogue values in both directions. For display, a field handler reads the stored
 * value, finds the language of the module that owns the field and asks a Tabela for the text. For
 * searches, the Gravado functions go back from a chosen name to the stored one through small
 * reverse lists of their own, not derived from the tables, so a text changed in one place has to
 * be changed in the other. The tables are function-local statics, built on first use, which lets
 * one be derived from another without depending on initialization order.
 */
#include "Traducao.h"

#include "TDataSet.h"
#include <QObject>
#include <utility>

using namespace Qt::StringLiterals;

namespace Traducao {

namespace {

// Reverse entries of one language: shown text (upper case where the comparison upper-cases) -> stored.
using Reverso = std::vector<std::pair<QString, QString>>;

// Upper case for the letters a to z only; accented letters stay as they are.
QString MaiusculasAscii(QString texto) {
    // Spanish keys must follow this rule: an accented letter stays in lower case, so "Dirección"
    // becomes "DIRECCIóN" and a key written with "Ó" would not match it.
    for (QChar& c : texto)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - u'a' + u'A');
    return texto;
}

// Returns a pointer into the list, or null when nothing matches, so the list must outlive the
// result; the callers pass static lists. The first matching entry wins.
const QString* Procura(const QString& texto, const Reverso& entradas) {
    for (const auto& [exibido, gravado] : entradas)
        if (exibido == texto)
            return &gravado;
    return nullptr;
}

QString Inverte(const QString& texto, const Reverso& entradas) {
    const QString* achado = Procura(texto, entradas);
    return achado ? *achado : texto;
}

// In Spanish the upper-cased copy serves only for the comparison. "Disco de Freno" is looked up as
// "DISCO DE FRENO" and gives "Disco de Freio", while a text without an entry is returned as it was
// typed, not in upper case.
QString Gravado(const QString& texto, const QString& lingua, const Reverso& ingles, const Reverso& espanhol) {
    if (lingua == Ingles)
        return Inverte(texto, ingles);
    if (lingua == Espanhol) {
        const QString* achado = Procura(MaiusculasAscii(texto), espanhol);
        return achado ? *achado : texto;
    }
    return texto;
}

// A copy of a table with some rows replaced (by stored value) or left out.
Tabela Com(const Tabela& base, std::initializer_list<Termo> trocas) {
    // Works on a copy, so the base table is untouched and row order is kept. A replacement takes
    // over the whole row, both languages included, and one whose stored value is not in the base
    // is dropped, not added.
    std::vector<Termo> termos = base.Termos();
    for (const Termo& troca : trocas)
        for (Termo& t : termos)
            if (t.gravado == troca.gravado)
                t = troca;
    return Tabela(std::move(termos));
}

// Leaving a row out does not hide the value: Exibe then finds no entry and shows it as stored, in
// every language.
Tabela Sem(const Tabela& base, const QStringList& gravados) {
    std::vector<Termo> termos;
    for (const Termo& t : base.Termos())
        if (!gravados.contains(t.gravado))
            termos.push_back(t);
    return Tabela(std::move(termos));
}

// The choices per language: Portuguese, English, Spanish.
QStringList Escolha(const QString& lingua, QStringList portugues, QStringList ingles, QStringList espanhol) {
    if (lingua == Ingles)
        return ingles;
    if (lingua == Espanhol)
        return espanhol;
    return portugues;
}

// The language of the data module whose dataset the field belongs to, so that two modules side by
// side each show their own.
QString LinguaDoModulo(const TField& campo) {
    // A field without a dataset, a dataset without a parent or a parent without the property all
    // end in an empty language, for which Tabela::Exibe shows the stored value.
    const QObject* modulo = campo.DataSet() ? campo.DataSet()->parent() : nullptr;
    return modulo ? modulo->property("Lingua").toString() : QString();
}

void Exibe(const Tabela& tabela, TField& campo, QString& texto) {
    texto = tabela.Exibe(campo.AsString(), LinguaDoModulo(campo));
}

} // namespace

Tabela::Tabela(std::vector<Termo> termos)
    : m_termos(std::move(termos)) {
    // Reads the member, since the parameter has already been moved from. Empty texts are not
    // inserted, which makes Exibe fall back to the stored value instead of showing a blank:
    // "Sapatas de Freio" stays so in English. If a stored value occurred twice, the later row
    // would win.
    for (const Termo& t : m_termos) {
        if (!t.ingles.isEmpty())
            m_ingles.insert(t.gravado, t.ingles);
        if (!t.espanhol.isEmpty())
            m_espanhol.insert(t.gravado, t.espanhol);
    }
}

QString Tabela::Exibe(const QString& gravado, const QString& lingua) const {
    const QHash<QString, QString>* mapa = lingua == Ingles     ? &m_ingles
                                          : lingua == Espanhol ? &m_espanhol
                                                               : nullptr;
    if (!mapa)
        return gravado;
    // The second argument is the default, so a value missing from the map returns itself.
    return mapa->value(gravado, gravado);
}

const Tabela& Produto() {
    static const Tabela t{
        {u"Disco de Freio"_s, u"Brake Disc"_s, u"Disco de Freno"_s},
        {u"Tambor de Freio"_s, u"Brake Drum"_s, u"Campana de Freno"_s},
        {u"Braço de Direção"_s, u"Steering Bar"_s, u"Brazo de dirección"_s},
        {u"Ponta do Eixo"_s, u"Spindle"_s, u"Punta de Eje"_s},
        {u"Polia"_s, u"Pulley"_s, u"Polea"_s},
        {u"Cilindros de Roda"_s, u"Wheel Cylinders"_s, u"Cilindros de rueda"_s},
        {u"Sapatas de Freio"_s, {}, u"Zapatas de Freno"_s},
        {u"Cubo de Roda"_s, u"Wheel Hub"_s, u"Maza de Rueda"_s},
        {u"Pivô"_s, u"Pivot"_s, u"Pivote"_s},
        {u"Terminal esférico"_s, u"Terminal stherical"_s, u"Terminal esferica"_s},
        {u"Cilindro mestre"_s, u"Master cylinder"_s, u"Cilindro maestro"_s},
    };
    return t;
}

// The English texts are repeated because Com swaps complete rows; leaving them empty would remove
// the English translation of these two products.
const Tabela& ProdutoDimensoes() {
    static const Tabela t =
        Com(Produto(), {{u"Disco de Freio"_s, u"Brake Disc"_s, u"Disco de  Freno"_s},
                        {u"Cilindros de Roda"_s, u"Wheel Cylinders"_s, u"Cilindros de Rueda"_s}});
    return t;
}

// Matching is exact, so the spellings with and without a blank after "C/" or "S/" each need their
// own row. Several stored values share one English text, such as "C/ Cubo" and "C/Cubo" for "With
// Hubs", so this table cannot simply be inverted.
const Tabela& Tipo() {
    static const Tabela t{
        {u"Ventilado"_s, u"Vented"_s, u"Ventilado"_s},
        {u"Esquerdo"_s, u"Left"_s, u"Isquierdo"_s},
        {u"Direito"_s, u"Right"_s, u"Derecho"_s},
        {u"Oscilante"_s, u"Rocking"_s, u"Oscilante"_s},
        {u"Auxiliar"_s, u"Direction"_s, u"Ayuda"_s},
        {u"C/Rolamento"_s, u"With Bearing"_s, u"C/Móvil"_s},
        {u"C/ Rolamento"_s, u"With Bearing"_s, u"C/ Móvil"_s},
        {u"S/ Cubo"_s, u"Without Hubs"_s, u"S/ Maza"_s},
        {u"S/Cubo"_s, u"Without Hubs"_s, u"S/Maza"_s},
        {u"C/ Cubo"_s, u"With Hubs"_s, u"C/ Maza"_s},
        {u"C/Cubo"_s, u"With Hubs"_s, u"C/Maza"_s},
        {u"Encanelado"_s, u"Striated"_s, u"Encanelado"_s},
        {u"Encanelado C/ Rolam"_s, u"Striated With Beraring"_s, u"Encanelado C/ Móvil"_s},
        {u"Encanelado C/ Rolamento"_s, u"Striated With Beraring"_s, u"Encanelado C/ Móvil"_s},
        {u"Encanelado C/Rolamento"_s, u"Striated With Beraring"_s, u"Encanelado C/Móvil"_s},
        {u"Sólido"_s, u"Solid"_s, u"Sólido"_s},
    };
    return t;
}

// Without these rows, "Auxiliar" prints as stored, where Tipo would give "Direction" in English
// and "Ayuda" in Spanish.
const Tabela& TipoRelatorio() {
    static const Tabela t = Sem(Tipo(), {u"Oscilante"_s, u"Auxiliar"_s});
    return t;
}

// Returns the same object as Tipo, so an edit there reaches the item sheet too; EixoRelatorio is
// tied to Eixo in the same way.
const Tabela& TipoFichaItem() {
    return Tipo();
}

const Tabela& Eixo() {
    static const Tabela t{
        {u"Dianteiro"_s, u"Front"_s, u"Delantero"_s},
        {u"Traseiro"_s, u"Rear"_s, u"Trasero"_s},
    };
    return t;
}

const Tabela& EixoRelatorio() {
    return Eixo();
}

// Holds fewer rows than Produto: "Pivô", "Terminal esférico" and "Cilindro mestre" are shown as
// stored, and so are the wheel cylinders in English. ProdutoFichaItem is built from this table and
// inherits those gaps.
const Tabela& ProdutoRelatorio() {
    static const Tabela t{
        {u"Disco de Freio"_s, u"Brake Disc"_s, u"Disco de Freno"_s},
        {u"Cubo de Roda"_s, u"Wheel Hub"_s, u"Maza de Rueda"_s},
        {u"Braço de Direção"_s, u"Steering Bar"_s, u"Brazo de dirección"_s},
        {u"Ponta do Eixo"_s, u"Spindle"_s, u"Punta de Eje"_s},
        {u"Polia"_s, u"Pulley"_s, u"Polea"_s},
        {u"Tambor de Freio"_s, u"Brake Drum"_s, u"Campana de Freno"_s},
        {u"Cilindros de Roda"_s, {}, u"Cilindros de Rueda"_s},
        {u"Sapatas de Freio"_s, {}, u"Zapatas de Freno"_s},
    };
    return t;
}

const Tabela& ProdutoFichaItem() {
    static const Tabela t =
        Com(ProdutoRelatorio(), {{u"Disco de Freio"_s, u"Brake Disc"_s, u"Disco de freno"_s},
                                 {u"Tambor de Freio"_s, u"Brake Drum"_s, u"Campana de freno"_s}});
    return t;
}

// Covers every product that ListaProdutos offers, plus the wheel cylinders. Portuguese needs no
// list, since its shown names are the stored ones.
QString ProdutoGravado(const QString& texto, const QString& lingua) {
    static const Reverso ingles{{u"Brake Disc"_s, u"Disco de Freio"_s},
                                {u"Brake Drum"_s, u"Tambor de Freio"_s},
                                {u"Wheel Hub"_s, u"Cubo de Roda"_s},
                                {u"Wheel Cylinders"_s, u"Cilindros de Roda"_s}};
    static const Reverso espanhol{{u"DISCO DE FRENO"_s, u"Disco de Freio"_s},
                                  {u"CAMPANA DE FRENO"_s, u"Tambor de Freio"_s},
                                  {u"MAZA DE RUEDA"_s, u"Cubo de Roda"_s},
                                  {u"CILINDROS DE RUEDA"_s, u"Cilindros de Roda"_s}};
    return Gravado(texto, lingua, ingles, espanhol);
}

// Spanish lists only the hub types because "Sólido" and "Ventilado" are spelled as stored and pass
// through unchanged. Of the stored spellings, the one with the blank is returned: "With Hubs"
// gives "C/ Cubo".
QString TipoGravado(const QString& texto, const QString& lingua) {
    static const Reverso ingles{{u"Solid"_s, u"Sólido"_s},
                                {u"Vented"_s, u"Ventilado"_s},
                                {u"With Hubs"_s, u"C/ Cubo"_s},
                                {u"Without Hubs"_s, u"S/ Cubo"_s}};
    static const Reverso espanhol{{u"C/ MAZA"_s, u"C/ Cubo"_s}, {u"S/ MAZA"_s, u"S/ Cubo"_s}};
    return Gravado(texto, lingua, ingles, espanhol);
}

// One list can serve all languages because no axle name means something different in another.
// "Ambos" needs no entry, being both the Spanish and the stored text.
QString EixoGravado(const QString& texto) {
    static const Reverso eixos{{u"Both"_s, u"Ambos"_s},
                               {u"Front"_s, u"Dianteiro"_s},
                               {u"Rear"_s, u"Traseiro"_s},
                               {u"Delantero"_s, u"Dianteiro"_s},
                               {u"Trasero"_s, u"Traseiro"_s}};
    return Inverte(texto, eixos);
}

// Each language must keep the same order, since CarregaTipos decides by position, and each text
// must remain a key of ProdutoGravado or equal the stored name.
QStringList ListaProdutos(const QString& lingua) {
    return Escolha(lingua, {u"Cubo de Roda"_s, u"Disco de Freio"_s, u"Tambor de Freio"_s},
                   {u"Wheel Hub"_s, u"Brake Disc"_s, u"Brake Drum"_s},
                   {u"Maza de Rueda"_s, u"Disco de Freno"_s, u"Campana de Freno"_s});
}

QStringList ListaEixos(const QString& lingua) {
    return Escolha(lingua, {u"Ambos"_s, u"Dianteiro"_s, u"Traseiro"_s}, {u"Both"_s, u"Front"_s, u"Rear"_s},
                   {u"Ambos"_s, u"Delantero"_s, u"Trasero"_s});
}

// Decides by position in ListaProdutos, not by name, so the result does not depend on the
// language: 1 is the disc, 2 the drum. Each text offered has to be one that TipoGravado can turn
// back.
EstadoTipos CarregaTipos(int posicaoProduto, const QString& lingua) {
    switch (posicaoProduto) {
    case 1:
        return {Escolha(lingua, {u"Sólido"_s, u"Ventilado"_s}, {u"Solid"_s, u"Vented"_s},
                        {u"Sólido"_s, u"Ventilado"_s}),
                true};
    case 2:
        return {Escolha(lingua, {u"S/ Cubo"_s, u"C/ Cubo"_s}, {u"Without Hubs"_s, u"With Hubs"_s},
                        {u"S/ Maza"_s, u"C/ Maza"_s}),
                true};
    default:
        // Reached for the hub (0) and for no choice (-1); the default member value leaves the box
        // disabled and the list empty.
        return {};
    }
}

// The unnamed flag is ignored by all five handlers, so the translated text is given whichever
// value it has.
void CDSprodutoGetText(TField& sender, QString& text, bool) {
    Exibe(Produto(), sender, text);
}
void CDStipoGetText(TField& sender, QString& text, bool) {
    Exibe(Tipo(), sender, text);
}
void CDSeixoGetText(TField& sender, QString& text, bool) {
    Exibe(Eixo(), sender, text);
}
void WideStringField3GetText(TField& sender, QString& text, bool) {
    Exibe(ProdutoDimensoes(), sender, text);
}
void WideStringField2GetText(TField& sender, QString& text, bool) {
    Exibe(Tipo(), sender, text);
}

} // namespace Traducao
