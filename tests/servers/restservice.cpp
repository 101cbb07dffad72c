/*
 * Answers the sync service's HTTP endpoints from lists held in memory. route() serves sign-in and
 * a few public paths first, then turns the access token into an account for everything else.
 * Pushed rows are checked as a whole, stamped, stored and handed to the sharing ledger; a pull
 * filters the stored rows by pair, writer, device, ledger and cursor, then sorts and cuts them to
 * a page. The pairs thus decide what a pull may show, and the server's stamps decide its order.
 */
#include "tests/servers/restservice.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {
// What one change may hold, as the hosted project bounds it too: its payload, of any JSON type,
// and a name's worth for each other member, which is all a row holds.
constexpr qsizetype maxPayloadBytes = 1024 * 1024;
// Counted as JSON text with its quotes, so a UUID of 36 characters takes 38 bytes.
constexpr qsizetype maxMemberBytes = 64;
// isBounded() refuses a row with any key outside this list, so a new member has to be added here
// before it can be pushed.
const QStringList rowMembers { u"id"_s,         u"device_id"_s, u"entity_kind"_s,       u"entity_id"_s, u"operation"_s,
                               u"updated_at"_s, u"author_id"_s, u"client_updated_at"_s, u"payload"_s };
// What a profile may hold.
constexpr qsizetype maxNameBytes = 16 * 1024;
// Counted in UTF-8 bytes of the text itself, without quotes, unlike the bounds on a change row.
constexpr qsizetype maxAddressBytes = 320;
// How far ahead of the server's time of a change its field times may be: the clients' allowance.
constexpr qint64 editAllowanceMs = 24 * 60 * 60 * 1000;

// A JSON document holds only an array or object at its top, so the value is wrapped in an array
// and the two brackets are taken off again. The string abc becomes ["abc"], 7 bytes, and counts as
// 5.
qsizetype jsonBytes(const QJsonValue &value)
{
    return QJsonDocument(QJsonArray { value }).toJson(QJsonDocument::Compact).size() - 2;
}

// Whether the row holds no more than a change may.
bool isBounded(const QJsonObject &row)
{
    for (auto member = row.begin(); member != row.end(); ++member) {
        // Only members that are present are checked here; a missing one passes.
        if (!rowMembers.contains(member.key()))
            return false;
        const qsizetype bound = member.key() == u"payload" ? maxPayloadBytes : maxMemberBytes;
        if (jsonBytes(member.value()) > bound)
            return false;
    }
    return true;
}

// The payload's field times, none later than the allowance after the server's time of the change.
QJsonObject withBoundedTimes(QJsonObject row)
{
    QJsonObject payload = row.value(u"payload"_s).toObject();
    if (!payload.value(u"editedAt"_s).isObject())
        return row;
    // With a row stamped 1 May 12:00 UTC, the latest time allowed is 2 May 12:00. A field time of
    // 3 May is set back to that, and one of exactly 2 May 12:00 stays. Times that cannot be read
    // are left as they are, and so are all of them when the row's own stamp is unreadable.
    const QDateTime stamped = QDateTime::fromString(row.value(u"updated_at"_s).toString(), Qt::ISODateWithMs);
    const QDateTime latest = stamped.addMSecs(editAllowanceMs);
    QJsonObject times = payload.value(u"editedAt"_s).toObject();
    for (auto time = times.begin(); time != times.end(); ++time) {
        const QDateTime at = QDateTime::fromString(time.value().toString(), Qt::ISODateWithMs);
        if (stamped.isValid() && at.isValid() && at > latest)
            *time = latest.toUTC().toString(Qt::ISODateWithMs);
    }
    // The times and the payload are copies, so each has to be put back into its parent for the
    // change to reach the row.
    payload.insert(u"editedAt"_s, times);
    row.insert(u"payload"_s, payload);
    return row;
}

// A value that is missing or not a string counts as empty text and passes, so callers that need
// the text check for it themselves.
bool isBoundedProfileText(const QJsonValue &text, qsizetype bound)
{
    return text.toString().toUtf8().size() <= bound;
}

// Ids go out in upper case, so comparisons with ids sent by a client either ignore case or parse
// them first.
QString upperUuidText(const QUuid &id)
{
    return id.toString(QUuid::WithoutBraces).toUpper();
}

