#include "app/focus/pomodorocontroller.h"
#include "core/models/forestprofile.h"
#include "platform/store/modelcontext.h"
#include "tests/app/support/sceneitems.h"
#include "tests/app/support/windowfixture.h"
#include "tests/support/qmlwarningcapture.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
QQuickItem *item(QObject *root, const QString &name)
{
    return root->findChild<QQuickItem *>(name);
}

QString text(QObject *root, const QString &name)
{
    QQuickItem *label = item(root, name);
    return label ? label->property("text").toString() : u"(missing)"_s;
}

// The window on the Focus section's statistics page.
QQuickWindow *openStatsPage(WindowFixture &fixture)
{
    QQuickWindow *window = fixture.openWindow();
    if (!window)
        return nullptr;
    fixture.appState.setSection(AppSection::Pomodoro);
    WindowFixture::settle();
    if (auto *frame = window->findChild<PomodoroController *>())
        frame->setTab(PomodoroController::StatsTab);
    WindowFixture::settle();
    return window;
}
} // namespace

// The daily goal card in the real window: a click on its stepper steps the goal and gives the
// stepper the keys, the arrow keys step it on, each step is saved and the card follows.
TEST(GroveStatsViewTest, TheGoalStepperTakesClicksAndArrowKeys)
{
    QmlWarningCapture capture;
    WindowFixture fixture;
    QQuickWindow *window = openStatsPage(fixture);
    ASSERT_NE(window, nullptr) << capture.report();
    ForestProfile *profile = fixture.groveRewarder.profile();
    ASSERT_NE(profile, nullptr);
    QQuickItem *stepper = item(window, u"dailyGoalStepper"_s);
    ASSERT_NE(stepper, nullptr) << capture.report();
    EXPECT_EQ(text(window, u"dailyGoalProgress"_s), u"0 of 120 min"_s);

    SceneItems::scrollIntoView(stepper);
    SceneItems::click(window, item(stepper, u"increaseButton"_s));
    EXPECT_EQ(profile->dailyGoalMinutes(), 135);
    EXPECT_EQ(profile->weeklyGoalMinutes(), 600);
    EXPECT_TRUE(stepper->hasActiveFocus()) << "the click hands the stepper the keys";

    for (int press = 0; press < 3; ++press)
        QTest::keyClick(window, Qt::Key_Down);
    QTest::keyClick(window, Qt::Key_Up);
    WindowFixture::settle();
    EXPECT_EQ(profile->dailyGoalMinutes(), 105);
    EXPECT_EQ(text(window, u"dailyGoalProgress"_s), u"0 of 105 min"_s);
    EXPECT_FALSE(fixture.container->mainContext().hasChanges()) << "every step is saved";

    EXPECT_TRUE(capture.warnings().isEmpty()) << capture.report();
}

// The streak-protection row and the achievements card follow the profile while the page is open:
// a shield bought in the shop shows at once.
TEST(GroveStatsViewTest, AShieldBoughtInTheShopShowsOnTheOpenPage)
{
    QmlWarningCapture capture;
    WindowFixture fixture;
    QQuickWindow *window = openStatsPage(fixture);
    ASSERT_NE(window, nullptr) << capture.report();
    ForestProfile *profile = fixture.groveRewarder.profile();
    ASSERT_NE(profile, nullptr);
    profile->setPoints(400);
    ASSERT_TRUE(fixture.container->mainContext().save().isOk());
    WindowFixture::settle();
    EXPECT_EQ(text(window, u"shieldTokenCount"_s), u"1"_s);
    EXPECT_EQ(text(window, u"achievementCount"_s), u"0 of 16"_s);

    QObject *shop = SceneItems::builtSheet(window, u"groveShop"_s);
    ASSERT_NE(shop, nullptr);
    QMetaObject::invokeMethod(shop, "open");
    WindowFixture::settle();
    QQuickItem *buy = item(window, u"buyShieldButton"_s);
    ASSERT_NE(buy, nullptr);
    SceneItems::scrollIntoView(buy);
    SceneItems::click(window, buy);
    QMetaObject::invokeMethod(shop, "close");
    WindowFixture::settle();

    EXPECT_EQ(profile->streakProtectionTokens(), 2);
    EXPECT_EQ(text(window, u"shieldTokenCount"_s), u"2"_s);
    EXPECT_TRUE(capture.warnings().isEmpty()) << capture.report();
}

