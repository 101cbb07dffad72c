#include "app/detail/timefieldcontroller.h"

#include "tests/support/printers.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

// Each box names what the time is for when the field has a label, and only the unit without one.
TEST(TimeFieldControllerTest, EachBoxIsSpokenWithTheFieldsLabel)
{
    struct Case {
        QString label;
        QString hours;
        QString minutes;
    };
    const Case cases[] = {
        { QString(), u"Hours"_s, u"Minutes"_s },
        { u"Digest time"_s, u"Digest time, hours"_s, u"Digest time, minutes"_s },
        { u"Due"_s, u"Due, hours"_s, u"Due, minutes"_s },
    };
    TimeFieldController field;
    QSignalSpy changed(&field, &TimeFieldController::labelChanged);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label.toStdString());
        field.setLabel(c.label);
        EXPECT_EQ(field.hoursName(), c.hours);
        EXPECT_EQ(field.minutesName(), c.minutes);
    }
    EXPECT_EQ(changed.size(), 2) << "the field starts without a label, so the first case changes nothing";
}
