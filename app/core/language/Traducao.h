#pragma once
// Catalogue values (product, type, axle) are stored in Portuguese. These tables show them in
// English and Spanish, turn a name chosen in the interface language back into the stored value,
// and give the product, axle and type choices of each language.
#include <QHash>
#include <QString>
#include <QStringList>
#include <initializer_list>
#include <vector>

class TField;

namespace Traducao {

inline const QString Portugues = QStringLiteral("Português");
inline const QString Ingles = QStringLiteral("English");
inline const QString Espanhol = QStringLiteral("Español");

// One stored value and its texts; an empty text means the language has no entry for it.
struct Termo {
    QString gravado;
    QString ingles;
    QString espanhol;
};

class Tabela {
public:
    Tabela(std::initializer_list<Termo> termos)
        : Tabela(std::vector<Termo>(termos)) {}
    explicit Tabela(std::vector<Termo> termos);
    // The text shown for a stored value: the language's text when the whole value matches a key
    // exactly (case and blanks included), else the value as stored. Only "English" and
    // "Español" translate; any other language shows the stored value.
    QString Exibe(const QString& gravado, const QString& lingua) const;
    const std::vector<Termo>& Termos() const { return m_termos; }

private:
    std::vector<Termo> m_termos;
    QHash<QString, QString> m_ingles;
    QHash<QString, QString> m_espanhol;
};

// Product of an item: variant A (result grid, item sheet window) and variant B (dimensions
// grid), which differ only in two Spanish texts.
const Tabela& Produto();
const Tabela& ProdutoDimensoes();
const Tabela& Tipo();
const Tabela& Eixo();

// The reports' own copies.
const Tabela& EixoRelatorio();
const Tabela& ProdutoRelatorio(); // applications-by-product report
const Tabela& ProdutoFichaItem(); // item sheet
const Tabela& TipoRelatorio();    // applications-by-product report
const Tabela& TipoFichaItem();    // item sheet

// Shown name -> stored value, for the searches. English compares exactly; Spanish compares the
// text upper-cased (letters a to z only) with upper-case keys; any other language, or a text
// that matches no entry, gives the text unchanged.
QString ProdutoGravado(const QString& texto, const QString& lingua);
QString TipoGravado(const QString& texto, const QString& lingua);
// The axle names of every language -> stored value, whatever the current language.
QString EixoGravado(const QString& texto);

// The choices of the search boxes; a language other than English or Spanish gets Portuguese.
// Positions matter: the main window tells products apart by position (0 hub, 1 disc, 2 drum).
QStringList ListaProdutos(const QString& lingua);
QStringList ListaEixos(const QString& lingua);

struct EstadoTipos {
    QStringList Items;
    bool Habilitado = false;
};
// The type box for the product chosen at `posicaoProduto` (-1 when none): the disc's and the
// drum's two types, enabled; empty and disabled for the hub or no product.
EstadoTipos CarregaTipos(int posicaoProduto, const QString& lingua);

// Display handlers of the data module's fields; they read the language of the module that owns
// the field's dataset when called (its QObject property "Lingua").
void CDSprodutoGetText(TField& sender, QString& text, bool displayText);
void CDStipoGetText(TField& sender, QString& text, bool displayText);
void CDSeixoGetText(TField& sender, QString& text, bool displayText);
void WideStringField3GetText(TField& sender, QString& text, bool displayText);
void WideStringField2GetText(TField& sender, QString& text, bool displayText);

} // namespace Traducao
