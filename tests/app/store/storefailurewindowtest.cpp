/*
 * Opens the store through the application shell in ways that must fail, then shows the failure
 * window and answers it as a user would. The shell's failure record feeds a controller, the
 * controller feeds the window, and exec() blocks until an answer is given. The clicks and keys are
 * therefore queued beforehand and run inside the window's own loop. One test injects the errors
 * and ends in quitting; the other puts a damaged earlier store on disk, starts without it and
 * opens a fresh one through the same shell.
 */
#include "app/store/storefailurewindow.h"

#include "app/applicationshell.h"
#include "app/store/storefailurecontroller.h"
#include "core/services/shell/settingsstore.h"
#include "core/support/theme/thememanager.h"
#include "platform/memoryuserdefaults.h"
#include "tests/app/support/sceneitems.h"
#include "tests/support/fakeclock.h"
#include "tests/support/qmlwarningcapture.h"
#include "tests/support/zonedcalendar.h"

#include <QDir>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
// The returned function ignores the schema and the path and touches no file. It holds copies of
// the kind and the text, so it can outlive the arguments of this call.
StoreOpening::OpenFunction failingWith(StoreErrorKind kind, const QString &detail)
{
    return [kind, detail](const Schema &, const QString &) {
        return StoreOpening::ContainerResult::failure(detail, kind);
    };
}

class StoreFailureWindowTest : public ::testing::Test {
protected:
    [[nodiscard]] ApplicationShell::Options options() const
    {
        ApplicationShell::Options options;
        options.location = { storePath(), QString() };
        // A new random name for each call keeps the shells built in the loop, and test runs going
        // on side by side, from sharing an instance name.
        options.instanceName = u"quorvale-store-failure-"_s + QUuid::createUuid().toString(QUuid::Id128);
        return options;
    }
    [[nodiscard]] QString storePath() const { return QDir(m_folder.path()).filePath(u"default.store"_s); }

    const ZonedCalendar m_calendar { "Europe/Berlin" };
    const FakeClock m_clock { m_calendar.at(2026, 3, 11, 10, 0) };
    QmlWarningCapture m_capture;
    QTemporaryDir m_folder;
    // Declared before the settings and the theme, which are both constructed from it.
    MemoryUserDefaults m_defaults;
    SettingsStore m_settings { m_defaults };
    ThemeManager m_theme { m_defaults };
};
} // namespace

TEST_F(StoreFailureWindowTest, AStoreThatFailsToOpenShowsWhyAndWhereThenQuits)
{
    struct Case {
        const char *name;
        StoreErrorKind kind;
        QString detail;
        QString shown;
    };
    for (const Case &c :
         { Case { "newer", StoreErrorKind::NewerVersion, u"schema version 9"_s,
                  u"The store was written by a newer version of Quorvale. Update Quorvale to open it."_s },
           Case { "foreign", StoreErrorKind::Foreign, u"no Quorvale tables"_s,
                  u"The store file belongs to another program; it was left as it is."_s },
           Case { "read-only", StoreErrorKind::ReadOnly, u"attempt to write a readonly database"_s,
                  u"The store's folder or file can't be written."_s },
           Case { "full disk", StoreErrorKind::DiskFull, u"database or disk is full"_s,
                  u"The disk is full. Free some space on it, then try again."_s } }) {
        SCOPED_TRACE(c.name);
        ApplicationShell shell(options(), m_defaults, m_settings);
        QString logLine;
        ASSERT_FALSE(shell.openStore(&logLine, failingWith(c.kind, c.detail)));
        // The failure record names the store that was asked for, although the injected function
        // never looked at the path.
        EXPECT_EQ(shell.storeFailure().path, storePath());

        QList<QUrl> opened;
        // Stands in for the desktop's file manager: it records the folder and reports success, so
        // no real window opens. The list is declared before the controller because the callback
        // refers to it.
        StoreFailureController controller(shell.storeFailure(), [&opened](const QUrl &folder) {
            opened.append(folder);
            return true;
        });
        StoreFailureWindow failure(controller, m_theme);
        QQuickWindow *window = failure.window();
        ASSERT_NE(window, nullptr);

        // The user reads, opens the folder and quits while the window runs its loop.
        bool quitClicked = false;
        // exec() below doesn't return until the window is answered, so this call is queued and
        // runs once that loop turns. Capturing by reference works because exec() returns before
        // the locals go out of scope.
        QMetaObject::invokeMethod(
            window,
            [&] {
                const bool exposed = QTest::qWaitForWindowExposed(window);
                QQuickItem *root = window->contentItem();
                QQuickItem *message = SceneItems::visibleNamed(root, u"storeFailureMessage"_s);
                QQuickItem *path = SceneItems::visibleNamed(root, u"storeFailurePath"_s);
                QQuickItem *openFolder = SceneItems::visibleNamed(root, u"storeFailureOpenFolder"_s);
                QQuickItem *quit = SceneItems::visibleNamed(root, u"storeFailureQuit"_s);
                // A missing item has to close the window as well as fail the test. Returning
                // alone, as a fatal assertion would, leaves exec() waiting for an answer nobody
                // gives.
                if (!exposed || !message || !path || !openFolder || !quit) {
                    ADD_FAILURE() << "the dialog lacks its message, path or buttons";
                    window->close();
                    return;
                }
                const QString text = message->property("text").toString();
                EXPECT_TRUE(text.contains(c.shown)) << text.toStdString();
                // The store's own text is shown here beside the plain sentence, unlike in the test
                // for an unreadable earlier store below.
                EXPECT_TRUE(text.contains(c.detail)) << text.toStdString();
                EXPECT_EQ(path->property("text").toString(), storePath());
                SceneItems::click(window, openFolder);
                // The folder that holds the store is opened, not the store file itself.
                EXPECT_EQ(opened, QList<QUrl> { QUrl::fromLocalFile(m_folder.path()) });
                SceneItems::click(window, quit);
                quitClicked = true;
            },
            Qt::QueuedConnection);
        EXPECT_EQ(failure.exec(), StoreFailureWindow::Answer::Quit);
        // The answer alone doesn't prove that the button was there; the flag is set only on the
        // path that clicked it.
        EXPECT_TRUE(quitClicked);
        EXPECT_FALSE(window->isVisible());
    }
    // The offscreen platform's notes about window hints are not the view's.
    EXPECT_TRUE(m_capture.warnings().filter(u".qml"_s).isEmpty()) << m_capture.report();
}

