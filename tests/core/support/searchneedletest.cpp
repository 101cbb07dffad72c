#include "core/support/searchneedle.h"

#include "tests/support/printers.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

// Every spelling of one text folds to the same code points, whatever its case and however its
// accents are composed; texts that differ in more than that stay apart.
TEST(SearchNeedleTest, FoldingJoinsCaseAndCompositionAndNothingElse)
{
    struct Case {
        QString a;
        QString b;
        bool same;
    };
    const Case cases[] = {
        { u"Caf\u00E9"_s, u"cafe\u0301"_s, true }, // composed and decomposed
        { u"CAFE\u0301"_s, u"caf\u00E9"_s, true }, // and in capitals
        { u"\u00C5ngstr\u00F6m"_s, u"\u212Bngstro\u0308m"_s, true }, // the Angstrom sign is an Å
        { u"\u1EC7"_s, u"e\u0302\u0323"_s, true }, // two marks in either order
        { u"\u1EC7"_s, u"e\u0323\u0302"_s, true },
        { u"\uD55C"_s, u"\u1112\u1161\u11AB"_s, true }, // a Hangul syllable and its letters
        { u"\U00010400"_s, u"\U00010428"_s, true }, // beyond the first plane
        { u"ABC xyz"_s, u"abc XYZ"_s, true },
        { u"caf\u00E9"_s, u"cafe"_s, false }, // no accent folding
        { u"\uFF41"_s, u"a"_s, false }, // no width folding
        { u"\uFB01"_s, u"fi"_s, false }, // ligatures stay whole
    };
    for (const Case &c : cases) {
        SCOPED_TRACE((c.a + u" / "_s + c.b).toStdString());
        EXPECT_EQ(SearchNeedle::fold(c.a) == SearchNeedle::fold(c.b), c.same);
        EXPECT_EQ(SearchNeedle(c.a).isIn(c.b), c.same);
        EXPECT_EQ(SearchNeedle(c.b).isIn(c.a), c.same);
    }
}

TEST(SearchNeedleTest, PositionsAreThoseInTheFoldedText)
{
    const SearchNeedle needle(u"E\u0301T\u00C9"_s);
    EXPECT_EQ(needle.positionIn(u"\u00E9t\u00E9 au lac"_s), 0);
    EXPECT_EQ(needle.positionIn(u"Un e\u0301te\u0301"_s), 3);
    EXPECT_EQ(needle.positionIn(u"ete"_s), -1);
    EXPECT_EQ(needle.positionIn(QString()), -1);
    // An "e" does not find the "e" under an accent: the accented letter is one character.
    EXPECT_EQ(SearchNeedle(u"e"_s).positionIn(u"cafe\u0301"_s), -1);

    // A copy keeps matching after the original is gone.
    std::optional<SearchNeedle> original(std::in_place, u"M\u00DCDE"_s);
    const SearchNeedle copy = *original;
    original.reset();
    EXPECT_TRUE(copy.isIn(u"so mu\u0308de"_s));
}