QString timeText(const QDateTime &time)
{
    return time.toUTC().toString(Qt::ISODateWithMs);
}

ServerReply failure(int status, const QString &message)
{
    return ServerReply::json(QJsonObject { { u"error"_s, message } }, status);
}

// A stored row with its time read once, for sorting many rows.
struct TimedRow {
    QDateTime at;
    QString id;
    QJsonObject row;
};

// Orders rows as the service pages them: by time, then by id.
bool rowBefore(const TimedRow &a, const TimedRow &b)
{
    // The id settles equal times. Without it a page could end between rows of the same time at a
    // point that the cursor in pullChanges() cannot describe.
    return a.at != b.at ? a.at < b.at : a.id < b.id;
}
} // namespace

// Does not look for an existing account with this address; signUp() does that first. The reference
// points into the list, so do not keep it across a later addition or removal.
RestService::Account &RestService::addAccount(const QString &email, const QString &password, const QString &displayName)
{
    m_accounts.append({ QUuid::createUuid(), email, password, displayName });
    return m_accounts.last();
}

const RestService::Account *RestService::account(const QString &email) const
{
    const auto found = std::find_if(m_accounts.cbegin(), m_accounts.cend(),
                                    [&](const Account &a) { return a.email.compare(email, Qt::CaseInsensitive) == 0; });
    return found == m_accounts.cend() ? nullptr : &*found;
}

RestService::Account *RestService::accountByID(const QUuid &id)
{
    const auto found = std::find_if(m_accounts.begin(), m_accounts.end(), [&](const Account &a) { return a.id == id; });
    return found == m_accounts.end() ? nullptr : &*found;
}

void RestService::storeRow(const QJsonObject &row, const QUuid &author)
{
    storeRows({ row }, author);
}

// Takes its own copy of the rows and completes them in place, so the stored rows and those passed
// to the ledger carry the same author and time.
void RestService::storeRows(QList<QJsonObject> rows, const QUuid &author)
{
    for (QJsonObject &row : rows) {
        row.insert(u"author_id"_s, upperUuidText(author));
        // A client's time is kept only when the switch is on and the row brings one as a string;
        // otherwise the server's clock stamps it.
        if (!m_keepClientTime || !row.value(u"updated_at"_s).isString())
            row.insert(u"updated_at"_s, timeText(m_clock.stamp()));
        // Has to follow the stamping, because the limit for field times is measured from the row's
        // final "updated_at".
        row = withBoundedTimes(row);
        const QString id = row.value(u"id"_s).toString();
        // The set of known ids spares a search through all rows for each new one. A row sent again
        // is removed and appended anew, so an id is stored once, also when it comes twice in one
        // push.
        if (m_rowIDs.contains(id))
            m_rows.removeIf([&](const QJsonObject &stored) { return stored.value(u"id"_s).toString() == id; });
        m_rowIDs.insert(id);
        m_rows.append(row);
    }
    // The ledger gets the whole push at once, after all of its rows are stored.
    m_sharing.record(rows);
}

bool RestService::isOwnRowID(const QString &id, const QUuid &author) const
{
    // An unknown id is free for anyone. For a known one, the stored row's author decides.
    if (!m_rowIDs.contains(id))
        return true;
    return std::none_of(m_rows.cbegin(), m_rows.cend(), [&](const QJsonObject &row) {
        return row.value(u"id"_s).toString() == id && QUuid::fromString(row.value(u"author_id"_s).toString()) != author;
    });
}

std::optional<QUuid> RestService::caller(const LoggedRequest &request) const
{
    const QByteArray authorization = request.header("Authorization");
    if (!authorization.startsWith("Bearer "))
        return std::nullopt;
    // Skips the 7 characters of "Bearer " to reach the token.
    return m_tokens.accountOfAccess(QString::fromUtf8(authorization.mid(7)));
}

QJsonObject RestService::userObject(const Account &account) const
{
    QJsonObject user { { u"id"_s, upperUuidText(account.id) }, { u"email"_s, account.email } };
    if (!account.displayName.isEmpty())
        user.insert(u"display_name"_s, account.displayName);
    return user;
}