// The earlier version's store can't be read: the window says so in plain words, without the
// store's own text, and the user starts without it by the keyboard; a fresh store opens, and the
// earlier files stay as they were.
TEST_F(StoreFailureWindowTest, AnUnreadableEarlierStoreCanBeLeftBehindByTheKeyboard)
{
    const QString legacyFolder = QDir(m_folder.path()).filePath(u"legacy"_s);
    const QString legacyStore = QDir(legacyFolder).filePath(u"default.store"_s);
    ASSERT_TRUE(QDir().mkpath(legacyFolder));
    // A database's header over pages that aren't one.
    QByteArray damaged(8192, '\x5a');
    // The length is given because the header's sixteenth byte is a zero, at which a plain C string
    // would end: 15 characters and the zero make 16. The other 8176 bytes stay 0x5a.
    damaged.replace(0, 16, QByteArray("SQLite format 3\0", 16));
    {
        // The block closes the file, and so flushes it, before the shell tries to read it.
        QFile file(legacyStore);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(damaged), damaged.size());
    }
    ApplicationShell::Options withLegacy = options();
    withLegacy.location.legacyContainer = legacyFolder;
    ApplicationShell shell(withLegacy, m_defaults, m_settings);
    QString logLine;
    // No opening function is passed this time, so the failure comes from reading the damaged file.
    ASSERT_FALSE(shell.openStore(&logLine));
    EXPECT_TRUE(shell.storeFailure().legacyUnreadable);
    // The path is that of the earlier store, not of the current one, so the window points at the
    // file that can't be read.
    EXPECT_EQ(shell.storeFailure().path, legacyStore);

    StoreFailureController controller(shell.storeFailure(), [](const QUrl &) { return true; });
    StoreFailureWindow failure(controller, m_theme);
    QQuickWindow *window = failure.window();
    ASSERT_NE(window, nullptr);
    QMetaObject::invokeMethod(
        window,
        [&] {
            // Key presses need an active window with a focused item, so this test waits for
            // activation where the clicking one waits only for exposure.
            window->requestActivate();
            const bool exposed = QTest::qWaitForWindowActive(window);
            QQuickItem *root = window->contentItem();
            QQuickItem *heading = SceneItems::visibleNamed(root, u"storeFailureHeading"_s);
            QQuickItem *message = SceneItems::visibleNamed(root, u"storeFailureMessage"_s);
            QQuickItem *start = SceneItems::visibleNamed(root, u"storeFailureStartWithout"_s);
            if (!exposed || !heading || !message || !start) {
                ADD_FAILURE() << "the dialog lacks its heading, message or way on";
                window->close();
                return;
            }
            EXPECT_EQ(heading->property("text").toString(), u"Your data from the previous version can't be read"_s);
            const QString text = message->property("text").toString();
            EXPECT_TRUE(text.contains(u"Nothing of your current data is affected"_s)) << text.toStdString();
            EXPECT_TRUE(text.contains(u"its files stay where they are"_s)) << text.toStdString();
            EXPECT_FALSE(text.contains(u"database"_s)) << "the store's own words stay in the log";
            EXPECT_TRUE(start->hasActiveFocus()) << "the way on has the keys";
            // Space presses the button that has the focus, so the way on works without a mouse.
            QTest::keyClick(window, Qt::Key_Space);
        },
        Qt::QueuedConnection);
    ASSERT_EQ(failure.exec(), StoreFailureWindow::Answer::StartWithoutLegacyStore);

    // This has to come before the second opening: the same shell still has the earlier folder in
    // its options and would meet the damaged file again.
    shell.leaveLegacyStoreBehind();
    ASSERT_TRUE(shell.openStore(&logLine)) << logLine.toStdString();
    EXPECT_TRUE(QFile::exists(storePath()));
    QFile legacy(legacyStore);
    ASSERT_TRUE(legacy.open(QIODevice::ReadOnly));
    // All 8192 bytes are compared, so a repair or a partial write to the earlier store would show.
    EXPECT_EQ(legacy.readAll(), damaged) << "the earlier store is left as it was";
    shell.closeForExit();
    EXPECT_TRUE(m_capture.warnings().filter(u".qml"_s).isEmpty()) << m_capture.report();
}
