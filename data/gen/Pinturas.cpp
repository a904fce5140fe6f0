/*
 * Paints an item as a small PNG picture. PintaItem prepares a white image and an outline pen,
 * hands the painter to the routine for the product's drawing kind and returns the encoded bytes.
 * Each routine works from back to front, because later shapes cover earlier ones, and shares
 * helpers for metal shading, solid edges, shafts, holes and joints. Positions are fixed pixels;
 * the item's type, hole count and a few measures alter only details. Brushes stay changed after a
 * helper returns, while pen changes are wrapped in save and restore so the common outline
 * survives.
 */
#include "Pinturas.h"

#include <QBuffer>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>
#include <numbers>

namespace {

const QColor kContorno(0x37, 0x42, 0x4c);
const QColor kBorracha(0x2b, 0x2f, 0x33);
const QColor kFuro(0x4a, 0x52, 0x5a);

// Cast iron for discs and drums, bright steel for the rest.
QLinearGradient Metal(const QRectF& r, bool ferro, bool vertical = false) {
    // The gradient is laid out in painter coordinates over r, not over the shape painted later, so
    // r should roughly enclose that shape. Outside r the end colours simply continue. It runs
    // corner to corner by default and straight down when vertical is set.
    QLinearGradient g(r.topLeft(), vertical ? r.bottomLeft() : r.bottomRight());
    g.setColorAt(0.0, ferro ? QColor(0xe4, 0xe7, 0xea) : QColor(0xf6, 0xf8, 0xfa));
    g.setColorAt(0.45, ferro ? QColor(0xb4, 0xba, 0xc0) : QColor(0xc9, 0xd1, 0xd8));
    g.setColorAt(1.0, ferro ? QColor(0x7c, 0x84, 0x8c) : QColor(0x8d, 0x98, 0xa2));
    return g;
}

// A side band that makes a flat ellipse read as a solid of height h (towards the bottom).
QPainterPath Faixa(QPointF c, double rx, double ry, double h) {
    // The outline goes down the left side, along the front half of the lower ellipse, up the right
    // side and back along the front half of the upper one. For centre (120, 80), rx 96, ry 62 and
    // h 15 it starts at (24, 80) and its lowest point is y 157. The top face is not part of it, so
    // callers draw that ellipse separately.
    QPainterPath p;
    p.moveTo(c.x() - rx, c.y());
    p.arcTo(QRectF(c.x() - rx, c.y() - ry + h, 2 * rx, 2 * ry), 180, 180);
    p.lineTo(c.x() + rx, c.y());
    p.arcTo(QRectF(c.x() - rx, c.y() - ry, 2 * rx, 2 * ry), 0, -180);
    p.closeSubpath();
    return p;
}

// Upright cylinder: band of height h under an elliptic top face.
void Tambor(QPainter& p, QPointF topo, double rx, double ry, double h, bool ferro) {
    // The box spans both ellipses so the shading runs over the full height. The top face goes last
    // and closes the solid; topo is the centre of that face, not of the body.
    const QRectF caixa(topo.x() - rx, topo.y() - ry, 2 * rx, 2 * ry + h);
    p.setBrush(Metal(caixa, ferro, false));
    p.drawPath(Faixa(topo, rx, ry, h));
    p.setBrush(Metal(QRectF(topo.x() - rx, topo.y() - ry, 2 * rx, 2 * ry), ferro));
    p.drawEllipse(topo, rx, ry);
}

// Horizontal cylinder from x0 to x1 around height cy.
void Eixo(QPainter& p, double x0, double x1, double cy, double r, bool ferro = false) {
    const QRectF faixa(x0, cy - r, x1 - x0, 2 * r);
    p.setBrush(Metal(faixa, ferro, true));
    p.drawRect(faixa);
    // Only the x1 end gets a rounded cap, which reaches 0.28 r beyond x1. The x0 end stays flat,
    // so shafts of falling radius can be chained from left to right.
    p.drawEllipse(QPointF(x1, cy), r * 0.28, r);
}

// Holes (or studs) on a bolt circle of an elliptic face.
void Furos(QPainter& p, QPointF c, double rx, double ry, int n, double raio, bool parafuso) {
    for (int i = 0; i < n; ++i) {
        // Subtracting a quarter turn puts the first hole at the top of the face, since y grows
        // downwards. Four holes land at top, right, bottom and left; a count of zero draws
        // nothing.
        const double a = 2 * std::numbers::pi * i / n - std::numbers::pi / 2;
        const QPointF f(c.x() + rx * std::cos(a), c.y() + ry * std::sin(a));
        if (parafuso) {
            p.setBrush(QColor(0xd8, 0xc9, 0x7a));
            // The stud's top is lifted by 1.6 times its radius and the band reaches back down to
            // f, so it stands on the face: radius 5 gives a height of 8. Scaling by ry / rx tilts
            // it like the face, so rx must not be zero.
            p.drawPath(Faixa(f - QPointF(0, raio * 1.6), raio, raio * ry / rx, raio * 1.6));
            p.drawEllipse(f - QPointF(0, raio * 1.6), raio, raio * ry / rx);
        } else {
            p.setBrush(kFuro);
            p.drawEllipse(f, raio, raio * ry / rx);
        }
    }
}

void Sombra(QPainter& p, QPointF c, double rx, double ry) {
    QRadialGradient g(c, rx);
    g.setColorAt(0.0, QColor(0, 0, 0, 70));
    g.setColorAt(1.0, QColor(0, 0, 0, 0));
    // The scale and the missing pen must not carry over into the caller's shapes.
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.scale(1.0, ry / rx);
    p.drawEllipse(QPointF(c.x(), c.y() * rx / ry), rx, rx);
    p.restore();
}

// Reads alttotal and diamcentral without checking them, so both must be set; GeraItem fills them
// for every disc. The edge comes first, then the face, then the raised centre with its bore and
// holes.
void PintaDisco(QPainter& p, const Item& it) {
    const QPointF c(120, 80);
    const double rx = 96, ry = 62, esp = it.Ventilado() ? 15 : 7;
    Sombra(p, c + QPointF(6, 78), 100, 14);
    p.setBrush(Metal(QRectF(c.x() - rx, c.y(), 2 * rx, ry + esp), true, true));
    p.drawPath(Faixa(c, rx, ry, esp));
    if (it.Ventilado()) {
        // Cooling vanes seen through the edge of a vented disc.
        p.save();
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x3c, 0x42, 0x48));
        // The angles cover only the front half of the edge. Multiplying the width by the sine
        // narrows the vanes towards the sides, as on a curved surface: 4.4 wide at the middle,
        // under 0.6 at the ends. With an edge of 15 each is 7 high and starts 4 below the rim.
        for (int i = 1; i < 24; ++i) {
            const double a = std::numbers::pi * i / 24;
            const double x = c.x() + rx * std::cos(a), y = c.y() + ry * std::sin(a);
            p.drawRect(QRectF(x - 2.2 * std::sin(a), y + 4, 4.4 * std::sin(a), esp - 8));
        }
        p.restore();
    }
    p.setBrush(Metal(QRectF(c.x() - rx, c.y() - ry, 2 * rx, 2 * ry), true));
    p.drawEllipse(c, rx, ry);
    // Machining marks of the braking track.
    p.save();
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(255, 255, 255, 90), 0.8));
    // Gives five rings, from 0.66 to 0.94 of the face, all outside the raised centre, which takes
    // up 0.52.
    for (double k = 0.66; k < 0.98; k += 0.07)
        p.drawEllipse(c, rx * k, ry * k);
    p.restore();
    // A third of the real height, held between 10 and 24 pixels: 45 gives 15, while 79 would give
    // 26.3 and is cut to 24. This keeps tall discs from running out of proportion.
    const double hx = rx * 0.52, hy = ry * 0.52, alt = std::clamp(*it.alttotal / 3.0, 10.0, 24.0);
    const QPointF chapeu = c - QPointF(0, alt);
    p.setBrush(Metal(QRectF(c.x() - hx, chapeu.y(), 2 * hx, alt + hy), true, true));
    p.drawPath(Faixa(chapeu, hx, hy, alt));
    p.setBrush(Metal(QRectF(chapeu.x() - hx, chapeu.y() - hy, 2 * hx, 2 * hy), false));
    p.drawEllipse(chapeu, hx, hy);
    // A bore of 65.1 gives a ratio of 0.5, so half the radius of the raised centre. The limits
    // always leave a ring of metal for the holes.
    const double bore = hx * std::clamp(*it.diamcentral / 130.0, 0.35, 0.6);
    p.setBrush(kFuro);
    p.drawEllipse(chapeu, bore, bore * ry / rx);
    // The bolt circle lies midway between the bore and the edge of the raised centre. Types with a
    // hub show studs instead of holes.
    Furos(p, chapeu, (hx + bore) / 2, (hx + bore) / 2 * ry / rx, it.qtdfuros.value_or(4), 5.5, it.ComCubo());
}

