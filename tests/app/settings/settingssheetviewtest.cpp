#include "tests/app/settings/settingssheetviewtest.h"

#include "app/settings/settingstab.h"
#include "app/window/plaintooltip.h"

#include <QTest>

using namespace Qt::StringLiterals;

// The sheet opens on the tab AppState holds; the rail's arrow keys switch tabs, Home and End go
// to its ends, Escape closes the sheet, and it opens again on the tab it was left on.
TEST_F(SettingsSheetScene, TheRailSwitchesTabsByKeyboardAndEscapeKeepsTheTab)
{
    openOn(u"nonsense"_s);
    ASSERT_TRUE(sheetOpen());
    EXPECT_EQ(text(u"settingsTitle"_s), u"General"_s);
    const auto railHasFocus = [this] {
        for (const QQuickItem *item = window->activeFocusItem(); item; item = item->parentItem()) {
            if (item->objectName() == u"settingsRail"_s)
                return true;
        }
        return false;
    };
    EXPECT_TRUE(railHasFocus()) << (window->activeFocusItem() ? window->activeFocusItem()->metaObject()->className()
                                                              : "none");

    const SettingsTab last = SettingsTabs::all.back();
    const std::pair<Qt::Key, SettingsTab> keys[] = {
        { Qt::Key_Down, SettingsTab::Appearance },
        { Qt::Key_End, last },
        { Qt::Key_Home, SettingsTabs::all.front() },
        { Qt::Key_End, last },
        { Qt::Key_Up, SettingsTabs::all.at(SettingsTabs::all.size() - 2) },
    };
    for (const auto &[key, tab] : keys) {
        SCOPED_TRACE(SettingsTabs::toString(tab).toStdString());
        QTest::keyClick(window, key);
        WindowFixture::settle();
        EXPECT_EQ(fixture.appState.settingsTab(), SettingsTabs::toString(tab));
        EXPECT_EQ(text(u"settingsTitle"_s), SettingsTabs::title(tab));
    }

    QTest::keyClick(window, Qt::Key_Escape);
    WindowFixture::settle();
    EXPECT_FALSE(fixture.appState.settingsPresented());
    EXPECT_FALSE(sheetOpen());

    fixture.appState.setSettingsPresented(true);
    WindowFixture::settle();
    EXPECT_EQ(fixture.appState.settingsTab(),
              SettingsTabs::toString(SettingsTabs::all.at(SettingsTabs::all.size() - 2)));
    expectNoWarnings();
}

// A click on a rail entry, or on a segment of a picker (the calendar's mode switch among them),
// left the keyboard's ring on it; the ring waits for the keys.
TEST_F(SettingsSheetScene, AClickedRailEntryOrSegmentShowsNoRingUntilTheKeysMove)
{
    openOn(u"general"_s);
    const auto ringsIn = [](QQuickItem *root) {
        return SceneItems::allVisible(root, [](const QQuickItem &item) { return item.objectName() == u"focusRing"; })
            .size();
    };
    QQuickItem *rail = visible(u"settingsRail"_s);
    ASSERT_NE(rail, nullptr);
    QQuickItem *appearance = SceneItems::visibleButtonShowing(rail, u"Appearance"_s);
    ASSERT_NE(appearance, nullptr);
    SceneItems::click(window, appearance);
    EXPECT_EQ(fixture.appState.settingsTab(), u"appearance"_s);
    EXPECT_EQ(ringsIn(rail), 0);
    QTest::keyClick(window, Qt::Key_Down);
    WindowFixture::settle();
    EXPECT_EQ(ringsIn(rail), 1);
    QTest::keyClick(window, Qt::Key_Up);
    WindowFixture::settle();

    QQuickItem *picker = visible(u"appearanceModePicker"_s);
    ASSERT_NE(picker, nullptr);
    QQuickItem *light = SceneItems::visibleButtonShowing(picker, u"Light"_s);
    ASSERT_NE(light, nullptr);
    SceneItems::click(window, light);
    EXPECT_TRUE(picker->hasActiveFocus());
    EXPECT_EQ(ringsIn(picker), 0);
    EXPECT_EQ(ringsIn(rail), 0);
    QTest::keyClick(window, Qt::Key_Left);
    WindowFixture::settle();
    EXPECT_EQ(ringsIn(picker), 1);
    expectNoWarnings();
}

