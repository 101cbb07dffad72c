#include "platform/uuidtext.h"

QString UuidText::format(const QUuid &uuid)
{
    // The text is hex digits and dashes: raising a to f by hand spares a general case mapping,
    // which costs several times the formatting.
    QString text = uuid.toString(QUuid::WithoutBraces);
    for (QChar &c : text) {
        if (c >= u'a' && c <= u'f')
            c = QChar(c.unicode() - (u'a' - u'A'));
    }
    return text;
}

std::optional<QUuid> UuidText::parse(QStringView text)
{
    const QUuid uuid = QUuid::fromString(text);
    if (!uuid.isNull())
        return uuid;
    // fromString() also answers null for garbage; only the literal nil UUID is a real null.
    QStringView bare = text;
    if (bare.startsWith(u'{') && bare.endsWith(u'}'))
        bare = bare.mid(1, bare.size() - 2);
    if (bare == u"00000000-0000-0000-0000-000000000000")
        return uuid;
    return std::nullopt;
}
