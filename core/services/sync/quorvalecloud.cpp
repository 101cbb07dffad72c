#include "quorvalecloud.h"

#include "settingsstore.h"

using namespace Qt::StringLiterals;

QString QuorvaleCloud::trimBlanks(QStringView text)
{
    const auto isBlank = [](QChar c) { return c == u' ' || c == u'\t'; };
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    return text.sliced(begin, end - begin).toString();
}

std::optional<QuorvaleCloud::Coordinates> QuorvaleCloud::coordinates(const SettingsStore &settings)
{
    if (settings.syncBackend() == u"custom") {
        const QString address = trimBlanks(settings.supabaseURL());
        const QString key = trimBlanks(settings.supabaseKey());
        const QUrl url(address, QUrl::StrictMode);
        if (!address.isEmpty() && !key.isEmpty() && url.isValid())
            return Coordinates{url, key};
    }
    const QUrl builtIn(builtInProjectURL.toString(), QUrl::StrictMode);
    if (!builtIn.isValid())
        return std::nullopt;
    return Coordinates{builtIn, builtInPublishableKey.toString()};
}
