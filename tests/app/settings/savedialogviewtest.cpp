#include "app/settings/settingsdatacontroller.h"
#include "app/window/saveastyped.h"
#include "tests/app/settings/settingssheetviewtest.h"
#include "tests/app/support/nonnativedialogs.h"
#include "tests/support/scopedenvironment.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>
#include <functional>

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
    // The entry of the dialog's file list that shows this name, once the dialog has listed it: it
    // reads the folder in a thread of its own.
    [[nodiscard]] QQuickItem *entry(const QString &name) const
    {
        QQuickItem *found = nullptr;
        (void)QTest::qWaitFor([&] {
            found = dialogItem([&name](const QQuickItem &item) {
                return item.inherits("QQuickFileDialogDelegate") && item.property("fileName").toString() == name;
            });
            return found != nullptr;
        });
        return found;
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
    [[nodiscard]] static QByteArray contentsOf(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    [[nodiscard]] bool questionOpen() const
    {
        const QObject *question = window->findChild<QObject *>(u"replaceQuestion"_s);
        return question && QTest::qWaitFor([question] { return question->property("opened").toBool(); });
    }

    NonNativeDialogs dialogs;
};
} // namespace

// Into another folder by a double click on it, a name typed, Save clicked: the file is written
// there, for both exports.
TEST_F(SaveDialogViewTest, SaveByMouseAfterAFolderChangeWritesThere)
{
    ASSERT_TRUE(QDir(home.path()).mkpath(u"Other/Deeper"_s));
    // Each dialog opens where the one before saved.
    const struct {
        const char *button;
        const char *chooser;
        QString folder;
        QString written;
    } cases[] = {
        { "exportCSVButton", "csvExportChooser", u"Other"_s, u"Other/moved.csv"_s },
        { "exportJSONButton", "jsonExportChooser", u"Deeper"_s, u"Other/Deeper/moved.json"_s },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.button);
        const QString typed = QFileInfo(c.written).fileName();
        click(QString::fromLatin1(c.button));
        doubleClick(entry(c.folder));
        typeName(typed);
        clickButton(u"Save"_s);

        EXPECT_FALSE(chooserOpen(QString::fromLatin1(c.chooser)));
        EXPECT_EQ(alertText(), u"Export complete: Saved to %1."_s.arg(typed));
        EXPECT_GT(QFileInfo(homeFile(c.written)).size(), 0);
        dismissAlert();
    }
    expectNoWarnings();
}

// A folder opened by a double click dropped the name the dialog proposed or the user had typed,
// and Save then did nothing. The name goes along into the folder opened, and the next export
// dialog opens where the last export went.
TEST_F(SaveDialogViewTest, AFolderChangeKeepsTheNameAndTheNextDialogOpensThere)
{
    ASSERT_TRUE(QDir(home.path()).mkpath(u"Other/Deeper"_s));
    QObject *csvChooser = window->findChild<QObject *>(u"csvExportChooser"_s);
    ASSERT_NE(csvChooser, nullptr);
    auto *dataIO = qvariant_cast<SettingsDataController *>(csvChooser->parent()->property("dataIO"));
    ASSERT_NE(dataIO, nullptr);
    const struct {
        const char *how;
        const char *button;
        QString typed;
        QString folder;
        QString written;
    } cases[] = {
        { "a name typed, then a folder opened", "exportJSONButton", u"typed.json"_s, u"Other"_s,
          u"Other/typed.json"_s },
        { "the proposed name, in the folder of the last export", "exportCSVButton", QString(), u"Deeper"_s,
          u"Other/Deeper/"_s + dataIO->proposedCSVFile().fileName() },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.how);
        click(QString::fromLatin1(c.button));
        if (!c.typed.isEmpty())
            typeName(c.typed);
        doubleClick(entry(c.folder));
        EXPECT_EQ(text(u"fileNameTextField"_s), QFileInfo(c.written).fileName());
        clickButton(u"Save"_s);

        EXPECT_EQ(alertText(), u"Export complete: Saved to %1."_s.arg(QFileInfo(c.written).fileName()));
        EXPECT_GT(QFileInfo(homeFile(c.written)).size(), 0);
        dismissAlert();
    }

    click(u"exportJSONButton"_s);
    QObject *jsonChooser = window->findChild<QObject *>(u"jsonExportChooser"_s);
    ASSERT_NE(jsonChooser, nullptr);
    EXPECT_EQ(jsonChooser->property("currentFolder").toUrl(), QUrl::fromLocalFile(homeFile(u"Other/Deeper"_s)));
    EXPECT_EQ(text(u"fileNameTextField"_s), dataIO->proposedJSONFile().fileName());
    clickButton(u"Cancel"_s);
    expectNoWarnings();
}

