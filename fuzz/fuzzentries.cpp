#include "fuzz/fuzzentries.h"

#include "core/models/filtercriteria.h"
#include "core/models/recurrencerule.h"
#include "core/models/templatepayload.h"
#include "core/services/capture/commitmentcapture.h"
#include "core/services/capture/quickaddparser.h"
#include "core/services/sync/network/hostedwire.h"
#include "core/services/sync/network/jsonreplies.h"
#include "core/services/sync/network/restwire.h"
#include "platform/calendarstore/icalendarfile.h"
#include "platform/clock.h"
#include "platform/datedetection/englishdatedetector.h"
#include "platform/jsonfileuserdefaults.h"
#include "platform/serviceslot.h"
#include "platform/store/storedlist.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QUuid>
#include <algorithm>
#include <cstdlib>
#include <cstring>

using namespace Qt::StringLiterals;

namespace {
const Calendar &calendar()
{
    static const Calendar berlin(QTimeZone("Europe/Berlin"), 2, QLocale(QLocale::English, QLocale::UnitedStates));
    return berlin;
}

QDateTime reference()
{
    return calendar().instant(QDate(2025, 3, 12), QTime(10, 0));
}

// A broken promise aborts, so that the fuzzer keeps the input that shows it.
void require(bool promise)
{
    if (!promise)
        std::abort();
}

// UTF-8 text, or after a leading 0xFF byte (which UTF-8 never holds) raw UTF-16, so that lone
// surrogates reach the code too.
QString textOf(QByteArrayView data)
{
    if (data.isEmpty() || quint8(data.front()) != 0xFF)
        return QString::fromUtf8(data);
    const QByteArrayView units = data.sliced(1);
    QString text(units.size() / 2, Qt::Uninitialized);
    std::memcpy(text.data(), units.data(), size_t(text.size()) * sizeof(QChar));
    return text;
}

void quickAdd(QByteArrayView data)
{
    const QString text = textOf(data);
    const ParsedQuickAdd parsed = QuickAddParser::parse(text, reference(), calendar());
    require(parsed.title.size() <= text.size());
}

void commitments(QByteArrayView data)
{
    const QString text = textOf(data);
    const QList<CapturedCommitment> proposals =
        CommitmentCapture::propose(text, EnglishDateDetector(), reference(), calendar());
    require(proposals.size() <= CommitmentCapture::maximumProposals);
    for (const CapturedCommitment &proposal : proposals)
        require(!proposal.title.isEmpty() && proposal.date.isValid());
}

void dateDetector(QByteArrayView data)
{
    const QString text = textOf(data);
    for (const DateMatch &match : EnglishDateDetector().scan(text, reference(), calendar()))
        require(match.position >= 0 && match.length > 0 && match.position + match.length <= text.size());
}

// A stored value that reads back is written and read again to the same value.
template<typename T> void roundTrips(const QByteArray &json)
{
    if (const auto value = T::fromJson(json))
        require(T::fromJson(value->toJson()) == value);
}

void storedJson(QByteArrayView data)
{
    const QByteArray json = data.toByteArray();
    roundTrips<RecurrenceRule>(json);
    roundTrips<FilterCriteria>(json);
    if (const auto payload = TemplatePayload::fromJson(json)) {
        if (const auto written = payload->toJson())
            require(TemplatePayload::fromJson(*written) == payload);
    }
}

// Whatever the file held, a change keeps every key that could be read.
void preferences(QByteArrayView data)
{
    static const QTemporaryDir folder;
    // The copy of an unreadable file is named after the time.
    const ScopedInstallation<Clock::Source> clock(&Clock::setSource, &reference);
    QDir dir(folder.path());
    for (const QString &name : dir.entryList(QDir::Files))
        dir.remove(name);
    const QString path = dir.filePath(u"defaults.json"_s);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(data.data(), data.size()) != data.size())
        return;
    file.close();

    JsonFileUserDefaults loaded(path, TimerSource::system());
    const QStringList keys = loaded.keys();
    loaded.setValue(u"fuzz.changed"_s, true);
    const JsonFileUserDefaults reloaded(path, TimerSource::system());
    for (const QString &key : keys)
        require(key == u"fuzz.changed" || reloaded.value(key) == loaded.value(key));
}

