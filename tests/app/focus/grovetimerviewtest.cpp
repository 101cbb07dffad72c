#include "app/focus/groveminitimer.h"
#include "app/window/accessibleattached.h"
#include "core/services/focus/focusengine.h"
#include "tests/app/support/sceneitems.h"
#include "tests/app/support/screenreader.h"
#include "tests/app/support/windowfixture.h"
#include "tests/support/qmlwarningcapture.h"

#include <QAccessibleInterface>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <cmath>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
QQuickItem *item(QQuickWindow *window, const QString &name)
{
    return window->findChild<QQuickItem *>(name);
}

// The name of the symbol a button draws, empty when it draws none.
QString shownSymbol(QQuickItem *button)
{
    const QQuickItem *icon = SceneItems::firstVisible(
        button, [](const QQuickItem &candidate) { return !candidate.property("name").toString().isEmpty(); });
    return icon ? icon->property("name").toString() : QString();
}
} // namespace

// The timer page in the real window: its buttons and the Space key drive the engine, the labels
// follow it, and its mini-timer button shows and hides the floating timer.
TEST(GroveTimerViewTest, ButtonsAndSpaceDriveTheTimer)
{
    QmlWarningCapture capture;
    WindowFixture fixture;
    QQuickWindow *window = fixture.openWindow();
    ASSERT_NE(window, nullptr) << capture.report();
    fixture.appState.setSection(AppSection::Pomodoro);
    WindowFixture::settle();

    QQuickItem *primary = item(window, u"primaryButton"_s);
    QQuickItem *remaining = item(window, u"remainingLabel"_s);
    ASSERT_NE(primary, nullptr) << capture.report();
    ASSERT_NE(remaining, nullptr);
    EXPECT_EQ(primary->property("text").toString(), u"Start"_s);
    EXPECT_EQ(shownSymbol(primary), u"play.fill"_s);
    EXPECT_EQ(remaining->property("text").toString(), u"25:00"_s);

    SceneItems::click(window, primary);
    EXPECT_EQ(fixture.focusEngine.phase(), FocusEngine::Phase::Running);
    EXPECT_EQ(primary->property("text").toString(), u"Pause"_s);
    EXPECT_EQ(shownSymbol(primary), u"pause.fill"_s);
    fixture.clock.advance(60);
    (void)fixture.focusEngine.tick();
    WindowFixture::settle();
    EXPECT_EQ(remaining->property("text").toString(), u"24:00"_s);

    QTest::keyClick(window, Qt::Key_Space);
    WindowFixture::settle();
    EXPECT_EQ(fixture.focusEngine.phase(), FocusEngine::Phase::Paused);
    EXPECT_EQ(primary->property("text").toString(), u"Resume"_s);
    EXPECT_EQ(shownSymbol(primary), u"play.fill"_s);
    QTest::keyClick(window, Qt::Key_Space);
    WindowFixture::settle();
    EXPECT_EQ(fixture.focusEngine.phase(), FocusEngine::Phase::Running);

    QQuickItem *miniButton = item(window, u"miniTimerButton"_s);
    ASSERT_NE(miniButton, nullptr);
    SceneItems::click(window, miniButton);
    GroveMiniTimer &miniTimer = fixture.windows->miniTimer();
    EXPECT_TRUE(miniTimer.isPresented());
    ASSERT_NE(miniTimer.panel(), nullptr);
    EXPECT_TRUE(miniTimer.panel()->isVisible());
    EXPECT_TRUE(miniTimer.panel()->flags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(miniTimer.panel()->flags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(miniTimer.panel()->size(), GroveMiniTimer::panelSize);

    QQuickItem *giveUp = item(miniTimer.panel(), u"giveUpButton"_s);
    ASSERT_NE(giveUp, nullptr);
    SceneItems::click(miniTimer.panel(), giveUp);
    SceneItems::click(miniTimer.panel(), giveUp);
    EXPECT_EQ(fixture.focusEngine.phase(), FocusEngine::Phase::Idle);
    EXPECT_FALSE(miniTimer.isPresented()) << "giving up closes the mini timer";
    EXPECT_FALSE(miniTimer.panel()->isVisible());
    EXPECT_EQ(primary->property("text").toString(), u"Start"_s);

    fixture.focusEngine.selectMode(FocusEngine::Mode::ShortBreak);
    WindowFixture::settle();
    QQuickItem *skip = item(window, u"skipButton"_s);
    ASSERT_NE(skip, nullptr);
    EXPECT_TRUE(skip->isVisible());
    EXPECT_EQ(shownSymbol(skip), u"forward.end.fill"_s);

    EXPECT_TRUE(capture.warnings().isEmpty()) << capture.report();
}

// A task picked from "Focus on…" with the mouse is linked and the menu is gone, so the next key
// can't pick another.
TEST(GroveTimerViewTest, PickingATaskToFocusOnLinksItAndClosesTheMenu)
{
    QmlWarningCapture capture;
    WindowFixture fixture;
    QQuickWindow *window = fixture.openWindow();
    ASSERT_NE(window, nullptr) << capture.report();
    fixture.appState.setSection(AppSection::Pomodoro);
    WindowFixture::settle();
    QQuickItem *button = SceneItems::visibleNamed(window->contentItem(), u"taskMenuButton"_s);
    ASSERT_NE(button, nullptr);
    // The page's menus are built as they first open.
    for (const QString &menu : { u"taskMenu"_s, u"plantMenu"_s })
        EXPECT_EQ(window->findChild<QObject *>(menu), nullptr) << menu.toStdString();

    SceneItems::click(window, button);
    QObject *menu = window->findChild<QObject *>(u"taskMenu"_s);
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(menu->property("opened").toBool());
    QQuickItem *entry = SceneItems::visibleNamed(window->contentItem(), u"linkTaskItem"_s);
    ASSERT_NE(entry, nullptr);
    const QString picked = entry->property("text").toString();
    SceneItems::click(window, entry);
    for (int frame = 0; frame < 3; ++frame) {
        (void)WindowFixture::drawFrame(*window);
        WindowFixture::settle();
    }

    EXPECT_EQ(fixture.focusEngine.linkedTaskTitle(), picked);
    EXPECT_FALSE(menu->property("visible").toBool());
    EXPECT_EQ(button->property("text").toString(), picked);
    EXPECT_TRUE(capture.warnings().isEmpty()) << capture.report();
}

// At a larger text size the mode picker shows each mode whole, and the title of the linked task
// under the timer sits centred on the ring, however short it is.
TEST(GroveTimerViewTest, ModesReadWholeAndTheLinkedTaskSitsCentredAtLargerText)
{
    QmlWarningCapture capture;
    WindowFixture fixture;
    fixture.theme.setTextScale(1.3);
    QQuickWindow *window = fixture.openWindow();
    ASSERT_NE(window, nullptr) << capture.report();
    fixture.appState.setSection(AppSection::Pomodoro);
    WindowFixture::settle();

    QQuickItem *page = item(window, u"primaryButton"_s)->parentItem()->parentItem();
    EXPECT_EQ(SceneItems::cutTexts(page), QStringList());

    fixture.focusEngine.setLinkedTask(QUuid::createUuid(), u"Tax"_s);
    fixture.focusEngine.start();
    WindowFixture::settle();
    QQuickItem *row = item(window, u"linkedTaskRow"_s);
    QQuickItem *title = item(window, u"linkedTaskLabel"_s);
    QQuickItem *ring = item(window, u"remainingLabel"_s);
    ASSERT_NE(row, nullptr);
    ASSERT_NE(title, nullptr);
    ASSERT_TRUE(row->isVisible());
    // The visible run, from the symbol to the title's last letter, around the ring's centre line;
    // a row that takes the whole width shows a short title to the left of it.
    const auto offCentre = [&] {
        const double shownLeft = row->mapToScene({}).x();
        const double shownRight = title->mapToScene({}).x() + title->property("contentWidth").toReal();
        return (shownLeft + shownRight) / 2 - ring->mapToScene({ ring->width() / 2, 0 }).x();
    };
    (void)QTest::qWaitFor([&] { return std::abs(offCentre()) <= 1.5; }, 2000);
    EXPECT_NEAR(offCentre(), 0, 1.5);
    EXPECT_TRUE(capture.warnings().isEmpty()) << capture.report();
}

// Coming into the Focus section, a reader hears where the keys land, not the timer's cycle and
// growth texts read as a block: the ring's description holds them.
TEST(GroveTimerViewTest, AReaderComingInHearsNoBlockOfTheGrovesTexts)
{
    QmlWarningCapture capture;
    WindowFixture fixture;
    QQuickWindow *window = fixture.openWindow();
    ASSERT_NE(window, nullptr) << capture.report();
    fixture.appState.setSection(AppSection::Pomodoro);
    WindowFixture::settle();
    ScreenReader::start();
    QQuickItem *section = SceneItems::visibleNamed(window->contentItem(), u"sectionHost"_s);
    ASSERT_NE(section, nullptr);
    const QStringList read = ScreenReader::textsReadOnEntering(section);
    EXPECT_TRUE(read.isEmpty()) << read.join(u" | "_s).toStdString();
    // The bridge tells a reader what shows by its visibility, faded or not, so a faded text is
    // read too: the last reward's points ("Earned 0 points") were, before any session.
    const QList<QQuickItem *> faded = SceneItems::allVisible(section, [](const QQuickItem &shown) {
        return qFuzzyIsNull(shown.opacity()) && AccessibleAttached::find(shown) != nullptr;
    });
    for (QQuickItem *shown : faded)
        ADD_FAILURE() << "faded but shown to a reader: "
                      << ScreenReader::nodeOf(shown)->text(QAccessible::Name).toStdString();
    const QAccessibleInterface *ring = ScreenReader::nodeOf(item(window, u"timerRing"_s));
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(ring->text(QAccessible::Description),
              u"0 of 4 focus sessions this cycle. A 25 minute session grows a mature Sprout."_s);
    EXPECT_TRUE(capture.warnings().isEmpty()) << capture.report();
}
