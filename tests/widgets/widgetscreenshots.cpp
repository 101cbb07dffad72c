/*
 * Walks the product of kinds, sizes, snapshots and light or dark, with one call of saveWidget for
 * each picture. The calls share the QML engine and the target folder, while controller, style, QML
 * root and window are made anew for each. A picture that fails is reported on stderr and turns the
 * exit code to failure, but the rest are still drawn.
 */
#include "core/support/texts/pluraltexts.h"
#include "platform/calendar.h"
#include "platform/clock.h"
#include "tests/widgets/widgetsfixture.h"
#include "widgets/snapshotsamples.h"
#include "widgets/widgetdesk.h"
#include "widgets/widgetstyle.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace {
// The widget on a patch of desktop, so its rounded corners show against something.
const char widgetOnDesktopQml[] = R"(
import QtQuick
import QuorvaleWidgets
Rectangle {
    required property WidgetViewController controller
    required property WidgetStyle widgetStyle
    color: widgetStyle.dark ? "#3A3F47" : "#C9D3DE"
    WidgetSurface {
        anchors.fill: parent
        anchors.margins: 14
        controller: parent.controller
        widgetStyle: parent.widgetStyle
    }
}
)";

bool saveWidget(QQmlEngine &engine, WidgetKind kind, WidgetFamily family, const QString &state,
                const WidgetSnapshot &snapshot, bool dark, const QDir &folder)
{
    // The controller and the style are declared before the QML root, which refers to them by
    // pointer, so they are destroyed after it. Links go to an empty callback.
    const std::unique_ptr<WidgetViewController> controller = WidgetDesk::createController(kind, [](const QUrl &) {});
    controller->setSnapshot(snapshot);
    controller->setFamily(family);
    WidgetStyle style;
    style.setDark(dark);
    QQmlComponent component(&engine);
    component.setData(widgetOnDesktopQml, QUrl(u"qrc:/screenshots/WidgetOnDesktop.qml"_s));
    const std::unique_ptr<QObject> root(
        component.createWithInitialProperties({ { u"controller"_s, QVariant::fromValue(controller.get()) },
                                                { u"widgetStyle"_s, QVariant::fromValue(&style) } }));
    const QString name = u"widget-%1-%2-%3-%4.png"_s.arg(WidgetKinds::name(kind), WidgetKinds::familyName(family),
                                                         state, dark ? u"dark"_s : u"light"_s);
    auto *item = qobject_cast<QQuickItem *>(root.get());
    // A failed creation gives a null root, and qobject_cast passes null through, so this one test
    // covers both a QML error and a root that is no QQuickItem.
    if (!item) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(name), qPrintable(component.errorString()));
        return false;
    }
    QQuickWindow window;
    // The 28 is the QML margin of 14 on both sides, so the surface inside gets exactly the
    // family's size.
    const QSize size = WidgetKinds::size(family) + QSize(28, 28);
    window.resize(size);
    item->setSize(size);
    // This sets the visual parent only; root still owns the item.
    item->setParentItem(window.contentItem());
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        std::fprintf(stderr, "%s: the window was not shown\n", qPrintable(name));
        return false;
    }
    QTest::qWait(50);
    if (window.grabWindow().save(folder.filePath(name)))
        return true;
    std::fprintf(stderr, "could not write %s\n", qPrintable(folder.filePath(name)));
    return false;
}
} // namespace

// Renders every widget in each of its sizes, with a busy day, the sample and the empty snapshot,
// light and dark, into PNG files for review: widget_screenshots <folder>.
int main(int argc, char *argv[])
{
    // The platform plugin is chosen while QGuiApplication is constructed, so the variable has to
    // be set before that.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    PluralTexts::install(app);
    Clock::setSource(&Clock::system);
    const QDir folder(argc > 1 ? QString::fromLocal8Bit(argv[1]) : u"screenshots"_s);
    if (!QDir().mkpath(folder.path())) {
        std::fprintf(stderr, "could not make %s\n", qPrintable(folder.path()));
        return EXIT_FAILURE;
    }
    QQmlEngine engine;
    engine.addImportPath(u"qrc:/qt/qml"_s);
    // Read once, so that the busy and the sample snapshot are built for the same moment.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const std::pair<QString, WidgetSnapshot> states[] = {
        { u"busy"_s, WidgetsFixture::busyDay(now) },
        { u"sample"_s, SnapshotSamples::sample(now, Calendar()) },
        { u"empty"_s, SnapshotSamples::empty() },
    };
    // The &= below does not short-circuit, so saveWidget still runs for the remaining pictures
    // after one has failed.
    bool ok = true;
    for (WidgetKind kind : WidgetKinds::all) {
        for (WidgetFamily family : WidgetKinds::families(kind)) {
            for (const auto &[state, snapshot] : states) {
                for (bool dark : { false, true })
                    ok &= saveWidget(engine, kind, family, state, snapshot, dark, folder);
            }
        }
    }
    std::printf("widget screenshots in %s\n", qPrintable(QDir(folder).absolutePath()));
    return ok ? EXIT_SUCCESS : EXIT_FAILURE;
}
