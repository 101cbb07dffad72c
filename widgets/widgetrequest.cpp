/*
 * Writes a request as words separated by spaces and reads it back, with fromNames checking kind
 * and size for messages too. A Today request in medium becomes "add today medium" and parses to an
 * equal request.
 */
#include "widgets/widgetrequest.h"

using namespace Qt::StringLiterals;

QString WidgetRequest::toMessage() const
{
    QStringList words { u"add"_s, WidgetKinds::name(kind) };
    if (family)
        words.append(WidgetKinds::familyName(*family));
    return words.join(u' ');
}

std::optional<WidgetRequest> WidgetRequest::fromMessage(const QString &message)
{
    const QStringList words = message.split(u' ', Qt::SkipEmptyParts);
    if (words.size() < 2 || words.size() > 3 || words.first() != u"add"_s)
        return std::nullopt;
    // value(2) gives an empty string when there is no third word, which fromNames takes as no size
    // asked for.
    return fromNames(words.at(1), words.value(2));
}

std::optional<WidgetRequest> WidgetRequest::fromNames(const QString &kind, const QString &size)
{
    const auto parsedKind = WidgetKinds::fromName(kind);
    if (!parsedKind)
        return std::nullopt;
    if (size.isEmpty())
        return WidgetRequest { *parsedKind, std::nullopt };
    const auto family = WidgetKinds::familyFromName(size);
    if (!family || !WidgetKinds::families(*parsedKind).contains(*family))
        return std::nullopt;
    return WidgetRequest { *parsedKind, family };
}