// At a larger text size the shop cut its plants' and scenes' descriptions after two lines.
TEST(GroveStatsViewTest, TheShopShowsEveryDescriptionWholeAtLargerText)
{
    QmlWarningCapture capture;
    WindowFixture fixture;
    QQuickWindow *window = openStatsPage(fixture);
    ASSERT_NE(window, nullptr) << capture.report();
    fixture.theme.setTextScale(1.3);
    QObject *shop = SceneItems::builtSheet(window, u"groveShop"_s);
    ASSERT_NE(shop, nullptr);
    QMetaObject::invokeMethod(shop, "open");
    WindowFixture::settle();

    const QList<QQuickItem *> flavors = SceneItems::allVisible(
        window->contentItem(), [](const QQuickItem &item) { return item.objectName() == u"shopCardFlavor"_s; });
    ASSERT_FALSE(flavors.isEmpty());
    for (const QQuickItem *flavor : flavors) {
        SCOPED_TRACE(flavor->property("text").toString().toStdString());
        EXPECT_FALSE(flavor->property("truncated").toBool());
        EXPECT_LE(flavor->property("contentHeight").toReal(), flavor->height() + 1);
    }
    EXPECT_TRUE(capture.warnings().isEmpty()) << capture.report();
}

// The daily chart is read against a minutes axis at its trailing edge: a label per grid line,
// from 0 up past the goal, to the right of the bars.
TEST(GroveStatsViewTest, TheDailyChartHasALabelledValueAxis)
{
    QmlWarningCapture capture;
    WindowFixture fixture;
    QQuickWindow *window = openStatsPage(fixture);
    ASSERT_NE(window, nullptr) << capture.report();
    QList<QQuickItem *> labels = SceneItems::allVisible(
        window->contentItem(), [](const QQuickItem &item) { return item.objectName() == u"chartValueLabel"_s; });
    std::sort(labels.begin(), labels.end(),
              [](const QQuickItem *a, const QQuickItem *b) { return a->mapToScene({}).y() > b->mapToScene({}).y(); });
    QStringList texts;
    for (const QQuickItem *label : std::as_const(labels))
        texts.append(label->property("text").toString());
    EXPECT_EQ(texts, (QStringList { u"0m"_s, u"30m"_s, u"60m"_s, u"90m"_s, u"120m"_s }));
    ASSERT_FALSE(labels.isEmpty());
    const QQuickItem *chart = labels.first()->parentItem()->parentItem();
    EXPECT_GT(labels.first()->mapToScene({}).x(), chart->mapToScene({}).x() + chart->width() * 0.8);
    EXPECT_TRUE(capture.warnings().isEmpty()) << capture.report();
}

// The Focus section's first showing builds the page shown and no more: the other tabs' pages and
// the shop are built when first wanted, and the task menu lists its candidates, which read every
// task, only while open.
TEST(GroveStatsViewTest, PagesTheShopAndTheTaskMenuAreBuiltWhenFirstWanted)
{
    QmlWarningCapture capture;
    WindowFixture fixture;
    QQuickWindow *window = fixture.openWindow();
    ASSERT_NE(window, nullptr) << capture.report();
    fixture.appState.setSection(AppSection::Pomodoro);
    WindowFixture::settle();
    ASSERT_NE(item(window, u"taskMenuButton"_s), nullptr) << "the timer page is shown";
    EXPECT_EQ(item(window, u"statsPage"_s), nullptr);
    EXPECT_EQ(item(window, u"gardenGrid"_s), nullptr);
    EXPECT_EQ(window->findChild<QObject *>(u"groveShop"_s), nullptr);
    EXPECT_EQ(window->findChild<QObject *>(u"linkTaskItem"_s), nullptr);

    SceneItems::click(window, item(window, u"taskMenuButton"_s));
    EXPECT_NE(SceneItems::visibleNamed(window->contentItem(), u"linkTaskItem"_s), nullptr);
    QMetaObject::invokeMethod(window->findChild<QObject *>(u"taskMenu"_s), "close");
    auto *frame = window->findChild<PomodoroController *>();
    ASSERT_NE(frame, nullptr);
    frame->setTab(PomodoroController::StatsTab);
    WindowFixture::settle();
    EXPECT_NE(item(window, u"statsPage"_s), nullptr);
    EXPECT_NE(SceneItems::builtSheet(window, u"groveShop"_s), nullptr);
    EXPECT_TRUE(capture.warnings().isEmpty()) << capture.report();
}
