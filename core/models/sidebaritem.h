#pragma once

#include <QHashFunctions>
#include <QObject>
#include <QString>
#include <QUuid>
#include <optional>

// What the Tasks sidebar can select: a list, tag or saved filter by its record id, or one of the
// smart lists. Its text id keys the per-view sort, grouping and layout choices.
class SidebarItem {
    Q_GADGET
    Q_PROPERTY(QString id READ id CONSTANT)
public:
    enum class Kind { List, Tag, Filter, Today, Next7Days, Inbox, All, Completed, Trash };
    Q_ENUM(Kind)

    // Today, the selection a new window starts with.
    SidebarItem() = default;

    [[nodiscard]] static SidebarItem list(const QUuid &listID) { return { Kind::List, listID }; }
    [[nodiscard]] static SidebarItem tag(const QUuid &tagID) { return { Kind::Tag, tagID }; }
    [[nodiscard]] static SidebarItem filter(const QUuid &filterID) { return { Kind::Filter, filterID }; }
    [[nodiscard]] static SidebarItem today() { return { Kind::Today, {} }; }
    [[nodiscard]] static SidebarItem next7Days() { return { Kind::Next7Days, {} }; }
    [[nodiscard]] static SidebarItem inbox() { return { Kind::Inbox, {} }; }
    [[nodiscard]] static SidebarItem all() { return { Kind::All, {} }; }
    [[nodiscard]] static SidebarItem completed() { return { Kind::Completed, {} }; }
    [[nodiscard]] static SidebarItem trash() { return { Kind::Trash, {} }; }

    [[nodiscard]] Kind kind() const { return m_kind; }
    // The list, tag or filter id; none for the smart lists.
    [[nodiscard]] std::optional<QUuid> recordID() const;

    // "list-<UUID>", "tag-<UUID>", "filter-<UUID>" (upper-case UUID text) or "smart-today" and so on.
    [[nodiscard]] QString id() const;
    // The item of a text id; the UUID may be in any case. None for any other text.
    [[nodiscard]] static std::optional<SidebarItem> fromId(QStringView id);

    friend bool operator==(const SidebarItem &, const SidebarItem &) = default;

private:
    SidebarItem(Kind kind, const QUuid &recordID)
        : m_kind(kind)
        , m_recordID(recordID)
    {
    }
    [[nodiscard]] bool carriesRecord() const;

    Kind m_kind = Kind::Today;
    QUuid m_recordID; // null for the smart lists
};

[[nodiscard]] size_t qHash(const SidebarItem &item, size_t seed = 0);
