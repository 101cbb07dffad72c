/*
 * Checks the widget faces with their real QML in real windows, driven through the controller and
 * through mouse and key events. WidgetFace builds one such window, and the tests read back its
 * item tree, the links it opened and the QML warnings raised meanwhile. The tests with a window
 * wait until it is exposed before they look at the layout or send events. Scoped traces name the
 * combination at hand, so that a failure inside the nested loops can be placed.
 */
#include "platform/calendar.h"
#include "tests/support/qmlwarningcapture.h"
#include "tests/widgets/widgetsfixture.h"
#include "widgets/snapshotsamples.h"
#include "widgets/widgetdesk.h"
#include "widgets/widgetring.h"
#include "widgets/widgetstyle.h"

#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
// One widget's face in a window of its size, the way a placed widget shows it.
struct WidgetFace {
    // The initial properties have to be set before setSource, which creates the root object with
    // them. SizeRootObjectToView makes the QML root follow the window, so a later resize of the
    // view lays the face out anew.
    WidgetFace(WidgetKind kind, WidgetFamily family, const WidgetSnapshot &snapshot, bool dark)
        : controller(WidgetDesk::createController(kind, [this](const QUrl &link) { opened.append(link); }))
    {
        controller->setSnapshot(snapshot);
        controller->setFamily(family);
        style.setDark(dark);
        engine.addImportPath(u"qrc:/qt/qml"_s);
        view = std::make_unique<QQuickView>(&engine, nullptr);
        view->setInitialProperties({ { u"controller"_s, QVariant::fromValue(controller.get()) },
                                     { u"widgetStyle"_s, QVariant::fromValue(&style) } });
        view->setResizeMode(QQuickView::SizeRootObjectToView);
        view->resize(WidgetKinds::size(family));
        view->setSource(QUrl(u"qrc:/qt/qml/QuorvaleWidgets/qml/WidgetSurface.qml"_s));
        view->show();
    }

    // Links in the order they were opened. The controller's callback appends here, so the list is
    // declared before the controller and outlives it.
    QList<QUrl> opened;
    std::unique_ptr<WidgetViewController> controller;
    WidgetStyle style;
    QQmlEngine engine;
    // Declared last so that it is destroyed first, while the engine, the style and the controller
    // its QML refers to are still there.
    std::unique_ptr<QQuickView> view;
};

struct Shown {
    const char *name;
    WidgetSnapshot snapshot;
};
} // namespace

TEST(WidgetViewsTest, EveryWidgetLoadsInEachOfItsSizesWithoutWarnings)
{
    const Shown snapshots[] = { { "busy", WidgetsFixture::busyDay(QDateTime::currentDateTimeUtc()) },
                                { "empty", SnapshotSamples::empty() } };
    for (WidgetKind kind : WidgetKinds::all) {
        for (WidgetFamily family : WidgetKinds::families(kind)) {
            for (const Shown &shown : snapshots) {
                for (bool dark : { false, true }) {
                    SCOPED_TRACE((WidgetKinds::name(kind) + u' ' + WidgetKinds::familyName(family) + u' '
                                  + QString::fromLatin1(shown.name) + (dark ? u" dark"_s : u" light"_s))
                                     .toStdString());
                    // Set up before the face, so that it is in place while the QML loads.
                    QmlWarningCapture warnings;
                    WidgetFace face(kind, family, shown.snapshot, dark);
                    ASSERT_EQ(face.view->status(), QQuickView::Ready);
                    ASSERT_TRUE(QTest::qWaitForWindowExposed(face.view.get()));
                    // Ready speaks for the surface only. The widget's own view hangs on a child
                    // found by its objectName, whose item property is null if nothing was loaded.
                    auto *loader = face.view->rootObject()->findChild<QQuickItem *>(u"widgetView"_s);
                    ASSERT_TRUE(loader && loader->property("item").value<QQuickItem *>());
                    // A new snapshot while shown re-lays the face out as quietly.
                    face.controller->setSnapshot(
                        SnapshotSamples::sample(QDateTime::currentDateTimeUtc(), Calendar(QTimeZone::utc())));
                    QTest::qWait(0);
                    EXPECT_TRUE(warnings.warnings().isEmpty()) << warnings.report();
                }
            }
        }
    }
}

