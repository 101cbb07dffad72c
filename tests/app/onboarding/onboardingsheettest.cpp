#include "app/applicationshell.h"
#include "app/menuchoice.h"
#include "app/onboarding/firstrun.h"
#include "app/onboarding/onboardingcontroller.h"
#include "app/qmlsingletons.h"
#include "app/theme/applicationstyle.h"
#include "app/theme/symbolfont.h"
#include "app/window/appcommands.h"
#include "core/models/appsection.h"
#include "core/services/shell/appstate.h"
#include "core/services/shell/settingsstore.h"
#include "core/support/theme/thememanager.h"
#include "platform/memoryuserdefaults.h"
#include "tests/app/support/sceneitems.h"
#include "tests/app/support/screenreader.h"
#include "tests/app/support/windowfixture.h"
#include "tests/support/fakeclock.h"
#include "tests/support/qmlwarningcapture.h"
#include "tests/support/zonedcalendar.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSet>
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
        sourceComponent: OnboardingSheet { objectName: "onboardingSheet"; reduceMotion: true }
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
    theme.setTextScale(1.2);
    ThemeForeign::s_instance = &theme;
    SymbolFont symbols;
    SymbolsForeign::s_instance = &symbols;
    ApplicationShell::Options options;
    options.isTestRun = true;
    ApplicationShell shell(options, defaults, settings);
    QString message;
    ASSERT_TRUE(shell.openStore(&message)) << message.toStdString();
    ApplicationShellForeign::s_instance = &shell;
    FirstRunForeign::s_instance = shell.firstRun();
    AppState appState(settings);
    AppCommands commands(appState);
    CommandsForeign::s_instance = &commands;

    QmlWarningCapture warnings;
    // As the window does, so a later test in this process gets the same controls.
    ApplicationStyle::apply();
    {
        QQmlApplicationEngine engine;
        engine.addImportPath(u"qrc:/qt/qml"_s);
        engine.loadData(hostWindow);
        ASSERT_EQ(engine.rootObjects().size(), 1) << warnings.warnings().join(u'\n').toStdString();
        QObject *window = engine.rootObjects().constFirst();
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
        // Return gives its one answer.
        auto *quickWindow = qobject_cast<QQuickWindow *>(window);
        ASSERT_NE(quickWindow, nullptr);
        QTest::keyClick(quickWindow, Qt::Key_Return);
        EXPECT_TRUE(QTest::qWaitFor([alert] { return !alert->property("visible").toBool(); }, 2000));
        EXPECT_FALSE(shell.storeRecoveryPresented());
    }
    EXPECT_TRUE(warnings.warnings().isEmpty()) << warnings.warnings().join(u'\n').toStdString();
    ThemeForeign::s_instance = nullptr;
    SymbolsForeign::s_instance = nullptr;
    CommandsForeign::s_instance = nullptr;
}

// A main window that opens on the first-run sheet, as a new user's does.
class OnboardingSheetWindowTest : public ::testing::Test {
protected:
    // The sheet once it is open over the window, its steps in `flow`; null, and the test fails,
    // when it isn't.
    QObject *openSheet()
    {
        fixture.settings.setHasOnboarded(false);
        window = fixture.openWindow();
        QObject *host = window ? window->findChild<QObject *>(u"onboardingHost"_s) : nullptr;
        auto *sheet = host ? host->property("item").value<QObject *>() : nullptr;
        if (sheet == nullptr || !QTest::qWaitFor([sheet] { return sheet->property("opened").toBool(); }, 2000)) {
            ADD_FAILURE() << "no first-run sheet opened " << warnings.report();
            return nullptr;
        }
        flow = sheet->findChild<OnboardingController *>();
        if (flow == nullptr) {
            ADD_FAILURE() << "the sheet has no steps";
            return nullptr;
        }
        return sheet;
    }
    // The names of what a reader's review meets outside the sheet and the menu bar.
    [[nodiscard]] QStringList readerNamesBehind(QObject *sheet) const
    {
        const QQuickItem *sheetItem = sheet->property("contentItem").value<QQuickItem *>()->parentItem();
        QStringList behind;
        for (QAccessibleInterface *node : ScreenReader::nodesUnder(window)) {
            auto *item = qobject_cast<QQuickItem *>(node->object());
            bool inMenuBar = false;
            for (QQuickItem *up = item; up && !inMenuBar; up = up->parentItem())
                inMenuBar = up->inherits("QQuickMenuBar");
            if (item && item != sheetItem && !sheetItem->isAncestorOf(item) && !inMenuBar && !node->state().invisible)
                behind.append(node->text(QAccessible::Name));
        }
        return behind;
    }

