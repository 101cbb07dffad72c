/*
 * Declares the printers that GoogleTest finds by argument-dependent lookup, which is why they
 * share the global namespace with the types they print. A test file that doesn't include them gets
 * GoogleTest's generic output instead.
 */
#pragma once

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QJsonValue>
#include <QString>
#include <QUuid>
#include <iosfwd>
#include <optional>

// Forward declarations suffice for reference parameters and keep the service headers out of the
// tests that include this one.
class SyncStatus;
struct NotificationRequest;
struct PendingNotification;
struct SessionRestore;
struct SyncSession;

// Lets failing expectations print Qt values as text.
void PrintTo(const QString &value, std::ostream *os);
void PrintTo(const QByteArray &value, std::ostream *os);
void PrintTo(const QDate &value, std::ostream *os);
void PrintTo(const QDateTime &value, std::ostream *os);
void PrintTo(const QUuid &value, std::ostream *os);
void PrintTo(const QJsonValue &value, std::ostream *os);
void PrintTo(const SyncSession &value, std::ostream *os);
void PrintTo(const SessionRestore &value, std::ostream *os);
void PrintTo(const SyncStatus &value, std::ostream *os);
void PrintTo(const NotificationRequest &value, std::ostream *os);
void PrintTo(const PendingNotification &value, std::ostream *os);
