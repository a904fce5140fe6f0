/*
 * Turns plain values (product position, page, row texts) into answers the window can apply,
 * without touching a control. The functions share no state that changes, so they can be called in
 * any order. The product rules live in one table of bit masks, and unfit input yields an empty
 * optional instead of an error.
 */
#include "RegrasPrincipal.h"

#include "Idioma.h"

using namespace Qt::StringLiterals;

namespace principal {

namespace {

// The products a dimension applies to: bit 0 hub, 1 disc, 2 drum, 3 a text that is no product.
enum : unsigned { Cubo = 1, Disco = 2, Tambor = 4, Nenhum = 8, Todos3 = Cubo | Disco | Tambor };

bool ValeParaProduto(unsigned produtos, int posicao) {
    // Position 1 shifts to 2, the disc's bit; -1 or 3 is outside 0 to 2 and becomes Nenhum, 8.
    const unsigned bit = posicao >= 0 && posicao <= 2 ? 1u << posicao : unsigned(Nenhum);
    return produtos & bit;
}

const QColor kPrata(192, 192, 192);
const QColor kMontadora(45, 83, 85);

} // namespace

QList<TDimensao> Dimensoes(int produto) {
    struct Regra {
        QString edit;
        QString campo;
        unsigned produtos;
    };
    static const Regra regras[] = {
        {u"DiamExtEdit"_s, u"DIAMEXT"_s, Todos3 | Nenhum},
        {u"AltTotalEdit"_s, u"ALTTOTAL"_s, Todos3 | Nenhum},
        {u"DiamFuroEdit"_s, u"DIAMCENTRAL"_s, Todos3},
        {u"DiamFuroEdit2"_s, u"diamcentral2"_s, Todos3},
        {u"NumeroFurosEdit"_s, u"QTDFUROS"_s, Todos3},
        {u"EspMinEdit"_s, u"ESPMIN"_s, Disco},
        {u"EspPistaEdit"_s, u"ESPPISTA"_s, Disco},
        {u"DiamMaxEdit"_s, u"DIAMMAXIMO"_s, Tambor},
        {u"DiamIntEdit"_s, u"DIAMINTERNO"_s, Tambor},
        {u"LarguraControl"_s, u"LARGURAPISTA"_s, Tambor},
    };
    QList<TDimensao> dimensoes;
    for (const Regra& r : regras)
        dimensoes.push_back({r.edit, r.campo, ValeParaProduto(r.produtos, produto)});
    return dimensoes;
}

TCorEdit CorEdit(bool habilitado) {
    if (habilitado)
        return {Qt::white, false};
    return {CorDesabilitado(), true};
}

std::optional<TCoresLinha> CoresLinha(const QString& origem) {
    if (origem != u"0"_s && origem != u"2"_s)
        return std::nullopt;
    const QColor texto = origem == u"0"_s ? QColor(Qt::black) : kMontadora;
    return TCoresLinha{kPrata, texto, kPrata.darker(115), true};
}

bool MostraLancamento(int coluna, int topoNaGrade, bool tabelaComLinhas, const QString& lancamento) {
    // Columns count from 0, so 6 is the seventh.
    return coluna == 6 && topoNaGrade > 30 && tabelaComLinhas && lancamento == u"S"_s;
}

QString ParametroImpressao(int pagina, int produto, int lingua) {
    if (pagina == PaginaDimensoes)
        return QString::number(produto);
    return idioma::TituloImpressao(pagina, lingua);
}

std::optional<QString> LeDimensao(const QString& texto, const QLocale& local) {
    QString lido = texto;
    // With a decimal comma "12.5" becomes "12,5", while "1.234,5" becomes "1,234,5" and is
    // rejected, so thousands separators are not accepted.
    lido.replace(u',', local.decimalPoint()).replace(u'.', local.decimalPoint());
    bool numero = false;
    local.toDouble(lido.trimmed(), &numero);
    if (!numero)
        return std::nullopt;
    return lido;
}

} // namespace principal
