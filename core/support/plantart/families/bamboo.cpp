/*
 * Paints the grown bamboo as a row of culms with leaf sprays. drawBamboo turns the form into an
 * index, looks up the row for it and finishes one culm with its sprays before starting the next,
 * so later culms overlap earlier ones; the loose leaves come last, in front.
 */
#include "core/support/plantart/families/familypaint.h"
#include "core/support/plantart/familydrawings.h"
#include "core/support/plantart/plantartrenderer.h"
#include "core/support/plantart/plantgeometry.h"

#include <array>
#include <vector>

using namespace PlantGeometry;

namespace PlantArtRenderer {
namespace {
struct Culm {
    double x;
    double top;
    double nodeOffset;
};

// grown must be 1 to 4. The table is built on the first call and lives until the program ends, so
// the returned reference stays valid.
const std::vector<Culm> &culms(int grown)
{
    static const std::array<std::vector<Culm>, 4> rows { {
        { { 45, 33, 0 }, { 56, 38, 2.5 } },
        { { 40, 25, 0 }, { 52, 16, 3 }, { 63, 30, 1.5 } },
        { { 33, 30, 0 }, { 46, 18, 3 }, { 59, 27, 1.5 }, { 69, 34, 4.5 } },
        { { 30, 28, 0 }, { 43, 15, 4 }, { 56, 22, 2 }, { 68, 31, 5.5 } },
    } };
    return rows[grown - 1];
}

struct LooseLeaf {
    QPointF from;
    QPointF to;
    double bend;
    double width;
    bool accentAlt;
    // The leaf shows from this grown index on.
    int firstForm;
};

constexpr LooseLeaf looseLeaves[] = {
    { { 27, 85.6 }, { 36, 84.2 }, -0.16, 1.7, true, 3 }, { { 73, 86 }, { 64.5, 84.9 }, 0.16, 1.6, false, 3 },
    { { 18, 47 }, { 24.5, 40.5 }, 0.2, 1.6, false, 4 },  { { 82, 43 }, { 75.5, 36.5 }, -0.2, 1.5, true, 4 },
    { { 22, 61 }, { 28.5, 55.5 }, 0.2, 1.5, false, 4 },
};

// A loose bamboo leaf from p to e whose midrib bends by `bend`.
void bambooLeaf(PlantCanvas &canvas, QPointF p, QPointF e, double bend, double width, const RGB &color)
{
    const QPointF d = e - p;
    const QPointF c = midpoint(p, e) + bend * perpendicular(d);
    // The midrib curve at t = 0.44, with the normal taken at the same t; drawSprayLeaf uses the
    // same constants.
    const QPointF q = 0.3136 * p + 0.4928 * c + 0.1936 * e;
    const QPointF n = perpendicular(unit(1.12 * (c - p) + 0.88 * (e - c)));
    const auto leaf = [&](double outer) {
        QPainterPath path = PlantPath::create();
        path.moveTo(p);
        path.quadTo(q + outer * width * n, e);
        path.quadTo(q - 0.82 * width * n, p);
        path.closeSubpath();
        return path;
    };
    canvas.fill(leaf(1), color);
    canvas.fill(leaf(0.08), color.darkened(0.83));
    canvas.stroke(FamilyPaint::quadCurve(p, c, e), color.darkened(0.7), 0.7, 0.55);
}

void drawCulm(PlantCanvas &canvas, const PlantSpec::Palette &palette, const Culm &culm)
{
    const double x = culm.x;
    const double top = culm.top;
    const double h = 86 - top;
    canvas.fill(PlantPath::roundedRect({ x - 3.7, top, 7.4, h }, 2.516), palette.leaf);
    canvas.fill(PlantPath::roundedRect({ x + 0.784, top + 1.6, 2.516, h - 3 }, 1.258), palette.leafDark);
    canvas.fill(PlantPath::roundedRect({ x - 3.1, top + 1.6, 1.332, h - 3 }, 0.666), palette.leafLight);
    // Nodes climb from the ground in steps of 10 and stop 4 units short of the top: a top of 33
    // with no offset gives 83, 73, 63, 53 and 43.
    for (int node = 0; 83 - culm.nodeOffset - 10 * node > top + 4; ++node) {
        const double m = 83 - culm.nodeOffset - 10 * node;
        canvas.fill(PlantPath::roundedRect({ x - 4.6, m - 0.9, 9.2, 2.4 }, 1.2), palette.leafDark);
        canvas.fill(PlantPath::roundedRect({ x - 4.6, m - 1.55, 9.2, 1.3 }, 0.65), palette.leafLight);
    }
    canvas.fill(PlantPath::ellipseIn({ x - 3.7, top - 0.5, 7.4, 3.8 }), palette.leafLight);
}
} // namespace

void drawBamboo(PlantCanvas &canvas, const PlantSpec::Palette &palette, Form form)
{
    const int grown = FamilyPaint::grownIndex(form);
    const std::vector<Culm> &row = culms(grown);
    for (std::size_t i = 0; i < row.size(); ++i) {
        const Culm &culm = row[i];
        const double h = 86 - culm.top;
        drawCulm(canvas, palette, culm);
        bambooLeafSpray(canvas, palette, { culm.x, culm.top + 2 }, grown == 1 ? 0.88 : 1.06, 0);
        // Heights in the rows for 2 to 4 run from 52 to 71, so each of those culms gets a side
        // spray; one added with its top at y = 44 or lower down would not. For a top of 25 the
        // left spray sits at 25 + 0.42 * 61 = 50.62.
        if (grown >= 2 && h > 42) {
            // The first and third culms spray to the left, the second and fourth to the right.
            const bool left = i % 2 == 0;
            bambooLeafSpray(canvas, palette, { culm.x, culm.top + h * (left ? 0.42 : 0.56) }, 0.72, left ? -1 : 1);
        }
    }
    for (const LooseLeaf &leaf : looseLeaves) {
        if (grown >= leaf.firstForm)
            bambooLeaf(canvas, leaf.from, leaf.to, leaf.bend, leaf.width,
                       leaf.accentAlt ? palette.accentAlt : palette.accent);
    }
}
} // namespace PlantArtRenderer