// Only the type and the hole count matter here; the drum's measures do not change its drawn size.
void PintaTamborFreio(QPainter& p, const Item& it) {
    const QPointF c(120, 62);
    const double rx = 92, ry = 48, prof = 52;
    Sombra(p, c + QPointF(6, 108), 100, 14);
    Tambor(p, c, rx, ry, prof, true);
    // Cooling ribs around the drum.
    p.save();
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0x5a, 0x62, 0x6a), 1.2));
    for (int i = 1; i <= 4; ++i) {
        const double y = c.y() + prof * i / 5.0;
        // Qt counts arc angles in sixteenths of a degree. Starting at 180 and sweeping 180 draws
        // just the front half, at y 72.4, 82.8, 93.2 and 103.6 on the widest line.
        p.drawArc(QRectF(c.x() - rx, y - ry, 2 * rx, 2 * ry), 180 * 16, 180 * 16);
    }
    p.restore();
    p.setBrush(Metal(QRectF(c.x() - rx * 0.8, c.y() - ry * 0.8, rx * 1.6, ry * 1.6), true));
    p.drawEllipse(c, rx * 0.8, ry * 0.8);
    const int n = it.qtdfuros.value_or(4);
    if (it.ComCubo()) {
        // The boss is raised by 16 and its band is 16 high, so its foot meets the drum's face.
        const QPointF boss = c - QPointF(0, 16);
        p.setBrush(Metal(QRectF(c.x() - 30, boss.y(), 60, 36), false, true));
        p.drawPath(Faixa(boss, 30, 30 * ry / rx, 16));
        p.drawEllipse(boss, 30, 30 * ry / rx);
        p.setBrush(Metal(QRectF(boss.x() - 14, boss.y() - 8, 28, 16), false));
        p.drawEllipse(boss, 14, 14 * ry / rx);
        Furos(p, c, rx * 0.58, ry * 0.58, n, 5, true);
    } else {
        p.setBrush(kFuro);
        p.drawEllipse(c, 24, 24 * ry / rx);
        Furos(p, c, rx * 0.5, ry * 0.5, n, 5.5, false);
    }
}

