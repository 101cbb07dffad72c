#pragma once

#include <QStringView>

// The words that cross the sync interface: entity kinds and operations, compared exactly.
namespace SyncKind {
inline constexpr QStringView task = u"task";
inline constexpr QStringView list = u"list";
inline constexpr QStringView group = u"group";
inline constexpr QStringView tag = u"tag";
inline constexpr QStringView habit = u"habit";
inline constexpr QStringView comment = u"comment";
inline constexpr QStringView filter = u"filter";
inline constexpr QStringView taskTemplate = u"template";
inline constexpr QStringView activity = u"activity";
inline constexpr QStringView focusSession = u"focusSession";
inline constexpr QStringView account = u"account";
} // namespace SyncKind

namespace SyncOperation {
inline constexpr QStringView upsert = u"upsert";
inline constexpr QStringView remove = u"delete";
} // namespace SyncOperation

namespace SyncDelete {
// A delete a device sends says so; a server tells a partner that a record stopped being shared with
// them as a delete too, dated by the record's newest edit, which sending it again as it was undoes.
inline constexpr QStringView removedKey = u"removed";
} // namespace SyncDelete
