/*
 * Finds a provider's symbol, colour and translated name in a small table by exact key.
 */
#include "app/integrations/providerlook.h"

#include <QCoreApplication>

using namespace Qt::StringLiterals;

ProviderLook ProviderLook::of(const QString &providerKey)
{
    // Built on each call, so the names follow the translator installed at that moment.
    const ProviderLook looks[] = {
        { u"apple"_s, u"calendar"_s, u"FF2D55"_s, QCoreApplication::translate("ProviderLook", "System Calendar") },
        { u"google"_s, u"g.circle.fill"_s, u"1A73E8"_s,
          QCoreApplication::translate("ProviderLook", "Google Calendar") },
        { u"work"_s, u"briefcase.fill"_s, u"AF52DE"_s, QCoreApplication::translate("ProviderLook", "Work Calendar") },
    };
    for (const ProviderLook &look : looks) {
        if (look.key == providerKey)
            return look;
    }
    // An unknown key is kept as given and its hex stays empty.
    return { providerKey, u"calendar"_s, {}, QCoreApplication::translate("ProviderLook", "Calendar") };
}
