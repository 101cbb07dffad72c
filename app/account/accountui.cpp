/*
 * Stateless helpers that turn addresses, errors and sync states into what the account views show.
 * The two address checks trim their input first, so text with blanks around it can pass; a caller
 * that sends the address on has to trim it as well. Colours come either from the theme passed in
 * or from fixed hex strings.
 */
#include "app/account/accountui.h"

#include "core/services/sync/signedinuser.h"
#include "core/services/sync/syncbackenderror.h"
#include "core/services/sync/syncstatus.h"
#include "core/support/colorhex.h"
#include "core/support/graphemes.h"
#include "core/support/theme/thememanager.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

// Takes the first grapheme of each of the first two pieces: "ab.cd_ef@x" gives the local part
// "ab.cd_ef", the pieces "ab", "cd" and "ef", and so "AC". A local part made only of separators
// yields no pieces, and the first grapheme of the whole address stands in.
QString AccountUI::initials(const QString &email)
{
    const QStringList atPieces = email.split(u'@', Qt::SkipEmptyParts);
    const QString local = atPieces.isEmpty() ? email : atPieces.first();
    static const QRegularExpression separators(u"[.+_-]"_s);
    const QStringList pieces = local.split(separators, Qt::SkipEmptyParts);
    QString letters;
    // first() must not be asked for more than the list holds, hence the minimum with its size.
    for (const QString &piece : pieces.first(std::min<qsizetype>(2, pieces.size())))
        letters += Graphemes::leading(piece, 1);
    if (letters.isEmpty())
        letters = Graphemes::leading(email, 1);
    return letters.toUpper();
}

QString AccountUI::trimmed(const QString &text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    const auto blank = [](QChar c) { return c == u' ' || c == u'\t'; };
    while (start < end && blank(text.at(start)))
        ++start;
    // Stopping at start keeps the length from going negative: for text of blanks alone both ends
    // meet and the result is empty.
    while (end > start && blank(text.at(end - 1)))
        --end;
    return text.sliced(start, end - start);
}

bool AccountUI::isAccountEmail(const QString &email)
{
    const QString candidate = trimmed(email);
    return candidate.contains(u'@') && candidate.contains(u'.') && !candidate.startsWith(u'@')
        && !candidate.endsWith(u'@');
}

// Unlike isAccountEmail, this lets a trailing "@" through: "a.b@" passes here and fails there.
bool AccountUI::isInviteEmail(const QString &email)
{
    const QString candidate = trimmed(email);
    return candidate.contains(u'@') && candidate.contains(u'.') && !candidate.startsWith(u'@');
}

QString AccountUI::readableError(const SyncBackendError &error)
{
    return error.localizedDescription();
}

QColor AccountUI::statusColor(const SyncStatus &status, const ThemeManager &theme)
{
    switch (status.kind()) {
    case SyncStatus::Kind::Disabled:
        return theme.secondaryTextColor();
    case SyncStatus::Kind::Offline:
        return theme.warningColor();
    case SyncStatus::Kind::Idle:
        return theme.successColor();
    case SyncStatus::Kind::Syncing:
        return theme.accentColor();
    case SyncStatus::Kind::Error:
        // Error leaves the switch for the destructive colour below; with no default label, a
        // compiler can warn when a new kind isn't handled.
        break;
    }
    return ThemeManager::destructiveColor();
}

QColor AccountUI::remoteVersionColor()
{
    return ColorHex::color(u"4772FA"_s);
}

QString AccountUI::partnerColorHex()
{
    return u"E54B7A"_s;
}

QString AccountUI::ownColorHex()
{
    return SignedInUser::colorHex;
}
