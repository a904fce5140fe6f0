#pragma once

class QLabel;
class TDataSet;

// Shows the picture of the current row of `item` (its `imagem` column), fitted into the label;
// nothing for a closed or empty dataset or a row without a picture.
void MostraImagem(QLabel* alvo, const TDataSet& item);
