/*
 * Gives view tests a window with the settings sheet open, its data kept in a temporary home
 * folder. A test calls openOn first, then finds items by object name among the visible ones,
 * clicks or reads them, and ends with expectNoWarnings.
 */
#pragma once

#include "tests/app/support/sceneitems.h"
#include "tests/app/support/windowfixture.h"
#include "tests/support/qmlwarningcapture.h"
#include "tests/support/scopedenvironment.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// The main window with its settings sheet open on a tab, driven through the real QML offscreen.
class SettingsSheetScene : public ::testing::Test {
protected:
    // The desktop's programs this machine stands for, such as its settings program.
    explicit SettingsSheetScene(QStringList installedPrograms = {})
        : fixture(std::move(installedPrograms))
    {
    }

    // The tab is set before the sheet is presented, so the sheet comes up on it without a switch.
    void openOn(const QString &tab)
    {
        window = fixture.openWindow();
        ASSERT_NE(window, nullptr) << warnings.report();
        fixture.appState.setSettingsTab(tab);
        fixture.appState.setSettingsPresented(true);
        WindowFixture::settle();
    }
    [[nodiscard]] QQuickItem *visible(const QString &name) const
    {
        return SceneItems::visibleNamed(window->contentItem(), name);
    }
    // Looks through all child objects, as a closed sheet may still exist; its visible property
    // decides, and no sheet counts as closed.
    [[nodiscard]] bool sheetOpen() const
    {
        const QObject *sheet = window->findChild<QObject *>(QStringLiteral("settingsSheet"));
        return sheet && sheet->property("visible").toBool();
    }
    // An item that is not visible gives an empty string, so a match with non-empty text also
    // proves the item is shown.
    [[nodiscard]] QString text(const QString &name) const
    {
        const QQuickItem *item = visible(name);
        return item ? item->property("text").toString() : QString();
    }
    void click(const QString &name)
    {
        QQuickItem *item = visible(name);
        ASSERT_NE(item, nullptr) << name.toStdString();
        SceneItems::scrollIntoView(item);
        SceneItems::click(window, item);
    }
    [[nodiscard]] QList<QQuickItem *> allVisible(const QString &name) const
    {
        return SceneItems::allVisible(window->contentItem(),
                                      [&name](const QQuickItem &item) { return item.objectName() == name; });
    }
    void expectNoWarnings() const { EXPECT_TRUE(warnings.warnings().isEmpty()) << warnings.report(); }

    // The order of these members matters: the capture stands before the window can load, and the
    // variable needs the folder's path and must be set before the fixture is built. Destruction
    // runs the other way, so the fixture goes first.
    QmlWarningCapture warnings;
    // The backups folder and the container live here while the test runs.
    QTemporaryDir home;
    ScopedEnvironmentVariable homeVariable { "QUORVALE_HOME", home.path().toUtf8() };
    WindowFixture fixture;
    // Null until openOn has run; the helpers above use it without a check.
    QQuickWindow *window = nullptr;
};
