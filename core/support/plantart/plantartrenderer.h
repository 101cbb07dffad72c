#pragma once

#include "core/support/plantart/familydrawings.h"
#include "core/support/plantart/plantcanvas.h"
#include "core/support/plantart/plantspec.h"
#include "core/support/plantart/rgb.h"

#include <QPainterPath>
#include <QPointF>
#include <algorithm>
#include <functional>
#include <optional>
#include <span>
#include <vector>

// The procedural plant renderer: stateless drawing functions that paint a species at a growth
// stage into a 100 x 100 design space (origin top-left, y down), back to front. Angles are
// radians from +x towards +y unless a name says degrees.
namespace PlantArtRenderer {
using Palette = PlantSpec::Palette;

// Entry and dispatch.
// Paints soil, contact shadow and the stage (clamped to 0...6): seed, sprout or a grown form.
void draw(PlantCanvas &canvas, const PlantSpec &spec, int stage);
void drawForm(PlantCanvas &canvas, const PlantSpec &spec, Form form);
void drawSeedling(PlantCanvas &canvas, const PlantSpec &spec);
// Gold sparkles at fixed points chosen by archetype and form.
void drawShimmer(PlantCanvas &canvas, const PlantSpec::Archetype &archetype, Form form);

// Fixed colours, made once on first use.
[[nodiscard]] const RGB &soilTop();
[[nodiscard]] const RGB &soilBottom();
[[nodiscard]] const RGB &gold();
[[nodiscard]] const RGB &ink();

// Primitives.
// A pointed leaf between a and b whose widest point is k across.
[[nodiscard]] QPainterPath lens(QPointF a, QPointF b, double k);
// A flared, tapered trunk from base to a rounded top, shaded along its right edge.
void trunk(PlantCanvas &canvas, QPointF base, QPointF top, double baseW, double topW, const RGB &color);
// A petal narrowing to a point, from its base along the angle.
[[nodiscard]] QPainterPath petalPath(QPointF base, double angle, double length, double halfWidth, double tip);
// A petal with a rounded tip that starts inner units out from the centre.
[[nodiscard]] QPainterPath rayPetalPath(QPointF center, double angle, double inner, double length, double halfWidth);

enum class SortOrder { Ascending, Descending };
// A stably sorted copy: elements with equal keys keep their order, later ones paint over earlier.
template<typename T, typename KeyOf>
[[nodiscard]] std::vector<T> stablySorted(std::span<const T> items, KeyOf keyOf, SortOrder order)
{
    std::vector<T> sorted(items.begin(), items.end());
    std::stable_sort(sorted.begin(), sorted.end(), [&](const T &a, const T &b) {
        return order == SortOrder::Ascending ? keyOf(a) < keyOf(b) : keyOf(b) < keyOf(a);
    });
    return sorted;
}

// Stage scenery.
void drawSoil(PlantCanvas &canvas);
// width is the half-width of the outer shadow ellipse.
void drawContactShadow(PlantCanvas &canvas, double width);
void drawSeed(PlantCanvas &canvas, const Palette &palette);
void drawSprout(PlantCanvas &canvas, const Palette &palette);
void grassTuft(PlantCanvas &canvas, QPointF at, const RGB &color, double h);
void tinyFlower(PlantCanvas &canvas, QPointF at, const RGB &color);
void drawGroundDetails(PlantCanvas &canvas, const Palette &palette, Form form);

// Herb and flower seedlings.
struct HerbStem {
    double dx = 0.0;
    double lean = 0.0;
    double h = 0.0;
    double s = 0.0;
    bool bud = false;
};
void exHerb(PlantCanvas &canvas, const Palette &palette, Form form);
void exHerbStemArt(PlantCanvas &canvas, const Palette &palette, QPointF base, double lean, double h, double leafScale,
                   bool bud);
// A leaf at `at` along the angle; side +1 or -1 picks the flank that is shaded.
void herbLeaf(PlantCanvas &canvas, const Palette &palette, QPointF at, double angle, double length, double width,
              double side);
void bee(PlantCanvas &canvas, QPointF at);
// A long arching leaf; sweep -1 arches it to the left, +1 to the right.
void exBladeLeaf(PlantCanvas &canvas, QPointF from, double sweep, double len, const Palette &palette);
void flowerBud(PlantCanvas &canvas, QPointF at, double r, const RGB &base);
void drawLavenderSeedling(PlantCanvas &canvas, const Palette &palette);
void drawFlowerSeedling(PlantCanvas &canvas, const Palette &palette, PlantSpec::FlowerKind kind);

// Fern.
void exFern(PlantCanvas &canvas, const Palette &palette, Form form);
void exFernFrondArt(PlantCanvas &canvas, const Palette &palette, QPointF base, QPointF tip, QPointF control,
                    double maxLeaf);
void fiddlehead(PlantCanvas &canvas, QPointF at, const RGB &color, double r);
void firefly(PlantCanvas &canvas, QPointF at, double r);

// Ground tube and cactus seedling.
// A shaded column along a quadratic curve whose half-width at t is widthAt(t).
void groundTube(PlantCanvas &canvas, QPointF base, QPointF control, QPointF tip,
                const std::function<double(double)> &widthAt, const RGB &tone, int steps, bool roundTip, double shadeF,
                double liteF);
void drawCactusSeedling(PlantCanvas &canvas, const Palette &palette);

// Mushrooms.
void drawOneMushroom(PlantCanvas &canvas, const Palette &palette, QPointF base, double scale);
void drawMushroomSeedling(PlantCanvas &canvas, const Palette &palette);

// Bonsai and bamboo.
void drawBonsaiPot(PlantCanvas &canvas, const Palette &palette);
// A ribbon along a quadratic curve, w0 wide at a and w1 wide at b.
[[nodiscard]] QPainterPath exoticsRibbon(QPointF a, QPointF control, QPointF b, double w0, double w1);
void bonsaiTrunk(PlantCanvas &canvas, const Palette &palette, bool mature);
void drawBonsaiPad(PlantCanvas &canvas, QPointF center, double rx, double ry, double phase, const Palette &palette);
// Six leaves from `at`: side 0 a symmetric fan, otherwise a spray mirrored by side.
void bambooLeafSpray(PlantCanvas &canvas, const Palette &palette, QPointF at, double scale, double side);
void drawBambooSeedling(PlantCanvas &canvas, const Palette &palette);

// Tree seedlings.
void drawTreeSeedling(PlantCanvas &canvas, const Palette &palette, std::optional<RGB> accent);
// A closed lobed outline: from the last on-curve point, one quadratic curve per control point.
[[nodiscard]] QPainterPath deciduousOutline(std::span<const QPointF> controls, std::span<const QPointF> onCurve);
void drawWillowSeedling(PlantCanvas &canvas, const Palette &palette);
void willowDome(PlantCanvas &canvas, double cx, double cy, double halfW, double halfH, const Palette &palette);
// One hanging strand from top to tip; bow moves the curve's control sideways.
[[nodiscard]] QPainterPath willowRibbon(QPointF top, QPointF tip, double bow, double wMax);
void drawConiferSeedling(PlantCanvas &canvas, const Palette &palette);
void talltreesPineTier(PlantCanvas &canvas, double apexY, double yBot, double halfW, const RGB &base);

// Palm and baobab.
void palmTrunk(PlantCanvas &canvas, QPointF base, QPointF top, QPointF control, double baseW, double topW,
               const RGB &color);
// A frond from the crown along a quadratic curve to its tip.
struct PalmFrond {
    QPointF tip;
    QPointF control;
};
// The frond's rachis, pairs of leaflets in the colour and its shade (leafScale long near the
// crown, shorter towards the tip) and one leaflet at the tip.
void drawPalmFrond(PlantCanvas &canvas, const Palette &palette, QPointF crown, const PalmFrond &frond, const RGB &color,
                   int pairs, double leafScale);
void drawPalmSeedling(PlantCanvas &canvas, const Palette &palette);
void baobabTrunk(PlantCanvas &canvas, const Palette &palette, double topY, double midY, double topHalf, double midHalf,
                 double baseHalf);
// The flat crown of n overlapping puffs spanning halfSpan either side of x 50 at height cy.
void baobabCrown(PlantCanvas &canvas, const Palette &palette, double halfSpan, double puffSize, double cy, int n);
void drawBaobabSeedling(PlantCanvas &canvas, const Palette &palette);
} // namespace PlantArtRenderer
