/*
 * Decodes the row's picture and scales it to the label, or clears the label when there is none.
 */
#include "MostraImagem.h"
#include "Imagem.h"
#include "TDataSet.h"
#include <QLabel>

using namespace Qt::StringLiterals;

void MostraImagem(QLabel* alvo, const TDataSet& item) {
    const TField* f = item.Active() && !item.IsEmpty() ? item.FindField(u"imagem"_s) : nullptr;
    const QImage figura = f ? jet::ImagemDoBlob(f->AsBytes()) : QImage();
    if (figura.isNull()) {
        alvo->clear();
        return;
    }
    // Leaves a small margin: contents of 315 x 200 give 311 x 196.
    const QSize espaco = alvo->contentsRect().size() - QSize(4, 4);
    alvo->setPixmap(QPixmap::fromImage(figura.scaled(espaco, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}
