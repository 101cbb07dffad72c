#include <QCoreApplication>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

// The test programs install the plural forms as the application does; a count of one reads in
// the singular, any other count in the plural, and a form may leave the number out.
TEST(PluralTextsTest, CountsReadInTheSingularOnlyForOne)
{
    struct Case {
        const char *context;
        const char *text;
        int count;
        QString shown;
    };
    const Case cases[] = {
        { "TaskListController", "%n task(s)", 1, u"1 task"_s },
        { "TaskListController", "%n task(s)", 0, u"0 tasks"_s },
        { "TaskListController", "%n task(s)", 12, u"12 tasks"_s },
        { "RecurrenceRule", "Every %n day(s)", 1, u"Every day"_s },
        { "RecurrenceRule", "Every %n day(s)", 3, u"Every 3 days"_s },
        { "HabitMetrics", "wk(s)", 2, u"wks"_s },
        { "RelativeTime", "%n minute(s)", 1, u"1 minute"_s },
        { "SettingsDataController", "%n name(s) or note(s) longer than Quorvale keeps was/were shortened.", 2,
          u"2 names or notes longer than Quorvale keeps were shortened."_s },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(QCoreApplication::translate(c.context, c.text, nullptr, c.count), c.shown);
    }
}