void PintaCubo(QPainter& p, const Item& it) {
    const QPointF c(120, 112);
    const double rx = 84, ry = 40;
    Sombra(p, c + QPointF(6, 46), 92, 12);
    Tambor(p, c, rx, ry, 10, false);
    // Studs are painted before the barrel, which then hides those standing behind it.
    Furos(p, c, rx * 0.74, ry * 0.74, it.qtdfuros.value_or(4), 6, true);
    // Using the flange's ratio for by gives the barrel the same tilt as the flange.
    const double bx = 40, by = 40 * ry / rx, alt = 60;
    const QPointF topo = c - QPointF(0, alt);
    Tambor(p, topo, bx, by, alt, false);
    if (it.ComRolamento()) {
        // Bearing at the end of the barrel: outer race, balls, inner race.
        p.setBrush(QColor(0xd3, 0xd8, 0xdd));
        p.drawEllipse(topo, bx * 0.86, by * 0.86);
        p.setBrush(QColor(0x9a, 0xa4, 0xae));
        // Twelve balls, 30 degrees apart, run at 0.68 of the barrel's radius, halfway between the
        // 0.86 and 0.5 ellipses of the races.
        for (int i = 0; i < 12; ++i) {
            const double a = 2 * std::numbers::pi * i / 12;
            p.drawEllipse(QPointF(topo.x() + bx * 0.68 * std::cos(a), topo.y() + by * 0.68 * std::sin(a)), 4,
                          2.6);
        }
        p.setBrush(QColor(0xee, 0xf1, 0xf4));
        p.drawEllipse(topo, bx * 0.5, by * 0.5);
    }
    p.setBrush(kFuro);
    p.drawEllipse(topo, bx * 0.34, by * 0.34);
    // A prefix test, because splined hubs may have bearing text after the word.
    if (it.tipo.startsWith(u"Encanelado")) {
        // Splines inside the bore.
        p.save();
        p.setPen(QPen(QColor(0xc8, 0xce, 0xd4), 1));
        // The lines end at 0.33 of the radius, just inside the bore drawn at 0.34, so they have to
        // follow it.
        for (int i = 0; i < 18; ++i) {
            const double a = 2 * std::numbers::pi * i / 18;
            p.drawLine(QPointF(topo.x() + bx * 0.22 * std::cos(a), topo.y() + by * 0.22 * std::sin(a)),
                       QPointF(topo.x() + bx * 0.33 * std::cos(a), topo.y() + by * 0.33 * std::sin(a)));
        }
        p.restore();
    }
}

