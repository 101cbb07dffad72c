#include "app/applicationshell.h"
#include "app/onboarding/firstrun.h"
#include "app/onboarding/onboardingcontroller.h"
#include "app/qmlsingletons.h"
#include "core/services/shell/appstate.h"
#include "core/services/shell/settingsstore.h"
#include "core/support/theme/thememanager.h"
#include "platform/memoryuserdefaults.h"
#include "tests/support/fakeclock.h"
#include "tests/support/qmlwarningcapture.h"
#include "tests/support/zonedcalendar.h"

#include <QCoreApplication>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
// A main window hosting the first-run sheet and the recovery alert as the root view does.
const QByteArray hostWindow = R"(
import QtQuick
import QtQuick.Controls
import Quorvale

ApplicationWindow {
    width: 1280
    height: 800
    visible: true
    Loader {
        active: FirstRun.needed
        sourceComponent: OnboardingSheet { objectName: "onboardingSheet"; textScale: 1.2; reduceMotion: true }
    }
    StoreRecoveryAlert { objectName: "recoveryAlert" }
}
)";

TEST(OnboardingSheetTest, TheSheetBlocksTheWindowUntilItsLastButtonSeedsTheStore)
{
    const ZonedCalendar calendar("Europe/Berlin");
    const FakeClock clock(calendar.at(2026, 3, 11, 10, 0));
    MemoryUserDefaults defaults;
    defaults.setValue(u"store.recoveryPending"_s, true);
    SettingsStore settings(defaults);
    ThemeManager theme(defaults);
    ThemeForeign::s_instance = &theme;
    ApplicationShell::Options options;
    options.isTestRun = true;
    ApplicationShell shell(options, defaults, settings);
    QString message;
    ASSERT_TRUE(shell.openStore(&message)) << message.toStdString();
    ApplicationShellForeign::s_instance = &shell;
    FirstRunForeign::s_instance = shell.firstRun();

    QmlWarningCapture warnings;
    {
        QQmlApplicationEngine engine;
        engine.addImportPath(u"qrc:/qt/qml"_s);
        engine.loadData(hostWindow);
        ASSERT_EQ(engine.rootObjects().size(), 1) << warnings.warnings().join(u'\n').toStdString();
        QObject *window = engine.rootObjects().first();
        QObject *sheet = window->findChild<QObject *>(u"onboardingSheet"_s);
        ASSERT_NE(sheet, nullptr);
        EXPECT_TRUE(QTest::qWaitFor([sheet] { return sheet->property("opened").toBool(); }, 2000));
        EXPECT_TRUE(sheet->property("modal").toBool());
        auto *flow = sheet->findChild<OnboardingController *>();
        ASSERT_NE(flow, nullptr);

        flow->primaryAction();
        flow->toggle(u"habits"_s);
        flow->toggle(u"study"_s);
        flow->primaryAction();
        QCoreApplication::processEvents(); // whatever the step left for later has run
        EXPECT_FALSE(settings.hasOnboarded()) << "nothing is written before the last button";
        flow->primaryAction();

        EXPECT_TRUE(settings.hasOnboarded());
        EXPECT_EQ(shell.appState().section(), AppSection::Habits);
        EXPECT_TRUE(QTest::qWaitFor([window] { return !window->findChild<QObject *>(u"onboardingSheet"_s); }, 2000));

        QObject *alert = window->findChild<QObject *>(u"recoveryAlert"_s);
        ASSERT_NE(alert, nullptr);
        EXPECT_TRUE(alert->property("visible").toBool());
        shell.acknowledgeStoreRecovery();
        EXPECT_TRUE(QTest::qWaitFor([alert] { return !alert->property("visible").toBool(); }, 2000));
    }
    EXPECT_TRUE(warnings.warnings().isEmpty()) << warnings.warnings().join(u'\n').toStdString();
    ThemeForeign::s_instance = nullptr;
}
} // namespace
