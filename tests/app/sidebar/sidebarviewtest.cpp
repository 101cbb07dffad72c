#include "qmlwarningcapture.h"
#include "sceneitems.h"
#include "tasklist.h"
#include "windowfixture.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
// The sidebar row showing this title.
QQuickItem *rowShowing(QQuickItem *root, const QString &title)
{
    return SceneItems::firstVisible(root, [&title](const QQuickItem &item) {
        return item.property("kind").isValid() && item.property("title").toString() == title;
    });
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
    SceneItems::click(window, inbox);
    EXPECT_EQ(fixture.appState.sidebarSelection(), SidebarItem::inbox());

    QQuickItem *newFolder = SceneItems::visibleNamed(root, u"newFolderButton"_s);
    ASSERT_NE(newFolder, nullptr);
    SceneItems::click(window, newFolder);
    ASSERT_NE(rowShowing(root, u"New Folder"_s), nullptr);
    QObject *rename = window->findChild<QObject *>(u"groupRenameSheet"_s);
    ASSERT_NE(rename, nullptr);
    EXPECT_TRUE(rename->property("visible").toBool());
    QTest::keyClick(window, Qt::Key_A, Qt::ControlModifier);
    for (const char key : QByteArrayView("Errands"))
        QTest::keyClick(window, key);
    QTest::keyClick(window, Qt::Key_Return);
    WindowFixture::settle();
    QQuickItem *errands = rowShowing(root, u"Errands"_s);
    ASSERT_NE(errands, nullptr);
    EXPECT_FALSE(rename->property("visible").toBool());

    // A folder's menu renames or deletes it and offers nothing meant for lists.
    QTest::mouseClick(window, Qt::RightButton, {}, SceneItems::centreOf(errands));
    WindowFixture::settle();
    EXPECT_NE(SceneItems::visibleButtonShowing(root, u"Delete Folder"_s), nullptr);
    EXPECT_EQ(SceneItems::visibleButtonShowing(root, u"Move to Folder"_s), nullptr);
    QQuickItem *renameEntry = SceneItems::visibleButtonShowing(root, u"Rename"_s);
    ASSERT_NE(renameEntry, nullptr);
    SceneItems::click(window, renameEntry);
    EXPECT_TRUE(rename->property("visible").toBool());

    EXPECT_TRUE(capture.warnings().isEmpty()) << capture.report();
}