void PintaPolia(QPainter& p, const Item& it) {
    const QPointF c(120, 76);
    const double rx = 80, ry = 58, larg = 34;
    Sombra(p, c + QPointF(6, 92), 86, 12);
    // Drawn first so the pulley covers the arm's left part. The pulley ends at x 200, which leaves
    // the bolt around x 208 in view.
    if (it.tipo == u"Oscilante") {
        // Tensioner arm behind the pulley, with its pivot bolt.
        p.setBrush(Metal(QRectF(120, 60, 110, 40), false, true));
        p.drawRoundedRect(QRectF(120, 62, 104, 30), 14, 14);
        p.setBrush(Metal(QRectF(200, 66, 20, 20), false));
        p.drawEllipse(QPointF(208, 77), 9, 9);
    }
    p.setBrush(Metal(QRectF(c.x() - rx, c.y(), 2 * rx, ry + larg), false, true));
    p.drawPath(Faixa(c, rx, ry, larg));
    // Belt grooves round the rim.
    p.save();
    p.setBrush(Qt::NoBrush);
    // Dark and light arcs alternate, starting and ending dark, which makes the flat band look
    // grooved.
    for (int i = 1; i < 6; ++i) {
        const double y = c.y() + larg * i / 6.0;
        p.setPen(QPen(i % 2 ? QColor(0x50, 0x58, 0x60) : QColor(255, 255, 255, 150), 1.4));
        p.drawArc(QRectF(c.x() - rx, y - ry, 2 * rx, 2 * ry), 180 * 16, 180 * 16);
    }
    p.restore();
    p.setBrush(Metal(QRectF(c.x() - rx, c.y() - ry, 2 * rx, 2 * ry), false));
    p.drawEllipse(c, rx, ry);
    p.setBrush(QColor(0xa9, 0xb2, 0xbb));
    p.drawEllipse(c, rx * 0.82, ry * 0.82);
    p.setBrush(Metal(QRectF(c.x() - 30, c.y() - 22, 60, 44), false));
    p.drawEllipse(c, 30, 22);
    p.setBrush(kFuro);
    p.drawEllipse(c, 11, 8);
    // No fallback count here: a pulley without a stored count is drawn without holes.
    if (it.qtdfuros)
        Furos(p, c, rx * 0.56, ry * 0.56, *it.qtdfuros, 6, false);
}

