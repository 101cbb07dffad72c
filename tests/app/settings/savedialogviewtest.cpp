#include "tests/app/settings/settingssheetviewtest.h"
#include "tests/app/support/nonnativedialogs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {
// The exports' save dialog as Qt draws it in the window, worked by pointer and keys.
class SaveDialogViewTest : public SettingsSheetScene {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QDir(home.path()).mkpath(u"Other"_s));
        openOn(u"data"_s);
    }
    [[nodiscard]] QQuickItem *dialogItem(const SceneItems::Wanted &wanted) const
    {
        return SceneItems::firstVisible(window->contentItem(), wanted);
    }
    // The entry of the dialog's file list that shows this name.
    [[nodiscard]] QQuickItem *entry(const QString &name) const
    {
        return dialogItem([&name](const QQuickItem &item) {
            return item.inherits("QQuickFileDialogDelegate") && item.property("fileName").toString() == name;
        });
    }
    void doubleClick(QQuickItem *item)
    {
        ASSERT_NE(item, nullptr);
        WindowFixture::waitForLayout(*window);
        QTest::mouseDClick(window, Qt::LeftButton, {}, SceneItems::centreOf(item));
        WindowFixture::settle();
    }
    // Clicks into the name field, selects what it holds and types the name.
    void typeName(const QString &name)
    {
        QQuickItem *field = visible(u"fileNameTextField"_s);
        ASSERT_NE(field, nullptr);
        SceneItems::click(window, field);
        QTest::keyClick(window, Qt::Key_A, Qt::ControlModifier);
        SceneItems::type(window, name);
    }
    void clickButton(const QString &text)
    {
        QQuickItem *button = SceneItems::visibleButtonShowing(window->contentItem(), text);
        ASSERT_NE(button, nullptr) << text.toStdString();
        SceneItems::click(window, button);
    }
    [[nodiscard]] bool chooserOpen(const QString &name) const
    {
        const QObject *chooser = window->findChild<QObject *>(name);
        return chooser && chooser->property("visible").toBool();
    }
    [[nodiscard]] QString alertText() const
    {
        const QObject *alert = window->findChild<QObject *>(u"dataAlert"_s);
        return alert && alert->property("visible").toBool()
            ? alert->property("title").toString() + u": "_s + text(u"dataAlertMessage"_s)
            : QString();
    }
    void dismissAlert()
    {
        QObject *alert = window->findChild<QObject *>(u"dataAlert"_s);
        ASSERT_NE(alert, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([alert] { return alert->property("opened").toBool(); }));
        QTest::keyClick(window, Qt::Key_Return);
        EXPECT_TRUE(QTest::qWaitFor([alert] { return !alert->property("visible").toBool(); }));
    }
    [[nodiscard]] QString homeFile(const QString &relative) const { return QDir(home.path()).filePath(relative); }

    NonNativeDialogs dialogs;
};
} // namespace

// Into another folder by a double click on it, a name typed, Save clicked: the file is written
// there, for both exports.
TEST_F(SaveDialogViewTest, SaveByMouseAfterAFolderChangeWritesThere)
{
    const struct {
        const char *button;
        const char *chooser;
        QString typed;
    } cases[] = {
        { "exportCSVButton", "csvExportChooser", u"moved.csv"_s },
        { "exportJSONButton", "jsonExportChooser", u"moved.json"_s },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.button);
        click(QString::fromLatin1(c.button));
        doubleClick(entry(u"Other"_s));
        typeName(c.typed);
        clickButton(u"Save"_s);

        EXPECT_FALSE(chooserOpen(QString::fromLatin1(c.chooser)));
        EXPECT_EQ(alertText(), u"Export complete: Saved to %1."_s.arg(c.typed));
        EXPECT_GT(QFileInfo(homeFile(u"Other/"_s + c.typed)).size(), 0);
        dismissAlert();
    }
    expectNoWarnings();
}
