#include "app/window/accessiblesheet.h"

#include "app/window/accessibleattached.h"

#include <QQuickItem>

namespace {
// Whether a screen reader is on, as the last change told every observer: Qt's own answer only
// follows the desktop's bridge, and a test turns the reader on without one.
bool &readerOn()
{
    static bool on = QAccessible::isActive();
    return on;
}

} // namespace

bool AccessibleSheet::screenReaderOn()
{
    return readerOn();
}

AccessibleSheet::AccessibleSheet(QObject *sheet)
    : QObject(sheet)
    , m_sheet(sheet)
    , m_isPopup(qobject_cast<QQuickItem *>(sheet) == nullptr)
{
    if (m_isPopup) {
        // A popup's item is made with it, but its content (whose parent it is) may come later.
        if (sheet->metaObject()->indexOfSignal("openedChanged()") >= 0)
            connect(sheet, SIGNAL(openedChanged()), this, SLOT(update()));
        if (sheet->metaObject()->indexOfSignal("contentItemChanged()") >= 0)
            connect(sheet, SIGNAL(contentItemChanged()), this, SLOT(update()));
    } else {
        auto *item = static_cast<QQuickItem *>(sheet);
        connect(item, &QQuickItem::visibleChanged, this, &AccessibleSheet::update);
        // A loader places what it made only after QML has set its properties.
        connect(item, &QQuickItem::parentChanged, this, &AccessibleSheet::update);
    }
    QAccessible::installActivationObserver(this);
}

AccessibleSheet::~AccessibleSheet()
{
    QAccessible::removeActivationObserver(this);
    release();
}

void AccessibleSheet::setName(const QString &name)
{
    if (m_name == name)
        return;
    m_name = name;
    update();
    Q_EMIT nameChanged();
}

void AccessibleSheet::setModal(bool modal)
{
    if (m_modal == modal)
        return;
    m_modal = modal;
    update();
    Q_EMIT modalChanged();
}

void AccessibleSheet::accessibilityActiveChanged(bool active)
{
    readerOn() = active;
    update();
}

QQuickItem *AccessibleSheet::sheetItem() const
{
    if (!m_isPopup)
        return static_cast<QQuickItem *>(m_sheet);
    const auto *content = m_sheet->property("contentItem").value<QQuickItem *>();
    return content ? content->parentItem() : nullptr;
}

bool AccessibleSheet::holdsWindow() const
{
    if (m_isPopup)
        return m_sheet->property("modal").toBool() && m_sheet->property("opened").toBool();
    return m_modal && static_cast<QQuickItem *>(m_sheet)->isVisible();
}

QList<QQuickItem *> AccessibleSheet::windowBehind() const
{
    QQuickItem *item = sheetItem();
    // A popup's item lies on the window's overlay, whose siblings are the window's content; an
    // item a loader made stands for the loader.
    QQuickItem *layer = item;
    if (item && (m_isPopup || (item->parentItem() && item->parentItem()->inherits("QQuickLoader"))))
        layer = item->parentItem();
    QQuickItem *parent = layer ? layer->parentItem() : nullptr;
    QList<QQuickItem *> behind;
    if (parent == nullptr)
        return behind;
    for (QQuickItem *sibling : parent->childItems()) {
        if (sibling != layer && !sibling->inherits("QQuickMenuBar"))
            behind.append(sibling);
    }
    return behind;
}

void AccessibleSheet::update()
{
    QQuickItem *item = sheetItem();
    // A popup's item is what a screen reader reads as the dialog.
    if (m_isPopup && item && !m_name.isEmpty()) {
        if (QObject *attached = AccessibleAttached::of(*item))
            attached->setProperty("name", m_name);
    }
    if (!holdsWindow() || !screenReaderOn()) {
        release();
        return;
    }
    if (!m_disabled.isEmpty())
        return;
    for (QQuickItem *behind : windowBehind()) {
        if (behind->isEnabled()) {
            behind->setEnabled(false);
            m_disabled.append(behind);
        }
    }
}

void AccessibleSheet::release()
{
    for (const QPointer<QQuickItem> &behind : std::as_const(m_disabled)) {
        if (behind)
            behind->setEnabled(true);
    }
    m_disabled.clear();
}
