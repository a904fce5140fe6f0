/*
 * Makes the labels, fields and group headers that the report sheets share, each added to the band
 * passed in and returned so that the caller can adjust it.
 */
#include "FolhaRelatorio.h"

using namespace Qt::StringLiterals;

namespace folha {

TRptLabel* Cabecalho(TRptBand& banda, const QString& nome, const QString& texto, double esquerda,
                     double topo) {
    TRptLabel* l = banda.Add<TRptLabel>(nome);
    l->Caption = texto;
    l->SetBounds(esquerda, topo, 40, 4);
    l->AutoSize = true;
    l->Font.Size = 9;
    l->Font.Bold = true;
    l->Font.Color = Qt::white;
    return l;
}

void LinhasDoQuadro(TRptBand& banda) {
    for (double x : {1.852, 196.056}) {
        TRptLine* l = banda.Add<TRptLine>(u"GrupoLinha%1"_s.arg(x));
        // Takes the band's height as it is now, so the height has to be set before this is called.
        l->SetBounds(x, 0, 0.3, banda.Height);
        l->Vertical = true;
        l->StretchWithParent = true;
        l->Weight = 0.75;
        l->Color = QColor(128, 128, 128);
    }
}

TRptDBText* CabecalhoGrupo(TRptGroup& grupo, double altura, const QString& nome, const QString& campo,
                           double esquerda, double topo) {
    // The header gets its height before LinhasDoQuadro reads it for the lines.
    grupo.KeepTogether = true;
    grupo.Header.Height = altura;
    grupo.Footer.Height = 0;
    LinhasDoQuadro(grupo.Header);
    TRptDBText* t = Campo(grupo.Header, nome, campo, esquerda, 60);
    // Replaces the top that Campo has set.
    t->Top = topo;
    t->Font.Bold = true;
    t->AutoSize = true;
    return t;
}

TRptDBText* Campo(TRptBand& banda, const QString& nome, const QString& campo, double esquerda,
                  double largura) {
    TRptDBText* t = banda.Add<TRptDBText>(nome);
    t->DataField = campo;
    t->SetBounds(esquerda, 0.265, largura, 3.5);
    t->Font.Size = 9;
    return t;
}

} // namespace folha
