/*
 * Builds the tray icon and its menu once, in the constructor; after that the menu's actions do the
 * work, calling the desk, the link opener or the application's quit.
 */
#include "widgets/widgettray.h"

#include "core/support/theme/leaftickshape.h"
#include "widgets/applicationlink.h"
#include "widgets/widgetdesk.h"

#include <QApplication>
#include <QPainter>

using namespace Qt::StringLiterals;

namespace {
QIcon trayIconImage()
{
    QPixmap pixmap(64, 64);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(LeafTickShape::path(QRectF(4, 4, 56, 56)), QColor(0x30, 0xB4, 0x64));
    // The theme's icon wins where there is one; the drawn mark is the fallback.
    return QIcon::fromTheme(u"com.dorvinhalt.quorvale"_s, QIcon(pixmap));
}
} // namespace

WidgetTray::WidgetTray(WidgetDesk &desk, QObject *parent)
    : QObject(parent)
    , m_icon(trayIconImage())
{
    for (WidgetKind kind : WidgetKinds::all) {
        // With the desk as context object, the connection ends when the desk is destroyed, so the
        // captured reference isn't used after that.
        connect(m_menu.addAction(tr("Add %1 Widget").arg(WidgetKinds::displayName(kind))), &QAction::triggered, &desk,
                [&desk, kind] { desk.add(kind); });
    }
    m_menu.addSeparator();
    connect(m_menu.addAction(tr("Open Quorvale")), &QAction::triggered, this,
            [] { ApplicationLink::open(QUrl(u"quorvale://today"_s)); });
    connect(m_menu.addAction(tr("Quit Widgets")), &QAction::triggered, qApp, &QCoreApplication::quit);
    // The icon doesn't take ownership of the menu; as the later member it is destroyed first.
    m_icon.setContextMenu(&m_menu);
    m_icon.setToolTip(tr("Quorvale Widgets"));
    m_icon.show();
}