ServerReply RestService::sessionReply(const Account &account)
{
    // Every sign-up, sign-in and refresh comes through here, so each gets a newly issued pair of
    // tokens.
    const ServerTokens::Pair tokens = m_tokens.issue(account.id);
    return ServerReply::json(QJsonObject { { u"access_token"_s, tokens.access },
                                           { u"refresh_token"_s, tokens.refresh },
                                           { u"user"_s, userObject(account) } });
}

// An author's own rows are always shared with them. Otherwise an active pair is needed, whoever
// invited whom; a pending one shares nothing.
bool RestService::sharesWith(const QUuid &reader, const QUuid &author) const
{
    if (reader == author)
        return true;
    return std::any_of(m_pairs.cbegin(), m_pairs.cend(), [&](const Pair &pair) {
        return pair.status == u"active"
            && ((pair.inviter == reader && pair.invitee == author)
                || (pair.inviter == author && pair.invitee == reader));
    });
}

// The order matters: paths above the token check work without signing in, and those below it can
// rely on a stored account. An unknown path therefore gives 401 without a valid token and 404 with
// one.
ServerReply RestService::route(const LoggedRequest &request)
{
    const QString &path = request.path;
    const QByteArray &method = request.method;
    const QJsonObject body = request.json().toObject();

    if (method == "POST" && path == u"/api/auth/signup")
        return signUp(body);
    if (method == "POST" && path == u"/api/auth/signin")
        return signIn(body);
    if (method == "POST" && path == u"/api/auth/refresh")
        return refresh(body);
    if (method == "POST" && path == u"/api/auth/logout") {
        m_tokens.revokeRefresh(body.value(u"refresh_token"_s).toString());
        return ServerReply::empty();
    }
    // The address is not looked up, so the reply is the same whether or not it has an account.
    if (method == "POST" && path == u"/api/auth/password/forgot")
        return ServerReply::empty();
    if (method == "GET" && path == u"/api/config")
        return ServerReply::json(QJsonObject { { u"announcement"_s, m_announcement } });
    if (method == "POST" && path == u"/api/telemetry/install")
        return ServerReply::empty();

    const std::optional<QUuid> id = caller(request);
    if (!id)
        return failure(401, u"Your session has expired."_s);
    // The token alone is not enough: the account it names must still be in the list, and the
    // handlers below use this pointer without checking it again.
    Account *account = accountByID(*id);
    if (!account)
        return failure(401, u"The account no longer exists."_s);

    if (method == "GET" && path == u"/api/auth/user") {
        QJsonObject user = userObject(*account);
        user.insert(u"email_verified"_s, account->verified);
        return ServerReply::json(user);
    }
    if (method == "POST" && path == u"/api/profile") {
        if (!isBoundedProfileText(body.value(u"display_name"_s), maxNameBytes))
            return failure(400, u"The name is longer than the server keeps."_s);
        // The current name is the fallback, so a body without a name string changes nothing, while
        // an empty string clears the name.
        account->displayName = body.value(u"display_name"_s).toString(account->displayName);
        return ServerReply::empty();
    }
    if (method == "POST" && path == u"/api/auth/verify/request")
        return ServerReply::json(account->verified ? QJsonObject { { u"verified"_s, true } }
                                                   : QJsonObject { { u"sent"_s, true } });
    if (method == "POST" && path == u"/api/account/delete")
        return deleteAccount(*id);
    if (method == "POST" && path == u"/api/changes")
        return pushChanges(*id, request.json());
    if (method == "GET" && path == u"/api/changes")
        return pullChanges(*id, request.query);
    if (method == "POST" && path == u"/api/pairs/invite")
        return invite(*id, body);
    if (method == "POST" && path == u"/api/pairs/respond")
        return respondToInvite(*id, body);
    if (method == "DELETE" && path == u"/api/pairs")
        return disconnect(*id, request.query);
    if (method == "GET" && path == u"/api/pairs/status")
        return pairStatus(*id);
    if (method == "GET" && path == u"/api/console/me")
        return ServerReply::json(QJsonObject { { u"is_admin"_s, account->admin } });
    return failure(404, u"No such endpoint."_s);
}

