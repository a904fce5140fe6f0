#pragma once
// The look shared by the catalogue's windows, grids and panels: the frame's colours and the
// interface font with the faces that stand in for it where it is missing.
#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>

namespace uAparencia {

// The frame, grid headings and disabled inputs.
inline QColor Fundo() {
    return {180, 215, 215};
}
// Title bars, the selection and the window links.
inline QColor Escura() {
    return {57, 108, 108};
}
// Grid lines and panel borders.
inline QColor Linhas() {
    return {111, 179, 179};
}
// Panel bodies and hovered tabs.
inline QColor Clara() {
    return {234, 243, 247};
}

// "rgb(r,g,b)" for a style sheet.
inline QString Css(const QColor& c) {
    return QStringLiteral("rgb(%1,%2,%3)").arg(c.red()).arg(c.green()).arg(c.blue());
}

// The designer's face, then the metric-compatible one Debian ships, then one that is always there.
inline QStringList FamiliasInterface() {
    return {QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"),
            QStringLiteral("DejaVu Sans")};
}
// The designer's 8-point font, for the grids, the search tabs and the actions strip.
inline QFont FonteDesenho() {
    QFont f;
    f.setFamilies(FamiliasInterface());
    f.setPointSize(8);
    return f;
}

} // namespace uAparencia
