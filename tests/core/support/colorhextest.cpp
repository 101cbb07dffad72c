/*
 * Checks how colour texts become opaque colours, with a fixed fallback for a wrong length, and how
 * a colour is written back.
 */
#include "core/support/colorhex.h"

#include "tests/support/printers.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(ColorHexTest, ReadsSixDigitTextsAndFallsBackOtherwise)
{
    struct Case {
        QString text;
        double red, green, blue;
    };
    // Six characters that are not all hex digits miss the fallback: the leading hex part is read
    // as a number, so 12zzzz gives 0x12, or 18, which lands in the lowest byte, blue, and zzzzzz
    // gives black.
    const Case cases[] = {
        { u"FF8800"_s, 1.0, 136 / 255.0, 0.0 },
        { u"#FF8800"_s, 1.0, 136 / 255.0, 0.0 },
        { u"  ff8800 "_s, 1.0, 136 / 255.0, 0.0 },
        { u"FFF"_s, 0.28, 0.45, 0.98 },
        { u""_s, 0.28, 0.45, 0.98 },
        { u"FF8800AA"_s, 0.28, 0.45, 0.98 },
        { u"FF 8800"_s, 0.28, 0.45, 0.98 },
        { u"zzzzzz"_s, 0.0, 0.0, 0.0 },
        { u"12zzzz"_s, 0.0, 0.0, 18 / 255.0 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const QColor color = ColorHex::color(c.text);
        EXPECT_NEAR(color.redF(), c.red, 0.002);
        EXPECT_NEAR(color.greenF(), c.green, 0.002);
        EXPECT_NEAR(color.blueF(), c.blue, 0.002);
        EXPECT_EQ(color.alphaF(), 1.0);
    }
}

TEST(ColorHexTest, FormatsUpperCaseWithoutHash)
{
    EXPECT_EQ(ColorHex::format(QColor(255, 136, 0)), u"FF8800"_s);
}
