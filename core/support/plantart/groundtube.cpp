/*
 * Paints a curved tube of varying width with a shaded and a lit flank, and builds the cactus
 * seedling on it. The tube samples a quadratic centre line, pushes two edges out from it, fills
 * the body and then overlays a band along either edge. The cactus supplies a width function that
 * closes the top by itself, then adds spines and a flower over the finished body.
 */
#include "core/support/plantart/plantartrenderer.h"
#include "core/support/plantart/plantgeometry.h"

#include <cmath>
#include <numbers>
#include <vector>

using namespace PlantGeometry;

namespace PlantArtRenderer {
namespace {
// Grows towards the lower right of the canvas, so comparing two edges tells which one faces away
// from a light at the upper left.
double sumOfCoordinates(const std::vector<QPointF> &points)
{
    double sum = 0.0;
    for (const QPointF &p : points)
        sum += p.x() + p.y();
    return sum;
}

// The strip between an edge and the points a fraction of the way from the centre line to it.
QPainterPath flankBand(const std::vector<QPointF> &edge, const std::vector<QPointF> &centre, double fraction)
{
    QPainterPath band = PlantPath::create();
    band.moveTo(edge.front());
    for (size_t i = 1; i < edge.size(); ++i)
        band.lineTo(edge[i]);
    // Fraction 0 reaches the centre line and 1 collapses onto the edge, so 0.72 covers the outer
    // 28 percent. Both lists need equal, non-zero length.
    for (size_t i = edge.size(); i-- > 0;)
        band.lineTo(centre[i] + (edge[i] - centre[i]) * fraction);
    band.closeSubpath();
    return band;
}

void spineCluster(PlantCanvas &canvas, const Palette &palette, QPointF at)
{
    for (const QPointF reach : { QPointF(-1.68, -0.4), QPointF(0, -1.92), QPointF(1.68, -0.4) }) {
        QPainterPath spine = PlantPath::create();
        spine.moveTo(at);
        spine.lineTo(at + reach);
        canvas.stroke(spine, palette.leafDark, 0.765, 0.5);
    }
    // Painted last to cover the point where the three spines meet.
    canvas.fill(PlantPath::circle(at, 0.76), RGB(u"EFE7CE"), 0.92);
}
} // namespace

void groundTube(PlantCanvas &canvas, QPointF base, QPointF control, QPointF tip,
                const std::function<double(double)> &widthAt, const RGB &tone, int steps, bool roundTip, double shadeF,
                double liteF)
{
    // Keeps the division by `steps` below valid and gives at least two samples.
    steps = std::max(steps, 1);
    std::vector<QPointF> centre;
    std::vector<QPointF> first;
    std::vector<QPointF> second;
    centre.reserve(size_t(steps) + 1);
    first.reserve(size_t(steps) + 1);
    second.reserve(size_t(steps) + 1);
    for (int j = 0; j <= steps; ++j) {
        const double t = double(j) / steps;
        const QPointF p = quadPoint(base, control, tip, t);
        // `widthAt` returns a half-width, because the same offset is applied to both sides.
        const QPointF offset = perpendicular(unit(quadDerivative(base, control, tip, t))) * widthAt(t);
        centre.push_back(p);
        first.push_back(p + offset);
        second.push_back(p - offset);
    }

    QPainterPath body = PlantPath::create();
    body.moveTo(first.front());
    for (size_t i = 1; i < first.size(); ++i)
        body.lineTo(first[i]);
    if (roundTip) {
        const QPointF u = unit(quadDerivative(base, control, tip, 1.0));
        // The control point lies one half-width past the tip, so the cap itself bulges half that
        // far.
        body.quadTo(tip + u * widthAt(1.0), second.back());
    } else {
        body.lineTo(second.back());
    }
    // Starts at the last but one point, as the tip branch has already reached second.back().
    for (size_t i = second.size() - 1; i-- > 0;)
        body.lineTo(second[i]);
    body.closeSubpath();
    canvas.fill(body, tone);

    const bool firstIsShaded = sumOfCoordinates(first) >= sumOfCoordinates(second);
    const std::vector<QPointF> &shadeEdge = firstIsShaded ? first : second;
    const std::vector<QPointF> &lightEdge = firstIsShaded ? second : first;
    canvas.fill(flankBand(shadeEdge, centre, shadeF), tone.darkened(0.8));
    canvas.fill(flankBand(lightEdge, centre, liteF), tone.lightened(0.15));
}

void drawCactusSeedling(PlantCanvas &canvas, const Palette &palette)
{
    const auto barrel = [](double t) {
        // Full width up to t = 0.7, then a quarter ellipse down to zero. Rounding can push the
        // square just above 1 at t = 1, and without the max the root would be NaN.
        const double cap = t <= 0.7 ? 1.0 : std::sqrt(std::max(0.0, 1.0 - std::pow((t - 0.7) / 0.3, 2)));
        // The half-width is 8.4 at the foot and swells to 10.1 at t = 0.4; from t = 0.8 the sine
        // term stays at zero.
        return (8.4 + 1.7 * std::sin(std::numbers::pi * std::min(t, 0.8) / 0.8)) * cap;
    };
    // No round tip is needed, since the barrel's width is already zero there.
    groundTube(canvas, { 50.4, 80 }, { 49.7, 67 }, { 49, 53 }, barrel, palette.leaf, 22, false, 0.46, 0.72);

    for (const double y : { 58.0, 64.0, 70.0, 76.0 }) {
        spineCluster(canvas, palette, { 44.4, y });
        spineCluster(canvas, palette, { 53.6, y });
    }

    canvas.fill(PlantPath::circle({ 49, 53.5 }, 2.5), palette.accent);
    canvas.fill(PlantPath::circle({ 48.3, 52.8 }, 1.05), palette.accent.lightened(0.35));
}
} // namespace PlantArtRenderer
