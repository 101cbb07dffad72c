#include "app/theme/symbolfont.h"

#include "core/support/theme/symbolcatalog.h"
#include "platform/log.h"

#include <QFontDatabase>

SymbolFont::SymbolFont(QObject *parent)
    : QObject(parent)
{
    static const bool loaded = [] {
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
