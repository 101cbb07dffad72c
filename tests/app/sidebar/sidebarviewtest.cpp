#include "qmlwarningcapture.h"
#include "tasklist.h"
#include "windowfixture.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
// The sidebar row item showing this title, found in the visual tree (the delegates of a view
// are its content item's children, not QObject children).
QQuickItem *visibleItem(QQuickItem *root, const std::function<bool(const QQuickItem &)> &wanted)
{
    if (root->isVisible() && wanted(*root))
        return root;
    for (QQuickItem *child : root->childItems()) {
        if (QQuickItem *found = visibleItem(child, wanted))
            return found;
    }
    return nullptr;
}

QQuickItem *rowShowing(QQuickItem *root, const QString &title)
{
    return visibleItem(root, [&title](const QQuickItem &item) {
        return item.property("kind").isValid() && item.property("title").toString() == title;
    });
}

void click(QQuickWindow *window, QQuickItem *item)
{
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(window, Qt::LeftButton, {}, centre.toPoint());
    WindowFixture::settle();
}
} // namespace

TEST(SidebarViewTest, ClickingRowsSelectsThemAndNewFolderOpensItsRenameSheet)
{
    QmlWarningCapture capture;
    WindowFixture fixture;
    fixture.appState.setSection(AppSection::Tasks);
    QQuickWindow *window = fixture.openWindow();
    ASSERT_NE(window, nullptr) << capture.report();
    QQuickItem *root = window->contentItem();

    QQuickItem *inbox = rowShowing(root, u"Inbox"_s);
    ASSERT_NE(inbox, nullptr);
    click(window, inbox);
    EXPECT_EQ(fixture.appState.sidebarSelection(), SidebarItem::inbox());

    QQuickItem *newFolder =
        visibleItem(root, [](const QQuickItem &item) { return item.objectName() == u"newFolderButton"_s; });
    ASSERT_NE(newFolder, nullptr);
    click(window, newFolder);
    ASSERT_NE(rowShowing(root, u"New Folder"_s), nullptr);
    QObject *rename = window->findChild<QObject *>(u"groupRenameSheet"_s);
    ASSERT_NE(rename, nullptr);
    EXPECT_TRUE(rename->property("visible").toBool());
    QTest::keyClick(window, Qt::Key_A, Qt::ControlModifier);
    for (const char key : QByteArrayView("Errands"))
        QTest::keyClick(window, key);
    QTest::keyClick(window, Qt::Key_Return);
    WindowFixture::settle();
    EXPECT_NE(rowShowing(root, u"Errands"_s), nullptr);
    EXPECT_FALSE(rename->property("visible").toBool());

    EXPECT_TRUE(capture.warnings().isEmpty()) << capture.report();
}
