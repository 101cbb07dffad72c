#pragma once

#include "app/launch/launchoptions.h"

#include <QString>

// What a second launch hands the running instance over its socket: the link (or "raise", or
// "stay"), then one line for each token of its launcher. An earlier version reads the first line
// as the whole message.
namespace LaunchMessage {
struct Contents {
    QString link;
    LaunchActivation activation;
};
[[nodiscard]] QString encode(const Contents &contents);
// Lines it does not know are left out; a token holds no line break.
[[nodiscard]] Contents decode(const QString &message);
} // namespace LaunchMessage
