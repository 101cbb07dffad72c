#pragma once

class QUrl;

// Hands a "quorvale://" link to the application: the program installed beside this one when there
// is one (it passes the link on to a running instance), otherwise the desktop's handler of the
// link's scheme.
namespace ApplicationLink {
void open(const QUrl &link);
} // namespace ApplicationLink
