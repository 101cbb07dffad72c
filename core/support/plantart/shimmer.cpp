/*
 * Golden sparkles are laid over a plant at fixed places in the 100 by 100 drawing square. The
 * family and the grown form choose the list, and each entry is drawn as a glow, a star and a
 * bright core, in that order so the smaller parts stay on top. The shimmer flag is not consulted
 * here, so the caller decides whether to draw them.
 */
#include "core/support/plantart/plantartrenderer.h"

#include <array>
#include <vector>

namespace PlantArtRenderer {
namespace {
// The centre and a size unit: all parts of a sparkle scale with r, which is not the outer radius
// itself.
struct Sparkle {
    double x;
    double y;
    double r;
};

constexpr std::array<Sparkle, 3> defaultSparkles { { { 30, 32, 2.4 }, { 70, 34, 2.0 }, { 50, 22, 1.8 } } };
constexpr std::array<Sparkle, 3> bambooSparkles { { { 66, 22, 2.6 }, { 34, 30, 2.0 }, { 50, 14, 1.8 } } };
constexpr std::array<Sparkle, 3> lotusSparkles { { { 68, 44, 3.0 }, { 32, 50, 2.2 }, { 58, 30, 1.8 } } };
constexpr std::array<Sparkle, 3> grandExtraSparkles { { { 24, 46, 2.6 }, { 78, 48, 2.2 }, { 44, 18, 2.0 } } };
constexpr Sparkle seedlingSparkle { 60, 58, 2.0 };

std::vector<Sparkle> sparklesOf(PlantSpec::Archetype::Family family, Form form)
{
    // A seedling gets one sparkle whatever its family.
    if (form == Form::Seedling)
        return { seedlingSparkle };
    using Family = PlantSpec::Archetype::Family;
    const std::array<Sparkle, 3> &chosen = family == Family::Bamboo ? bambooSparkles
        : family == Family::Lotus                                   ? lotusSparkles
                                                                    : defaultSparkles;
    // A vector, because the count varies: three sparkles, or six for the grand form.
    std::vector<Sparkle> sparkles(chosen.begin(), chosen.end());
    if (form == Form::Grand)
        sparkles.insert(sparkles.end(), grandExtraSparkles.begin(), grandExtraSparkles.end());
    return sparkles;
}

void drawSparkle(PlantCanvas &canvas, const Sparkle &s)
{
    const QPointF c(s.x, s.y);
    const double r = s.r;
    // The glow fades from opacity 0.3 to nothing exactly at the circle's edge, so no rim shows; r
    // = 2 gives a radius of 4.6.
    canvas.fill(PlantPath::circle(c, 2.3 * r),
                RadialGradient::between(c, 0.0, 2.3 * r, { 0.0, gold().lightened(0.28), 0.3 }, { 1.0, gold(), 0.0 }));

    QPainterPath star = PlantPath::create();
    // The control points lie close to the centre and pull the sides inwards. With r = 2 the star
    // is 4.72 high and 1.36 wide.
    star.moveTo(s.x, s.y - 1.18 * r);
    star.quadTo(s.x + 0.12 * r, s.y - 0.12 * r, s.x + 0.34 * r, s.y);
    star.quadTo(s.x + 0.12 * r, s.y + 0.12 * r, s.x, s.y + 1.18 * r);
    star.quadTo(s.x - 0.12 * r, s.y + 0.12 * r, s.x - 0.34 * r, s.y);
    star.quadTo(s.x - 0.12 * r, s.y - 0.12 * r, s.x, s.y - 1.18 * r);
    star.closeSubpath();
    canvas.fill(star, gold().lightened(0.32), 0.85);

    canvas.fill(PlantPath::circle(c, 0.3 * r), RGB(1, 1, 1), 0.85);
}
} // namespace

void drawShimmer(PlantCanvas &canvas, const PlantSpec::Archetype &archetype, Form form)
{
    for (const Sparkle &sparkle : sparklesOf(archetype.family, form))
        drawSparkle(canvas, sparkle);
}
} // namespace PlantArtRenderer