    QmlWarningCapture warnings;
    WindowFixture fixture;
    QQuickWindow *window = nullptr;
    OnboardingController *flow = nullptr;
};

// By keyboard alone: Return moves on, Tab walks the use cases and the sheet's own controls only,
// each with its ring, Space picks the one that has the focus and Return finishes. Meanwhile the
// window's menu bar stays in reach of the mouse.
TEST_F(OnboardingSheetWindowTest, TheKeyboardAloneFinishesTheSheetAndTheFocusStaysInIt)
{
    QObject *sheet = openSheet();
    ASSERT_NE(sheet, nullptr);
    auto *content = sheet->property("contentItem").value<QQuickItem *>();
    ASSERT_NE(content, nullptr);
    QQuickItem *scope = content->parentItem();
    // The keys start on Get Started, with its ring, so Return answers the button that shows them.
    WindowFixture::settle();
    QQuickItem *opening = window->activeFocusItem();
    ASSERT_NE(opening, nullptr);
    EXPECT_EQ(opening->objectName(), u"onboardingPrimaryButton"_s);
    EXPECT_NE(SceneItems::visibleNamed(opening, u"focusRing"_s), nullptr);

    QTest::keyClick(window, Qt::Key_Return);
    WindowFixture::settle();
    const QList<QQuickItem *> cards = SceneItems::allVisible(
        window->contentItem(), [](const QQuickItem &item) { return item.objectName() == u"useCaseCard"_s; });
    ASSERT_GE(cards.size(), 3);

    QSet<QQuickItem *> cardsReached;
    for (int press = 0; press < 2 * (cards.size() + 3); ++press) {
        QTest::keyClick(window, press % 5 == 4 ? Qt::Key_Backtab : Qt::Key_Tab);
        QQuickItem *focused = window->activeFocusItem();
        ASSERT_NE(focused, nullptr);
        ASSERT_TRUE(scope->isAncestorOf(focused)) << press << " " << focused->metaObject()->className();
        if (cards.contains(focused))
            cardsReached.insert(focused);
        WindowFixture::settle();
        EXPECT_NE(SceneItems::visibleNamed(focused, u"focusRing"_s), nullptr)
            << press << " " << focused->metaObject()->className();
    }
    EXPECT_EQ(cardsReached.size(), cards.size());

    // Space on the second card picks it, and the focus stays on that card to pick the next.
    QQuickItem *second = cards.at(1);
    second->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(window, Qt::Key_Space);
    WindowFixture::settle();
    EXPECT_EQ(flow->selection().size(), 1);
    EXPECT_EQ(window->activeFocusItem(), second);
    EXPECT_NE(SceneItems::visibleNamed(second, u"focusRing"_s), nullptr);
    QTest::keyClick(window, Qt::Key_Tab);
    QTest::keyClick(window, Qt::Key_Space);
    WindowFixture::settle();
    EXPECT_EQ(flow->selection().size(), 2);
    // Continue, now that it can be pressed, is a Tab stop with its ring too.
    for (int press = 0;
         press < cards.size() + 2 && window->activeFocusItem()->objectName() != u"onboardingPrimaryButton"_s; ++press)
        QTest::keyClick(window, Qt::Key_Tab);
    WindowFixture::settle();
    ASSERT_EQ(window->activeFocusItem()->objectName(), u"onboardingPrimaryButton"_s);
    EXPECT_NE(SceneItems::visibleNamed(window->activeFocusItem(), u"focusRing"_s), nullptr);

    QQuickItem *fileMenu = SceneItems::visibleButtonShowing(window->contentItem(), u"&File"_s);
    ASSERT_NE(fileMenu, nullptr);
    SceneItems::click(window, fileMenu);
    auto *menu = fileMenu->property("menu").value<QObject *>();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->property("visible").toBool());
    QMetaObject::invokeMethod(menu, "close");
    WindowFixture::settle();

    QTest::keyClick(window, Qt::Key_Return);
    WindowFixture::settle();
    QTest::keyClick(window, Qt::Key_Return);
    WindowFixture::settle();
    EXPECT_TRUE(fixture.settings.hasOnboarded());
    EXPECT_TRUE(warnings.warnings().isEmpty()) << warnings.report();
}

