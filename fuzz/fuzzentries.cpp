#include "fuzz/fuzzentries.h"

#include "core/models/filtercriteria.h"
#include "core/models/recurrencerule.h"
#include "core/models/templatepayload.h"
#include "core/services/capture/commitmentcapture.h"
#include "core/services/capture/quickaddparser.h"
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

    JsonFileUserDefaults loaded(path);
    const QStringList keys = loaded.keys();
    loaded.setValue(u"fuzz.changed"_s, true);
    const JsonFileUserDefaults reloaded(path);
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

constexpr FuzzEntries::Target targets[] = {
    { "quickadd", quickAdd },     { "commitments", commitments }, { "datedetector", dateDetector },
    { "storedjson", storedJson }, { "preferences", preferences }, { "storedfields", storedFields },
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
