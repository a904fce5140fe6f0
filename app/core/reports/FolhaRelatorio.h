#pragma once
// Building blocks of the reports printed on the frame's page, positions in mm as there: a column
// heading on the frame's bar, a group header between grey frame lines, a field of a row.
#include "RptReport.h"

namespace folha {

// White bold 9 pt on the frame's heading bar; its width follows the text.
TRptLabel* Cabecalho(TRptBand& banda, const QString& nome, const QString& texto, double esquerda,
                     double topo);
// Two grey 0.75 pt lines at 1.852 and 196.056 mm over the band's height, as every report frames
// its rows.
void LinhasDoQuadro(TRptBand& banda);
// The group's header band of `altura` mm between two grey 0.75 pt lines at 1.852 and 196.056 mm,
// printing `campo` bold with its width growing; the group is kept together and has no footer.
TRptDBText* CabecalhoGrupo(TRptGroup& grupo, double altura, const QString& nome, const QString& campo,
                           double esquerda, double topo);
// A field of 9 pt, a little below the band's top.
TRptDBText* Campo(TRptBand& banda, const QString& nome, const QString& campo, double esquerda,
                  double largura);

} // namespace folha
