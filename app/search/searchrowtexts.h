#pragma once

#include "core/services/search/searchresult.h"

#include <QString>

// What a search result's row says: its title, its icon and the facts on its second line.
namespace SearchRowTexts {
// The title as the row shows it: never longer than a row can show, so a long one isn't laid out whole.
[[nodiscard]] QString displayTitle(const SearchResult &result);
[[nodiscard]] QString symbol(const SearchResult &result);
// The stored colour of the icon; empty where the accent colours it.
[[nodiscard]] QString tintHex(const SearchResult &result);
// The one-text second line of habits, filters, subjects, lists and tags; empty for the others.
[[nodiscard]] QString subtitle(const SearchResult &result);
// The second line of tasks and events in two parts: a task's list and due label, an event's
// start and location. Either may be empty.
[[nodiscard]] QString detailFirst(const SearchResult &result);
[[nodiscard]] QString detailSecond(const SearchResult &result);
// Whether the second part is a due label past its time.
[[nodiscard]] bool isOverdue(const SearchResult &result);
// What a screen reader says after the title: a task's state, due date, priority and list; the
// second line of the others.
[[nodiscard]] QString spokenDescription(const SearchResult &result);
// "45m", "2h" or "1h 5m"; negative counts as none.
[[nodiscard]] QString durationLabel(qint64 seconds);
} // namespace SearchRowTexts
