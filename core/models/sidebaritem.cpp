/*
 * Turns a sidebar selection into its text id and back, with two constant tables driving both
 * directions. A kind's table decides whether it carries a record UUID, and recordID() and the hash
 * follow from that.
 */
#include "core/models/sidebaritem.h"

#include "platform/uuidtext.h"

#include <algorithm>
#include <array>

using namespace Qt::StringLiterals;

namespace {
struct KindPrefix {
    SidebarItem::Kind kind;
    QStringView text;
};

// Record kinds carry their UUID after the prefix; smart lists are the whole text.
constexpr std::array recordPrefixes {
    KindPrefix { SidebarItem::Kind::List, u"list-" },
    KindPrefix { SidebarItem::Kind::Tag, u"tag-" },
    KindPrefix { SidebarItem::Kind::Filter, u"filter-" },
};
// Between them the two tables cover each Kind once. A kind left out of both would get an empty
// id() that fromId can't read back.
constexpr std::array smartIds {
    KindPrefix { SidebarItem::Kind::Today, u"smart-today" },
    KindPrefix { SidebarItem::Kind::Next7Days, u"smart-next7" },
    KindPrefix { SidebarItem::Kind::Inbox, u"smart-inbox" },
    KindPrefix { SidebarItem::Kind::All, u"smart-all" },
    KindPrefix { SidebarItem::Kind::Completed, u"smart-completed" },
    KindPrefix { SidebarItem::Kind::Trash, u"smart-trash" },
};
} // namespace

bool SidebarItem::carriesRecord() const
{
    return std::any_of(recordPrefixes.cbegin(), recordPrefixes.cend(),
                       [this](const KindPrefix &entry) { return entry.kind == m_kind; });
}

std::optional<QUuid> SidebarItem::recordID() const
{
    if (!carriesRecord())
        return std::nullopt;
    return m_recordID;
}

QString SidebarItem::id() const
{
    for (const KindPrefix &entry : recordPrefixes) {
        if (entry.kind == m_kind)
            return entry.text.toString() + UuidText::format(m_recordID);
    }
    for (const KindPrefix &entry : smartIds) {
        if (entry.kind == m_kind)
            return entry.text.toString();
    }
    return {};
}

std::optional<SidebarItem> SidebarItem::fromId(QStringView id)
{
    for (const KindPrefix &entry : smartIds) {
        if (id == entry.text)
            return SidebarItem(entry.kind, {});
    }
    // No prefix here begins another, so the first one that matches settles the kind. A bad UUID
    // after it can then end the search at once: "tag-xyz" gives none.
    for (const KindPrefix &entry : recordPrefixes) {
        if (!id.startsWith(entry.text))
            continue;
        const std::optional<QUuid> uuid = UuidText::parse(id.mid(entry.text.size()));
        if (!uuid)
            return std::nullopt;
        return SidebarItem(entry.kind, *uuid);
    }
    return std::nullopt;
}

size_t qHash(const SidebarItem &item, size_t seed)
{
    // Smart lists have no record id and hash with a null UUID, so the kind tells them apart. Equal
    // items have equal kind and id, and so equal hashes, as QHash needs.
    return qHashMulti(seed, static_cast<int>(item.kind()), item.recordID().value_or(QUuid()));
}
