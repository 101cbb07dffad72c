/*
 * Paints the grown clover as a dark mound covered with trefoils, and its seedling as two stems
 * with a trefoil above each. Both routes end in cloverTrefoil, which builds its leaflets from a
 * table of angles. drawClover turns the form into a number that sizes the mound and picks the
 * placements, then works from back to front, so the order of the canvas calls decides which leaf
 * covers which. The four-leaved clover, its glow and the blossoms come last and belong to form 4
 * alone.
 */
#include "core/support/plantart/families/clover.h"

#include "core/support/plantart/families/familypaint.h"
#include "core/support/plantart/familydrawings.h"
#include "core/support/plantart/plantartrenderer.h"
#include "core/support/plantart/plantgeometry.h"

#include <cmath>
#include <numbers>
#include <span>
#include <vector>

using namespace PlantGeometry;

namespace PlantArtRenderer {
namespace {

// The angle is in degrees around the meeting point; the factor is the share of the requested
// length, with 1.0 for the longest leaflet.
struct Leaflet {
    double angle;
    double factor;
};

constexpr Leaflet threeLeaflets[] = { { -92, 1.0 }, { 33, 0.95 }, { 147, 0.98 } };
constexpr Leaflet fourLeaflets[] = { { -126, 1.0 }, { -50, 0.94 }, { 52, 0.97 }, { 128, 0.92 } };

// The lists grow with the form: 5, 9, 14 and 16 points for 1 to 4. Their order counts only between
// points of equal y, because drawClover sorts them before painting.
std::vector<QPointF> trefoilPlacements(int grown)
{
    if (grown == 1)
        return { { 50, 55 }, { 40, 62 }, { 60, 62 }, { 44, 72 }, { 57, 72 } };
    std::vector<QPointF> placements { { 50, 45 }, { 40, 53 }, { 60, 53 }, { 32, 62 }, { 68, 62 },
                                      { 50, 63 }, { 29, 73 }, { 50, 75 }, { 71, 73 } };
    if (grown >= 3)
        placements.insert(placements.end(), { { 23, 59 }, { 77, 59 }, { 43, 47 }, { 21, 71 }, { 79, 71 } });
    if (grown == 4)
        placements.insert(placements.end(), { { 61, 46 }, { 50, 37 } });
    return placements;
}

constexpr QPointF blossomCentres[] = { { 31, 47 }, { 67, 45 }, { 58, 58 } };

void drawCloverBlossom(PlantCanvas &canvas, const PlantSpec::Palette &palette, QPointF c)
{
    for (int k = 0; k < 9; ++k) {
        const QPointF d = direction(k * 40 * degree);
        const QPainterPath petal = lens(c + 0.4 * d, c + 2.2 * d, 1);
        canvas.fill(petal, palette.accent);
        canvas.stroke(petal, palette.accent.darkened(0.85), 1.4);
    }
    // Radius 0.9 hides the inner petal ends, which start 0.4 from the centre, so this fill has to
    // follow the loop.
    canvas.fill(PlantPath::circle(c, 0.9), palette.accentAlt);
}
} // namespace

void cloverTrefoil(PlantCanvas &canvas, QPointF at, int leaflets, double length, const RGB &fill, const RGB &outline)
{
    const std::span<const Leaflet> table =
        leaflets >= 4 ? std::span<const Leaflet>(fourLeaflets) : std::span<const Leaflet>(threeLeaflets);
    for (const Leaflet &leaflet : table) {
        const double l = length * leaflet.factor;
        const double w = 0.62 * l;
        const QPointF d = direction(leaflet.angle * degree);
        const QPointF n = perpendicular(d);
        // Maps leaflet coordinates to the canvas: a runs along the midrib from 0 at the meeting
        // point, b counts half-widths to either side. At length 10 and factor 0.95, l is 9.5 and w
        // is 5.89, so b = 1 lies 5.89 off the midrib.
        const auto local = [&](double a, double b) { return at + a * l * d + b * w * n; };

        QPainterPath heart = PlantPath::create();
        heart.moveTo(local(0, 0));
        heart.quadTo(local(0.1, -0.85), local(0.5, -1));
        heart.quadTo(local(0.86, -1.08), local(0.96, -0.5));
        // The two halves meet at 0.8 on the midrib while the lobes go out to 0.96, which cuts the
        // notch of the heart.
        heart.quadTo(local(0.96, -0.14), local(0.8, 0));
        heart.quadTo(local(0.96, 0.14), local(0.96, 0.5));
        heart.quadTo(local(0.86, 1.08), local(0.5, 1));
        heart.quadTo(local(0.1, 0.85), local(0, 0));
        heart.closeSubpath();
        canvas.fill(heart, fill);

        // The shaded half is the one facing the lower right.
        const QPointF negative = local(0.58, -0.6);
        const QPointF positive = local(0.58, 0.6);
        QPainterPath shade = PlantPath::create();
        shade.moveTo(local(0, 0));
        // With y growing downwards, the larger sum of x and y lies further to the lower right. On
        // the almost vertical leaflet at -92 degrees the two points differ mostly in x, so its
        // right half is shaded. Both branches retrace the heart's own curves, so a change to the
        // outline has to be repeated here.
        if (negative.x() + negative.y() > positive.x() + positive.y()) {
            shade.quadTo(local(0.1, -0.85), local(0.5, -1));
            shade.quadTo(local(0.86, -1.08), local(0.96, -0.5));
            shade.quadTo(local(0.96, -0.14), local(0.8, 0));
            shade.quadTo(local(0.4, 0), local(0, 0));
        } else {
            shade.quadTo(local(0.4, 0), local(0.8, 0));
            shade.quadTo(local(0.96, 0.14), local(0.96, 0.5));
            shade.quadTo(local(0.86, 1.08), local(0.5, 1));
            shade.quadTo(local(0.1, 0.85), local(0, 0));
        }
        shade.closeSubpath();
        canvas.fill(shade, fill.darkened(0.83));
        canvas.stroke(heart, outline, 0.9, 0.24);
        canvas.stroke(FamilyPaint::line(local(0.06, 0), local(0.8, 0)), outline.darkened(0.95), 0.9, 0.5);
    }
}

void drawClover(PlantCanvas &canvas, const PlantSpec::Palette &palette, Form form)
{
    const int grown = FamilyPaint::grownIndex(form);
    const double left = grown == 1 ? 32 : 24;
    const double right = grown == 1 ? 68 : 76;
    const double top = grown == 1 ? 54 : grown == 4 ? 41 : 48;

    QPainterPath mound = PlantPath::create();
    mound.moveTo(left, 82);
    mound.quadTo(left + 3, 58, 50, top);
    mound.quadTo(right - 3, 58, right, 82);
    mound.closeSubpath();
    canvas.fill(mound, palette.leafDark);
    QPainterPath moundShade = PlantPath::create();
    moundShade.moveTo(50, top);
    moundShade.quadTo(right - 3, 58, right, 82);
    moundShade.lineTo(50, 82);
    moundShade.closeSubpath();
    canvas.fill(moundShade, palette.leafDark.darkened(0.84));

    const double shortLength = grown == 1 ? 9 : 10.5;
    const double longLength = grown == 1 ? 10.5 : 12.5;
    const std::vector<QPointF> placements = trefoilPlacements(grown);
    // A smaller y counts as further back; painting in ascending order lets the lower trefoils
    // overlap the higher ones.
    for (const QPointF &p : stablySorted<QPointF>(
             placements, [](QPointF q) { return q.y(); }, SortOrder::Ascending)) {
        // Colour steps at y 50 and 66, length just after 60: (50, 45) is dark and short, (32, 62)
        // plain and long, (50, 75) light and long.
        const RGB fill = p.y() < 50 ? palette.leaf.mixed(palette.leafDark, 0.3)
            : p.y() < 66            ? palette.leaf
                                    : palette.leafLight.mixed(palette.leaf, 0.35);
        cloverTrefoil(canvas, p, 3, p.y() <= 60 ? shortLength : longLength, fill, palette.leafDark);
    }
    if (grown < 4)
        return;

    const QPointF lucky(46, 58);
    const RGB glow = palette.accentAlt.lightened(0.25);
    // The glow fades from 0.4 to nothing at its rim, so no edge shows, and it is painted first to
    // stay behind the clover.
    canvas.fill(PlantPath::circle(lucky, 13),
                RadialGradient::between(lucky, 0.65, 13, { 0, glow, 0.4 }, { 1, glow, 0 }));
    cloverTrefoil(canvas, lucky, 4, 13, palette.leafLight.mixed(palette.accentAlt, 0.32), palette.leafDark);
    for (const QPointF &c : blossomCentres)
        drawCloverBlossom(canvas, palette, c);
}

void drawCloverSeedling(PlantCanvas &canvas, const PlantSpec::Palette &palette)
{
    const RGB highlight = palette.leaf.lightened(0.1);
    // 0.528 and 1.008 are 0.22 and 0.42 times 2.4, the same shares of the stem width that
    // exemplarDaisy uses for its highlight.
    FamilyPaint::highlightedStem(canvas, FamilyPaint::quadCurve({ 50, 86 }, { 45, 78.5 }, { 45, 71 }), palette.leafDark,
                                 2.4, highlight, 0.528, 1.008);
    FamilyPaint::highlightedStem(canvas, FamilyPaint::quadCurve({ 50, 86 }, { 56, 76.5 }, { 56, 67 }), palette.leafDark,
                                 2.4, highlight, 0.528, 1.008);
    cloverTrefoil(canvas, { 45, 66 }, 3, 8, palette.leaf, palette.leafDark);
    cloverTrefoil(canvas, { 56, 62 }, 3, 8.5, palette.leafLight, palette.leafDark);
}
} // namespace PlantArtRenderer
