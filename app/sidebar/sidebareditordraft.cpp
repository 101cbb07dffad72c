/*
 * Keeps what one editor sheet shows and changes between opening and saving. load() fills the draft
 * from a record or from the constructor's defaults, then the setters replace colour, icon and
 * folder in the draft alone. loaded() announces what stays fixed while the sheet is open,
 * changed() what can still be picked.
 */
#include "app/sidebar/sidebareditordraft.h"

#include "core/models/listgroup.h"
#include "core/models/tag.h"
#include "core/models/tasklist.h"

SidebarEditorDraft::SidebarEditorDraft(Kind kind, const QString &defaultColorHex, const QString &defaultIcon,
                                       QObject *parent)
    : QObject(parent)
    , m_kind(kind)
    , m_defaultColorHex(defaultColorHex)
    , m_defaultIcon(defaultIcon)
    , m_colorHex(defaultColorHex)
    , m_icon(defaultIcon)
{
}

QString SidebarEditorDraft::title() const
{
    if (m_kind == Kind::List)
        return m_record ? tr("Edit List") : tr("New List");
    return m_record ? tr("Edit Tag") : tr("New Tag");
}

QString SidebarEditorDraft::confirmText() const
{
    return m_record ? tr("Save") : tr("Create");
}

void SidebarEditorDraft::setColorHex(const QString &colorHex)
{
    // An equal value emits nothing, so a binding that writes back what it has just read doesn't
    // loop.
    if (m_colorHex == colorHex)
        return;
    m_colorHex = colorHex;
    Q_EMIT changed();
}

void SidebarEditorDraft::setIcon(const QString &icon)
{
    if (m_icon == icon)
        return;
    m_icon = icon;
    Q_EMIT changed();
}

void SidebarEditorDraft::setGroup(QObject *group)
{
    if (m_group == group)
        return;
    m_group = group;
    Q_EMIT changed();
}

bool SidebarEditorDraft::choosesFolder() const
{
    // A new list has no record: the cast gives null and the folder is offered.
    const auto *list = qobject_cast<const TaskList *>(m_record);
    return m_kind == Kind::List && !(list && list->receivedFromPartner());
}

void SidebarEditorDraft::load(QObject *record)
{
    m_record = record;
    // Everything returns to its default first, so a tag or a null record can't keep the icon or
    // folder of the list loaded before.
    m_name.clear();
    m_colorHex = m_defaultColorHex;
    m_icon = m_defaultIcon;
    m_group = nullptr;
    if (const auto *list = qobject_cast<TaskList *>(record)) {
        m_name = list->name();
        m_colorHex = list->colorHex();
        m_icon = list->icon();
        m_group = list->group();
    } else if (const auto *tag = qobject_cast<Tag *>(record)) {
        m_name = tag->name();
        m_colorHex = tag->colorHex();
    }
    Q_EMIT loaded();
    Q_EMIT changed();
}
