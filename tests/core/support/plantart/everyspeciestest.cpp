/*
 * Draws a hand-written list of 28 species at every stage through the real painter and checks
 * pixels: something shows above the soil, nothing leaves the design square and a second rendering
 * is identical. The other test records the drawing operations instead and requires each grown
 * stage after the first to differ from the one before.
 */
#include "plantartrenderer.h"
#include "qpaintercanvas.h"
#include "recordingcanvas.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QStringList>

using namespace Qt::StringLiterals;
using namespace PlantArtRenderer;

namespace {
const QStringList speciesIds{
    u"sprout"_s,     u"daisy"_s,  u"tulip"_s,   u"lavender"_s, u"fern"_s,   u"clover"_s,  u"sunflower"_s,
    u"cactus"_s,     u"rose"_s,   u"mushroom"_s, u"strawberry"_s, u"bonsai"_s, u"wheat"_s,  u"hibiscus"_s,
    u"maple"_s,      u"sakura"_s, u"cherry"_s,  u"oak"_s,      u"lemon"_s,  u"willow"_s,  u"grape"_s,
    u"pine"_s,       u"olive"_s,  u"baobab"_s,  u"coconut"_s,  u"lotus"_s,  u"wildflower"_s, u"bamboo"_s,
};

// The plant drawn at one pixel per design unit in the middle of a canvas three times its size,
// so anything painted outside the design square lands on the margin.
QImage renderWithMargin(const QString &id, int stage)
{
    QImage image(300, 300, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, so without this fill the alpha tests would read
    // leftovers.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    QPainterCanvas canvas(painter);
    // Moves the design origin to pixel (100, 100), which leaves a margin of 100 pixels on each
    // side of the square.
    canvas.translate({100, 100});
    draw(canvas, PlantSpec::forID(id), stage);
    return image;
}

// QRect's bottom and right are the last pixels inside the rectangle, so the loops include them.
// Any alpha above zero counts, even a faint edge.
bool paintedInside(const QImage &image, const QRect &area)
{
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (qAlpha(image.pixel(x, y)) != 0)
                return true;
        }
    }
    return false;
}

bool paintedOutside(const QImage &image, const QRect &area)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (!area.contains(x, y) && qAlpha(image.pixel(x, y)) != 0)
                return true;
        }
    }
    return false;
}
}

TEST(EverySpeciesTest, EveryStageRendersInsideTheDesignSquareAndTheSameEachTime)
{
    ASSERT_EQ(speciesIds.size(), 28);
    const QRect designSquare(100, 100, 100, 100);
    // The plant proper stands above the soil mound, which the scenery paints from y 79 down.
    const QRect abovePlantBed(100, 100, 100, 78);
    for (const QString &id : speciesIds) {
        for (int stage = 0; stage <= 6; ++stage) {
            SCOPED_TRACE((id + u" stage "_s + QString::number(stage)).toStdString());
            const QImage image = renderWithMargin(id, stage);
            // The area covers design rows 0 to 77, short of the soil at 79, so the soil alone
            // cannot satisfy this, even at the seed stage.
            EXPECT_TRUE(paintedInside(image, abovePlantBed));
            EXPECT_FALSE(paintedOutside(image, designSquare));
            EXPECT_EQ(image, renderWithMargin(id, stage));
        }
    }
}

TEST(EverySpeciesTest, EveryGrownFormDiffersFromTheOneBefore)
{
    for (const QString &id : speciesIds) {
        // Starts at 3 because stage 2 is the first grown form and each pass looks back one stage.
        for (int stage = 3; stage <= 6; ++stage) {
            SCOPED_TRACE((id + u" stage "_s + QString::number(stage)).toStdString());
            RecordingCanvas before;
            draw(before, PlantSpec::forID(id), stage - 1);
            RecordingCanvas after;
            draw(after, PlantSpec::forID(id), stage);
            EXPECT_FALSE(sameDrawing(before, after));
        }
    }
}
