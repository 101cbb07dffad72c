/*
 * Checks how a text is cut into the parts before, inside and after the first match of a search
 * query, by running a table of texts and comparing the three parts.
 */
#include "core/services/search/searchhighlight.h"

#include "tests/support/printers.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(SearchHighlightTest, MarksTheFirstMatchRegardlessOfCaseAndAccents)
{
    struct Case {
        QString text;
        QString query;
        QString before;
        QString match;
        QString after;
    };
    const Case cases[] = {
        { u"Team meeting"_s, u"  meet "_s, u"Team "_s, u"meet"_s, u"ing"_s },
        { u"Café opening"_s, u"CAFE"_s, QString(), u"Café"_s, u" opening"_s },
        { u"Cafe\u0301 bar"_s, u"cafe"_s, QString(), u"Cafe\u0301"_s, u" bar"_s },
        { u"cafe cafe"_s, u"cafe"_s, QString(), u"cafe"_s, u" cafe"_s },
        { u"#work"_s, u"#wo"_s, QString(), u"#wo"_s, u"rk"_s },
        { u"Untitled task"_s, u"untitled"_s, QString(), u"Untitled"_s, u" task"_s },
        { u"Team meeting"_s, u"   "_s, u"Team meeting"_s, QString(), QString() },
        { u"Team meeting"_s, u"zebra"_s, u"Team meeting"_s, QString(), QString() },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE((c.text + u" / "_s + c.query).toStdString());
        const SearchHighlight::Runs runs = SearchHighlight::split(c.text, c.query);
        EXPECT_EQ(runs.before, c.before);
        EXPECT_EQ(runs.match, c.match);
        EXPECT_EQ(runs.after, c.after);
    }
}