TEST(WidgetViewsTest, ATapOrReturnAnywhereOnAWidgetOpensItsLink)
{
    const struct {
        WidgetKind kind;
        QUrl link;
    } cases[] = { { WidgetKind::Today, QUrl(u"quorvale://today"_s) },
                  { WidgetKind::Upcoming, QUrl(u"quorvale://today"_s) },
                  { WidgetKind::Habits, QUrl(u"quorvale://habits"_s) },
                  { WidgetKind::Focus, QUrl(u"quorvale://focus"_s) } };
    for (const auto &c : cases) {
        SCOPED_TRACE(WidgetKinds::name(c.kind).toStdString());
        const QList<WidgetFamily> families = WidgetKinds::families(c.kind);
        ASSERT_FALSE(families.isEmpty());
        WidgetFace face(c.kind, families.first(), WidgetsFixture::busyDay(QDateTime::currentDateTimeUtc()), false);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(face.view.get()));
        // On a title, on a ring, in a corner: the whole face is one link.
        for (const QPoint at : { QPoint(40, 30), QPoint(85, 100), QPoint(8, 160) }) {
            QTest::mouseClick(face.view.get(), Qt::LeftButton, {}, at);
            // takeFirst needs a list that is not empty, hence the ASSERT. It also leaves the list
            // empty again, so each click is counted from zero.
            ASSERT_EQ(face.opened.size(), 1);
            EXPECT_EQ(face.opened.takeFirst(), c.link);
        }
        QTest::keyClick(face.view.get(), Qt::Key_Return);
        EXPECT_EQ(face.opened, QList<QUrl> { c.link });
        auto *ring = face.view->rootObject()->findChild<QQuickItem *>(u"focusRing"_s);
        ASSERT_TRUE(ring);
        EXPECT_TRUE(ring->isVisible());
    }
}

TEST(WidgetViewsTest, TheRingShowsADotWhenEmptyAndStopsWhenFull)
{
    // Progress at or below zero gives 0.0001 rather than 0, so that a little of the ring is still
    // drawn; 0.625 passes unchanged and 1.5 is cut to 1.
    const struct {
        double progress;
        double drawn;
    } cases[] = { { -0.5, 0.0001 }, { 0, 0.0001 }, { 0.625, 0.625 }, { 1, 1 }, { 1.5, 1 } };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.progress);
        EXPECT_DOUBLE_EQ(WidgetRing::clampedProgress(c.progress), c.drawn);
    }
}

// A new size changes the rows a view shows before the window takes the size. On a desktop the
// window manager answers the resize later, once the rows the view gave up are freed: the view
// then lays itself out in the new size over the rows it shows now.
TEST(WidgetViewsTest, ANewSizeLaysTheViewOutOverItsNewRows)
{
    const WidgetSnapshot busy = WidgetsFixture::busyDay(QDateTime::currentDateTimeUtc());
    for (WidgetKind kind : WidgetKinds::all) {
        for (WidgetFamily from : WidgetKinds::families(kind)) {
            // Each pair is tried in both directions, to cover growing and shrinking: three sizes
            // would give six pairs.
            for (WidgetFamily to : WidgetKinds::families(kind)) {
                if (from == to)
                    continue;
                SCOPED_TRACE((WidgetKinds::name(kind) + u' ' + WidgetKinds::familyName(from) + u'>'
                              + WidgetKinds::familyName(to))
                                 .toStdString());
                QmlWarningCapture warnings;
                WidgetFace face(kind, from, busy, false);
                ASSERT_TRUE(QTest::qWaitForWindowExposed(face.view.get()));
                face.controller->setFamily(to);
                // Runs the pending deleteLater calls now, so that the rows given up are freed
                // after the family changes but before the window resizes, which is the order this
                // test is about.
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                face.view->resize(WidgetKinds::size(to));
                QTest::qWait(0);
                auto *loader = face.view->rootObject()->findChild<QQuickItem *>(u"widgetView"_s);
                ASSERT_TRUE(loader);
                const auto *shown = loader->property("item").value<QQuickItem *>();
                ASSERT_TRUE(shown);
                // The view keeps one spacing3xl free on each side: a spacing of 10 would take 20
                // off both width and height.
                const int inset = 2 * WidgetStyle::spacing3xl();
                EXPECT_EQ(shown->size(), QSizeF(WidgetKinds::size(to) - QSize(inset, inset)));
                EXPECT_TRUE(warnings.warnings().isEmpty()) << warnings.report();
            }
        }
    }
}