ServerReply RestService::signUp(const QJsonObject &body)
{
    const QString email = body.value(u"email"_s).toString();
    if (email.isEmpty() || body.value(u"password"_s).toString().isEmpty())
        return failure(400, u"Email and password are required."_s);
    if (!isBoundedProfileText(email, maxAddressBytes)
        || !isBoundedProfileText(body.value(u"display_name"_s), maxNameBytes))
        return failure(400, u"The name or address is longer than the server keeps."_s);
    // The lookup ignores case, so an address that differs only in case from a stored one is taken.
    if (account(email))
        return failure(409, u"That email is taken."_s);
    return sessionReply(
        addAccount(email, body.value(u"password"_s).toString(), body.value(u"display_name"_s).toString()));
}

ServerReply RestService::signIn(const QJsonObject &body)
{
    const Account *found = account(body.value(u"email"_s).toString());
    // An unknown address and a wrong password get the same answer, so the reply does not tell
    // which it was.
    if (!found || found->password != body.value(u"password"_s).toString())
        return failure(401, u"Wrong email or password."_s);
    return sessionReply(*found);
}

ServerReply RestService::refresh(const QJsonObject &body)
{
    // A token that yields no id and one whose account is gone both end in 401.
    const std::optional<QUuid> id = m_tokens.takeRefresh(body.value(u"refresh_token"_s).toString());
    const Account *found = id ? accountByID(*id) : nullptr;
    if (!found)
        return failure(401, u"Your session has expired."_s);
    return sessionReply(*found);
}

ServerReply RestService::deleteAccount(const QUuid &id)
{
    // Ends the account's tokens and its pairs in either role before the account itself. The rows
    // it wrote stay in the list, but without a pair sharesWith() no longer shows them to a former
    // partner.
    m_tokens.revokeAccount(id);
    m_pairs.removeIf([&](const Pair &pair) { return pair.inviter == id || pair.invitee == id; });
    m_accounts.removeIf([&](const Account &a) { return a.id == id; });
    return ServerReply::json(QJsonObject { { u"deleted"_s, true } });
}

ServerReply RestService::pushChanges(const QUuid &author, const QJsonValue &body)
{
    if (!body.isArray())
        return failure(400, u"Expected an array of changes."_s);
    // Every row is checked before any is stored, so one bad row refuses the whole push and leaves
    // the stored data as it was.
    const QJsonArray rows = body.toArray();
    for (const auto &value : rows) {
        const QJsonObject row = value.toObject();
        // An element that is not an object turns into an empty one and is refused here for its
        // missing id.
        if (!row.value(u"id"_s).isString() || !row.value(u"entity_kind"_s).isString())
            return failure(400, u"A change row is incomplete."_s);
        // One row never fills a reader's page by itself.
        if (!isBounded(row))
            return failure(413, u"A change is larger than the server keeps."_s);
        // The author may be left out, since storeRows() fills it in; if given, it must be the
        // caller.
        if (row.contains(u"author_id"_s)
            && row.value(u"author_id"_s).toString().compare(upperUuidText(author), Qt::CaseInsensitive) != 0)
            return failure(403, u"A change can only be written by its author."_s);
        // A row sent again replaces the author's own; nobody replaces another author's row.
        if (!isOwnRowID(row.value(u"id"_s).toString(), author))
            return failure(403, u"A change can only be written by its author."_s);
    }
    QList<QJsonObject> stored;
    for (const auto &value : rows)
        stored.append(value.toObject());
    storeRows(std::move(stored), author);
    return ServerReply::empty();
}

ServerReply RestService::endlessPage(const QUuid &reader, const QUrlQuery &query)
{
    // A missing or unreadable limit reads as 0 and becomes 1, and 5000 becomes 1000.
    const int limit = std::clamp(query.queryItemValue(u"limit"_s).toInt(), 1, 1000);
    const QDateTime since = QDateTime::fromString(query.queryItemValue(u"since"_s), Qt::ISODateWithMs);
    // Without a readable cursor the made-up rows start from a fixed date, so a first pull gets a
    // full page too.
    QDateTime at = since.isValid() ? since : QDateTime(QDate(2026, 1, 1), QTime(0, 0), Qt::UTC);
    QJsonArray page;
    for (int row = 0; row < limit; ++row) {
        // Each row is a millisecond later than the one before. A cursor at 12:00:00.000 with a
        // limit of 3 gives .001, .002 and .003, and a next pull from .003 goes on at .004.
        at = at.addMSecs(1);
        page.append(QJsonObject { { u"id"_s, upperUuidText(QUuid::createUuid()) },
                                  { u"device_id"_s, upperUuidText(QUuid::createUuid()) },
                                  { u"entity_kind"_s, u"tag"_s },
                                  { u"entity_id"_s, upperUuidText(QUuid::createUuid()) },
                                  { u"operation"_s, u"delete"_s },
                                  { u"updated_at"_s, timeText(at) },
                                  { u"author_id"_s, upperUuidText(reader) } });
    }
    return ServerReply::json(page);
}

