#pragma once

#include <QString>
#include <QStringList>
#include <array>

// The ten colours offered for new tags and by colour pickers, in the order they are handed out.
namespace PickerPalette {
inline constexpr std::array<QStringView, 10> colors { u"4772FA", u"E03131", u"F5A623", u"35C759", u"AF52DE",
                                                      u"FF2D55", u"5AC8FA", u"FF9500", u"8E8E93", u"00C7BE" };

// The ten colours as hex texts without "#", for pickers.
[[nodiscard]] inline QStringList all()
{
    QStringList hexes;
    hexes.reserve(qsizetype(colors.size()));
    for (const QStringView hex : colors)
        hexes.append(hex.toString());
    return hexes;
}

// The colour for the n-th tag made, counting from 0.
[[nodiscard]] inline QString colorAt(qsizetype n)
{
    return colors[std::size_t(n % qsizetype(colors.size()))].toString();
}
} // namespace PickerPalette
