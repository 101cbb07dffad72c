/*
 * Turns an event's action word and detail into the sentence, icon and tone shown for it, with one
 * table for the feed and another for the history. Both are searched through styleOf, which answers
 * unknown actions with a fallback that has no text, so the action word itself becomes the
 * sentence. Assignments share one set of phrases. A tone stays abstract until colorOf resolves it
 * against the theme.
 */
#include "app/activity/activitywording.h"

#include "core/support/colorhex.h"
#include "core/support/theme/thememanager.h"

#include <QCoreApplication>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace {
const QString separator = u" · "_s;

QString tr(const char *text)
{
    return QCoreApplication::translate("ActivityWording", text);
}

struct ActionStyle {
    QStringView action;
    const char *text; // the sentence's base text; null where the rules below decide
    QStringView icon;
    ActivityWording::Tone tone;
};

using enum ActivityWording::Tone;

// The two null texts belong to actions that feedDetailLine words itself before it consults the
// table. An entry added with a null text and no such rule would show its capitalized action word.
constexpr ActionStyle feedStyles[] = {
    { u"created", "Created", u"plus.circle", Secondary },
    { u"completed", "Completed", u"checkmark.circle.fill", Success },
    { u"uncompleted", "Marked incomplete", u"arrow.uturn.backward.circle", Secondary },
    { u"edited", "Edited", u"pencil", Secondary },
    { u"deleted", "Moved to Trash", u"trash", Danger },
    { u"restored", "Restored", u"arrow.uturn.backward", Secondary },
    { u"commented", nullptr, u"text.bubble", Accent },
    { u"assigned", nullptr, u"person.crop.circle.badge.checkmark", Accent },
    { u"shared", "Shared", u"person.2", Accent },
    { u"unshared", "Stopped sharing", u"person.2.slash", Accent },
    { u"checkedIn", "Checked in", u"leaf", Success },
    { u"connected", "Connected", u"link", Accent },
    { u"kept", "Kept for you", u"lock.shield", Accent },
};
constexpr ActionStyle feedFallback { u"", nullptr, u"clock.arrow.circlepath", Secondary };

// Unlike in the feed, "commented" has a text here, because historyLabel shows it alone when there
// is no detail.
constexpr ActionStyle historyStyles[] = {
    { u"created", "Created", u"plus.circle", Secondary },
    { u"completed", "Completed", u"checkmark.circle.fill", Success },
    { u"uncompleted", "Marked incomplete", u"circle", Secondary },
    { u"edited", "Edited", u"pencil", Secondary },
    { u"deleted", "Deleted", u"trash", Danger },
    { u"restored", "Restored", u"arrow.uturn.backward", Secondary },
    { u"commented", "Commented", u"text.bubble", Secondary },
    { u"assigned", nullptr, u"person.crop.circle.badge.checkmark", Accent },
    { u"shared", "Shared", u"person.2", Accent },
    { u"unshared", "Stopped sharing", u"person.2.slash", Accent },
    { u"kept", "Kept for you", u"lock.shield", Accent },
};
constexpr ActionStyle historyFallback { u"", nullptr, u"clock", Secondary };

// The tables and fallbacks are constants with static lifetime, so the returned reference stays
// valid after the call.
template<size_t N>
const ActionStyle &styleOf(const ActionStyle (&styles)[N], const ActionStyle &fallback, const QString &action)
{
    for (const ActionStyle &style : styles) {
        if (style.action == action)
            return style;
    }
    return fallback;
}

// The sentence of an assignment, from its trimmed detail.
QString assignment(const QString &trimmed)
{
    static const QString assignedTo = u"assigned to "_s;
    // The detail comes in several shapes: "assigned to Mia" and plain "Mia" both give "Taken by
    // Mia", "unassigned" says nobody has it, and an empty detail only reports that something
    // changed.
    if (trimmed == u"unassigned")
        return tr("No longer taken");
    if (trimmed.startsWith(assignedTo))
        return tr("Taken by %1").arg(trimmed.mid(assignedTo.size()));
    if (trimmed.isEmpty())
        return tr("Changed who’s taking it");
    return tr("Taken by %1").arg(trimmed);
}
} // namespace

QString ActivityWording::displayTitle(const QString &entityTitle)
{
    return entityTitle.isEmpty() ? tr("Untitled") : entityTitle;
}

QString ActivityWording::capitalized(const QString &word)
{
    // Lowercasing first makes the result independent of the stored case: "MOVED to list" becomes
    // "Moved To List". Only a word's first character can be raised, so "3rd" keeps its small r.
    QString text = word.toLower();
    bool startOfWord = true;
    for (QChar &c : text) {
        if (startOfWord && c.isLetter())
            c = c.toUpper();
        startOfWord = c.isSpace();
    }
    return text;
}

QColor ActivityWording::colorOf(Tone tone, const ThemeManager &theme)
{
    switch (tone) {
    case Tone::Success:
        return theme.successColor();
    case Tone::Danger:
        return ThemeManager::destructiveColor();
    case Tone::Accent:
        return theme.accentColor();
    // Leaves the switch for the shared return below, which also covers a value outside the enum.
    case Tone::Secondary:
        break;
    }
    return theme.secondaryTextColor();
}

QString ActivityWording::feedDetailLine(const QString &action, const QString &detail)
{
    const QString d = detail.trimmed();
    if (action == u"assigned")
        return assignment(d);
    if (action == u"commented")
        return d.isEmpty() ? tr("Added a comment") : u"“"_s + d + u"”"_s;
    // Only these actions, and those without a base text, show their detail. "edited" with " Title
    // " gives "Edited · Title", and an unknown "moved" with "Inbox" gives "Moved · Inbox", but
    // "completed" drops its detail.
    if (action == u"edited" || action == u"checkedIn" || action == u"kept"
        || !styleOf(feedStyles, feedFallback, action).text) {
        const ActionStyle &style = styleOf(feedStyles, feedFallback, action);
        const QString base = style.text ? tr(style.text) : capitalized(action);
        return d.isEmpty() ? base : base + separator + d;
    }
    // The text cannot be null here, since the condition above has already taken every style
    // without one.
    return tr(styleOf(feedStyles, feedFallback, action).text);
}

QString ActivityWording::feedIcon(const QString &action)
{
    return styleOf(feedStyles, feedFallback, action).icon.toString();
}

ActivityWording::Tone ActivityWording::feedTone(const QString &action)
{
    return styleOf(feedStyles, feedFallback, action).tone;
}

QString ActivityWording::historyLabel(const QString &action, const QString &detail)
{
    // Assignments come first because their table entry has no text, and without this branch they
    // would read "Assigned" followed by the raw detail.
    if (action == u"assigned")
        return assignment(detail.trimmed());
    const ActionStyle &style = styleOf(historyStyles, historyFallback, action);
    QString base = style.text ? tr(style.text) : capitalized(action);
    // Unlike the feed, the history adds the detail for every remaining action: "completed" with
    // "Inbox" gives "Completed · Inbox", and a comment is quoted instead.
    if (detail.isEmpty())
        return base;
    if (action == u"commented")
        return tr("Commented: “%1”").arg(detail);
    return base + separator + detail;
}

QString ActivityWording::historyIcon(const QString &action)
{
    return styleOf(historyStyles, historyFallback, action).icon.toString();
}

ActivityWording::Tone ActivityWording::historyTone(const QString &action)
{
    return styleOf(historyStyles, historyFallback, action).tone;
}
