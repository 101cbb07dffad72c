#pragma once

#include <QByteArrayView>
#include <span>
#include <string_view>

// The entry points that feed arbitrary bytes to the code reading outside data: typed and pasted
// text, stored values and the preferences file. libFuzzer drives them in the fuzz build, and the
// test run replays every stored input through the same functions. An entry returns normally or
// aborts when the code breaks a promise it makes about its result.
namespace FuzzEntries {
using Entry = void (*)(QByteArrayView data);

struct Target {
    std::string_view name;
    Entry run;
};

[[nodiscard]] std::span<const Target> all();
// The entry of that name, or nullptr.
[[nodiscard]] Entry find(std::string_view name);
} // namespace FuzzEntries