template<typename E> void decodesWithin(const QByteArray &bytes)
{
    if (const auto list = StoredList::decode<E>(bytes))
        require(list->size() <= bytes.size());
}

void storedFields(QByteArrayView data)
{
    const QByteArray bytes = data.toByteArray();
    decodesWithin<double>(bytes);
    decodesWithin<int>(bytes);
    decodesWithin<qint64>(bytes);
    decodesWithin<QString>(bytes);
    decodesWithin<QUuid>(bytes);
    decodesWithin<QDateTime>(bytes);
}

// A calendar file from another program: what it shows of a year lies inside that year, under ids
// that the store can split again.
void iCalendar(QByteArrayView data)
{
    const CalendarResult<ICalendarFile> file = ICalendarFile::parse(data.toByteArray(), u"fuzz.ics"_s);
    if (!file.isOk())
        return;
    (void)file.value().calendarName();
    (void)file.value().calendarColor();
    const QDateTime from = calendar().instant(QDate(2025, 1, 1), QTime(0, 0));
    const QDateTime to = calendar().instant(QDate(2025, 12, 31), QTime(23, 59, 59));
    ExpansionBudget budget;
    for (const LocalOccurrence &occurrence :
         file.value().occurrences(from, to, calendar(), u"/calendars/fuzz.ics"_s, reference(), budget)) {
        require(occurrence.start <= to && std::max(occurrence.start, occurrence.end) >= from);
        require(!occurrence.eventID.contains(u"::"_s) && file.value().containsEvent(occurrence.eventID));
    }
}

// A pulled row that reads as a change is sent on as one that reads back the same, so that every
// device applies the same change.
void syncChanges(QByteArrayView data)
{
    const std::optional<QList<QJsonObject>> rows = JsonReplies::objects(data.toByteArray());
    if (!rows)
        return;
    const SyncSession session { QUuid::fromString(u"6f9619ff-8b86-d011-b42d-00cf4fc964ff"_s), {}, {} };
    for (const QJsonObject &row : *rows) {
        if (const std::optional<RemoteChange> change = RestWire::decodeChange(row)) {
            const std::optional<RemoteChange> again = RestWire::decodeChange(RestWire::changeRow(*change));
            require(again.has_value());
            RemoteChange sent = *change;
            sent.clientUpdatedAt = change->clientUpdatedAt.value_or(change->updatedAt);
            sent.rowID = again->rowID;
            sent.authorID = std::nullopt;
            require(again == sent);
        }
        if (const std::optional<RemoteChange> change = HostedWire::decodeChange(row)) {
            const std::optional<RemoteChange> again = HostedWire::decodeChange(HostedWire::changeRow(*change, session));
            require(again.has_value());
            RemoteChange sent = *change;
            sent.authorID = change->authorID.value_or(session.accountID);
            require(again == sent);
        }
    }
}

// A sign-in reply gives a session or says why not, never both; the same bytes as a token's payload
// decide only whether it must be renewed.
void syncTokens(QByteArrayView data)
{
    const QByteArray body = data.toByteArray();
    for (const SessionReplyResult &parsed :
         { RestWire::parseSessionReply(body, {}, std::nullopt), HostedWire::parseSessionReply(body, {}, std::nullopt) })
        require(parsed.reply.has_value() == parsed.failure.isEmpty());
    (void)HostedWire::parseUser(body);
    (void)RestWire::decodePairs(body);
    const QByteArray payload = body.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
    (void)RestWire::isExpiring(QString::fromLatin1("eyJhbGciOiJIUzI1NiJ9." + payload + ".c2lnbmF0dXJl"), reference());
}

constexpr FuzzEntries::Target targets[] = {
    { "quickadd", quickAdd },     { "commitments", commitments }, { "datedetector", dateDetector },
    { "storedjson", storedJson }, { "preferences", preferences }, { "storedfields", storedFields },
    { "icalendar", iCalendar },   { "syncchanges", syncChanges }, { "synctokens", syncTokens },
};
} // namespace

std::span<const FuzzEntries::Target> FuzzEntries::all()
{
    return targets;
}

FuzzEntries::Entry FuzzEntries::find(std::string_view name)
{
    const auto it = std::find_if(std::begin(targets), std::end(targets),
                                 [name](const Target &target) { return target.name == name; });
    return it == std::end(targets) ? nullptr : it->run;
}
