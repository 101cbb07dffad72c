/*
 * Whole pictures are rendered here and judged by their pixels, from the direct drawing through the
 * cache to the withered look. The direct drawing goes onto an image with a wide margin, while the
 * other tests use PlantImageCache::render or a cache object. paintedArea() reduces a picture to
 * the rectangle of its visible pixels, which most of the placement checks rest on. The species
 * loops add an unknown id, so the drawing used for such ids has to meet the same demands.
 */
#include "core/support/plantart/plantartrenderer.h"
#include "core/support/plantart/plantimagecache.h"
#include "core/support/plantart/qpaintercanvas.h"
#include "core/support/plantart/witheredlook.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
// The design square drawn at twice its size inside a margin of half its size on every side,
// so anything drawn outside the square shows up in the margin.
constexpr int scaleFactor = 2;
// Given in pixels. The image is 400 wide and the design square covers pixels 100 to 299.
constexpr int margin = 100;
constexpr int imageSide = 100 * scaleFactor + 2 * margin;

QImage renderWithMargin(const QString &id, int stage)
{
    QImage image(imageSide, imageSide, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    QPainterCanvas canvas(painter);
    // The translation comes before the scaling so that the margin counts in pixels. In the other
    // order it would be doubled to 200.
    canvas.translate(QPointF(margin, margin));
    canvas.scale(scaleFactor, scaleFactor);
    PlantArtRenderer::draw(canvas, PlantSpec::forID(id), stage);
    return image;
}

// The smallest rectangle holding every pixel more than faintly visible.
QRect paintedArea(const QImage &image, int minimumAlpha = 8)
{
    // An empty rectangle adds nothing to a union, so the first visible pixel starts the area and a
    // blank image returns it empty.
    QRect area;
    for (int y = 0; y < image.height(); ++y) {
        // Reading the lines as QRgb requires an image with 32 bits per pixel. Premultiplied
        // colours do no harm, since only the alpha is used.
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(line[x]) >= minimumAlpha)
                area = area.united(QRect(x, y, 1, 1));
        }
    }
    return area;
}

QStringList everySpecies()
{
    QStringList ids = PlantSpec::knownIDs();
    ids.append(u"no-such-plant"_s);
    return ids;
}
} // namespace

TEST(PlantPictureTest, EverySpeciesDrawsEveryStageInsideItsSquare)
{
    // One pixel of slack on each side allows for antialiased edges that spill over the border.
    const QRect square(margin - 1, margin - 1, 100 * scaleFactor + 2, 100 * scaleFactor + 2);
    for (const QString &id : everySpecies()) {
        for (int stage = 0; stage <= 6; ++stage) {
            SCOPED_TRACE(u"%1 at stage %2"_s.arg(id).arg(stage).toStdString());
            const QImage image = renderWithMargin(id, stage);
            const QRect area = paintedArea(image);
            ASSERT_FALSE(area.isEmpty());
            EXPECT_TRUE(square.contains(area))
                << "painted " << area.x() << "," << area.y() << " " << area.width() << "x" << area.height();
            // Every picture stands on the soil mound across the bottom of the square.
            EXPECT_GE(area.bottom(), margin + 98 * scaleFactor);
        }
    }
}

TEST(PlantPictureTest, DrawingIsDeterministicAndClampsItsStage)
{
    for (const QString &id : everySpecies()) {
        SCOPED_TRACE(id.toStdString());
        // The first comparison is against a null image, so it passes for any picture that was
        // rendered. From stage 1 on, each picture has to differ from the one before.
        QImage previous;
        for (int stage = 0; stage <= 6; ++stage) {
            const QImage image = PlantImageCache::render(id, stage, QSize(120, 120));
            EXPECT_EQ(image, PlantImageCache::render(id, stage, QSize(120, 120))) << "stage " << stage;
            EXPECT_NE(image, previous) << "stage " << stage << " looks like the stage before";
            previous = image;
        }
        EXPECT_EQ(PlantImageCache::render(id, -1, QSize(120, 120)), PlantImageCache::render(id, 0, QSize(120, 120)));
        EXPECT_EQ(PlantImageCache::render(id, 7, QSize(120, 120)), PlantImageCache::render(id, 6, QSize(120, 120)));
    }
}

TEST(PlantPictureTest, PictureFillsTheLargestCentredSquare)
{
    struct Case {
        QSize size;
        QRect square;
    };
    // The side is the smaller dimension and the rest is split evenly: 200 x 100 gives a square of
    // 100 that starts at (200 - 100) / 2 = 50.
    const Case cases[] = { { { 200, 100 }, { 50, 0, 100, 100 } },
                           { { 100, 300 }, { 0, 100, 100, 100 } },
                           { { 100, 100 }, { 0, 0, 100, 100 } } };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.size.width());
        const QImage picture = PlantImageCache::render(u"oak"_s, 6, c.size);
        ASSERT_EQ(picture.size(), c.size);
        EXPECT_TRUE(c.square.adjusted(-1, -1, 1, 1).contains(paintedArea(picture)));
        // The soil mound spans most of the square's width near its bottom.
        EXPECT_GT(qAlpha(picture.pixel(c.square.center().x(), c.square.top() + 90)), 200);
    }
    // A size with no area yields a null image instead of a failure.
    EXPECT_TRUE(PlantImageCache::render(u"oak"_s, 6, QSize(0, 50)).isNull());
    EXPECT_TRUE(PlantImageCache::render(u"oak"_s, 6, QSize(-5, 50)).isNull());
}

