/*
 * Paints the grown oak, maple and sakura, which share one construction and differ by tables,
 * colours and ornaments. drawDeciduous gets the measures from treeSize and passes the same
 * TreeSize to trunk and crown, so that the two fit together. The trunk comes first, the crown
 * covers its top, and the ornaments lie over both. Form 1 has a green crown and a few young
 * ornaments; form 2 adds the crown accents, form 3 the denser accents and the ground ornaments,
 * form 4 the last extras.
 */
#include "core/support/plantart/families/deciduoustrees.h"

#include "core/support/plantart/families/deciduousornaments.h"
#include "core/support/plantart/families/familypaint.h"
#include "core/support/plantart/familydrawings.h"
#include "core/support/plantart/plantartrenderer.h"
#include "core/support/plantart/plantgeometry.h"

#include <array>
#include <cmath>
#include <numbers>
#include <vector>

using namespace PlantGeometry;

namespace PlantArtRenderer {
namespace {
using TreeKind = PlantSpec::TreeKind;
// The y of the trunk's foot. Y grows downwards, so everything above the soil has a smaller value.
constexpr double ground = 86.5;

// Seven lobes but eight angles: the last is the first plus 360, so the valley after lobe 6 comes
// out at (306 + 374) / 2 = 340 degrees without special handling.
constexpr std::array<double, 8> lobeAngles { 14, 58, 104, 150, 198, 251, 306, 374 };
constexpr std::array<double, 7> innerFactors { 0.55, 0.42, 0.48, 0.52, 0.44, 0.42, 0.4 };

// How far each lobe reaches as a share of the crown's radii, in the order of lobeAngles. Sakura
// leaves the switch by break, so the function also returns a table after it.
const std::array<double, 7> &radiusFactors(TreeKind kind)
{
    static constexpr std::array<double, 7> oak { 1.0, 1.01, 0.98, 1.02, 1.0, 0.87, 0.86 };
    static constexpr std::array<double, 7> maple { 0.95, 0.99, 1.0, 0.97, 0.93, 0.8, 0.82 };
    static constexpr std::array<double, 7> sakura { 0.96, 1.0, 1.03, 1.01, 0.95, 0.84, 0.85 };
    switch (kind) {
    case TreeKind::Oak:
        return oak;
    case TreeKind::Maple:
        return maple;
    case TreeKind::Sakura:
        break;
    }
    return sakura;
}

// trunkTop and flare are the trunk's full widths at its top and near its foot; trunkTopY is the
// height where it ends. rx, ry and cy give the crown's radii and centre height, the centre being
// at x 50. valley is the share of the lobe radius left at the notches, so a larger value makes a
// smoother crown.
struct TreeSize {
    double trunkTop;
    double flare;
    double trunkTopY;
    double rx;
    double ry;
    double cy;
    double valley;
};

// The tree's measures at a form, with the kind's adjustments from form 2 on.
TreeSize treeSize(TreeKind kind, int grown)
{
    if (grown == 1)
        return { 6.5, 13, 55, 23, 20, 45, 0.82 };
    // Forms 3 and 4 share one size and differ by ornaments. An oak at either has flare 22, rx 42.8
    // and cy 35.5. drawDeciduousAccents repeats these radii, centres and adjustments in its own
    // constants, so both places have to change together.
    TreeSize size = grown == 2 ? TreeSize { 8, 17, 49, 34, 27, 37, 0.8 } : TreeSize { 9, 20, 47, 40, 31, 34, 0.8 };
    switch (kind) {
    case TreeKind::Oak:
        size.flare += 2;
        size.rx *= 1.07;
        size.cy += 1.5;
        break;
    case TreeKind::Sakura:
        size.ry *= 1.06;
        size.cy -= 1;
        size.valley = 0.86;
        break;
    case TreeKind::Maple:
        break;
    }
    return size;
}

// The flank of the trunk from its foot up to the top corner on one side (-1 left, +1 right).
void trunkFlank(QPainterPath &path, double side, const TreeSize &size)
{
    // The path must already stand at the foot on the same side, because the first curve starts
    // from its current point. The foot narrows to half the flare at 0.55 flare above the ground,
    // then the flank runs up to the top corner.
    const double h = size.flare / 2;
    path.quadTo(50 + side * h, ground - 0.12 * size.flare, 50 + side * h, ground - 0.55 * size.flare);
    path.quadTo(50 + side * (h + 1), (size.trunkTopY + ground) / 2, 50 + side * size.trunkTop / 2, size.trunkTopY);
}

void drawTrunk(PlantCanvas &canvas, const PlantSpec::Palette &palette, TreeKind kind, int grown, const TreeSize &size)
{
    const double w = size.flare;
    const double h = w / 2;
    const double tw = size.trunkTop;
    const double ty = size.trunkTopY;
    const RGB &bark = palette.bark;

    QPainterPath silhouette = PlantPath::create();
    silhouette.moveTo(50 - h - 0.22 * w, ground);
    trunkFlank(silhouette, -1, size);
    silhouette.quadTo(50, ty - 0.4 * tw, 50 + tw / 2, ty);
    // The right flank is trunkFlank in reverse, written out because the silhouette goes down on
    // this side. The two must match, or the shaded strip, which uses trunkFlank, would no longer
    // follow the edge.
    silhouette.quadTo(50 + h + 1, (ty + ground) / 2, 50 + h, ground - 0.55 * w);
    silhouette.quadTo(50 + h, ground - 0.12 * w, 50 + h + 0.22 * w, ground);
    silhouette.closeSubpath();
    canvas.fill(silhouette, bark);

    if (kind == TreeKind::Oak && grown == 4) {
        for (const double side : { -1.0, 1.0 }) {
            // Mirrors an offset from the middle, so one outline serves both roots. They begin 1
            // unit inside the trunk's half-width, which leaves no gap at the join.
            const auto x = [&](double offset) { return 50 + side * offset; };
            QPainterPath root = PlantPath::create();
            root.moveTo(x(h - 1), 83.5);
            root.quadTo(x(h + 4), 84.5, x(h + 8), 87.5);
            root.quadTo(x(h + 3), 88.7, x(h - 1), 88.1);
            root.closeSubpath();
            canvas.fill(root, side < 0 ? bark : bark.darkened(0.86));
        }
    }

    // Shade on the right and light on the left: a strip from the top down to the foot, closed
    // along the trunk's own flank.
    for (const double side : { 1.0, -1.0 }) {
        QPainterPath strip = PlantPath::create();
        strip.moveTo(50 + side * (side > 0 ? 0.06 : 0.1) * tw, ty);
        strip.lineTo(50 + side * (side > 0 ? 0.14 : 0.22) * w, ground);
        strip.lineTo(50 + side * (h + 0.22 * w), ground);
        trunkFlank(strip, side, size);
        strip.closeSubpath();
        canvas.fill(strip, side > 0 ? bark.darkened(0.83) : bark.lightened(0.15));
    }
}

// Index i means the same lobe in all three arrays; valleys[i] is the notch between lobe i and the
// next one.
struct CrownPoints {
    std::array<QPointF, 7> tips;
    std::array<QPointF, 7> valleys;
    std::array<QPointF, 7> inner;
};

// Crown points laid out with angles counted upwards from the right, so y takes a minus sign.
CrownPoints crownPoints(TreeKind kind, const TreeSize &size)
{
    const std::array<double, 7> &r = radiusFactors(kind);
    const auto at = [&](double degrees, double fx, double fy) {
        return QPointF(50 + size.rx * fx * std::cos(degrees * degree),
                       size.cy - size.ry * fy * std::sin(degrees * degree));
    };
    CrownPoints points;
    for (std::size_t i = 0; i < 7; ++i) {
        points.tips[i] = at(lobeAngles[i], r[i], r[i]);
        // The notch is measured from the shorter neighbour, so with valley below 1 it stays inside
        // both lobes. For the oak's lobes 4 and 5 that is 0.8 * 0.87 = 0.696.
        const double rho = size.valley * std::min(r[i], r[(i + 1) % 7]);
        points.valleys[i] = at((lobeAngles[i] + lobeAngles[i + 1]) / 2, rho, rho);
        points.inner[i] = at(lobeAngles[i], innerFactors[i], innerFactors[i]);
    }
    return points;
}

void drawCrown(PlantCanvas &canvas, const CrownPoints &points, const CrownTones &tones, const TreeSize &size)
{
    const QPainterPath outline = deciduousOutline(points.tips, points.valleys);
    // The shadow is the same outline moved slightly right and down; the base covers the rest,
    // leaving a dark rim at the lower right.
    canvas.fill(outline.translated(0.6, 2), tones.shadow);
    canvas.fill(outline, tones.base);
    const auto patch = [&](std::size_t i) {
        QPainterPath lobe = PlantPath::create();
        // Adding 6 modulo 7 steps back one lobe without taking the unsigned index below zero: lobe
        // 0 starts at valley 6.
        const QPointF start = points.valleys[(i + 6) % 7];
        lobe.moveTo(start);
        lobe.quadTo(points.tips[i], points.valleys[i]);
        lobe.quadTo(points.inner[i], start);
        lobe.closeSubpath();
        return lobe;
    };
    // Lobes 0, 6 and 5 sit at the right and the bottom and are shaded; 1 to 4 run over the top to
    // the left and are lit.
    for (const std::size_t i : { 0, 6, 5 })
        canvas.fill(patch(i), tones.shadow);
    for (const std::size_t i : { 1, 2, 3, 4 })
        canvas.fill(patch(i), tones.top);
    // The sun spot belongs to lobe 3 at the upper left and is moved from its tip towards the
    // crown's centre.
    canvas.fill(
        PlantPath::ellipse(points.tips[3] + QPointF(0.12 * size.rx, 0.16 * size.ry), 0.085 * size.rx, 0.07 * size.ry),
        tones.sun);
}

void drawYoungOrnaments(PlantCanvas &canvas, const PlantSpec::Palette &palette, TreeKind kind)
{
    // The crown is still green at this form, so on maple and sakura these pieces are the first to
    // show the kind's own colours. Both maple leaves are below size 5 and go without veins.
    switch (kind) {
    case TreeKind::Oak:
        hangingAcorn(canvas, { 56, 55 }, 0.8, palette);
        break;
    case TreeKind::Maple:
        deciduousMapleLeaf(canvas, { 41, 44 }, 4.4, -0.5, palette.accent);
        deciduousMapleLeaf(canvas, { 59, 48 }, 3.8, 0.6, palette.accentAlt);
        break;
    case TreeKind::Sakura:
        deciduousBlossom(canvas, { 41, 43.5 }, 0.85, 0.2);
        deciduousBlossom(canvas, { 59, 48 }, 0.75, -0.5);
        break;
    }
}

// The grand flag matters for the sakura alone, where it selects the dense litter.
void drawGroundOrnaments(PlantCanvas &canvas, const PlantSpec::Palette &palette, TreeKind kind, bool grand)
{
    switch (kind) {
    case TreeKind::Oak:
        deciduousAcornDrop(canvas, { 30, 83 }, palette);
        deciduousAcornDrop(canvas, { 37.5, 84.8 }, palette);
        break;
    case TreeKind::Maple:
        deciduousMapleLeaf(canvas, { 30, 82.4 }, 5.4, -0.5, palette.accent);
        deciduousMapleLeaf(canvas, { 38, 84.4 }, 4.5, 0.7, palette.accentAlt);
        break;
    case TreeKind::Sakura:
        deciduousPetalLitter(canvas, palette, grand);
        break;
    }
}

void drawGrandOrnaments(PlantCanvas &canvas, const PlantSpec::Palette &palette, TreeKind kind)
{
    switch (kind) {
    case TreeKind::Oak:
        bird(canvas, { 80, 24 }, RGB(u"5A4632"));
        break;
    case TreeKind::Maple:
        deciduousMapleLeaf(canvas, { 18, 56 }, 4.8, 1.2, palette.accent);
        deciduousMapleLeaf(canvas, { 84, 62 }, 4, -0.9, palette.accentAlt);
        deciduousMapleLeaf(canvas, { 23, 70 }, 3.6, 0.4, palette.accent);
        break;
    case TreeKind::Sakura: {
        struct FallingPetal {
            double x;
            double y;
            double c;
        };
        constexpr FallingPetal petals[] = { { 18, 58, 1.2 }, { 84, 64, -1.1 }, { 24, 72, 1.0 } };
        for (const FallingPetal &p : petals) {
            // The sign of c sets the slant: a positive value runs down to the right, a negative
            // one down to the left.
            const QPainterPath petal = lens({ p.x - p.c, p.y - 2 }, { p.x + p.c, p.y + 2 }, 1.5);
            canvas.fill(petal, palette.accentAlt);
            canvas.stroke(petal, palette.accentAlt.darkened(0.8), 0.5);
        }
        break;
    }
    }
}
} // namespace

// Each result lists the main colour, its shadow, the lit tone and the sun spot. With green set the
// kind is ignored and the leaf colours are used. The oak keeps them later too, while maple and
// sakura move to the accent colours.
CrownTones deciduousTones(const PlantSpec::Palette &palette, TreeKind kind, bool green)
{
    if (green)
        return { palette.leaf, palette.leafDark.darkened(0.96), palette.leafLight, palette.leafLight.lightened(0.34) };
    switch (kind) {
    case TreeKind::Oak:
        return { palette.leaf, palette.leafDark.darkened(0.97), palette.leafLight, palette.leafLight.lightened(0.32) };
    case TreeKind::Maple:
        return { palette.accent, palette.accent.darkened(0.73), palette.accentAlt.lightened(0.04),
                 palette.accentAlt.lightened(0.36) };
    case TreeKind::Sakura:
        break;
    }
    return { palette.accent, palette.accent.darkened(0.8), palette.accentAlt, palette.accentAlt.lightened(0.3) };
}

void deciduousAutumnWash(PlantCanvas &canvas, std::span<const WashLeaf> leaves)
{
    const RGB amber(u"F2A02E");
    const RGB brick(u"C4491A");
    for (std::size_t i = 0; i < leaves.size(); ++i) {
        const WashLeaf &leaf = leaves[i];
        // The tilt alternates with the position in the list, the colour depends on height alone.
        // In the dense maple the leaf at (38, 25.9) is amber and tilted by -0.45, the next at
        // (60.4, 37.1) brick and tilted by 0.55.
        deciduousMapleLeaf(canvas, leaf.at, leaf.size, i % 2 == 0 ? -0.45 : 0.55, leaf.at.y() < 34 ? amber : brick);
    }
}

// Places ornaments as shares of the crown's radii around its centre, so they move with its size.
// It gets no TreeSize and restates the measures: the dense values are those of forms 3 and 4, the
// others those of form 2.
void drawDeciduousAccents(PlantCanvas &canvas, const PlantSpec::Palette &palette, TreeKind kind, bool dense)
{
    const double rx = dense ? 40 : 34;
    const double cy = dense ? 34 : 37;
    const double ry = dense ? 31 : 27;
    switch (kind) {
    case TreeKind::Oak: {
        const double rxo = 1.07 * rx;
        const double cyo = cy + 1.5;
        std::vector<QPointF> clumps { { 50 - 0.3 * rxo, cyo - 0.14 * ry },
                                      { 50 + 0.32 * rxo, cyo - 0.1 * ry },
                                      { 50 + 0.04 * rxo, cyo + 0.16 * ry } };
        std::vector<QPointF> acorns { { 50 - 0.24 * rxo, cyo + 0.42 * ry }, { 50 + 0.22 * rxo, cyo + 0.44 * ry } };
        if (dense) {
            // 3.1, 1.86 and 9.3 are 0.1, 0.06 and 0.3 of the dense ry of 31, written out as
            // numbers, so they do not follow a change of ry.
            clumps.insert(clumps.end(), { { 50 - 0.46 * rxo, cyo + 3.1 }, { 50 + 0.48 * rxo, cyo + 1.86 } });
            acorns.insert(acorns.end(), { { 50 - 0.46 * rxo, cyo + 9.3 }, { 50 + 0.46 * rxo, cyo + 9.3 } });
        }
        for (const QPointF &p : clumps)
            leafClump(canvas, p, 3.6, palette.leafDark.darkened(0.98));
        for (const QPointF &p : acorns) {
            // The nut's foot is 3.7 * 0.92 = 3.4 below the anchor, which is where its shadow is
            // centred.
            canvas.fill(PlantPath::ellipse({ p.x() + 0.4, p.y() + 3.4 }, 2.6, 1), palette.leafDark.darkened(0.95));
            hangingAcorn(canvas, p, 0.92, palette);
        }
        break;
    }
    case TreeKind::Maple: {
        std::vector<WashLeaf> wash { { { 50 - 0.3 * rx, cy - 0.26 * ry }, 5.0 },
                                     { { 50 + 0.26 * rx, cy + 0.1 * ry }, 4.8 } };
        // These are fixed points for the dense crown: 66.8 is 50 + 0.42 * 40 and 27.8 is 34 - 0.2
        // * 31. A new rx, cy or ry means working them out again.
        if (dense)
            wash.insert(wash.end(), { { { 66.8, 27.8 }, 4.6 }, { { 44.4, 44.54 }, 4.6 } });
        deciduousAutumnWash(canvas, wash);
        break;
    }
    case TreeKind::Sakura: {
        const double rys = 1.06 * ry;
        const double cys = cy - 1;
        struct Placed {
            QPointF at;
            double scale;
            double phase;
        };
        std::vector<Placed> blossoms { { { 50 - 0.3 * rx, cys - 0.28 * rys }, 1.05, 0.2 },
                                       { { 50 + 0.28 * rx, cys - 0.1 * rys }, 0.95, -0.4 },
                                       { { 50 - 0.04 * rx, cys + 0.22 * rys }, 1.0, 0.6 },
                                       { { 50 + 0.4 * rx, cys + 0.24 * rys }, 0.85, 0.1 },
                                       { { 50 - 0.42 * rx, cys + 0.1 * rys }, 0.9, -0.2 } };
        if (dense) {
            // The x values are fixed for the dense rx of 40, 50.8 being 50 + 0.02 * 40, while the
            // y values still follow the crown.
            blossoms.insert(blossoms.end(),
                            { { { 50.8, cys - 0.42 * rys }, 1.0, 0.3 },
                              { { 30, cys - 0.06 * rys }, 0.85, 0.5 },
                              { { 70.8, cys + 0.02 * rys }, 0.8, -0.3 } });
        }
        for (const Placed &b : blossoms)
            deciduousBlossom(canvas, b.at, b.scale, b.phase);
        break;
    }
    }
}

void drawDeciduous(PlantCanvas &canvas, const PlantSpec::Palette &palette, TreeKind kind, Form form)
{
    const int grown = FamilyPaint::grownIndex(form);
    const TreeSize size = treeSize(kind, grown);
    drawTrunk(canvas, palette, kind, grown, size);
    // The crown has to follow the trunk to hide its open top. Even the notch above the trunk hangs
    // low enough: on a form 1 maple it is at about y 58, and the trunk ends at y 55.
    drawCrown(canvas, crownPoints(kind, size), deciduousTones(palette, kind, grown == 1), size);
    if (grown == 1) {
        drawYoungOrnaments(canvas, palette, kind);
        // Returning here keeps form 1 away from the accents, whose positions are measured for the
        // larger crowns.
        return;
    }
    drawDeciduousAccents(canvas, palette, kind, grown >= 3);
    if (grown >= 3)
        drawGroundOrnaments(canvas, palette, kind, grown == 4);
    if (grown == 4)
        drawGrandOrnaments(canvas, palette, kind);
}
} // namespace PlantArtRenderer