void PintaPonta(QPainter& p, const Item& it) {
    Sombra(p, QPointF(124, 156), 104, 10);
    const int n = it.qtdfuros.value_or(4);
    p.setBrush(Metal(QRectF(26, 24, 40, 128), false, true));
    p.drawEllipse(QRectF(30, 26, 30, 124));
    // Three sections with radii 30, 22 and 16 meet end to end, so the shaft steps down towards the
    // tip.
    Eixo(p, 44, 96, 88, 30);
    Eixo(p, 96, 150, 88, 22);
    Eixo(p, 150, 190, 88, 16);
    // Thread at the tip.
    p.setBrush(Metal(QRectF(190, 76, 34, 24), false, true));
    p.drawRect(QRectF(190, 77, 32, 22));
    p.save();
    p.setPen(QPen(QColor(0x6a, 0x74, 0x7e), 1));
    // Ten slanted strokes, from x 193 to 221.8, suggest the thread.
    for (double x = 193; x < 222; x += 3.2)
        p.drawLine(QPointF(x, 77), QPointF(x + 2, 99));
    p.restore();
    for (int i = 0; i < n; ++i) {
        const double a = 2 * std::numbers::pi * i / n;
        p.setBrush(kFuro);
        // The flange is seen nearly edge-on, so its bolt circle is squeezed to 9 pixels across and
        // 46 up and down, and the holes are narrow ellipses.
        p.drawEllipse(QPointF(45 + 9 * std::cos(a), 88 + 46 * std::sin(a)), 2.6, 5.5);
    }
    if (it.tipo == u"Encanelado") {
        p.save();
        p.setPen(QPen(QColor(0x7a, 0x84, 0x8e), 1));
        // Nine lines from y 72 to 104, exactly the height of the last shaft section, whose radius
        // is 16 around y 88.
        for (double y = 72; y < 105; y += 4)
            p.drawLine(QPointF(150, y), QPointF(188, y));
        p.restore();
    }
}

void PintaCilindro(QPainter& p, const Item& it) {
    Sombra(p, QPointF(120, 146), 100, 10);
    // Mounting plate behind the body.
    p.setBrush(Metal(QRectF(84, 40, 72, 104), false, true));
    p.drawRoundedRect(QRectF(88, 44, 64, 96), 10, 10);
    p.setBrush(kFuro);
    p.drawEllipse(QPointF(104, 126), 5, 5);
    p.drawEllipse(QPointF(136, 126), 5, 5);
    // The bore sets the body's size: 15.875 mm gives a radius of about 18.5 and 28.575 mm about
    // 26.1. Without a stored bore, 20 mm stands in and gives 21.
    const double r = 18 + (it.milimetros.value_or(20) - 15.0) * 0.6;
    Eixo(p, 46, 194, 84, r);
    // Rubber boots and pistons at both ends.
    p.setBrush(kBorracha);
    // Height and position follow r, so the boots stay centred on the body whatever its bore.
    p.drawRoundedRect(QRectF(24, 84 - r * 0.85, 26, r * 1.7), 6, 6);
    p.drawRoundedRect(QRectF(190, 84 - r * 0.85, 26, r * 1.7), 6, 6);
    p.setBrush(Metal(QRectF(12, 76, 14, 16), false, true));
    p.drawRect(QRectF(12, 78, 14, 12));
    p.drawRect(QRectF(214, 78, 14, 12));
    // Bleed screw and brake line inlet.
    const bool esquerdo = it.tipo == u"Esquerdo";
    p.setBrush(QColor(0xd8, 0xc9, 0x7a));
    // The type decides which side the screw is on, and the inlet takes the other. Both reach 2
    // pixels into the body, so no gap shows at any radius.
    p.drawRect(QRectF(esquerdo ? 96 : 132, 84 - r - 16, 12, 18));
    p.setBrush(Metal(QRectF(0, 0, 10, 10), false));
    p.drawRect(QRectF(esquerdo ? 130 : 98, 84 - r - 8, 14, 10));
}