ServerReply RestService::pullChanges(const QUuid &reader, const QUrlQuery &query) const
{
    // Comes before all filters, so stored rows play no part while this is on.
    if (m_endlessChanges)
        return endlessPage(reader, query);
    const QString device = query.queryItemValue(u"device"_s);
    const int limit = std::clamp(query.queryItemValue(u"limit"_s).toInt(), 1, 1000);
    const QDateTime since = QDateTime::fromString(query.queryItemValue(u"since"_s), Qt::ISODateWithMs);
    const bool hasSinceID = query.hasQueryItem(u"since_id"_s);
    const QString sinceID = query.queryItemValue(u"since_id"_s);
    // One writer's rows alone, for a device that reads what a new partner wrote before the pairing.
    const std::optional<QUuid> writer = query.hasQueryItem(u"author"_s)
        ? std::optional(QUuid::fromString(query.queryItemValue(u"author"_s)))
        : std::nullopt;

    QList<TimedRow> visible;
    for (const QJsonObject &row : m_rows) {
        const std::optional<QUuid> author = QUuid::fromString(row.value(u"author_id"_s).toString());
        // Rows of strangers drop out first; the filters after this one can only narrow what the
        // pairs allow.
        if (!sharesWith(reader, *author))
            continue;
        // An author in the query that cannot be read becomes the null UUID. The filter then still
        // applies, rather than opening up to every writer.
        if (writer && *writer != *author)
            continue;
        // Leaves out what the named device wrote, so a device does not get its own changes back.
        if (!device.isEmpty() && row.value(u"device_id"_s).toString().compare(device, Qt::CaseInsensitive) == 0)
            continue;
        // The ledger has the last word on what a reader sees: it can withhold the row, and what it
        // returns is what goes on the page. The time and id for the cursor are still read from the
        // stored row.
        std::optional<QJsonObject> seen = m_sharing.asReadBy(row, reader);
        if (!seen)
            continue;
        const QDateTime at = QDateTime::fromString(row.value(u"updated_at"_s).toString(), Qt::ISODateWithMs);
        const QString id = row.value(u"id"_s).toString();
        // The cursor is the last row already read. With a cursor at 10:00 and id B, rows A and B
        // of 10:00 are skipped and C is sent. Without "since_id" all rows of exactly 10:00 are
        // skipped. Ids are compared as in rowBefore(), which paging depends on.
        if (since.isValid() && (at < since || (at == since && (!hasSinceID || id <= sinceID))))
            continue;
        visible.append({ at, id, std::move(*seen) });
    }
    // Sorting must come before the cut to the limit. The list is in storage order, and a page cut
    // from that could move the cursor past older rows that were not sent.
    std::sort(visible.begin(), visible.end(), rowBefore);
    QJsonArray page;
    for (qsizetype i = 0; i < visible.size() && i < limit; ++i)
        page.append(visible[i].row);
    return ServerReply::json(page);
}

ServerReply RestService::invite(const QUuid &inviter, const QJsonObject &body)
{
    if (!isBoundedProfileText(body.value(u"email"_s), maxAddressBytes))
        return failure(400, u"That address is longer than the server keeps."_s);
    const Account *invitee = account(body.value(u"email"_s).toString());
    if (!invitee)
        return failure(404, u"Nobody uses that email here yet."_s);
    if (invitee->id == inviter)
        return failure(400, u"That is your own account."_s);
    // A pair in either direction and of either status counts, so two accounts have at most one
    // between them and nobody can answer an invitation with another.
    const bool exists = std::any_of(m_pairs.cbegin(), m_pairs.cend(), [&](const Pair &pair) {
        return (pair.inviter == inviter && pair.invitee == invitee->id)
            || (pair.inviter == invitee->id && pair.invitee == inviter);
    });
    if (exists)
        return failure(409, u"You are already connected or invited."_s);
    // Keeps the address as typed, because pairStatus() shows the inviter that rather than the
    // invitee's profile.
    m_pairs.append({ QUuid::createUuid(), inviter, invitee->id, u"pending"_s, body.value(u"email"_s).toString() });
    return ServerReply::empty();
}

