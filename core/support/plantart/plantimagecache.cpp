/*
 * Pictures are looked up by species, clamped stage, pixel size and look, and drawn only on a miss.
 * The mutex guards the cache alone: it is held for the lookup and again for the insert, but not
 * while drawing. Drawing maps a 100 by 100 unit square onto the image, tilts it for the withered
 * look, and recolours the finished pixels last.
 */
#include "core/support/plantart/plantimagecache.h"

#include "core/support/plantart/plantartrenderer.h"
#include "core/support/plantart/qpaintercanvas.h"
#include "core/support/plantart/witheredlook.h"

#include <QMutexLocker>
#include <QPainter>
#include <algorithm>

namespace {
// Stages outside 0...6 draw as the nearest one, so they share its picture.
int clampedStage(int stage)
{
    return std::clamp(stage, 0, 6);
}
} // namespace

PlantImageCache::PlantImageCache(qsizetype maxKiB)
    : m_images(maxKiB)
{
}

QImage PlantImageCache::image(const QString &speciesID, int stage, QSize pixelSize, Look look)
{
    if (pixelSize.isEmpty())
        return {};
    // The key holds the clamped stage, so requests for stage 9 and stage 6 find the same entry.
    const Key key { speciesID, clampedStage(stage), pixelSize, look };
    QMutexLocker locker(&m_mutex);
    // The cache owns the object and may delete it on a later insert, so the image is copied while
    // the lock is still held.
    if (const QImage *cached = m_images.object(key))
        return *cached;
    locker.unlock();
    // Drawn outside the lock: a second thread asking for the same picture draws it too, which
    // costs time but never blocks the other render threads.
    QImage picture = render(speciesID, key.stage, pixelSize, look);
    locker.relock();
    // Cost is counted in KiB to match maxKiB: 200 by 200 pixels at 4 bytes each give 160000 / 1024
    // = 156. A picture under 1 KiB would round to 0 and escape the bound, hence the minimum of 1.
    const qsizetype cost = std::max<qsizetype>(1, picture.sizeInBytes() / 1024);
    // The cache takes ownership of the new image and may drop it at once if it costs too much, so
    // the caller gets the local picture instead.
    m_images.insert(key, new QImage(picture), cost);
    return picture;
}

qsizetype PlantImageCache::count() const
{
    const QMutexLocker locker(&m_mutex);
    return m_images.count();
}

QImage PlantImageCache::render(const QString &speciesID, int stage, QSize pixelSize, Look look)
{
    if (pixelSize.isEmpty())
        return {};
    QImage picture(pixelSize, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    {
        // The inner scope ends the painter before applyColors() works on the same image.
        QPainter painter(&picture);
        QPainterCanvas canvas(painter);
        if (look == Look::Withered) {
            // Moving to the bottom centre, turning and moving back makes the plant lean about its
            // foot. This comes before the fit below, so the pivot is in pixels of the whole image.
            canvas.translate(QPointF(pixelSize.width() / 2.0, pixelSize.height()));
            canvas.rotate(qDegreesToRadians(WitheredLook::tiltDegrees));
            canvas.translate(QPointF(-pixelSize.width() / 2.0, -pixelSize.height()));
        }
        const double side = std::min(pixelSize.width(), pixelSize.height());
        // For 200 by 100 pixels, side is 100, the drawing moves 50 to the right and one unit
        // covers one pixel.
        canvas.translate(QPointF((pixelSize.width() - side) / 2.0, (pixelSize.height() - side) / 2.0));
        canvas.scale(side / 100.0, side / 100.0);
        PlantArtRenderer::draw(canvas, PlantSpec::forID(speciesID), stage);
    }
    if (look == Look::Withered)
        WitheredLook::applyColors(picture);
    return picture;
}
