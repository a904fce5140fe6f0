/*
 * Gathers the paths handed out by the header's functions into one list with no path twice.
 */
#include "Artwork.h"

namespace artwork {

QStringList Todas() {
    QStringList t{Logo(),           Credito(),        Canto(),
                  Ampulheta(),      Lancamento(),     BandeiraReinoUnido(),
                  Imprimir(),       Email(),          SalvarArquivo(),
                  AbrirArquivo(),   Exportar(),       PrimeiraPagina(),
                  PaginaAnterior(), ProximaPagina(),  UltimaPagina(),
                  AumentaZoom(),    DiminuiZoom(),    PaginaInteira(),
                  LarguraPagina(),  TamanhoReal(),    Fechar(),
                  DesenhoDisco(),   DesenhoTambor(),  DesenhoCubo(),
                  DesenhoPolia(),   DesenhoCilindro()};
    t << Bandeiras() << TitulosGridCodigo() << TitulosDimensoesGrid();
    // Both heading lists name titulo_codigo.svg, and the dimension grid repeats titulo_furo.svg;
    // the first occurrence keeps its place.
    t.removeDuplicates();
    return t;
}

} // namespace artwork