// The use cases by keys: the arrows walk the cards, the focused card's ring shows whole, and Return
// picks the focused card as Space does, staying on the step, while on a button it moves on.
TEST_F(OnboardingSheetWindowTest, TheArrowsWalkTheCardsAndReturnPicksTheFocusedOne)
{
    // The step in place, not sliding in.
    fixture.theme.setReduceMotion(true);
    QObject *sheet = openSheet();
    ASSERT_NE(sheet, nullptr);
    WindowFixture::settle();
    QTest::keyClick(window, Qt::Key_Return);
    WindowFixture::settle();
    ASSERT_EQ(flow->step(), 1);
    QList<QQuickItem *> cards = SceneItems::allVisible(
        window->contentItem(), [](const QQuickItem &item) { return item.objectName() == u"useCaseCard"_s; });
    std::ranges::sort(cards, {}, [](const QQuickItem *card) { return card->mapToScene({}).y(); });
    ASSERT_GE(cards.size(), 3);
    ASSERT_EQ(window->activeFocusItem(), cards.at(0));

    const std::pair<Qt::Key, int> walk[] = {
        { Qt::Key_Down, 1 }, { Qt::Key_Down, 2 }, { Qt::Key_Up, 1 }, { Qt::Key_Up, 0 }, { Qt::Key_Up, 0 }
    };
    for (const auto &[key, at] : walk) {
        QTest::keyClick(window, key);
        WindowFixture::settle();
        ASSERT_EQ(window->activeFocusItem(), cards.at(at)) << at;
        const QQuickItem *ring = SceneItems::visibleNamed(cards.at(at), u"focusRing"_s);
        ASSERT_NE(ring, nullptr) << at;
        EXPECT_EQ(SceneItems::unclippedPart(ring), SceneItems::sceneRectOf(ring)) << at;
    }
    QTest::keyClick(window, Qt::Key_Down);
    QTest::keyClick(window, Qt::Key_Return);
    WindowFixture::settle();
    EXPECT_EQ(flow->step(), 1);
    ASSERT_EQ(flow->selection().size(), 1);
    EXPECT_EQ(flow->selection().constFirst(), cards.at(1)->property("useCase").value<MenuChoice>().value.toString());
    EXPECT_EQ(window->activeFocusItem(), cards.at(1));
    QTest::keyClick(window, Qt::Key_Return);
    WindowFixture::settle();
    EXPECT_TRUE(flow->selection().isEmpty());
    EXPECT_EQ(flow->step(), 1);
    EXPECT_TRUE(warnings.warnings().isEmpty()) << warnings.report();
}

// Return presses the button that has the keys: on a focused Back it goes back, not on.
TEST_F(OnboardingSheetWindowTest, ReturnOnAFocusedBackGoesBack)
{
    QObject *sheet = openSheet();
    ASSERT_NE(sheet, nullptr);
    WindowFixture::settle();
    QTest::keyClick(window, Qt::Key_Return);
    WindowFixture::settle();
    ASSERT_EQ(flow->step(), 1);
    QTest::keyClick(window, Qt::Key_Space);
    const auto backHasTheKeys = [this] {
        return window->activeFocusItem() && window->activeFocusItem()->property("text") == u"Back"_s;
    };
    for (int press = 0; press < 20 && !backHasTheKeys(); ++press)
        QTest::keyClick(window, Qt::Key_Tab);
    ASSERT_TRUE(backHasTheKeys());

    QTest::keyClick(window, Qt::Key_Return);
    WindowFixture::settle();

    EXPECT_EQ(flow->step(), 0);
    EXPECT_FALSE(fixture.settings.hasOnboarded());
    EXPECT_TRUE(warnings.warnings().isEmpty()) << warnings.report();
}

