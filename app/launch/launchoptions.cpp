#include "app/launch/launchoptions.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <cstdio>
#include <cstring>

using namespace Qt::StringLiterals;

LaunchOptions LaunchOptions::parse(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QCoreApplication::translate("LaunchOptions", "Tasks, calendar, habits and a focus timer in one window."));
    // Qt's own help option promises Qt's options under --help-all, which a parser of the program's
    // own can't list: --help-all gives the same help, unlisted.
    const QCommandLineOption help(QStringList { u"h"_s, u"help"_s },
                                  QCoreApplication::translate("LaunchOptions", "Displays this help."));
    QCommandLineOption helpAll(u"help-all"_s);
    helpAll.setFlags(QCommandLineOption::HiddenFromHelp);
    const QCommandLineOption version = parser.addVersionOption();
    const QCommandLineOption hidden(
        u"hidden"_s, QCoreApplication::translate("LaunchOptions", "Starts in the tray, without a window."));
    const QCommandLineOption login(
        u"login"_s,
        QCoreApplication::translate("LaunchOptions",
                                    "Starts in the tray for the session's login; does nothing for a user who has "
                                    "never opened Quorvale."));
    parser.addOptions({ help, helpAll, hidden, login });
    parser.addPositionalArgument(
        u"link"_s, QCoreApplication::translate("LaunchOptions", "A quorvale:// link to open, such as quorvale://add."),
        u"[link]"_s);

    LaunchOptions options;
    if (!parser.parse(arguments)) {
        options.answer = Answer { parser.errorText() + u'\n' + parser.helpText(), 2 };
        return options;
    }
    if (parser.isSet(help) || parser.isSet(helpAll)) {
        options.answer = Answer { parser.helpText(), 0 };
        return options;
    }
    if (parser.isSet(version)) {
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
    options.link = links.value(0);
    options.start = parser.isSet(login) ? Start::Login : parser.isSet(hidden) ? Start::Hidden : Start::Window;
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

bool LaunchOptions::asksForLogin(int argc, const char *const *argv)
{
    return names(argc, argv, { "--login" });
}

bool LaunchOptions::names(int argc, const char *const *argv, std::initializer_list<const char *> options)
{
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
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        || !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

int LaunchOptions::print(const Answer &answer)
{
    std::fputs(answer.text.toLocal8Bit().constData(), answer.exitCode == 0 ? stdout : stderr);
    return answer.exitCode;
}