void PintaSapata(QPainter& p, const Item&) {
    Sombra(p, QPointF(120, 160), 96, 10);
    // The three squares share the centre (120, 110), with radii 92, 74 and 58. The lining fills
    // the ring between the first two and the steel the ring between the last two.
    const QRectF externo(28, 18, 184, 184), interno(46, 36, 148, 148), alma(62, 52, 116, 116);
    QPainterPath lona;
    lona.arcMoveTo(externo, 20);
    lona.arcTo(externo, 20, 140);
    // The second arc runs backwards, from 160 to 20 degrees, so the outline closes as a ring
    // segment without crossing itself.
    lona.arcTo(interno, 160, -140);
    lona.closeSubpath();
    QPainterPath aco;
    aco.arcMoveTo(interno, 14);
    // From 14 to 166 degrees, so the steel shows 6 degrees beyond the lining at both ends.
    aco.arcTo(interno, 14, 152);
    aco.arcTo(alma, 166, -152);
    aco.closeSubpath();
    p.setBrush(Metal(QRectF(46, 36, 148, 80), false, true));
    p.drawPath(aco);
    QLinearGradient g(0, 18, 0, 80);
    g.setColorAt(0, QColor(0x8a, 0x76, 0x5c));
    g.setColorAt(1, QColor(0x5c, 0x4c, 0x3a));
    p.setBrush(g);
    p.drawPath(lona);
    p.setBrush(kFuro);
    for (double a : {40.0, 90.0, 140.0}) {
        const double t = a * std::numbers::pi / 180;
        // Radius 66 is midway across the steel ring. The sine is subtracted because screen y grows
        // downwards while these angles count upwards; 90 degrees lands at (120, 44).
        p.drawEllipse(QPointF(120 + 66 * std::cos(t), 110 - 66 * std::sin(t)), 4, 4);
    }
}

// A ball joint housing with its rubber boot, seen from the side.
void Articulacao(QPainter& p, QPointF c, double r) {
    // The housing is painted last and covers the foot of the boot. The stud reaches 3 r above c,
    // so callers need that much room: r 26 at y 112 goes up to y 34.
    p.setBrush(kBorracha);
    p.drawRoundedRect(QRectF(c.x() - r * 0.8, c.y() - r * 1.9, r * 1.6, r * 1.3), 5, 5);
    p.setBrush(Metal(QRectF(c.x() - r * 0.3, c.y() - r * 3, r * 0.6, r * 1.2), false));
    p.drawRect(QRectF(c.x() - r * 0.3, c.y() - r * 3, r * 0.6, r * 1.2));
    p.setBrush(Metal(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), false));
    p.drawEllipse(c, r, r * 0.8);
}

void PintaBraco(QPainter& p, const Item&) {
    Sombra(p, QPointF(120, 150), 106, 9);
    p.setBrush(Metal(QRectF(40, 98, 160, 20), false, true));
    p.drawRoundedRect(QRectF(44, 98, 152, 18), 8, 8);
    // The joints are centred on the bar's ends and painted after it, hiding its rounded corners.
    Articulacao(p, QPointF(44, 112), 20);
    Articulacao(p, QPointF(196, 112), 20);
}

void PintaPivo(QPainter& p, const Item& it) {
    Sombra(p, QPointF(120, 150), 90, 11);
    QPainterPath placa;
    placa.moveTo(40, 128);
    placa.lineTo(120, 84);
    placa.lineTo(200, 128);
    placa.quadTo(120, 150, 40, 128);
    p.setBrush(Metal(QRectF(40, 84, 160, 66), false, true));
    p.drawPath(placa);
    p.setBrush(kFuro);
    const int n = it.qtdfuros.value_or(3);
    // Two holes sit at x 62 and 178. Three sit at 62, 120 and 178, with the middle one lowered to
    // y 138 to clear the joint housing, which reaches down to about 133. Larger counts would run
    // off the plate to the right.
    for (int i = 0; i < n; ++i)
        p.drawEllipse(QPointF(n == 2 ? (i ? 178 : 62) : 62 + 58.0 * i, i == 1 && n == 3 ? 138 : 124), 5, 3.5);
    Articulacao(p, QPointF(120, 112), 26);
}

