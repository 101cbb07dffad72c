/*
 * Walks one window through its views by changing app state, and opens popups by calling open and
 * close on their QML objects. A single capture listens throughout, so warnings from both
 * appearance modes add up and are judged once at the end. State carries over from step to step,
 * which is why overlays are closed and the selection is cleared before the next pass.
 */
#include "app/qmlsingletons.h"
#include "core/models/taskitem.h"
#include "tests/app/support/detailscene.h"
#include "tests/app/support/sceneitems.h"
#include "tests/app/support/windowfixture.h"
#include "tests/support/qmlwarningcapture.h"

#include <QQuickWindow>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

// Every top-level view, in light and dark: each section, the Tasks section with its detail
// pane, the search, settings and activity overlays and the about dialog. Any QML warning or
// error fails.
TEST(ViewLoadTest, EveryTopLevelViewLoadsWithoutWarnings)
{
    // Declared before the fixture so that it is already listening while the window loads.
    QmlWarningCapture capture;
    WindowFixture fixture;
    QQuickWindow *window = fixture.openWindow();
    ASSERT_NE(window, nullptr);

    for (const QString &mode : { u"light"_s, u"dark"_s }) {
        fixture.theme.setAppearanceMode(mode);
        for (AppSection section : AppSections::all) {
            SCOPED_TRACE(AppSections::toString(section).toStdString() + " " + mode.toStdString());
            fixture.appState.setSection(section);
            WindowFixture::settle();
        }
        // The section loop shows the calendar in its current mode only, so each mode gets its own
        // turn here.
        fixture.appState.setSection(AppSection::Calendar);
        for (CalendarMode calendarMode : CalendarModes::all) {
            fixture.appState.setCalendarMode(calendarMode);
            WindowFixture::settle();
        }
        fixture.appState.setSection(AppSection::Habits);
        WindowFixture::settle();
        HabitsForeign::s_instance->newHabit();
        WindowFixture::settle();
        HabitsForeign::s_instance->editor()->cancel();
        HabitsForeign::s_instance->requestDelete(HabitsForeign::s_instance->selectedHabit());
        WindowFixture::settle();
        HabitsForeign::s_instance->cancelDelete();
        fixture.appState.setSection(AppSection::Tasks);
        // A fresh random id matches no task, so the pane is first exercised with a selection it
        // cannot resolve, then with a real task.
        fixture.appState.setSelectedTaskID(QUuid::createUuid());
        WindowFixture::settle();
        fixture.appState.setSelectedTaskID(DetailScene::richTask(fixture.container->mainContext())->id());
        WindowFixture::settle();
        // A missing popup ends the whole test at the assertion, so neither the remaining views nor
        // the final warning check run.
        for (const QString &popup : { u"datePopover"_s, u"tagsPopover"_s, u"dependencyPicker"_s }) {
            QObject *popover = window->findChild<QObject *>(popup);
            ASSERT_NE(popover, nullptr) << popup.toStdString();
            QMetaObject::invokeMethod(popover, "open");
            WindowFixture::settle();
            QMetaObject::invokeMethod(popover, "close");
        }
        fixture.appState.setSearchPresented(true);
        WindowFixture::settle();
        fixture.appState.setSearchPresented(false);
        // Settings and activity are presented together and settle once, so both load over the same
        // window.
        fixture.appState.setSettingsPresented(true);
        fixture.appState.setActivityPresented(true);
        WindowFixture::settle();
        fixture.appState.setSettingsPresented(false);
        fixture.appState.setActivityPresented(false);
        // Without this the dark pass would run its section loop with the light pass's task still
        // selected.
        fixture.appState.setSelectedTaskID(std::nullopt);
        QObject *about = SceneItems::builtSheet(window, u"aboutDialog"_s);
        ASSERT_NE(about, nullptr);
        QMetaObject::invokeMethod(about, "open");
        WindowFixture::settle();
        QMetaObject::invokeMethod(about, "close");
        WindowFixture::settle();
        for (const QString &sheetName : { u"filterEditorSheet"_s, u"captureTextSheet"_s }) {
            QObject *sheet = SceneItems::builtSheet(window, sheetName);
            ASSERT_NE(sheet, nullptr) << sheetName.toStdString();
            QMetaObject::invokeMethod(sheet, "open");
            WindowFixture::settle();
            QMetaObject::invokeMethod(sheet, "close");
            WindowFixture::settle();
        }
    }

    // The traces above have gone out of scope here, so the report alone has to tell which warning
    // came up.
    EXPECT_TRUE(capture.warnings().isEmpty()) << capture.report();
}

TEST(ViewLoadTest, WindowOpensAtItsDefaultSizeAndStopsAtItsMinimum)
{
    WindowFixture fixture;
    QQuickWindow *window = fixture.openWindow();
    ASSERT_NE(window, nullptr);

    // Both sizes must match exactly; the minimum is read from the window, and no resize is tried.
    EXPECT_EQ(window->size(), QSize(1280, 800));
    EXPECT_EQ(window->minimumSize(), QSize(1000, 640));
}
