/*
 * Checks that trimming strips spaces and tabs from both ends but keeps inner spaces and line
 * breaks.
 */
#include "core/support/blanks.h"

#include "tests/support/printers.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(BlanksTest, TrimmedRemovesOnlySpacesAndTabs)
{
    EXPECT_EQ(Blanks::trimmed(u" \t a b \t "), u"a b"_s);
    EXPECT_EQ(Blanks::trimmed(u"\nab\r\n"), u"\nab\r\n"_s);
    EXPECT_EQ(Blanks::trimmed(u" \t "), QString());
}
