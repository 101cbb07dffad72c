#pragma once

#include <QString>
#include <QStringList>
#include <initializer_list>
#include <optional>

class QCoreApplication;

// What a launcher hands the program it starts so that the window it shows may take the focus:
// XDG_ACTIVATION_TOKEN under Wayland; DESKTOP_STARTUP_ID under X11, which also names the startup
// notification the window ends. A second launch passes both on to the running instance.
struct LaunchActivation {
    QString activationToken;
    QString startupId;

    [[nodiscard]] bool isEmpty() const { return activationToken.isEmpty() && startupId.isEmpty(); }
    // Read before the application object takes DESKTOP_STARTUP_ID away.
    [[nodiscard]] static LaunchActivation fromEnvironment();

    friend bool operator==(const LaunchActivation &, const LaunchActivation &) = default;
};

// What a launch of the application was asked on its command line, and how its launcher let it
// take the focus.
struct LaunchOptions {
    enum class Start {
        Window, // a window opens (or the running instance's comes forward)
        Hidden, // to the tray alone; a running instance stays as it is
        Login, // as Hidden, started by the session, and only for a user who has used Quorvale
    };
    // What the launch answers at once instead of starting: help, the version, or a usage error.
    struct Answer {
        QString text;
        int exitCode = 0;
    };

    Start start = Start::Window;
    // A "quorvale://" link to open; empty for none.
    QString link;
    LaunchActivation activation;
    std::optional<Answer> answer;

    [[nodiscard]] bool startsHidden() const { return start != Start::Window; }

    // The arguments as QCoreApplication::arguments() gives them (the program first).
    [[nodiscard]] static LaunchOptions parse(const QStringList &arguments);
    // Whether the command line asks for help or the version, which need no display: main()
    // answers them before it makes the application object that needs one.
    [[nodiscard]] static bool asksForHelpOrVersion(int argc, const char *const *argv);
    // Whether the command line asks for the help with Qt's own options.
    [[nodiscard]] static bool asksForHelpAll(int argc, const char *const *argv);
    // Prints that help, with Qt's options for the kind of application object given, and exits.
    static void showHelpAll(const QCoreApplication &app);
    // Whether the command line is the session's login entry's, read before anything starts.
    [[nodiscard]] static bool asksForLogin(int argc, const char *const *argv);
    // Whether the session names a display to start on; without one, the command line can only be
    // answered, as a usage error at least.
    [[nodiscard]] static bool hasDisplay();
    // Writes the answer, to the standard output or, for an error, the standard error; its exit code.
    static int print(const Answer &answer);

private:
    [[nodiscard]] static bool names(int argc, const char *const *argv, std::initializer_list<const char *> options);
};
