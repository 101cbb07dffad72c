#include "providerlook.h"

using namespace Qt::StringLiterals;

ProviderLook ProviderLook::of(const QString &providerKey)
{
    static const ProviderLook looks[] = {
        { u"apple"_s, u"calendar"_s, u"FF2D55"_s, u"System Calendar"_s },
        { u"google"_s, u"g.circle.fill"_s, u"1A73E8"_s, u"Google Calendar"_s },
        { u"work"_s, u"briefcase.fill"_s, u"AF52DE"_s, u"Work Calendar"_s },
    };
    for (const ProviderLook &look : looks) {
        if (look.key == providerKey)
            return look;
    }
    return { providerKey, u"calendar"_s, {}, u"Calendar"_s };
}
