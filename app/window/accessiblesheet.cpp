#include "app/window/accessiblesheet.h"

#include "app/window/accessibleattached.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <algorithm>
#include <iterator>

namespace {
// Whether a screen reader is on, as the last change told every observer: Qt's own answer only
// follows the desktop's bridge, and a test turns the reader on without one.
bool &readerOn()
{
    static bool on = QAccessible::isActive();
    return on;
}

// Every sheet alive, for the nodes that ask whether theirs is up.
QList<const AccessibleSheet *> &liveSheets()
{
    static QList<const AccessibleSheet *> sheets;
    return sheets;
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
    liveSheets().append(this);
}

AccessibleSheet::~AccessibleSheet()
{
    liveSheets().removeOne(this);
    QAccessible::removeActivationObserver(this);
    // The sheet is half gone: what it hid comes back without a word about its window.
    restore();
}

void AccessibleSheet::setName(const QString &name)
{
    if (m_name == name)
        return;
    m_name = name;
    update();
    Q_EMIT nameChanged();
}

void AccessibleSheet::setDescription(const QString &description)
{
    if (m_description == description)
        return;
    m_description = description;
    update();
    Q_EMIT descriptionChanged();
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
    // The window's controls make their accessible state on the same news, some after this sheet
    // hears it: the window behind is read once they all have.
    QMetaObject::invokeMethod(this, &AccessibleSheet::update, Qt::QueuedConnection);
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

bool AccessibleSheet::isUp() const
{
    if (m_isPopup)
        return m_sheet->property("modal").toBool() && m_sheet->property("visible").toBool();
    return m_modal && static_cast<QQuickItem *>(m_sheet)->isVisible();
}

bool AccessibleSheet::isUpWith(const QObject &item)
{
    const QList<const AccessibleSheet *> &sheets = liveSheets();
    return std::any_of(sheets.cbegin(), sheets.cend(),
                       [&item](const AccessibleSheet *sheet) { return sheet->sheetItem() == &item && sheet->isUp(); });
}

// What lies behind is read anew, so what was built behind since the sheet took the window is
// kept from the reader too.
bool AccessibleSheet::keepsFromReader(const QQuickItem &item)
{
    return std::any_of(liveSheets().cbegin(), liveSheets().cend(), [&item](const AccessibleSheet *sheet) {
        if (!sheet->m_holding)
            return false;
        const QList<QQuickItem *> behind = sheet->windowBehind();
        return std::any_of(behind.cbegin(), behind.cend(),
                           [&item](const QQuickItem *root) { return root == &item || root->isAncestorOf(&item); });
    });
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
    const auto isMenuBar = [](const QQuickItem *item) { return item->inherits("QQuickMenuBar"); };
    for (QQuickItem *sibling : parent->childItems()) {
        if (sibling == layer || isMenuBar(sibling))
            continue;
        // An application window keeps its menu bar inside its content item: the rest of it is behind.
        const QList<QQuickItem *> children = sibling->childItems();
        if (std::any_of(children.cbegin(), children.cend(), isMenuBar)) {
            std::copy_if(children.cbegin(), children.cend(), std::back_inserter(behind),
                         [&isMenuBar](const QQuickItem *child) { return !isMenuBar(child); });
        } else {
            behind.append(sibling);
        }
    }
    return behind;
}

void AccessibleSheet::update()
{
    QQuickItem *item = sheetItem();
    // A popup's item is what a screen reader reads as the dialog.
    if (m_isPopup && item && !m_name.isEmpty()) {
        if (QObject *attached = AccessibleAttached::of(*item)) {
            attached->setProperty("name", m_name);
            attached->setProperty("description", m_description);
        }
    }
    if (!holdsWindow() || !screenReaderOn()) {
        release();
        return;
    }
    const QList<QQuickItem *> window = windowBehind();
    if (m_holding || window.isEmpty())
        return;
    m_holding = true;
    for (QQuickItem *behind : window) {
        if (behind->isEnabled()) {
            behind->setEnabled(false);
            m_disabled.append(behind);
        }
    }
    announceNewTree();
}

void AccessibleSheet::announceNewTree() const
{
    QQuickItem *item = sheetItem();
    if (item == nullptr || item->window() == nullptr)
        return;
    QAccessibleEvent event(item->window(), QAccessible::ObjectReorder);
    QAccessible::updateAccessibility(&event);
}

void AccessibleSheet::release()
{
    const bool changed = m_holding;
    restore();
    if (changed)
        announceNewTree();
}

void AccessibleSheet::restore()
{
    m_holding = false;
    for (const QPointer<QQuickItem> &behind : std::as_const(m_disabled)) {
        if (behind)
            behind->setEnabled(true);
    }
    m_disabled.clear();
}
