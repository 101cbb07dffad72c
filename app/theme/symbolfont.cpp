#include "app/theme/symbolfont.h"

#include "core/support/theme/spokennames.h"
#include "core/support/theme/symbolcatalog.h"
#include "platform/log.h"

#include <QFontDatabase>

SymbolFont::SymbolFont(QObject *parent)
    : QObject(parent)
{
    static const bool loaded = [] {
        // The system may list the family in other files too, a compressed web font among them that
        // is unpacked at each opening. Of the files of one family and style the one registered last
        // is used, so the system's fonts are registered first.
        (void)QFontDatabase::families();
        const bool ok = QFontDatabase::addApplicationFont(SymbolCatalog::fontFile.toString()) >= 0;
        if (!ok)
            qCWarning(lcApp).noquote() << "Symbol font missing:" << SymbolCatalog::fontFile;
        return ok;
    }();
    Q_UNUSED(loaded)
}

QString SymbolFont::fontFamily() const
{
    return SymbolCatalog::fontFamily.toString();
}

QString SymbolFont::glyph(const QString &name) const
{
    return SymbolCatalog::glyph(name);
}

QString SymbolFont::spokenName(const QString &name)
{
    return SpokenNames::symbol(name);
}