ServerReply RestService::respondToInvite(const QUuid &invitee, const QJsonObject &body)
{
    if (!body.value(u"accept"_s).isBool())
        return failure(400, u"Say whether to accept."_s);
    const bool accept = body.value(u"accept"_s).toBool();
    // Without a pair id the answer goes to every pending invitation of the caller. An unreadable
    // id becomes the null UUID, matches no pair and ends in 404.
    const std::optional<QUuid> pairID = body.contains(u"pairID"_s)
        ? std::optional(QUuid::fromString(body.value(u"pairID"_s).toString()))
        : std::nullopt;
    qsizetype answered = 0;
    // Runs backwards, so that removing a declined invitation does not shift the entries still to
    // be looked at.
    for (qsizetype i = m_pairs.size() - 1; i >= 0; --i) {
        Pair &pair = m_pairs[i];
        // Only the invitee's pending pairs count, so an inviter who tries to accept their own
        // invitation gets 404.
        if (pair.invitee != invitee || pair.status != u"pending" || (pairID && pair.id != *pairID))
            continue;
        ++answered;
        if (accept)
            pair.status = u"active"_s;
        else
            m_pairs.removeAt(i);
    }
    if (answered == 0)
        return failure(404, u"There is no invitation to answer."_s);
    return ServerReply::empty();
}

ServerReply RestService::disconnect(const QUuid &member, const QUrlQuery &query)
{
    // Without a pair id all of the member's pairs end, pending ones included, and having none is
    // still a success. With an id, finding nothing is an error.
    const bool byID = query.hasQueryItem(u"pair"_s);
    const QUuid pairID = QUuid::fromString(query.queryItemValue(u"pair"_s));
    const qsizetype removed = m_pairs.removeIf([&](const Pair &pair) {
        const bool ends = (pair.inviter == member || pair.invitee == member) && (!byID || pair.id == pairID);
        // Only a pair that was active is remembered; a withdrawn or declined invitation is not.
        // Putting the lesser id first gives one entry whoever invited whom, and the ledger's
        // lookup orders its ids the same way.
        if (ends && pair.status == u"active")
            m_formerPairs.insert({ std::min(pair.inviter, pair.invitee), std::max(pair.inviter, pair.invitee) });
        return ends;
    });
    if (byID && removed == 0)
        return failure(404, u"There is no such connection."_s);
    return ServerReply::empty();
}

ServerReply RestService::pairStatus(const QUuid &member)
{
    QJsonArray pairs;
    for (const Pair &pair : m_pairs) {
        if (pair.inviter != member && pair.invitee != member)
            continue;
        // The partner is whichever side is not the caller.
        const Account *partner = accountByID(pair.inviter == member ? pair.invitee : pair.inviter);
        if (!partner)
            continue;
        QString status = pair.status;
        QJsonObject shown = userObject(*partner);
        // A pending pair reads differently from each side: the inviter sees it as outgoing, the
        // invitee as incoming together with the inviter's profile.
        if (status == u"pending") {
            status = pair.inviter == member ? u"invited-outgoing"_s : u"invited-incoming"_s;
            // Whom the member invited is only the address they typed until that person accepts.
            if (pair.inviter == member)
                shown = { { u"email"_s, pair.invitedEmail } };
        }
        pairs.append(
            QJsonObject { { u"id"_s, upperUuidText(pair.id) }, { u"status"_s, status }, { u"partner"_s, shown } });
    }
    if (!m_singlePartnerForm)
        return ServerReply::json(QJsonObject { { u"pairs"_s, pairs } });
    // The older form has room for one partner, so it shows the first pair in the list and needs a
    // status of its own for having none.
    if (pairs.isEmpty())
        return ServerReply::json(QJsonObject { { u"status"_s, u"none"_s } });
    const QJsonObject first = pairs.first().toObject();
    return ServerReply::json(QJsonObject { { u"id"_s, first.value(u"id"_s) },
                                           { u"status"_s, first.value(u"status"_s) },
                                           { u"partner"_s, first.value(u"partner"_s) } });
}
