/*
 * These tests check a plain tooltip in real, exposed windows: that markup in its text is drawn
 * literally and causes no network request, and that its popup appears, is placed, hides and
 * returns as expected. For the network part, a factory hands the QML engine access managers that
 * write each requested address to one shared log, which the test reads at the end. The hover tests
 * share a fixture whose scene has a `hovering` property, so they show and hide the tooltips by
 * setting it instead of moving a pointer. Both parts find the popup among the tooltip's child
 * objects.
 */
#include "app/theme/applicationstyle.h"
#include "tests/support/printers.h"
#include "tests/support/qmlwarningguard.h"

#include <QFontMetricsF>
#include <QMutex>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlNetworkAccessManagerFactory>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace Qt::StringLiterals;

namespace {
// Every address the engine asks the network for; the engine may ask from its loader threads.
class RequestLog {
public:
    void add(const QUrl &url)
    {
        const QMutexLocker lock(&m_mutex);
        m_urls.append(url);
    }
    [[nodiscard]] QList<QUrl> urls() const
    {
        // The returned list is built while the lock is still held, so a caller gets a snapshot
        // that later requests don't change.
        const QMutexLocker lock(&m_mutex);
        return m_urls;
    }

private:
    // Mutable so that the const `urls()` can lock it too.
    mutable QMutex m_mutex;
    QList<QUrl> m_urls;
};

// Notes the address of each request in the log, then lets the base class carry it out, so loads
// still succeed or fail as they would without the log.
class LoggingNetworkAccessManager : public QNetworkAccessManager {
public:
    LoggingNetworkAccessManager(RequestLog &log, QObject *parent)
        : QNetworkAccessManager(parent)
        , m_log(log)
    {
    }

protected:
    QNetworkReply *createRequest(Operation operation, const QNetworkRequest &request, QIODevice *data) override
    {
        // Logged before the request starts, so by the time an image reports its failure its
        // address is already in the list.
        m_log.add(request.url());
        return QNetworkAccessManager::createRequest(operation, request, data);
    }

private:
    // Held by reference: the log has to outlive every manager and the factory. The test declares
    // it before both the factory and the engine, so it is destroyed after them.
    RequestLog &m_log;
};

class LoggingNetworkAccessFactory : public QQmlNetworkAccessManagerFactory {
public:
    explicit LoggingNetworkAccessFactory(RequestLog &log)
        : m_log(log)
    {
    }
    QNetworkAccessManager *create(QObject *parent) override { return new LoggingNetworkAccessManager(m_log, parent); }

private:
    RequestLog &m_log;
};

// A tooltip showing a partner's name that holds markup, and an image the test loads from the
// same unreachable host once the tooltip is laid out: the engine's loader takes every image
// waiting in one pass, so once that image has failed, whatever the tooltip would have loaded has
// been asked for too.
constexpr auto plainToolTipScene = R"(
import QtQuick
import Quorvale

Item {
    id: scene

    property string shown
    property alias laterImage: later

    width: 480
    height: 200

    PlainToolTip {
        objectName: "tip"
        visible: true
        text: scene.shown
    }
    Image {
        id: later
    }
}
)";

// The popup that draws a tooltip, made the first time it shows.
QObject *popupOf(const QObject *tip)
{
    // Looks at direct children only and matches by class name, which also accepts types derived
    // from the style's tooltip. Null means that no popup has been made yet; `tip` itself must not
    // be null.
    for (QObject *child : tip->children()) {
        if (child->inherits("QQuickToolTip"))
            return child;
    }
    return nullptr;
}

TEST(PlainToolTipTest, MarkupInTheTextStaysLiteralAndLoadsNothing)
{
    ApplicationStyle::apply();
    const QString literal = u"<b>x</b><img src=\"http://127.0.0.1:1/x.png\">"_s;
    RequestLog requests;
    LoggingNetworkAccessFactory factory(requests);
    QQmlEngine engine;
    // Set before anything is loaded, since managers the engine has already made would not log. The
    // engine doesn't own the factory, which is declared first so that it outlives it.
    engine.setNetworkAccessManagerFactory(&factory);
    engine.addImportPath(u"qrc:/qt/qml"_s);
    QQmlComponent component(&engine);
    component.setData(plainToolTipScene, QUrl(u"qrc:/tests/PlainToolTipScene.qml"_s));
    QQuickWindow window;
    window.resize(480, 200);
    // The text goes in as an initial property, so the tooltip, visible from the start, has it when
    // its bindings are first evaluated.
    std::unique_ptr<QObject> created(component.createWithInitialProperties({ { u"shown"_s, literal } }));
    auto *scene = qobject_cast<QQuickItem *>(created.get());
    ASSERT_TRUE(scene) << qPrintable(component.errorString());
    scene->setParentItem(window.contentItem());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    QObject *tip = popupOf(scene->findChild<QObject *>(u"tip"_s));
    ASSERT_TRUE(tip);
    ASSERT_TRUE(QTest::qWaitFor([tip] { return tip->property("opened").toBool(); }));
    auto *text = tip->property("contentItem").value<QQuickItem *>();
    ASSERT_TRUE(text);
    EXPECT_EQ(text->property("textFormat").toInt(), int(Qt::PlainText));
    EXPECT_EQ(text->property("text").toString(), literal);
    const QFontMetricsF metrics(text->property("font").value<QFont>());
    // Had the tags been read as markup, only the "x" would take up room and the width would fall
    // far short of the whole string's.
    EXPECT_NEAR(text->implicitWidth(), metrics.horizontalAdvance(literal), 1.0) << "every character is drawn";
    EXPECT_EQ(text->property("lineCount").toInt(), 1);

    // The image fails to load on purpose, which QML reports.
    const QmlWarningGuard::Expected refused(u"Connection refused"_s);
    const QUrl laterImage(u"http://127.0.0.1:1/later.png"_s);
    auto *later = scene->property("laterImage").value<QQuickItem *>();
    ASSERT_TRUE(later);
    later->setProperty("source", laterImage);
    // Status 3 is `Image.Error`.
    ASSERT_TRUE(QTest::qWaitFor([later] { return later->property("status").toInt() == 3; }, 10000))
        << "the later image ends in an error";
    // Shows that the log works; without it, the next check would also pass if no request were ever
    // recorded.
    EXPECT_TRUE(requests.urls().contains(laterImage)) << "the engine's requests are seen";
    EXPECT_FALSE(requests.urls().contains(QUrl(u"http://127.0.0.1:1/x.png"_s)));
}
// A button explained by a tooltip and, beside it, the style's own tooltip with the same text.
constexpr auto hoveredButtonScene = R"(
import QtQuick
import QtQuick.Controls
import Quorvale

