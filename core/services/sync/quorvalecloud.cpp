/*
 * Picks the address and key of the hosted project for a sync method, and keeps a lasting id for
 * this installation in the user defaults. The two jobs share no state.
 */
#include "core/services/sync/quorvalecloud.h"

#include "platform/defaultsreadhelper.h"
#include "platform/userdefaults.h"
#include "platform/uuidtext.h"

using namespace Qt::StringLiterals;

std::optional<QuorvaleCloud::Coordinates> QuorvaleCloud::coordinates(QStringView syncMethod, const ProjectSettings &own,
                                                                     const ProjectSettings &builtIn)
{
    if (syncMethod == u"custom") {
        // Pasted values often end in a line break; an unusable pair must never send the user's
        // data to the built-in project instead.
        const QString address = own.url.trimmed();
        const QString key = own.key.trimmed();
        const QUrl url(address, QUrl::StrictMode);
        // Both values are already trimmed, so a field holding nothing but white space counts as
        // missing.
        if (address.isEmpty() || key.isEmpty() || !url.isValid())
            return std::nullopt;
        return Coordinates { url, key };
    }
    // The built-in values are used untrimmed and the key is not checked; an empty address is
    // invalid to QUrl and gives none.
    const QUrl builtInURL(builtIn.url, QUrl::StrictMode);
    if (!builtInURL.isValid())
        return std::nullopt;
    return Coordinates { builtInURL, builtIn.key };
}

QUuid QuorvaleCloud::installID(UserDefaults &defaults)
{
    const QString key = u"install.id"_s;
    // Stored text that does not parse falls through and is overwritten below, so later calls read
    // the new id.
    if (const auto stored = DefaultsReadHelper::text(defaults, key)) {
        if (const auto id = UuidText::parse(*stored))
            return *id;
    }
    const QUuid id = QUuid::createUuid();
    defaults.setValue(key, UuidText::format(id));
    return id;
}