void PintaTerminal(QPainter& p, const Item&) {
    Sombra(p, QPointF(120, 150), 100, 9);
    // The right end of this shaft disappears under the body and the joint painted below; the
    // strokes span its full height, y 77 to 95.
    Eixo(p, 20, 140, 86, 9);
    p.save();
    p.setPen(QPen(QColor(0x6a, 0x74, 0x7e), 1));
    for (double x = 24; x < 80; x += 3)
        p.drawLine(QPointF(x, 77), QPointF(x + 2, 95));
    p.restore();
    p.setBrush(Metal(QRectF(130, 70, 70, 40), false, true));
    p.drawRoundedRect(QRectF(128, 72, 54, 28), 10, 10);
    Articulacao(p, QPointF(186, 90), 22);
}

void PintaMestre(QPainter& p, const Item& it) {
    Sombra(p, QPointF(124, 150), 104, 10);
    // Flange with its two fixing holes.
    p.setBrush(Metal(QRectF(28, 60, 20, 80), false, true));
    p.drawRoundedRect(QRectF(30, 58, 18, 84), 6, 6);
    p.setBrush(kFuro);
    p.drawEllipse(QPointF(39, 70), 4, 4);
    p.drawEllipse(QPointF(39, 130), 4, 4);
    // Same idea as in PintaCilindro with a steeper scale: 19.05 mm gives about 18 and 26.9875 mm
    // about 24.4. A missing bore counts as 22 mm.
    const double r = 18 + (it.milimetros.value_or(22) - 19.0) * 0.8;
    Eixo(p, 48, 206, 104, r);
    // Reservoir on top, translucent plastic with a black cap.
    QLinearGradient g(0, 30, 0, 84);
    g.setColorAt(0, QColor(0xfb, 0xfb, 0xf4));
    g.setColorAt(1, QColor(0xd9, 0xd9, 0xc8));
    p.setBrush(g);
    // The height shrinks as the body grows, so the bottom is always 6 pixels inside the body:
    // radius 20 gives a bottom at y 90 and a body top at y 84.
    p.drawRoundedRect(QRectF(78, 42, 104, 104 - r - 36), 8, 8);
    p.setBrush(kBorracha);
    p.drawRoundedRect(QRectF(112, 26, 36, 18), 5, 5);
    p.setBrush(QColor(0xd8, 0xc9, 0x7a));
    // The two outlets start 2 pixels inside the underside and move with the radius.
    p.drawRect(QRectF(128, 104 + r - 2, 10, 14));
    p.drawRect(QRectF(170, 104 + r - 2, 10, 14));
}

} // namespace

// The item's product index must be valid, since Tipo() looks it up unchecked.
QByteArray PintaItem(const Item& item) {
    QImage img(LarguraPintura, AlturaPintura, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // A new QImage has undefined pixels, so the background must be filled before anything is
    // drawn.
    img.fill(Qt::white);
    p.setPen(QPen(kContorno, 1.2));
    switch (item.Tipo().desenho) {
    case Desenho::Disco:
        PintaDisco(p, item);
        break;
    case Desenho::Tambor:
        PintaTamborFreio(p, item);
        break;
    case Desenho::Cubo:
        PintaCubo(p, item);
        break;
    case Desenho::Polia:
        PintaPolia(p, item);
        break;
    case Desenho::Ponta:
        PintaPonta(p, item);
        break;
    case Desenho::Cilindro:
        PintaCilindro(p, item);
        break;
    case Desenho::Sapata:
        PintaSapata(p, item);
        break;
    case Desenho::Braco:
        PintaBraco(p, item);
        break;
    case Desenho::Pivo:
        PintaPivo(p, item);
        break;
    case Desenho::Terminal:
        PintaTerminal(p, item);
        break;
    case Desenho::CilindroMestre:
        PintaMestre(p, item);
        break;
    }
    // Painting has to be finished before the image is read for encoding.
    p.end();
    QByteArray png;
    // The buffer writes straight into png, which therefore has to outlive it.
    QBuffer buf(&png);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    return png;
}
