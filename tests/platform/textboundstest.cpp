/*
 * Checks that texts are cut to a length in UTF-16 units, that notes are also cut by the bytes of
 * their JSON text, and that a Cutter counts the texts it shortened.
 */
#include "platform/textbounds.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
TEST(TextBoundsTest, TextsAreCutToTheirBoundNeverInsideASurrogatePairAndCutsAreCounted)
{
    // This character takes two QChars. After "abc" a bound of 4 would split it, so the cut falls
    // back to 3.
    const QString face = QString::fromUcs4(U"\U0001F600");
    const struct {
        const char *label;
        QString text;
        qsizetype length;
        QString cut;
    } cases[] = {
        { "shorter", u"Pay rent"_s, 20, u"Pay rent"_s },
        { "exactly the bound", u"abcd"_s, 4, u"abcd"_s },
        { "longer", u"abcdef"_s, 4, u"abcd"_s },
        { "a pair across the bound", u"abc"_s + face, 4, u"abc"_s },
        { "a pair just inside", u"ab"_s + face + u"c"_s, 4, u"ab"_s + face },
        { "empty", QString(), 4, QString() },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(TextBounds::cut(c.text, c.length), c.cut);
    }

    TextBounds::Cutter cutter;
    EXPECT_EQ(cutter.name(u"Short"_s), u"Short"_s);
    EXPECT_EQ(cutter.name(QString(TextBounds::nameLength + 1, u'x')).size(), TextBounds::nameLength);
    EXPECT_EQ(cutter.note(QString(TextBounds::nameLength + 1, u'x')).size(), TextBounds::nameLength + 1);
    EXPECT_EQ(cutter.note(QString(TextBounds::noteLength + 1, u'x')).size(), TextBounds::noteLength);
    // One name and one note were too long; the text one past the name bound fits as a note.
    EXPECT_EQ(cutter.cutCount(), 2);

    // A note is bounded by its JSON text too, where a control character takes six bytes.
    EXPECT_EQ(TextBounds::note(QString(TextBounds::noteLength, QChar(1))).size(), TextBounds::noteJsonBytes / 6);
    EXPECT_EQ(TextBounds::note(QString(TextBounds::noteLength, u'x')).size(), TextBounds::noteLength);
    // An é takes two bytes in UTF-8, so with the two letters this text exceeds the byte bound.
    EXPECT_EQ(cutter.note(u"ab"_s + QString(TextBounds::noteJsonBytes / 2, QChar(0x00E9))).size(),
              TextBounds::noteJsonBytes / 2);
    EXPECT_EQ(cutter.cutCount(), 3);
}
} // namespace