// An existing file is written over only once the user said Replace: the question comes whether
// the file was clicked in the list or its name typed, Cancel brings the dialog back on it, and a
// file that a desktop's own dialog answers with is asked about the same way.
TEST_F(SaveDialogViewTest, AnExistingFileIsReplacedOnlyAfterAsking)
{
    const QString mine = homeFile(u"Tasks.csv"_s);
    QFile file(mine);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write("mine") == 4);
    file.close();
    const struct {
        const char *how;
        const char *chooser;
        std::function<void()> choose;
    } cases[] = {
        { "clicked in the list, saved by mouse", "csvExportChooser",
          [this] {
              click(u"exportCSVButton"_s);
              SceneItems::click(window, entry(u"Tasks.csv"_s));
              clickButton(u"Save"_s);
          } },
        { "typed, saved by Return", "jsonExportChooser",
          [this] {
              click(u"exportJSONButton"_s);
              typeName(u"Tasks.csv"_s);
              QTest::keyClick(window, Qt::Key_Return);
              WindowFixture::settle();
          } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.how);
        c.choose();
        ASSERT_TRUE(questionOpen());
        EXPECT_EQ(text(u"replaceQuestionMessage"_s),
                  u"“Tasks.csv” already exists in “%1”. Replacing it overwrites what it holds now."_s.arg(
                      QDir(home.path()).dirName()));
        EXPECT_EQ(contentsOf(mine), "mine");
        EXPECT_TRUE(alertText().isEmpty()) << alertText().toStdString();

        clickButton(u"Cancel"_s);
        EXPECT_TRUE(QTest::qWaitFor([&] { return chooserOpen(QString::fromLatin1(c.chooser)); }));
        EXPECT_EQ(text(u"fileNameTextField"_s), u"Tasks.csv"_s);
        EXPECT_EQ(contentsOf(mine), "mine");
        clickButton(u"Cancel"_s);
        EXPECT_FALSE(chooserOpen(QString::fromLatin1(c.chooser)));
        EXPECT_EQ(contentsOf(mine), "mine");
        EXPECT_TRUE(alertText().isEmpty()) << alertText().toStdString();
    }

    click(u"exportCSVButton"_s);
    SceneItems::click(window, entry(u"Tasks.csv"_s));
    clickButton(u"Save"_s);
    ASSERT_TRUE(questionOpen());
    clickButton(u"Replace"_s);
    EXPECT_EQ(alertText(), u"Export complete: Saved to Tasks.csv."_s);
    EXPECT_TRUE(contentsOf(mine).startsWith("Title,")) << contentsOf(mine).left(40).toStdString();
    dismissAlert();

    SCOPED_TRACE("answered by a desktop's own dialog");
    QObject *chooser = window->findChild<QObject *>(u"csvExportChooser"_s);
    auto *dataIO = qvariant_cast<SettingsDataController *>(chooser->parent()->property("dataIO"));
    ASSERT_NE(dataIO, nullptr);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write("mine again") == 10);
    file.close();
    ASSERT_TRUE(dataIO->beginCSVExport());
    dataIO->finishExport(QUrl::fromLocalFile(mine));
    EXPECT_TRUE(questionOpen());
    EXPECT_EQ(contentsOf(mine), "mine again");
    clickButton(u"Cancel"_s);
    clickButton(u"Cancel"_s);
    EXPECT_EQ(contentsOf(mine), "mine again");
    expectNoWarnings();
}

// A full path typed as the name is used as typed, and so is one under "~/"; a name with a folder
// in it lies in the folder shown (the first dialog's, the home folder here). Save and Return
// answer alike.
TEST_F(SaveDialogViewTest, AFullPathTypedAsTheNameIsUsedAsTyped)
{
    QTemporaryDir elsewhere;
    QTemporaryDir userHome;
    const ScopedEnvironmentVariable homeFolder("HOME", userHome.path().toUtf8());
    const struct {
        QString typed;
        bool returnKey;
        QString written;
    } cases[] = {
        { u"Other/inner.csv"_s, true, homeFile(u"Other/inner.csv"_s) },
        { QDir(elsewhere.path()).filePath(u"full.csv"_s), false, QDir(elsewhere.path()).filePath(u"full.csv"_s) },
        { QDir(elsewhere.path()).filePath(u"keys.csv"_s), true, QDir(elsewhere.path()).filePath(u"keys.csv"_s) },
        { u"~/tilde.csv"_s, false, QDir(userHome.path()).filePath(u"tilde.csv"_s) },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        click(u"exportCSVButton"_s);
        typeName(c.typed);
        if (c.returnKey) {
            QTest::keyClick(window, Qt::Key_Return);
            WindowFixture::settle();
        } else {
            clickButton(u"Save"_s);
        }

        EXPECT_EQ(alertText(), u"Export complete: Saved to %1."_s.arg(QFileInfo(c.written).fileName()));
        EXPECT_GT(QFileInfo(c.written).size(), 0);
        dismissAlert();
    }
    expectNoWarnings();
}

