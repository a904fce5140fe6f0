#pragma once
// Resource paths of the maker's artwork (linked in through catalogo_artwork). SVG pictures are
// loaded with QSvgRenderer or QIcon, the rest with QImage/QPixmap.
#include <QString>
#include <QStringList>

namespace artwork {

inline QString Caminho(const char16_t* nome) {
    return QStringLiteral(":/artwork/") + QString::fromUtf16(nome);
}

// Window header and report page header.
inline QString Logo() {
    return Caminho(u"logo_qav.svg");
}
// Footer picture that opens the software maker's credit page.
inline QString Credito() {
    return Caminho(u"credito.svg");
}
// Corner picture of the report window (15 x 30).
inline QString Canto() {
    return Caminho(u"canto.svg");
}
// Picture of the query status window.
inline QString Ampulheta() {
    return Caminho(u"ampulheta.svg");
}
// Launch mark of the result grid (20 x 12).
inline QString Lancamento() {
    return Caminho(u"lancamento.svg");
}

// Flags of the language box, in the order of its entries: Português, English, Español.
inline QStringList Bandeiras() {
    return {Caminho(u"bandeira_br.svg"), Caminho(u"bandeira_us.svg"), Caminho(u"bandeira_es.svg")};
}
// The Union flag, for an English entry that should name Britain instead.
inline QString BandeiraReinoUnido() {
    return Caminho(u"bandeira_gb.svg");
}

// Heading icons of the application grid, one per data column in column order.
inline QStringList TitulosGridCodigo() {
    return {Caminho(u"titulo_veiculo.svg"), Caminho(u"titulo_ano.svg"),     Caminho(u"titulo_eixo.svg"),
            Caminho(u"titulo_tipo.svg"),    Caminho(u"titulo_produto.svg"), Caminho(u"titulo_codigo.svg")};
}
// Heading icons of the dimension grid, one per column in column order.
inline QStringList TitulosDimensoesGrid() {
    return {
        Caminho(u"titulo_codigo.svg"),   Caminho(u"titulo_produto.svg"),   Caminho(u"titulo_tipo.svg"),
        Caminho(u"titulo_diametro.svg"), Caminho(u"titulo_altura.svg"),    Caminho(u"titulo_furo.svg"),
        Caminho(u"titulo_furo.svg"),     Caminho(u"titulo_espessura.svg"), Caminho(u"titulo_espessura.svg"),
        Caminho(u"titulo_largura.svg"),  Caminho(u"titulo_diametro.svg"),  Caminho(u"titulo_diametro.svg"),
        Caminho(u"titulo_furos.svg"),    Caminho(u"titulo_medida.svg"),    Caminho(u"titulo_medida.svg")};
}

// Toolbar of the report preview.
inline QString Imprimir() {
    return Caminho(u"barra_imprimir.svg");
}
inline QString Email() {
    return Caminho(u"barra_email.svg");
}
inline QString SalvarArquivo() {
    return Caminho(u"barra_salvar.svg");
}
inline QString AbrirArquivo() {
    return Caminho(u"barra_abrir.svg");
}
inline QString Exportar() {
    return Caminho(u"barra_exportar.svg");
}
inline QString PrimeiraPagina() {
    return Caminho(u"barra_primeira.svg");
}
inline QString PaginaAnterior() {
    return Caminho(u"barra_anterior.svg");
}
inline QString ProximaPagina() {
    return Caminho(u"barra_proxima.svg");
}
inline QString UltimaPagina() {
    return Caminho(u"barra_ultima.svg");
}
inline QString AumentaZoom() {
    return Caminho(u"barra_zoom_mais.svg");
}
inline QString DiminuiZoom() {
    return Caminho(u"barra_zoom_menos.svg");
}
inline QString PaginaInteira() {
    return Caminho(u"barra_pagina_inteira.svg");
}
inline QString LarguraPagina() {
    return Caminho(u"barra_largura_pagina.svg");
}
inline QString TamanhoReal() {
    return Caminho(u"barra_tamanho_real.svg");
}
inline QString Fechar() {
    return Caminho(u"barra_fechar.svg");
}

// Technical drawings with dimension letters, for the dimension sheet.
inline QString DesenhoDisco() {
    return Caminho(u"desenho_disco.svg");
}
inline QString DesenhoTambor() {
    return Caminho(u"desenho_tambor.svg");
}
inline QString DesenhoCubo() {
    return Caminho(u"desenho_cubo.svg");
}
inline QString DesenhoPolia() {
    return Caminho(u"desenho_polia.svg");
}
inline QString DesenhoCilindro() {
    return Caminho(u"desenho_cilindro.svg");
}

// Drawing for a position of the product box (0 hub, 1 disc, 2 drum); empty for any other.
inline QString DesenhoProduto(int posicao) {
    switch (posicao) {
    case 0:
        return DesenhoCubo();
    case 1:
        return DesenhoDisco();
    case 2:
        return DesenhoTambor();
    default:
        return {};
    }
}

// Every picture above, once.
QStringList Todas();

} // namespace artwork
