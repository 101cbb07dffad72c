#include "platform/loginentries.h"

#include "tests/support/printers.h"

#include <QDir>
#include <QFile>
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
    [[nodiscard]] LoginEntries entries(const QString &programFolder = u"/usr/bin"_s) const
    {
        return { user(),
                 { system() },
                 { { applicationEntry, u"Quorvale"_s, programFolder + u"/quorvale"_s },
                   { widgetsEntry, u"Quorvale Widgets"_s, programFolder + u"/quorvale-widgets"_s } } };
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
    } cases[] = {
        { u"/home/ann/.local/bin"_s, "Exec=/home/ann/.local/bin/quorvale --login" },
        { u"/home/ann/My Apps"_s, "Exec=\"/home/ann/My Apps/quorvale\" --login" },
        { u"/opt/100%"_s, "Exec=/opt/100%%/quorvale --login" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.folder.toStdString());
        QDir(user()).removeRecursively();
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
