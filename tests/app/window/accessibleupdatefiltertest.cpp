#include "app/window/accessibleupdatefilter.h"

#include <QAccessible>
#include <QQuickItem>
#include <QQuickWindow>
#include <gtest/gtest.h>

namespace {
// A reader hears of the items in a window, of the windows and of other objects, but of no item
// outside every window, such as a control its destructor has just taken out of its page (Qt 6.4's
// bridge would ask that one its role, and crash). Offscreen Qt hands no event to a handler, so
// the test asks the filter itself; the screen reader's session test drives it under X.
TEST(AccessibleUpdateFilterTest, OnlyNewsOfItemsOutsideEveryWindowStaysAway)
{
    QQuickWindow window;
    QQuickItem page(window.contentItem());
    QQuickItem control(&page);
    QQuickItem loose;
    QObject plain;
    const auto passes = [](QObject &object, QAccessible::Event type) {
        QAccessibleEvent event(&object, type);
        return AccessibleUpdateFilter::passes(event);
    };

    EXPECT_TRUE(passes(control, QAccessible::ObjectShow));
    EXPECT_TRUE(passes(*window.contentItem(), QAccessible::ObjectReorder));
    EXPECT_TRUE(passes(window, QAccessible::ObjectReorder));
    EXPECT_TRUE(passes(plain, QAccessible::NameChanged));
    EXPECT_FALSE(passes(loose, QAccessible::ObjectShow));

    control.setParentItem(nullptr);
    EXPECT_FALSE(passes(control, QAccessible::ObjectShow));
    EXPECT_FALSE(passes(control, QAccessible::Focus));
    control.setParentItem(&page);
    EXPECT_TRUE(passes(control, QAccessible::ObjectHide));
}
} // namespace
