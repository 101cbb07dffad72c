#pragma once

#include <QString>
#include <QStringView>

// What a stored sync method becomes at start. Users of the retired hosted project move to the
// default service once; a project address of their own means they were on their own project
// all along.
namespace SyncMethodMigration {
[[nodiscard]] QString migrated(const QString &method, QStringView projectURL, QStringView builtInProjectURL,
                               bool alreadyMigrated);
}