// A Large Upcoming widget over a full week cut its last row in half at its bottom edge, and a
// Medium one showed a single day where it holds two: each shows whole days only, as many as its
// size asks for where they fit, each with its "+N more".
TEST(WidgetViewsTest, AFullWeekInAnUpcomingWidgetShowsTheDaysItsSizeHoldsWhole)
{
    // Seven days of five tasks each. The walk below counts the labels "Day 0" to "Day 6"; the task
    // titles begin with "Task", so they are not mistaken for days.
    WidgetSnapshot week = SnapshotSamples::empty();
    for (int day = 0; day < 7; ++day) {
        WidgetSnapshot::Day entry { QDate(2026, 12, 14 + day).toString(Qt::ISODate), u"Day %1"_s.arg(day), {} };
        for (int i = 1; i <= 5; ++i)
            entry.items.append(WidgetsFixture::task(u"Task %1"_s.arg(i), u"%1:00 AM"_s.arg(i)));
        week.upcomingDays.append(entry);
    }
    const struct {
        WidgetFamily family;
        int days;
    } cases[] = { { WidgetFamily::Medium, 2 }, { WidgetFamily::Large, 4 } };
    for (const auto &c : cases) {
        SCOPED_TRACE(WidgetKinds::familyName(c.family).toStdString());
        QmlWarningCapture warnings;
        WidgetFace face(WidgetKind::Upcoming, c.family, week, false);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(face.view.get()));
        QTest::qWait(0);
        auto *loader = face.view->rootObject()->findChild<QQuickItem *>(u"widgetView"_s);
        ASSERT_TRUE(loader);
        auto *shown = loader->property("item").value<QQuickItem *>();
        ASSERT_TRUE(shown);
        // Taken in scene coordinates, as the texts sit at different depths and their own positions
        // are relative to their parents.
        const QRectF inside = shown->mapRectToScene(QRectF(0, 0, shown->width(), shown->height()));

        QStringList days;
        QList<QQuickItem *> pending { shown };
        // Walks the item tree breadth first. An invisible item is dropped with everything under
        // it, so hidden days do not count.
        while (!pending.isEmpty()) {
            QQuickItem *item = pending.takeFirst();
            if (!item->isVisible())
                continue;
            // The class is matched by name, as QQuickText has no public header.
            if (item->inherits("QQuickText")) {
                const QString text = item->property("text").toString();
                if (text.startsWith(u"Day "_s))
                    days.append(text);
                const QRectF box = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
                // Half a pixel is tolerated: with a bottom of 300, a text may end at 300.5 but not
                // at 301.
                EXPECT_LE(box.bottom(), inside.bottom() + 0.5) << text.toStdString();
            }
            pending.append(item->childItems());
        }
        // This is a lower bound: a widget that shows further days passes too, as long as their
        // texts end inside it.
        EXPECT_GE(days.size(), c.days) << days.join(u", "_s).toStdString();
        EXPECT_TRUE(warnings.warnings().isEmpty()) << warnings.report();
    }
}
