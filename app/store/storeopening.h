#pragma once

#include "platform/store/storeresult.h"

#include <QString>
#include <functional>
#include <memory>

class ModelContainer;
class Schema;
class UserDefaults;

// The steps that give the process its one store: bring the legacy store over once, open, and set
// a damaged store aside for a fresh one.
namespace StoreOpening {
using ContainerResult = StoreResult<std::unique_ptr<ModelContainer>>;
struct Result {
    ContainerResult container;
    // The earlier version's store that stopped the opening because it can't be read (see
    // LegacyStoreMigration::Result); empty otherwise. Opening without the legacy container then
    // starts on a fresh store and leaves that store's files as they are.
    QString unreadableLegacyStore {};
};
using OpenFunction = std::function<ContainerResult(const Schema &, const QString &)>;

struct Location {
    QString storePath; // empty: in memory, and no file is touched
    QString legacyContainer; // where the earlier store may be; empty when there is none
};

// Opens the store at the location. Only damage (see isDamage) sets the files aside, and only
// once; any other failure, or a second one, leaves everything in place and is returned. A legacy
// store that could not be brought over is returned as the failure, and nothing is opened.
[[nodiscard]] Result open(const Location &location, const Schema &schema, UserDefaults &defaults,
                          const OpenFunction &openContainer);
} // namespace StoreOpening