// The integrations page fills the content area itself, without the sheet's scroll view.
TEST_F(SettingsSheetScene, IntegrationsFillTheAreaWithoutTheSheetsScrollView)
{
    openOn(u"integrations"_s);

    EXPECT_EQ(text(u"settingsTitle"_s), u"Integrations"_s);
    EXPECT_NE(visible(u"settingsIntegrationsTab"_s), nullptr);
    EXPECT_EQ(visible(u"settingsScroller"_s), nullptr);

    click(u"settingsCloseButton"_s);
    EXPECT_FALSE(fixture.appState.settingsPresented());
    EXPECT_EQ(fixture.appState.settingsTab(), u"integrations"_s);
    expectNoWarnings();
}

// Every tab of the rail comes up under its own title without a warning.
TEST_F(SettingsSheetScene, EveryTabShowsUnderItsTitleWithoutWarnings)
{
    openOn(u"general"_s);
    for (SettingsTab tab : SettingsTabs::all) {
        SCOPED_TRACE(SettingsTabs::toString(tab).toStdString());
        fixture.appState.setSettingsTab(SettingsTabs::toString(tab));
        WindowFixture::settle();
        EXPECT_EQ(text(u"settingsTitle"_s), SettingsTabs::title(tab));
    }
    expectNoWarnings();
}

// At a larger text size the rail widens to its longest title and the sheet with it, and choosing
// a tab by the keys moves nothing.
TEST_F(SettingsSheetScene, TheRailFitsItsTitlesAtLargerText)
{
    fixture.theme.setTextScale(1.3);
    openOn(u"general"_s);
    QQuickItem *rail = visible(u"settingsRail"_s);
    ASSERT_NE(rail, nullptr);
    EXPECT_EQ(SceneItems::cutTexts(rail), QStringList());
    const qreal width = rail->width();
    for (int step = 0; step < 10 && fixture.appState.settingsTab() != u"privacy"_s; ++step) {
        QTest::keyClick(window, Qt::Key_Down);
        WindowFixture::settle();
    }
    EXPECT_EQ(fixture.appState.settingsTab(), u"privacy"_s);
    EXPECT_EQ(SceneItems::cutTexts(rail), QStringList());
    EXPECT_EQ(rail->width(), width);
    expectNoWarnings();
}

// At a larger text size the segmented pickers keep their whole words: they grow or wrap.
TEST_F(SettingsSheetScene, SegmentedPickersKeepTheirWordsAtLargerText)
{
    fixture.theme.setTextScale(1.3);
    const struct {
        const char16_t *tab;
        const char16_t *picker;
    } pickers[] = { { u"appearance", u"appearanceModePicker" }, { u"general", u"firstWeekdayPicker" } };
    openOn(u"general"_s);
    for (const auto &p : pickers) {
        SCOPED_TRACE(QString::fromUtf16(p.picker).toStdString());
        fixture.appState.setSettingsTab(QString::fromUtf16(p.tab));
        WindowFixture::settle();
        QQuickItem *picker = visible(QString::fromUtf16(p.picker));
        ASSERT_NE(picker, nullptr);
        EXPECT_EQ(SceneItems::cutTexts(picker), QStringList());
    }
    expectNoWarnings();
}

// A rail entry shows its whole title, so the pointer over it brings no tooltip to cover the
// entry above.
TEST_F(SettingsSheetScene, TheRailRepeatsNoTitleItShowsWholeInATooltip)
{
    openOn(u"general"_s);
    QQuickItem *rail = visible(u"settingsRail"_s);
    ASSERT_NE(rail, nullptr);
    const QList<QQuickItem *> entries =
        SceneItems::allVisible(rail, [](const QQuickItem &item) { return item.inherits("QQuickTabButton"); });
    ASSERT_EQ(entries.size(), qsizetype(SettingsTabs::all.size()));
    for (QQuickItem *entry : entries) {
        SCOPED_TRACE(entry->property("text").toString().toStdString());
        QTest::mouseMove(window, SceneItems::centreOf(entry));
        WindowFixture::settle();
        ASSERT_TRUE(entry->property("hovered").toBool());
        const QObject *tip = entry->findChild<PlainToolTip *>();
        ASSERT_NE(tip, nullptr);
        EXPECT_FALSE(tip->property("visible").toBool());
    }
    expectNoWarnings();
}
