#include "core/support/texts/pluraltexts.h"
#include "tests/support/qmlwarningguard.h"

#include <QGuiApplication>
#include <QLocale>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Pins what the tests may depend on: platform, locale, time zone, hash seed and a private home;
// any warning of QML fails the test that caused it.
int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("TZ", "Europe/Berlin");
    qputenv("LC_ALL", "en_US.UTF-8");
    qputenv("QT_HASH_SEED", "0");
    QTemporaryDir home;
    qputenv("QUORVALE_HOME", home.path().toUtf8());

    QGuiApplication app(argc, argv);
    PluralTexts::install(app);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QStandardPaths::setTestModeEnabled(true);

    QmlWarningGuard::install();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
