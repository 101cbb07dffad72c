#include "platform/loginentries.h"

#include "tests/support/printers.h"
#include "tests/support/scopedenvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
const QString applicationEntry = u"com.dorvinhalt.quorvale.desktop"_s;
const QString widgetsEntry = u"com.dorvinhalt.quorvale.widgets.desktop"_s;

class LoginEntriesTest : public ::testing::Test {
protected:
    [[nodiscard]] QString user() const { return m_home.filePath(u"config/autostart"_s); }
    [[nodiscard]] QString system() const { return m_home.filePath(u"etc/xdg/autostart"_s); }
    [[nodiscard]] QString menu() const { return m_home.filePath(u"share/applications"_s); }
    [[nodiscard]] LoginEntries entries(const QString &programFolder = u"/usr/bin"_s) const
    {
        return { user(),
                 { system() },
                 { { applicationEntry, u"Quorvale"_s, programFolder + u"/quorvale"_s },
                   { widgetsEntry, u"Quorvale Widgets"_s, programFolder + u"/quorvale-widgets"_s } },
                 { menu() } };
    }
    // The menu's entry an install writes, starting the program given as the Exec key's.
    void installMenuEntry(const QByteArray &program) const
    {
        ASSERT_TRUE(QDir().mkpath(menu()));
        QFile file(QDir(menu()).filePath(applicationEntry));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[Desktop Entry]\nType=Application\nName=Quorvale\nExec=" + program + " %u\n");
    }
    // A system install's entries, as the package puts them in place.
    void installSystemEntries() const
    {
        ASSERT_TRUE(QDir().mkpath(system()));
        for (const QString &name : { applicationEntry, widgetsEntry }) {
            QFile file(QDir(system()).filePath(name));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("[Desktop Entry]\nType=Application\nName=Quorvale\nExec=/usr/bin/quorvale --login\n");
        }
    }
    [[nodiscard]] QByteArray userEntry(const QString &name) const
    {
        QFile file(QDir(user()).filePath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir m_home;
};
} // namespace

// With a system install the user's switch only writes hidden entries in their place and removes
// them again; the system's entries stay as they are.
TEST_F(LoginEntriesTest, TheSwitchHidesAndRestoresTheSystemEntriesForThisUserAlone)
{
    installSystemEntries();
    LoginEntries login = entries();
    login.ensureForUser();
    EXPECT_TRUE(userEntry(applicationEntry).isEmpty()) << "the system's entry serves";
    EXPECT_TRUE(login.isEnabled());

    EXPECT_EQ(login.setEnabled(false), QString());
    EXPECT_FALSE(login.isEnabled());
    for (const QString &name : { applicationEntry, widgetsEntry }) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_TRUE(userEntry(name).contains("Hidden=true"));
    }
    login.ensureForUser();
    EXPECT_FALSE(login.isEnabled()) << "a start does not turn it back on";

    EXPECT_EQ(login.setEnabled(true), QString());
    EXPECT_TRUE(login.isEnabled());
    EXPECT_FALSE(QFile::exists(QDir(user()).filePath(applicationEntry)));
    EXPECT_FALSE(QFile::exists(QDir(user()).filePath(widgetsEntry)));
    EXPECT_TRUE(QFile::exists(QDir(system()).filePath(applicationEntry)));
}

// Installed into a prefix of the user's there is no system entry: the first start writes the
// user's own, which start the programs where they are, and the switch turns them off and on.
TEST_F(LoginEntriesTest, WithoutSystemEntriesTheFirstStartWritesTheUsersOwn)
{
    const struct {
        QString folder;
        QByteArray exec;
        QByteArray menuExec;
    } cases[] = {
        { u"/home/ann/.local/bin"_s, "Exec=/home/ann/.local/bin/quorvale --login", "/home/ann/.local/bin/quorvale" },
        { u"/home/ann/My Apps"_s, "Exec=\"/home/ann/My Apps/quorvale\" --login", "\"/home/ann/My Apps/quorvale\"" },
        { u"/opt/100%"_s, "Exec=/opt/100%%/quorvale --login", "/opt/100%%/quorvale" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.folder.toStdString());
        QDir(user()).removeRecursively();
        installMenuEntry(c.menuExec);
        LoginEntries login = entries(c.folder);
        EXPECT_FALSE(login.isEnabled());

        login.ensureForUser();
        EXPECT_TRUE(login.isEnabled());
        EXPECT_TRUE(userEntry(applicationEntry).contains(c.exec)) << userEntry(applicationEntry).toStdString();
        EXPECT_TRUE(userEntry(widgetsEntry).contains("quorvale-widgets")) << userEntry(widgetsEntry).toStdString();

        EXPECT_EQ(login.setEnabled(false), QString());
        login.ensureForUser();
        EXPECT_FALSE(login.isEnabled());
        EXPECT_EQ(login.setEnabled(true), QString());
        EXPECT_TRUE(userEntry(applicationEntry).contains(c.exec));
    }
}

// A program that no install put in the menu (a build folder's, a test's, another copy's) writes no
// entries at its start; the user's switch still does.
TEST_F(LoginEntriesTest, AProgramOutsideAnInstallWritesEntriesOnlyAtTheUsersChoice)
{
    const struct {
        const char *what;
        QByteArray menuExec; // empty: no menu entry
    } cases[] = {
        { "no install at all", {} },
        { "an install of another copy", "/usr/bin/quorvale" },
        { "an install whose folder only begins alike", "/home/ann/build/quorvale-old" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QDir(user()).removeRecursively();
        QDir(menu()).removeRecursively();
        if (!c.menuExec.isEmpty())
            installMenuEntry(c.menuExec);
        LoginEntries login = entries(u"/home/ann/build"_s);

        login.ensureForUser();
        EXPECT_FALSE(QFileInfo::exists(user())) << "nothing written";
        EXPECT_FALSE(login.isEnabled());

        EXPECT_EQ(login.setEnabled(true), QString());
        EXPECT_TRUE(userEntry(applicationEntry).contains("Exec=/home/ann/build/quorvale --login"));
    }
}

// QUORVALE_HOME keeps a run's login entries inside it, where no session reads them: the switch of a
// test run never reaches the account's autostart folder.
TEST_F(LoginEntriesTest, QuorvaleHomeKeepsTheEntriesInside)
{
    const QString home = m_home.filePath(u"run"_s);
    const QString account = QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
                                .filePath(u"autostart/"_s + applicationEntry);
    const bool accountHadEntry = QFileInfo::exists(account);
    {
        const ScopedEnvironmentVariable moved("QUORVALE_HOME", QFile::encodeName(home));
        LoginEntries login = LoginEntries::forThisInstall();
        login.ensureForUser();
        EXPECT_FALSE(QFileInfo::exists(QDir(home).filePath(u"autostart"_s))) << "a test program is no install";
        EXPECT_EQ(login.setEnabled(true), QString());
        EXPECT_TRUE(login.isEnabled());
    }
    EXPECT_TRUE(QFileInfo::exists(QDir(home).filePath(u"autostart/"_s + applicationEntry)));
    EXPECT_EQ(QFileInfo::exists(account), accountHadEntry) << "nothing outside QUORVALE_HOME";
}

// A user folder that can't be made leaves the switch as it was and says why.
TEST_F(LoginEntriesTest, AUserFolderThatCantBeMadeIsReported)
{
    QFile blocker(m_home.filePath(u"config"_s));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    LoginEntries login = entries();

    const QString error = login.setEnabled(true);
    EXPECT_TRUE(error.contains(user())) << error.toStdString();
    EXPECT_FALSE(login.isEnabled());
}
