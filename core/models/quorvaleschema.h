#pragma once

class Schema;

// The store's record types in registration order, at schema version 1.0.0.
namespace QuorvaleSchema {
[[nodiscard]] const Schema &current();
}
