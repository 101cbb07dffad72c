#pragma once

#include "core/models/filtercriteria.h"

#include <QString>
#include <QUuid>

class AppState;
class ModelContext;
class SavedFilter;

// What the saved-filter editor works on: a copy of a filter's name, icon, colour and criteria,
// taken once and written back only by save(), so that cancelling leaves the record as it was.
struct SavedFilterDraft {
    QString name;
    QString icon = QStringLiteral("line.3.horizontal.decrease.circle");
    QString colorHex = QStringLiteral("AF52DE");
    FilterCriteria criteria;

    // The filter as it stands; criteria that don't read come back as the defaults.
    [[nodiscard]] static SavedFilterDraft of(const SavedFilter &filter);

    // Whether the name holds more than white space.
    [[nodiscard]] bool canSave() const;

    // Each removes the first occurrence of the value, or appends it, so the order chosen is kept.
    void toggleList(const QUuid &listID);
    void toggleTag(const QUuid &tagID);
    void togglePriority(qint64 priority);

    // Writes the trimmed name, icon, colour and criteria into the filter, or into a new one after
    // every other filter, which then becomes the sidebar's selection. Saves and queues the filter
    // for sync; a failed save is logged and the change still queued. Null, changing nothing, while
    // the name is blank.
    SavedFilter *save(SavedFilter *existing, AppState &state, ModelContext &context) const;

    friend bool operator==(const SavedFilterDraft &, const SavedFilterDraft &) = default;
};