// Through a screen reader's actions alone: Press moves on, Toggle and Press pick and drop a use
// case, and Continue, while it can't act, says why and takes neither the focus nor a Press.
// The reader's review meets the sheet and the menu bar, never the window behind.
TEST_F(OnboardingSheetWindowTest, AScreenReaderPicksUseCasesByItsActionsAndReviewsOnlyTheSheet)
{
    QObject *sheet = openSheet();
    ASSERT_NE(sheet, nullptr);
    ScreenReader::start();
    WindowFixture::settle();

    const QStringList behind = readerNamesBehind(sheet);
    EXPECT_TRUE(behind.isEmpty()) << behind.join(u", "_s).toStdString();

    const auto node = [this](const QString &name) -> QAccessibleInterface * {
        for (QAccessibleInterface *node : ScreenReader::nodesUnder(window)) {
            if (node->text(QAccessible::Name) == name && !node->state().invisible)
                return node;
        }
        return nullptr;
    };
    const auto act = [&node](const QString &name, const QString &action) {
        QAccessibleInterface *target = node(name);
        ASSERT_NE(target, nullptr) << name.toStdString();
        ASSERT_NE(target->actionInterface(), nullptr);
        ASSERT_TRUE(target->actionInterface()->actionNames().contains(action)) << name.toStdString();
        target->actionInterface()->doAction(action);
        WindowFixture::settle();
    };
    act(u"Get Started"_s, QAccessibleActionInterface::pressAction());
    ASSERT_EQ(flow->step(), 1);

    QAccessibleInterface *next = node(u"Continue"_s);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->text(QAccessible::Description), u"Select at least one to continue"_s);
    EXPECT_FALSE(next->state().focusable);
    act(u"Continue"_s, QAccessibleActionInterface::pressAction());
    EXPECT_EQ(flow->step(), 1);

    const QVariantList useCases = flow->useCases();
    ASSERT_GE(useCases.size(), 2);
    const QString first = useCases.at(0).value<MenuChoice>().accessibleName;
    const QString second = useCases.at(1).value<MenuChoice>().accessibleName;
    struct Pick {
        QString card;
        QString action;
        qsizetype picked;
    };
    const Pick picks[] = {
        { first, QAccessibleActionInterface::toggleAction(), 1 },
        { second, QAccessibleActionInterface::pressAction(), 2 },
        { first, QAccessibleActionInterface::toggleAction(), 1 },
    };
    for (const Pick &pick : picks) {
        SCOPED_TRACE(pick.card.toStdString());
        act(pick.card, pick.action);
        EXPECT_EQ(flow->selection().size(), pick.picked);
    }
    QAccessibleInterface *secondCard = node(second);
    ASSERT_NE(secondCard, nullptr);
    EXPECT_TRUE(secondCard->state().checked);
    ASSERT_FALSE(flow->selection().isEmpty());
    EXPECT_EQ(flow->primaryUseCase(), flow->selection().constFirst());

    next = node(u"Continue"_s);
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(next->state().focusable);
    act(u"Continue"_s, QAccessibleActionInterface::pressAction());
    EXPECT_EQ(flow->step(), 2);
    EXPECT_TRUE(warnings.warnings().isEmpty()) << warnings.report();
}
} // namespace

namespace {
// What the window builds behind the sheet once it is up (the calendar, made ahead as the start
// settles) stays out of a reader's review too, also once it shows (a link that opens it).
TEST_F(OnboardingSheetWindowTest, WhatIsBuiltBehindTheSheetStaysOutOfTheReadersTree)
{
    QObject *sheet = openSheet();
    ASSERT_NE(sheet, nullptr);
    ScreenReader::start();
    ASSERT_EQ(window->findChild<QObject *>(u"calendarToolbar"_s), nullptr) << "built before the sheet opened";
    ASSERT_TRUE(
        QTest::qWaitFor([this] { return window->findChild<QObject *>(u"calendarToolbar"_s) != nullptr; }, 10000));
    WindowFixture::settle();
    fixture.appState.setSection(AppSection::Calendar);
    WindowFixture::settle();

    // What the last turn built is taken out a turn later; a loaded machine builds in more turns.
    QStringList behind;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            behind = readerNamesBehind(sheet);
            return behind.isEmpty();
        },
        10000))
        << behind.join(u", "_s).toStdString();
    EXPECT_TRUE(warnings.warnings().isEmpty()) << warnings.report();
}

