/*
 * Turns a picture into its withered look by changing its pixels in place. Two colour matrices, one
 * for saturation and one for hue, are multiplied into a single one, which then runs over the
 * pixels together with the fading. The tilt is not applied here.
 */
#include "core/support/plantart/witheredlook.h"

#include <QtMath>
#include <algorithm>
#include <cmath>

namespace {
using Matrix = std::array<std::array<double, 3>, 3>;

// The luminance weights both filters keep constant.
constexpr double lr = 0.213;
constexpr double lg = 0.715;
constexpr double lb = 0.072;

Matrix saturationMatrix(double s)
{
    // Each row sums to 1, so greys stay as they are. A value of 1 gives the identity, and 0 gives
    // all three rows the luminance weights.
    return { { { lr + (1 - lr) * s, lg - lg * s, lb - lb * s },
               { lr - lr * s, lg + (1 - lg) * s, lb - lb * s },
               { lr - lr * s, lg - lg * s, lb + (1 - lb) * s } } };
}

Matrix hueRotationMatrix(double degrees)
{
    const double c = std::cos(qDegreesToRadians(degrees));
    const double s = std::sin(qDegreesToRadians(degrees));
    return { { { lr + c * (1 - lr) - s * lr, lg - c * lg - s * lg, lb - c * lb + s * (1 - lb) },
               { lr - c * lr + s * 0.143, lg + c * (1 - lg) + s * 0.140, lb - c * lb - s * 0.283 },
               { lr - c * lr - s * (1 - lr), lg - c * lg + s * lg, lb + c * (1 - lb) + s * lb } } };
}

Matrix product(const Matrix &a, const Matrix &b)
{
    // Must start at zero, since the loops add to it.
    Matrix m {};
    for (size_t i = 0; i < 3; ++i)
        for (size_t j = 0; j < 3; ++j)
            for (size_t k = 0; k < 3; ++k)
                m[i][j] += a[i][k] * b[k][j];
    return m;
}
} // namespace

std::array<std::array<double, 3>, 3> WitheredLook::colorMatrix()
{
    // The right-hand factor acts first, so the saturation comes before the hue rotation.
    return product(hueRotationMatrix(hueRotationDegrees), saturationMatrix(saturation));
}

void WitheredLook::applyColors(QImage &image)
{
    if (image.isNull())
        return;
    // The caller's image keeps this format afterwards.
    if (image.format() != QImage::Format_ARGB32_Premultiplied)
        image.convertTo(QImage::Format_ARGB32_Premultiplied);
    const Matrix m = colorMatrix();
    // The matrix is linear, so it applies to premultiplied components as they are; the result
    // is kept within the pixel's alpha.
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = line[x];
            const int alpha = qAlpha(p);
            if (alpha == 0)
                continue;
            const double in[3] = { double(qRed(p)), double(qGreen(p)), double(qBlue(p)) };
            int out[3];
            for (size_t row = 0; row < 3; ++row) {
                const double v = m[row][0] * in[0] + m[row][1] * in[1] + m[row][2] * in[2];
                // Negative factors make the lower bound necessary: opaque pure blue gives a red of
                // about -3, which becomes 0. The upper bound is the faded alpha, 130 for an alpha
                // of 200.
                out[row] = std::clamp(int(std::lround(v * opacity)), 0, int(std::lround(alpha * opacity)));
            }
            line[x] = qRgba(out[0], out[1], out[2], int(std::lround(alpha * opacity)));
        }
    }
}
