#pragma once
// Pictures kept in the catalogue: an image file as it is, or an OLE object (an Access package) that
// holds one. The one place that turns such a blob into the picture to show.
#include <QByteArray>
#include <QImage>

namespace jet {

// The BMP, JPEG, PNG or GIF bytes inside `blob`: the blob itself when it already is an image,
// the image inside an OLE object, empty when there is none.
QByteArray ExtraiImagem(const QByteArray& blob);

// The decoded picture; a null image when there is none.
QImage ImagemDoBlob(const QByteArray& blob);

} // namespace jet