TEST(PlantPictureTest, CacheKeepsOnePicturePerSpeciesStageSizeAndLook)
{
    PlantImageCache cache;
    const QImage first = cache.image(u"fern"_s, 3, QSize(64, 64));
    EXPECT_EQ(cache.count(), 1);
    // Equal data pointers mean that the second call handed out the stored picture; a newly
    // rendered one would have its own pixels.
    EXPECT_EQ(cache.image(u"fern"_s, 3, QSize(64, 64)).constBits(), first.constBits());
    // Stage 9 is clamped to 6 before the lookup, so both calls share one entry and the count rises
    // by one.
    EXPECT_EQ(cache.image(u"fern"_s, 9, QSize(64, 64)), cache.image(u"fern"_s, 6, QSize(64, 64)));
    EXPECT_EQ(cache.count(), 2);
    static_cast<void>(cache.image(u"fern"_s, 3, QSize(64, 48)));
    static_cast<void>(cache.image(u"fern"_s, 3, QSize(64, 64), PlantImageCache::Look::Withered));
    static_cast<void>(cache.image(u"Fern"_s, 3, QSize(64, 64)));
    // Another size, another look and another spelling of the id add one entry each, so ids are
    // case-sensitive here. The empty size that follows is not stored.
    EXPECT_EQ(cache.count(), 5);
    EXPECT_TRUE(cache.image(u"fern"_s, 3, QSize(0, 0)).isNull());
    EXPECT_EQ(cache.count(), 5);
}

TEST(PlantPictureTest, CacheDropsPicturesBeyondItsBudget)
{
    // One 64 x 64 picture takes 16 KiB.
    PlantImageCache cache(40);
    // Seven pictures of 64 * 64 * 4 bytes need 112 KiB. The budget of 40 holds two of them, 32
    // KiB, while a third would make 48.
    for (int stage = 0; stage <= 6; ++stage)
        static_cast<void>(cache.image(u"oak"_s, stage, QSize(64, 64)));
    EXPECT_EQ(cache.count(), 2);
}

TEST(WitheredLookTest, KeepsGreysAndFadesAndBrownsColours)
{
    QImage image(3, 1, QImage::Format_ARGB32_Premultiplied);
    image.setPixel(0, 0, qRgba(128, 128, 128, 255));
    image.setPixel(1, 0, qRgba(40, 180, 60, 255));
    image.setPixel(2, 0, qRgba(0, 0, 0, 0));
    WitheredLook::applyColors(image);

    const QColor grey = image.pixelColor(0, 0);
    // pixelColor() undoes the premultiplication, so the fading shows in the alpha while the grey
    // itself stays close to 128.
    EXPECT_NEAR(grey.alphaF(), 0.65, 0.01);
    EXPECT_NEAR(grey.red(), grey.green(), 1);
    EXPECT_NEAR(grey.green(), grey.blue(), 1);
    EXPECT_NEAR(grey.red(), 128, 1);

    const QColor leaf = image.pixelColor(1, 0);
    const QColor original(40, 180, 60);
    EXPECT_LT(leaf.hsvSaturationF(), 0.4 * original.hsvSaturationF());
    // The hue starts near 129 degrees, a green, and a smaller value lies towards yellow and brown.
    EXPECT_LT(leaf.hsvHue(), original.hsvHue());
    EXPECT_EQ(qAlpha(image.pixel(2, 0)), 0);
}

TEST(WitheredLookTest, WitheredPictureIsTiltedBackAboutItsBottomCentre)
{
    const QImage healthy = PlantImageCache::render(u"pine"_s, 6, QSize(200, 200));
    const QImage withered = PlantImageCache::render(u"pine"_s, 6, QSize(200, 200), PlantImageCache::Look::Withered);
    const QRect upright = paintedArea(healthy, 128);
    // The lower threshold matches the fading: a pixel of alpha 128 keeps about 0.65 * 128 = 83 in
    // the withered picture, so both areas enclose roughly the same parts of the plant.
    const QRect tilted = paintedArea(withered, 80);
    // Turning counter-clockwise about the bottom centre moves the crown's top to the left.
    EXPECT_LT(tilted.left(), upright.left());
    EXPECT_NEAR(tilted.bottom(), upright.bottom(), 8);
    int strongest = 0;
    for (int x = 0; x < withered.width(); ++x)
        strongest = std::max(strongest, qAlpha(withered.pixel(x, 180)));
    // Even a fully opaque pixel fades to 0.65 * 255, which rounds to 166. Row 180 lies near the
    // bottom of the picture.
    EXPECT_LE(strongest, 166);
}
