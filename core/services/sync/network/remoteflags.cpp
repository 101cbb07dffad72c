/*
 * Keeps one announcement text, read from the user defaults at construction and refreshed over HTTP
 * from a service or a hosted project. Both refreshes send through fetch, pick "announcement" out
 * of the JSON and pass it to setAnnouncement, which updates the member, the stored copy and the
 * listeners. A failed request or unreadable reply leaves the present text as it is.
 */
#include "core/services/sync/network/remoteflags.h"

#include "core/services/sync/network/hostedwire.h"
#include "core/services/sync/network/jsonreplies.h"
#include "platform/userdefaults.h"

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {
const QString announcementKey = u"remote.announcement"_s;

// A usable announcement: a text with something besides white space, trimmed.
std::optional<QString> normalised(const QJsonValue &value)
{
    if (!value.isString())
        return std::nullopt;
    const QString text = value.toString().trimmed();
    return text.isEmpty() ? std::nullopt : std::optional(text);
}
} // namespace

RemoteFlags::RemoteFlags(UserDefaults &defaults, TimerSource &timers, QObject *parent)
    : QObject(parent)
    , m_defaults(defaults)
    , m_http(15s, timers)
{
    // A stored value of another type is ignored, and no signal is sent for the text loaded here.
    const std::optional<QVariant> stored = m_defaults.value(announcementKey);
    if (stored && stored->typeId() == QMetaType::QString)
        m_announcement = stored->toString();
}

RemoteFlags::~RemoteFlags()
{
    // The callers awaiting a refresh resume while every member is still there.
    m_closing = true;
    // Senders resume during this call and find m_closing set, so fetch gives them no body and no
    // refresh changes the announcement.
    m_http.abortAll();
}

void RemoteFlags::setAnnouncement(const std::optional<QString> &text)
{
    // Compared before the member is overwritten; the stored copy is written either way, but
    // listeners hear only of a difference.
    const bool changed = text != m_announcement;
    m_announcement = text;
    if (text)
        m_defaults.setValue(announcementKey, *text);
    else
        m_defaults.remove(announcementKey);
    if (changed)
        Q_EMIT announcementChanged();
}

QCoro::Task<std::optional<QByteArray>> RemoteFlags::fetch(HttpRequest request)
{
    ++m_fetches;
    const HttpOutcome outcome = co_await m_http.send(std::move(request));
    if (m_closing)
        co_return std::nullopt;
    // Lowered before the status is looked at, so that a failed request is counted out too.
    --m_fetches;
    // The exchange follows no redirects, so a 3xx reply counts as a failure here.
    if (!outcome.reply || !outcome.reply->isSuccess())
        co_return std::nullopt;
    co_return outcome.reply->body;
}

QCoro::Task<> RemoteFlags::refreshFromService(QUrl baseURL, std::optional<QString> accessToken)
{
    // The service may live below a path of its own: "/app/" becomes "/app/api/config", and a query
    // or fragment of the base is left out.
    QUrl url = baseURL.adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::StripTrailingSlash);
    url.setPath(url.path() + u"/api/config"_s);
    HttpRequest request { HttpMethod::Get, url, { { "Accept", "application/json" } }, std::nullopt };
    if (accessToken)
        request.addHeader("Authorization", "Bearer " + accessToken->toUtf8());
    const std::optional<QByteArray> body = co_await fetch(std::move(request));
    // An object without the key, or with a null or blank text there, clears the announcement,
    // unlike a body that is missing or no object.
    if (const std::optional<QJsonObject> object = body ? JsonReplies::object(*body) : std::nullopt)
        setAnnouncement(normalised(object->value(u"announcement"_s)));
}

QCoro::Task<> RemoteFlags::refreshFromProject(QUrl baseURL, QString apiKey, std::optional<QString> accessToken)
{
    const QUrl url = HostedWire::url(baseURL, u"rest/v1/zelto_config"_s,
                                     { { u"id"_s, u"eq.1"_s }, { u"select"_s, u"announcement"_s } });
    // Without a signed-in user's token the project key serves as the bearer as well.
    const QByteArray bearer = accessToken.value_or(apiKey).toUtf8();
    HttpRequest request {
        HttpMethod::Get,
        url,
        { { "apikey", apiKey.toUtf8() }, { "Authorization", "Bearer " + bearer }, { "Accept", "application/json" } },
        std::nullopt
    };
    const std::optional<QByteArray> body = co_await fetch(std::move(request));
    const std::optional<QList<QJsonObject>> rows = body ? JsonReplies::objects(*body) : std::nullopt;
    // An empty array changes nothing, whereas a first row with a null announcement clears the
    // text.
    if (rows && !rows->isEmpty())
        setAnnouncement(normalised(rows->first().value(u"announcement"_s)));
}
