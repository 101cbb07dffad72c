#pragma once

#include <QCoreApplication>

// Qt's own file dialogs, as on a desktop without a portal: they are drawn in the window, where
// a test works them like a user.
class NonNativeDialogs {
public:
    NonNativeDialogs() { QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs, true); }
    ~NonNativeDialogs() { QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs, m_before); }
    NonNativeDialogs(const NonNativeDialogs &) = delete;
    NonNativeDialogs &operator=(const NonNativeDialogs &) = delete;

private:
    bool m_before = QCoreApplication::testAttribute(Qt::AA_DontUseNativeDialogs);
};
