#pragma once

#include "core/services/capture/parsedquickadd.h"
#include "core/services/capture/quickaddtoken.h"
#include "platform/calendar.h"

#include <QDateTime>
#include <QString>

// Reads one line typed into a quick-add field ("Pay rent tomorrow 5pm #bills !high") into the
// fields of a new task. Tags, list, priority, duration, recurrence, time and date are cut out of
// the line in that order; the rest is the title.
namespace QuickAddParser {
// A pure function of its arguments: every day and time is judged in the given calendar. Never
// fails; a token whose value makes no sense (13pm, 12/20 read day first, every 0 days) sets
// nothing and stays in the title, so nothing typed is lost.
[[nodiscard]] ParsedQuickAdd parse(const QString &text, const QDateTime &referenceDate, const Calendar &calendar);
// As parse, with the kept tokens left in the title. Keeping the date keeps the time too, since a
// time alone would date the task today.
[[nodiscard]] ParsedQuickAdd parse(const QString &text, const QDateTime &referenceDate, const Calendar &calendar,
                                   const QuickAddTokens &kept);
} // namespace QuickAddParser