TEST(SaveAsTypedTest, ATypedNameNamesTheFileItSays)
{
    const ScopedEnvironmentVariable homeFolder("HOME", QByteArray("/home/ana"));
    const struct {
        QString typed;
        QString path;
    } cases[] = {
        { u""_s, u""_s },
        { u"plans.csv"_s, u"/data/exports/plans.csv"_s },
        { u"sub/plans.csv"_s, u"/data/exports/sub/plans.csv"_s },
        { u"../plans.csv"_s, u"/data/plans.csv"_s },
        { u"/tmp/x.csv"_s, u"/tmp/x.csv"_s },
        { u"//tmp//x.csv"_s, u"/tmp/x.csv"_s },
        { u"~/x.csv"_s, u"/home/ana/x.csv"_s },
        { u"~"_s, u"/home/ana"_s },
        { u"~ana/x.csv"_s, u"/data/exports/~ana/x.csv"_s },
        { u"x~/y.csv"_s, u"/data/exports/x~/y.csv"_s },
    };
    for (const auto &c : cases)
        EXPECT_EQ(SaveAsTyped::pathOf(c.typed, u"/data/exports"_s), c.path) << c.typed.toStdString();
}

// Qt's own open dialog over the settings sheet, at 130 % text, light and dark: its path bar takes
// the window's colours, and the wheel over its list reaches the last file.
TEST_F(SaveDialogViewTest, TheImportDialogTakesTheThemeAndScrollsByWheelToItsLastFile)
{
    for (int day = 1; day <= 24; ++day) {
        QFile file(homeFile(u"Quorvale Export 2026-11-%1.json"_s.arg(day, 2, 10, QChar(u'0'))));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write("{}") == 2);
    }
    fixture.theme.setTextScale(1.3);
    for (const QString &mode : { u"light"_s, u"dark"_s }) {
        SCOPED_TRACE(mode.toStdString());
        fixture.theme.setAppearanceMode(mode);
        click(u"importJSONButton"_s);
        QQuickItem *list = visible(u"fileDialogListView"_s);
        ASSERT_NE(list, nullptr);
        const QQuickItem *bar =
            dialogItem([](const QQuickItem &item) { return item.inherits("QQuickFolderBreadcrumbBar"); });
        ASSERT_NE(bar, nullptr);
        const auto *barBackground = bar->property("background").value<QQuickItem *>();
        ASSERT_NE(barBackground, nullptr);
        EXPECT_EQ(barBackground->property("color").value<QColor>().name(), fixture.theme.raisedColor().name());

        // The dialog reads the folder in a thread of its own: the wheel turns once the files are in,
        // or the list grows past where it stopped.
        ASSERT_TRUE(QTest::qWaitFor([list] { return list->property("count").toInt() >= 24; }))
            << list->property("count").toInt() << " files listed";
        WindowFixture::settle();
        const QPoint over = SceneItems::centreOf(list);
        for (int notch = 0; notch < 40; ++notch) {
            QWheelEvent down(over, window->mapToGlobal(over), {}, QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                             Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(window, &down);
            WindowFixture::settle();
        }

        const int last = list->property("count").toInt() - 1;
        const QQuickItem *lastFile = dialogItem(
            [last](const QQuickItem &item) { return item.objectName() == u"fileDialogDelegate%1"_s.arg(last); });
        ASSERT_NE(lastFile, nullptr);
        const QRectF shown = SceneItems::sceneRectOf(list);
        EXPECT_TRUE(shown.contains(SceneItems::sceneRectOf(lastFile)))
            << "the last file lies at " << SceneItems::sceneRectOf(lastFile).bottom() << ", the list ends at "
            << shown.bottom();
        QMetaObject::invokeMethod(window->findChild<QObject *>(u"importChooser"_s), "reject");
        WindowFixture::settle();
    }
    expectNoWarnings();
}
