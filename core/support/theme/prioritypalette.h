#pragma once

#include "core/support/colorhex.h"

#include <QColor>
#include <QStringView>

// The colours of the priorities low, medium and high, in the window and in the desktop widgets.
namespace PriorityPalette {
// No colour for no priority: each view draws that in its own quiet grey.
[[nodiscard]] inline QColor color(qint64 priority, bool colorBlindFriendly = false)
{
    static constexpr QStringView normal[] = { u"4772FA", u"F5A623", u"E03131" };
    static constexpr QStringView colorBlind[] = { u"56B4E9", u"E69F00", u"D55E00" };
    if (priority < 1 || priority > 3)
        return {};
    return ColorHex::color((colorBlindFriendly ? colorBlind : normal)[priority - 1].toString());
}
} // namespace PriorityPalette
