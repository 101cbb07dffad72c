#pragma once

#include "app/launch/launchoptions.h"

#include <QString>

// What a second launch hands the running instance over its socket, on the one line the socket
// carries: the link (or "raise", or "stay"), then a tab and a field for each token of its
// launcher. Links hold no tab; an earlier version reads the whole line as the link.
namespace LaunchMessage {
struct Contents {
    QString link;
    LaunchActivation activation;
};
[[nodiscard]] QString encode(const Contents &contents);
// Fields it does not know are left out; a token with a tab or a line break is not sent.
[[nodiscard]] Contents decode(const QString &message);
} // namespace LaunchMessage
