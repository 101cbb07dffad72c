/*
 * Fixes what would otherwise differ between machines, in two steps: environment variables first,
 * since Qt reads some of them while the application object is made, then the settings made in the
 * process just before the tests run.
 */
#include "tests/support/testenvironment.h"

#include "core/support/texts/pluraltexts.h"
#include "tests/support/qmlwarningguard.h"

#include <QCoreApplication>
#include <QLocale>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

void TestEnvironment::pinBeforeApplication(const QTemporaryDir &home)
{
    // A platform set by the caller is kept, while the variables below are overwritten.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("TZ", "Europe/Berlin");
    qputenv("LC_ALL", "en_US.UTF-8");
    qputenv("QT_HASH_SEED", "0");
    qputenv("QUORVALE_HOME", home.path().toUtf8());
}

int TestEnvironment::runAllTests(QCoreApplication &app, int argc, char **argv)
{
    PluralTexts::install(app);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QStandardPaths::setTestModeEnabled(true);

    QmlWarningGuard::install();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
