/*
 * Decides the method by early returns and stores nothing, so keeping the result is the caller's
 * part.
 */
#include "core/services/shell/syncmethodmigration.h"

#include "core/support/blanks.h"

using namespace Qt::StringLiterals;

QString SyncMethodMigration::migrated(const QString &method, QStringView projectURL, QStringView builtInProjectURL,
                                      bool alreadyMigrated)
{
    if (method != u"supabase")
        return method;
    const QString url = Blanks::trimmed(projectURL);
    if (!url.isEmpty() && url != builtInProjectURL)
        return u"custom"_s;
    // With no own address, supabase becomes azure the first time; once alreadyMigrated is true it
    // stays, so a later choice of it holds.
    return alreadyMigrated ? method : u"azure"_s;
}