// The sheet keeps the window behind from a reader without moving anything in the reader's tree:
// what lies behind has the parent it keeps once the sheet is gone. Its controls were taken out one
// by one, so what lay under them hung from the window meanwhile, and a reader keeps the parent it
// first learns of: the calendar's days, built behind the sheet, were never heard in the Calendar
// section, nor the task list in the Tasks section.
TEST_F(OnboardingSheetWindowTest, NothingBehindTheSheetChangesItsParentForAReader)
{
    QObject *sheet = openSheet();
    ASSERT_NE(sheet, nullptr);
    ScreenReader::start();
    fixture.appState.setSection(AppSection::Calendar);
    QQuickItem *month = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const QList<QQuickItem *> built = SceneItems::allNamed(window->contentItem(), u"calendarMonthView"_s);
            month = built.value(0);
            return month != nullptr;
        },
        10000));
    QQuickItem *list = SceneItems::allNamed(window->contentItem(), u"taskList"_s).value(0);
    ASSERT_NE(list, nullptr);
    WindowFixture::settle();
    const auto parentOf = [](QQuickItem *item) -> QObject * {
        QAccessibleInterface *node = ScreenReader::nodeOf(item);
        QAccessibleInterface *parent = node ? node->parent() : nullptr;
        return parent ? parent->object() : nullptr;
    };
    const QObject *monthParent = parentOf(month);
    const QObject *listParent = parentOf(list);

    fixture.settings.setHasOnboarded(true);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !window->findChild<OnboardingController *>(); }, 10000));
    WindowFixture::settle();
    EXPECT_EQ(monthParent, parentOf(month));
    EXPECT_EQ(listParent, parentOf(list));
    EXPECT_NE(monthParent, window) << "hangs from the window, not its section";
}

// With a reader on, each step takes the keys: the use cases' step on its first card, the summary
// on its button, and past the sheet the first control of the section it opened to, named by it.
// Each text of a step is in the reader's tree once, which a reader reads with the dialog the keys
// enter: a pane named by the step and the cards' own texts had them read two and three times.
TEST_F(OnboardingSheetWindowTest, EachStepTakesTheKeysAndAReaderHearsEachTextOnce)
{
    QObject *sheet = openSheet();
    ASSERT_NE(sheet, nullptr);
    ScreenReader::start();
    // The texts of the sheet that more than one of its nodes says; the summary's notice, said as
    // the keys go to its button, aside.
    const auto repeatedTexts = [this] {
        QStringList names;
        QStringList texts;
        for (QAccessibleInterface *node : ScreenReader::nodesUnder(window)) {
            const QString name = node->text(QAccessible::Name);
            if (node->state().invisible || name.isEmpty() || node->role() == QAccessible::Notification)
                continue;
            names.append(name);
            if (node->role() == QAccessible::StaticText || node->role() == QAccessible::Heading)
                texts.append(name);
        }
        QStringList repeated;
        for (const QString &text : texts) {
            if (names.filter(text).size() > 1)
                repeated.append(text);
        }
        return repeated;
    };
    struct Step {
        const char *what;
        Qt::Key key;
        QString focused;
    };
    const Step steps[] = {
        { "Get Started", Qt::Key_Return, u"Study planning"_s },
        { "a pick", Qt::Key_Space, u"Study planning"_s },
        // Backwards from the first card, the Tab round inside the sheet comes to its last button.
        { "to Continue", Qt::Key_Backtab, u"Continue"_s },
        { "Continue", Qt::Key_Return, u"Start Using Quorvale"_s },
        // Study planning opens on the focus timer.
        { "Start Using Quorvale", Qt::Key_Return, QString() },
    };
    EXPECT_TRUE(repeatedTexts().isEmpty()) << repeatedTexts().join(u" | "_s).toStdString();
    for (const Step &step : steps) {
        SCOPED_TRACE(step.what);
        QTest::keyClick(window, step.key);
        WindowFixture::settle();
        if (!step.focused.isEmpty()) {
            EXPECT_TRUE(repeatedTexts().isEmpty()) << repeatedTexts().join(u" | "_s).toStdString();
        }
        QAccessibleInterface *focused = ScreenReader::focusedNodeUnder(window);
        ASSERT_NE(focused, nullptr);
        const QString name = focused->text(QAccessible::Name);
        EXPECT_TRUE(step.focused.isEmpty() ? !name.isEmpty() : name.startsWith(step.focused)) << name.toStdString();
    }
    EXPECT_TRUE(fixture.settings.hasOnboarded());
    EXPECT_EQ(fixture.appState.section(), AppSection::Pomodoro);
}
} // namespace
