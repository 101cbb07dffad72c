/*
 * Describes a known person to the record store and derives the initials shown for them. The entity
 * type lists five plain fields and no relations.
 */
#include "core/models/useraccount.h"

#include "core/support/graphemes.h"
#include "platform/clock.h"

#include <algorithm>

using namespace Qt::StringLiterals;

EntityType &UserAccount::staticEntityType()
{
    static EntityType type =
        EntityType::make<UserAccount>(u"UserAccount"_s,
                                      {
                                          FieldDescriptor::of<&UserAccount::m_email>(u"email"_s),
                                          FieldDescriptor::of<&UserAccount::m_displayName>(u"displayName"_s),
                                          FieldDescriptor::of<&UserAccount::m_colorHex>(u"colorHex"_s),
                                          FieldDescriptor::of<&UserAccount::m_isMe>(u"isMe"_s),
                                          FieldDescriptor::of<&UserAccount::m_createdAt>(u"createdAt"_s),
                                      },
                                      {});
    return type;
}

// Leaves the creation time an invalid QDateTime, where the other constructor takes it from the
// clock.
UserAccount::UserAccount(const LoadingTag &tag)
    : PersistentModel(staticEntityType(), tag)
{
}

UserAccount::UserAccount(const QString &email, const QString &displayName, const QString &colorHex, bool isMe)
    : PersistentModel(staticEntityType())
    , m_email(email)
    , m_displayName(displayName)
    , m_colorHex(colorHex)
    , m_isMe(isMe)
    , m_createdAt(Clock::now())
{
}

QString UserAccount::initials() const
{
    // Only U+0020 separates words; tabs and other spaces stay inside them.
    const QStringList words = m_displayName.split(u' ', Qt::SkipEmptyParts);
    QString result;
    // At most two words count, so "Ann Lee Park" gives "AL", and a single word gives one
    // character. Empty parts were skipped above, so leading or doubled spaces don't use up a
    // place.
    for (qsizetype i = 0; i < std::min<qsizetype>(words.size(), 2); ++i)
        result += Graphemes::leading(words.at(i), 1);
    // Reached with nothing when the name is empty or only spaces. A one-word name is not filled up
    // from the address.
    if (result.isEmpty())
        result = Graphemes::leading(m_email, 1);
    // QString's mapping is the full Unicode one and ignores the locale ("ß" becomes "SS").
    return result.toUpper();
}
