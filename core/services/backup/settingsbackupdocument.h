#pragma once

#include "core/services/records/recorddto.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

// The backup document: the one JSON form in which the user's lists, tasks, tags, habits, filters
// and templates leave the application and come back. Its records are the transfer records that
// sync sends too, without the members only sync carries; relations are ids on the child side. Its
// form of dates and its strict reading are its own, apart from the sync payloads.
struct SettingsBackupDocument {
    static constexpr QStringView formatMark = u"zelto.backup";
    static constexpr qint64 currentVersion = 1;

    QString format = formatMark.toString();
    qint64 version = currentVersion;
    QDateTime exportedAt;
    QList<RecordDTO::Group> groups;
    QList<RecordDTO::List> lists;
    QList<RecordDTO::Tag> tags;
    QList<RecordDTO::Task> tasks;
    QList<RecordDTO::Habit> habits;
    QList<RecordDTO::Filter> filters;
    QList<RecordDTO::Template> templates;

    // Pretty-printed UTF-8 with every object's keys in ascending order, dates in UTC with whole
    // seconds; none when a number can't be written (one that is not finite).
    [[nodiscard]] std::optional<QByteArray> encode() const;
    // The whole document, or none when any part breaks the format: a missing header key or
    // record id, a value of the wrong type, a date, id or Base64 text that is not well formed. A
    // member or kind that an older writer didn't know reads as its default.
    [[nodiscard]] static std::optional<SettingsBackupDocument> decode(const QByteArray &bytes);

    [[nodiscard]] qsizetype recordCount() const;
    // A date as the document writes it: RFC 3339 in UTC with whole seconds, "2026-03-11T09:00:00Z".
    [[nodiscard]] static QString dateText(const QDateTime &date);
    friend bool operator==(const SettingsBackupDocument &, const SettingsBackupDocument &) = default;
};
