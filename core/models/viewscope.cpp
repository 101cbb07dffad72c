/*
 * Maps view scopes to lowercase text and back; fromString passes `all` as the candidates, so a new
 * scope must be added there and in the switch.
 */
#include "core/models/viewscope.h"

#include "core/models/rawvaluehelper.h"

using namespace Qt::StringLiterals;

QString ViewScopes::toString(ViewScope scope)
{
    switch (scope) {
    case ViewScope::Personal:
        return u"personal"_s;
    case ViewScope::Shared:
        return u"shared"_s;
    case ViewScope::Combined:
        return u"combined"_s;
    }
    return {};
}

std::optional<ViewScope> ViewScopes::fromString(QStringView text)
{
    return RawValueHelper::parse<ViewScope>(all, text);
}
