#include "core/services/shell/deeplinkrouter.h"

#include "core/services/shell/appstate.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

QString DeepLinkRouter::key(const QString &link)
{
    // scheme "://" [userinfo "@"] host [":" port] [path, query or fragment]
    static const QRegularExpression authority(u"^[A-Za-z][A-Za-z0-9+.\\-]*://(?:[^@/?#]*@)?([^:/?#]*)"_s);
    const QString host = authority.match(link).captured(1);
    return host.isEmpty() ? link : host;
}

void DeepLinkRouter::route(const QString &link, AppState &state)
{
    const QString linkKey = key(link);
    if (linkKey == u"add") {
        state.setSection(AppSection::Tasks);
        state.setQuickAddRequested(true);
    } else if (linkKey == u"focus") {
        state.setSection(AppSection::Pomodoro);
    } else if (linkKey == u"habits") {
        state.setSection(AppSection::Habits);
    } else if (linkKey == u"calendar") {
        state.setSection(AppSection::Calendar);
    } else {
        state.setSection(AppSection::Tasks);
    }
}