Item {
    id: scene

    property bool hovering
    property string shown: "Open the list"

    width: 480
    height: 200

    Button {
        x: 200
        y: 120
        text: "List"

        PlainToolTip {
            objectName: "tip"
            visible: scene.hovering
            delay: 0
            text: scene.shown
        }
        ToolTip {
            objectName: "styleTip"
            visible: scene.hovering
            text: scene.shown
        }
    }
}
)";

// The button scene shown in a window of its own.
class HoveredButtonTest : public ::testing::Test {
protected:
    // A failed assertion here keeps the test body from running, so the tests can use `scene`
    // unchecked. `hovering` starts out false, so neither tooltip has shown yet.
    void SetUp() override
    {
        ApplicationStyle::apply();
        engine.addImportPath(u"qrc:/qt/qml"_s);
        QQmlComponent component(&engine);
        component.setData(hoveredButtonScene, QUrl(u"qrc:/tests/HoveredButtonScene.qml"_s));
        window.resize(480, 200);
        created.reset(component.create());
        scene = qobject_cast<QQuickItem *>(created.get());
        ASSERT_TRUE(scene) << qPrintable(component.errorString());
        scene->setParentItem(window.contentItem());
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    // Members are destroyed in reverse order: the scene goes before the window it is shown in and
    // the engine that runs it. `scene` only points into `created`.
    QQmlEngine engine;
    QQuickWindow window;
    std::unique_ptr<QObject> created;
    QQuickItem *scene = nullptr;
};

TEST_F(HoveredButtonTest, ItsPopupIsMadeWhenItFirstShowsAndSitsWhereTheStylesWould)
{
    const QObject *tip = scene->findChild<QObject *>(u"tip"_s);
    const QObject *styleTip = scene->findChild<QObject *>(u"styleTip"_s);
    ASSERT_TRUE(tip && styleTip);
    EXPECT_EQ(popupOf(tip), nullptr) << "nothing is made for a tooltip that has not shown";

    scene->setProperty("hovering", true);
    // Read without waiting, so the popup has to be made in the same call that turns `visible` on.
    QObject *popup = popupOf(tip);
    ASSERT_TRUE(popup);
    // Positions and sizes are compared only once both are fully open. The style's tooltip has the
    // same parent and text, which makes it the reference.
    ASSERT_TRUE(QTest::qWaitFor(
        [popup, styleTip] { return popup->property("opened").toBool() && styleTip->property("opened").toBool(); }));
    EXPECT_EQ(popup->property("parent").value<QObject *>(), tip->parent()) << "it explains the item it is declared in";
    for (const char *placement : { "x", "y", "width", "height" })
        EXPECT_EQ(popup->property(placement).toReal(), styleTip->property(placement).toReal()) << placement;

    scene->setProperty("shown", u"Open the list of errands"_s);
    EXPECT_EQ(popup->property("text").toString(), u"Open the list of errands"_s);
    scene->setProperty("hovering", false);
    ASSERT_TRUE(QTest::qWaitFor([popup] { return !popup->property("visible").toBool(); }));
    scene->setProperty("hovering", true);
    EXPECT_EQ(popupOf(tip), popup) << "the popup is kept for the next time";
    EXPECT_TRUE(popup->property("visible").toBool());
}

// A press on the button puts its tooltip away, so it covers nothing the press opens (a question
// about the step it explains); it shows again only after the pointer has left and come back.
TEST_F(HoveredButtonTest, APressPutsItAwayUntilThePointerComesBack)
{
    const QObject *tip = scene->findChild<QObject *>(u"tip"_s);
    ASSERT_TRUE(tip);
    scene->setProperty("hovering", true);
    QObject *popup = popupOf(tip);
    ASSERT_TRUE(popup);
    ASSERT_TRUE(QTest::qWaitFor([popup] { return popup->property("opened").toBool(); }));

    const auto *button = qobject_cast<QQuickItem *>(tip->parent());
    ASSERT_TRUE(button);
    // The button's middle in window coordinates: an 80 by 40 button at (200, 120) would give (240,
    // 140).
    const QPoint centre = button->mapToScene(QPointF(button->width() / 2, button->height() / 2)).toPoint();
    QTest::mouseClick(&window, Qt::LeftButton, {}, centre);

    EXPECT_TRUE(QTest::qWaitFor([popup] { return !popup->property("visible").toBool(); }));
    // The tooltip's own `visible` still follows `hovering`; only the popup has closed.
    EXPECT_TRUE(tip->property("visible").toBool()) << "the pointer is still over the button";
    // Setting true over true would change nothing, so the pointer's return needs the step through
    // false.
    scene->setProperty("hovering", false);
    scene->setProperty("hovering", true);
    EXPECT_TRUE(popup->property("visible").toBool());
}
} // namespace
