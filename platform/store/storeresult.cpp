/*
 * Sorts the error numbers of system calls into the store's failure kinds, and turns a kind into
 * translated advice for the user. The result types carry the kind beside the raw detail, and the
 * two are joined into one message only when error() is called.
 */
#include "platform/store/storeresult.h"

#include <QCoreApplication>
#include <cerrno>

using namespace Qt::StringLiterals;

StoreErrorKind systemErrorKind(int systemError)
{
    switch (systemError) {
    case ENOSPC:
    // A used-up quota and a file beyond the size limit get the same advice as a full disk.
    case EDQUOT:
    case EFBIG:
        return StoreErrorKind::DiskFull;
    case EROFS:
    // Missing permission shares its kind with a read-only file system, which is why the ReadOnly
    // advice names both causes.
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
    // There is no advice for these, so the detail goes out alone and untranslated, even when it is
    // empty.
    case StoreErrorKind::Other:
        return detail;
    case StoreErrorKind::Corrupt:
        advice = QCoreApplication::translate("StoreError", "The store is damaged.");
        break;
    case StoreErrorKind::NotADatabase:
        advice = QCoreApplication::translate("StoreError", "The store file is not a database.");
        break;
    case StoreErrorKind::Foreign:
        advice = QCoreApplication::translate("StoreError",
                                             "The store file belongs to another program; it was left as it is.");
        break;
    case StoreErrorKind::NewerVersion:
        advice = QCoreApplication::translate(
            "StoreError", "The store was written by a newer version of Quorvale. Update Quorvale to open it.");
        break;
    case StoreErrorKind::Locked:
        advice = QCoreApplication::translate(
            "StoreError", "The store is in use by another Quorvale process. Close that one, then try again.");
        break;
    case StoreErrorKind::DiskFull:
        advice = QCoreApplication::translate("StoreError", "The disk is full. Free some space on it, then try again.");
        break;
    case StoreErrorKind::ReadOnly:
        advice = QCoreApplication::translate(
            "StoreError",
            "The store's folder or file can't be written. Allow writing to it (check its permissions, "
            "or whether the disk is mounted read-only), then try again.");
        break;
    case StoreErrorKind::Io:
        advice = QCoreApplication::translate(
            "StoreError",
            "The disk that holds the store could not be read or written. Check that it is connected "
            "and working, then try again.");
        break;
    }
    // Passing both strings to one arg() call fills the places in a single pass, so a "%1" inside
    // detail stays as it is. DiskFull with "write failed" ends in "then try again. (write
    // failed)".
    return detail.isEmpty() ? advice : QCoreApplication::translate("StoreError", "%1 (%2)").arg(advice, detail);
}
