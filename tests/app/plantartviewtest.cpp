/*
 * Checks that a plant view paints exactly the picture PlantImageCache renders for its species,
 * stage, size and look, and that the cache holds one entry for each distinct picture. A view is
 * given its cache, size and plant first and is then painted into a transparent image; the tests
 * compare pixels, the cache's count or both.
 */
#include "app/plantartview.h"

#include "core/support/plantart/plantimagecache.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
QImage paintedBy(PlantArtView &view)
{
    QImage image(int(view.width()), int(view.height()), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    view.paint(&painter);
    return image;
}
} // namespace

TEST(PlantArtViewTest, PaintsTheCachedPictureOfItsSpeciesAndStage)
{
    PlantImageCache cache;
    PlantArtView view;
    view.setImageCache(&cache);
    view.setSize({ 160, 120 });
    view.setSpeciesID(u"maple"_s);
    view.setStage(5);
    EXPECT_EQ(paintedBy(view), PlantImageCache::render(u"maple"_s, 5, QSize(160, 120)));
    EXPECT_EQ(cache.count(), 1);

    view.setWithered(true);
    EXPECT_EQ(paintedBy(view),
              PlantImageCache::render(u"maple"_s, 5, QSize(160, 120), PlantImageCache::Look::Withered));
    // Stage 12 must paint the same picture as stage 6. The count below is then 3: healthy 5,
    // withered 5 and withered 6.
    view.setStage(12);
    EXPECT_EQ(paintedBy(view),
              PlantImageCache::render(u"maple"_s, 6, QSize(160, 120), PlantImageCache::Look::Withered));
    EXPECT_EQ(cache.count(), 3);
}

TEST(PlantArtViewTest, ManyViewsOfOnePlantShareOnePicture)
{
    PlantImageCache cache;
    std::vector<std::unique_ptr<PlantArtView>> garden;
    // 25 oaks and 25 ferns of one size, stage and look must leave just two entries.
    for (int i = 0; i < 50; ++i) {
        auto view = std::make_unique<PlantArtView>();
        view->setImageCache(&cache);
        view->setSize({ 48, 48 });
        view->setSpeciesID(i % 2 == 0 ? u"oak"_s : u"fern"_s);
        view->setStage(6);
        static_cast<void>(paintedBy(*view));
        garden.push_back(std::move(view));
    }
    EXPECT_EQ(cache.count(), 2);
}

TEST(PlantArtViewTest, ViewWithoutAreaPaintsNothing)
{
    PlantImageCache cache;
    PlantArtView view;
    view.setImageCache(&cache);
    view.setSpeciesID(u"oak"_s);
    // paintedBy can't serve here: a QImage of zero width is null, and a QPainter can't begin on
    // it.
    view.setSize({ 0, 50 });
    QImage image(10, 50, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    view.paint(&painter);
    painter.end();
    EXPECT_EQ(image, [] {
        QImage empty(10, 50, QImage::Format_ARGB32_Premultiplied);
        empty.fill(Qt::transparent);
        return empty;
    }());
    EXPECT_EQ(cache.count(), 0);
}
