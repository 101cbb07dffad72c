#include "app/window/mainwindows.h"
#include "tests/app/support/sceneitems.h"
#include "tests/app/support/windowfixture.h"
#include "tests/support/qmlwarningcapture.h"

#include <QCoreApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
// Rows a view gives up are freed before its next layout pass. On a desktop the window manager's
// answer to a resize can arrive in between: the view then lays itself out in the new size over
// the rows it shows now, never over the freed ones. The rail grows with the window and gains or
// loses a section as a switch in the settings changes.
TEST(LayoutRowsResizeTest, AResizeBetweenARowChangeAndTheLayoutPassLaysOutTheRowsShown)
{
    QmlWarningCapture capture;
    WindowFixture fixture;
    QQuickWindow *window = fixture.openWindow();
    ASSERT_NE(window, nullptr) << capture.report();
    const QSize sizes[] = { { 1000, 640 }, { 1280, 800 }, { 1100, 700 }, { 1900, 1000 } };

    for (const QSize &size : sizes) {
        for (const bool matrix : { false, true }) {
            SCOPED_TRACE(std::to_string(size.height()) + (matrix ? " with" : " without") + " the matrix");
            fixture.settings.setMatrixEnabled(matrix);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            // The window takes the size as the window manager's answer reaches it, before drawing.
            window->contentItem()->setSize(size);
            window->resize(size);
            WindowFixture::settle();

            EXPECT_EQ(window->size(), size);
            const QList<QQuickItem *> buttons =
                SceneItems::allVisible(window->contentItem(), [](const QQuickItem &item) {
                    return item.property("symbol").toString() == u"square.grid.2x2"_s
                        && item.property("tooltip").isValid();
                });
            EXPECT_EQ(buttons.size(), matrix ? 1 : 0);
        }
    }
    EXPECT_TRUE(capture.warnings().isEmpty()) << capture.report();
}
} // namespace
