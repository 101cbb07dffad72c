/*
 * Maps tier numbers to fixed colours; tier 1 reuses success(), and unlisted numbers, zero and
 * negatives included, get gold.
 */
#include "app/focus/grovestyle.h"

QColor GroveStyle::tierColor(int tier) const
{
    switch (tier) {
    case 1:
        return success();
    case 2:
        return QColor(0xF5, 0xA6, 0x23);
    case 3:
        return QColor(0xAF, 0x52, 0xDE);
    case 4:
        return QColor(0x0E, 0x9B, 0xB5);
    default:
        return QColor(0xD4, 0xAF, 0x37);
    }
}
