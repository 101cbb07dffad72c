#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// The X window manager the tests and benchmarks run beside a program on the display $DISPLAY
// names, as every X desktop has one: openbox, which maps, frames, maximizes, minimizes and keeps a
// stacking order. It ends with this object.
class Openbox {
public:
    Openbox() = default;
    ~Openbox();
    Openbox(const Openbox &) = delete;
    Openbox &operator=(const Openbox &) = delete;

    // Starts it and waits until it handles the windows' requests; why it could not, or empty.
    [[nodiscard]] QString start();

private:
    QTemporaryDir m_folder;
    QProcess m_process;
};
