/*
 * Loads one calendar view from QML text into a real window, hands it the store's day maps and
 * drives it with the mouse. show() writes the text for a single type and passes it to
 * showSource(), which creates the root and returns it once the window is exposed and settled. The
 * maps are built at that moment, so a test that changes the store afterwards calls refreshMaps().
 */
#include "tests/app/calendar/calendarviewsfixture.h"

#include "tests/app/support/calendarscene.h"

#include <QQmlComponent>
#include <QQuickItem>
#include <QTest>

using namespace Qt::StringLiterals;

CalendarViewsFixture::CalendarViewsFixture()
    : m_context(m_fixture.container->mainContext())
    , m_eventPopover(m_context, m_sync, m_fixture.theme)
    , m_scroller(
          TimerSource::system(), [] { return std::chrono::milliseconds(0); }, [] { return false; })
{
    m_engine.addImportPath(u"qrc:/qt/qml"_s);
    m_engine.setIncubationController(m_window.incubationController());
    m_window.resize(900, 700);
}

CalendarViewsFixture::~CalendarViewsFixture()
{
    // The view is destroyed here, before the check, so that warnings from its teardown count too.
    m_view.reset();
    EXPECT_TRUE(m_warnings.warnings().isEmpty()) << m_warnings.report();
}

QQuickItem *CalendarViewsFixture::show(const QString &type, const QStringList &maps, QVariantMap properties)
{
    return showSource(u"import QtQuick\nimport Quorvale\n%1 {}\n"_s.arg(type), type, maps, std::move(properties));
}

QQuickItem *CalendarViewsFixture::showSource(const QString &qml, const QString &name, const QStringList &maps,
                                             QVariantMap properties)
{
    QQmlComponent component(&m_engine);
    component.setData(qml.toUtf8(), QUrl(u"qrc:/tests/%1.qml"_s.arg(name)));
    const QVariantMap allMaps = dayMaps();
    // Only the named maps are passed, because an initial property the root lacks draws a warning,
    // which would fail the test.
    for (const QString &map : maps)
        properties.insert(map, allMaps.value(map));
    // Showing again destroys the earlier view, so item pointers taken from it are no longer valid.
    m_view.reset(component.createWithInitialProperties(properties));
    auto *item = qobject_cast<QQuickItem *>(m_view.get());
    EXPECT_TRUE(item) << qPrintable(component.errorString());
    if (!item)
        return nullptr;
    // The visual parent doesn't own the item; m_view does.
    item->setParentItem(m_window.contentItem());
    item->setSize(m_window.size());
    m_window.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&m_window));
    WindowFixture::settle();
    return item;
}

QVariantMap CalendarViewsFixture::dayMaps() const
{
    return CalendarScene::dayMaps(m_context);
}

void CalendarViewsFixture::refreshMaps()
{
    // A view must have been shown first. Maps the root doesn't declare are skipped, since
    // setProperty() would add them as dynamic properties.
    const QVariantMap maps = dayMaps();
    for (auto map = maps.cbegin(); map != maps.cend(); ++map)
        if (m_view->property(map.key().toUtf8()).isValid())
            m_view->setProperty(map.key().toUtf8(), map.value());
    WindowFixture::settle();
}

TaskBuilder CalendarViewsFixture::task(const QString &title)
{
    return std::move(TaskBuilder(m_context).titled(title));
}

QDateTime CalendarViewsFixture::at(int month, int day, int hour, int minute) const
{
    return m_fixture.calendar.at(2026, month, day, hour, minute);
}

void CalendarViewsFixture::drag(const QPoint &start, const QPoint &end)
{
    // The delay keeps the press from pairing with an earlier click into a double-click.
    QTest::mouseMove(&m_window, start);
    QTest::mousePress(&m_window, Qt::LeftButton, {}, start, 500);
    // Multiplying before dividing makes step 12 land exactly on the end; a drag of 120 pixels
    // moves 10 at a time.
    for (int step = 1; step <= 12; ++step) {
        QTest::mouseMove(&m_window, start + (end - start) * step / 12);
        WindowFixture::settle();
    }
    QTest::mouseRelease(&m_window, Qt::LeftButton, {}, end);
    WindowFixture::settle();
}
