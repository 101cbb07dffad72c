#include "platform/store/storeresult.h"

#include <cerrno>

using namespace Qt::StringLiterals;

StoreErrorKind systemErrorKind(int systemError)
{
    switch (systemError) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return StoreErrorKind::DiskFull;
    case EROFS:
    case EACCES:
    case EPERM:
        return StoreErrorKind::ReadOnly;
    default:
        return StoreErrorKind::Io;
    }
}

QString storeErrorMessage(StoreErrorKind kind, const QString &detail)
{
    QString advice;
    switch (kind) {
    case StoreErrorKind::None:
    case StoreErrorKind::Other:
        return detail;
    case StoreErrorKind::Corrupt:
        advice = u"The store is damaged."_s;
        break;
    case StoreErrorKind::NotADatabase:
        advice = u"The store file is not a database."_s;
        break;
    case StoreErrorKind::Foreign:
        advice = u"The store file belongs to another program; it was left as it is."_s;
        break;
    case StoreErrorKind::NewerVersion:
        advice = u"The store was written by a newer version of Quorvale. Update Quorvale to open it."_s;
        break;
    case StoreErrorKind::Locked:
        advice = u"The store is in use by another Quorvale process. Close that one, then try again."_s;
        break;
    case StoreErrorKind::DiskFull:
        advice = u"The disk is full. Free some space on it, then try again."_s;
        break;
    case StoreErrorKind::ReadOnly:
        advice = u"The store's folder or file can't be written. Allow writing to it (check its permissions, "
                 u"or whether the disk is mounted read-only), then try again."_s;
        break;
    case StoreErrorKind::Io:
        advice = u"The disk that holds the store could not be read or written. Check that it is connected "
                 u"and working, then try again."_s;
        break;
    }
    return detail.isEmpty() ? advice : advice + u" ("_s + detail + u')';
}
