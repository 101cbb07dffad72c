/*
 * Reads the command line in two ways. The asksFor functions scan the raw arguments and need no
 * application object, while parse() uses Qt's parser and returns either an answer to print or the
 * link and the way to start. print() writes such an answer and hands back its exit code.
 */
#include "app/launch/launchoptions.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <cstdio>
#include <cstring>

using namespace Qt::StringLiterals;

namespace {
// The program's command line as its help describes it: Qt's help options, which promise Qt's own
// options under --help-all, and the program's.
struct CommandLine {
    // The options are member initializers, so they exist before this body adds them; parser is
    // declared first because the help and version options are made from it.
    CommandLine()
    {
        parser.setApplicationDescription(
            QCoreApplication::translate("LaunchOptions", "Tasks, calendar, habits and a focus timer in one window."));
        parser.addOptions({ hidden, login });
        parser.addPositionalArgument(
            u"link"_s,
            QCoreApplication::translate("LaunchOptions", "A quorvale:// link to open, such as quorvale://add."),
            u"[link]"_s);
    }

    QCommandLineParser parser;
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    const QCommandLineOption hidden {
        u"hidden"_s, QCoreApplication::translate("LaunchOptions", "Starts in the tray, without a window.")
    };
    const QCommandLineOption login { u"login"_s,
                                     QCoreApplication::translate("LaunchOptions",
                                                                 "Starts in the tray for the session's login; does "
                                                                 "nothing for a user who has never opened Quorvale.") };
};
} // namespace

LaunchOptions LaunchOptions::parse(const QStringList &arguments)
{
    CommandLine commandLine;
    QCommandLineParser &parser = commandLine.parser;
    LaunchOptions options;
    // parse() reports an error instead of ending the process as process() would, so the caller
    // decides when to print and exit.
    if (!parser.parse(arguments)) {
        options.answer = Answer { parser.errorText() + u'\n' + parser.helpText(), 2 };
        return options;
    }
    // --help-all, which lists Qt's options too, is answered by showHelpAll() where an application
    // object knows them; without one it gives this help.
    if (parser.isSet(commandLine.help) || parser.isSet(u"help-all"_s)) {
        options.answer = Answer { parser.helpText(), 0 };
        return options;
    }
    if (parser.isSet(commandLine.version)) {
        options.answer =
            Answer { QCoreApplication::applicationName() + u' ' + QCoreApplication::applicationVersion() + u'\n', 0 };
        return options;
    }
    const QStringList links = parser.positionalArguments();
    if (links.size() > 1) {
        options.answer =
            Answer { QCoreApplication::translate("LaunchOptions", "Give at most one link.") + u'\n' + parser.helpText(),
                     2 };
        return options;
    }
    // value(0) gives an empty string when there is no link. With both --login and --hidden, login
    // wins. The activation is not filled in here.
    options.link = links.value(0);
    options.start = parser.isSet(commandLine.login) ? Start::Login
        : parser.isSet(commandLine.hidden)          ? Start::Hidden
                                                    : Start::Window;
    return options;
}

LaunchActivation LaunchActivation::fromEnvironment()
{
    return { qEnvironmentVariable("XDG_ACTIVATION_TOKEN"), qEnvironmentVariable("DESKTOP_STARTUP_ID") };
}

bool LaunchOptions::asksForHelpOrVersion(int argc, const char *const *argv)
{
    return names(argc, argv, { "-h", "--help", "--help-all", "-v", "--version" });
}

bool LaunchOptions::asksForHelpAll(int argc, const char *const *argv)
{
    return names(argc, argv, { "--help-all" });
}

void LaunchOptions::showHelpAll(const QCoreApplication &app)
{
    CommandLine commandLine;
    // process() prints and exits by itself; it returns only when the arguments hold no error, help
    // or version option.
    commandLine.parser.process(app);
}

bool LaunchOptions::asksForLogin(int argc, const char *const *argv)
{
    return names(argc, argv, { "--login" });
}

bool LaunchOptions::names(int argc, const char *const *argv, std::initializer_list<const char *> options)
{
    // Starts at 1 to skip the program's name. Whole arguments are compared, so a combined "-hv"
    // does not match.
    for (int i = 1; i < argc; ++i) {
        for (const char *option : options) {
            if (std::strcmp(argv[i], option) == 0)
                return true;
        }
    }
    return false;
}

bool LaunchOptions::hasDisplay()
{
    // QT_QPA_PLATFORM counts too, because a platform such as offscreen starts without either
    // display variable.
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        || !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

int LaunchOptions::print(const Answer &answer)
{
    std::fputs(answer.text.toLocal8Bit().constData(), answer.exitCode == 0 ? stdout : stderr);
    return answer.exitCode;
}
