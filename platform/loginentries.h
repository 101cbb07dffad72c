#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The entries that start the application and the widget program when the user logs in. A system
// install puts them in the system's autostart folder, for every account; the programs start only
// for a user who has used Quorvale. An entry of the same name in the user's own folder takes the
// system's place, so the user turns them off with hidden entries of their own. An install into a
// prefix of the user's has no system entries: the installed application's first start writes the
// user's. A program that no install put in the menu (a build folder's, a test's) writes entries
// only when the user turns them on.
class LoginEntries {
public:
    struct Program {
        QString fileName; // "com.dorvinhalt.quorvale.desktop"
        QString name;
        QString executable; // absolute
    };

    // `userFolder`: the user's autostart folder; `systemFolders`: the system's, in the order the
    // session reads them; `menuFolders`: where the session finds the menu's entries.
    LoginEntries(QString userFolder, QStringList systemFolders, QList<Program> programs, QStringList menuFolders = {});
    // The folders the session reads, for this program and the widget program beside it; with
    // QUORVALE_HOME set, the user's folder is inside it, where no session reads it.
    [[nodiscard]] static LoginEntries forThisInstall();

    // Whether the session starts the programs at login, as the application's entry says.
    [[nodiscard]] bool isEnabled() const;
    // Writes or removes the user's own entries; why a file could not be written, empty when done.
    [[nodiscard]] QString setEnabled(bool enabled);
    // For a start of the installed application: a user who has neither system entries nor entries
    // of their own gets theirs. Entries the user turned off stay off.
    void ensureForUser();

private:
    // The entry's file in the user's folder, or in the first system folder that has it; empty
    // when none has it.
    [[nodiscard]] QString userEntry(const Program &program) const;
    [[nodiscard]] QString systemEntry(const Program &program) const;
    [[nodiscard]] QString writeUserEntry(const Program &program, bool hidden) const;
    // Whether an install put the application in the menu: its menu entry starts this program.
    [[nodiscard]] bool isInstalled() const;

    QString m_userFolder;
    QStringList m_systemFolders;
    QList<Program> m_programs;
    QStringList m_menuFolders;
};
