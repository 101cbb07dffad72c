#include "platform/log.h"

#include <gtest/gtest.h>

// Lines written on every launch or every edit (each launch step, each change left out of sync)
// are debug lines; they reach the log only when its rules ask for them.
TEST(LogTest, EveryCategoryLeavesDebugLinesOutUnlessAskedFor)
{
    for (const QLoggingCategory *category : { &lcStore(), &lcSync(), &lcDefaults(), &lcApp(), &lcMigration(),
                                              &lcCalendar(), &lcNotifications(), &lcFocus() }) {
        SCOPED_TRACE(category->categoryName());
        EXPECT_FALSE(category->isDebugEnabled());
        EXPECT_TRUE(category->isInfoEnabled());
    }
}
