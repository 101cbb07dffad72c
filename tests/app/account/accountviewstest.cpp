#include "app/account/signinformcontroller.h"
#include "core/models/partnerlink.h"
#include "platform/store/modelcontext.h"
#include "tests/app/support/sceneitems.h"
#include "tests/app/support/screenreader.h"
#include "tests/app/support/settingstabscene.h"
#include "tests/app/support/windowfixture.h"
#include "tests/support/coroutinerunner.h"
#include "tests/support/qmlwarningcapture.h"
#include "tests/support/syncbackendstub.h"

#include <QAccessible>
#include <QQuickItem>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
const SyncSession annSession { QUuid::fromString(u"CCCCCCCC-0000-4000-8000-000000000001"_s), u"ann@example.org"_s,
                               u"Ann Lee"_s };

// The main window's services with the in-memory back end behind the engine, and one account.
class AccountViewsTest : public ::testing::Test {
protected:
    AccountViewsTest()
    {
        fixture.settings.setSyncEnabled(true);
        fixture.settings.setSyncBackend(u"azure"_s);
        fixture.syncEngine.setBackendFactory([this] {
            auto stub = std::make_unique<SyncBackendStub>();
            stub->account = annSession;
            stub->password = u"correct horse"_s;
            stub->connections = QList<PartnerConnection>();
            backend = stub.get();
            return stub;
        });
        fixture.syncEngine.configure(*fixture.container);
        mainWindow = fixture.openWindow();
    }

    [[nodiscard]] QString textOf(SettingsTabScene &scene, const QString &name)
    {
        QQuickItem *item = SceneItems::visibleNamed(scene.root(), name);
        return item ? item->property("text").toString() : QString();
    }
    [[nodiscard]] QQuickItem *shown(SettingsTabScene &scene, const QString &name)
    {
        return SceneItems::visibleNamed(scene.root(), name);
    }
    // What a screen reader reads under the window, node by node.
    [[nodiscard]] static QStringList namesRead(QQuickWindow *window)
    {
        QStringList names;
        for (QAccessibleInterface *node : ScreenReader::nodesUnder(window)) {
            if (!node->state().invisible)
                names.append(node->text(QAccessible::Name));
        }
        return names;
    }

    QmlWarningCapture capture;
    WindowFixture fixture;
    SyncBackendStub *backend = nullptr;
    QQuickWindow *mainWindow = nullptr;
};

TEST_F(AccountViewsTest, SigningInShowsAFailureThenTheSignedInCard)
{
    SettingsTabScene scene(fixture, u"SettingsSyncTab"_s);
    ASSERT_TRUE(scene.isReady()) << capture.report();
    ASSERT_NE(shown(scene, u"emailField"_s), nullptr);
    EXPECT_EQ(shown(scene, u"statusSection"_s), nullptr);

    ASSERT_TRUE(scene.type(u"emailField"_s, u"ann@example.org"_s));
    ASSERT_TRUE(scene.type(u"passwordField"_s, u"wrong horse"_s));
    // Signing in answers on a later turn of the event loop.
    ASSERT_TRUE(scene.click(u"submitButton"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown(scene, u"errorBanner"_s) != nullptr; }, 5000));
    EXPECT_EQ(shown(scene, u"errorBanner"_s)->property("message").toString(), u"Invalid login credentials"_s);
    EXPECT_FALSE(fixture.syncEngine.session());

    ASSERT_TRUE(scene.type(u"passwordField"_s, u"correct horse"_s));
    QTest::keyClick(scene.window(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown(scene, u"accountName"_s) != nullptr; }, 5000));

    ASSERT_TRUE(fixture.syncEngine.session());
    EXPECT_EQ(textOf(scene, u"accountName"_s), u"Ann Lee"_s);
    EXPECT_NE(shown(scene, u"statusSection"_s), nullptr);
    EXPECT_NE(shown(scene, u"deleteAccountRow"_s), nullptr);

    ASSERT_TRUE(scene.click(u"signOutButton"_s));
    QQuickItem *confirm = shown(scene, u"confirmButton"_s);
    ASSERT_NE(confirm, nullptr);
    SceneItems::click(scene.window(), confirm);
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown(scene, u"emailField"_s) != nullptr; }, 5000));
    EXPECT_FALSE(fixture.syncEngine.session());
    EXPECT_TRUE(capture.warnings().isEmpty()) << capture.report();
}

TEST_F(AccountViewsTest, InvitingAcceptingAndDisconnectingPartners)
{
    fixture.syncEngine.setSession(annSession);
    const QUuid pair = QUuid::createUuid();
    backend->connections = QList<PartnerConnection> {
        { pair, u"invited-incoming"_s, { QUuid::createUuid(), u"cy@example.org"_s, u"Cy"_s } }
    };
    SettingsTabScene scene(fixture, u"SettingsPrivacyTab"_s, 1400);
    ASSERT_TRUE(scene.isReady()) << capture.report();
    EXPECT_EQ(textOf(scene, u"inviterName"_s), u"Cy"_s);
    EXPECT_EQ(textOf(scene, u"inviteTitle"_s), u"Invite another person"_s);

    // A failed answer shows why and keeps the invitation; the next one connects.
    backend->failNext = SyncBackendError::network(u"Invitation expired"_s);
    ASSERT_TRUE(scene.click(u"acceptButton"_s));
    EXPECT_EQ(textOf(scene, u"answerError"_s), u"Invitation expired"_s);
    ASSERT_TRUE(scene.click(u"acceptButton"_s));
    EXPECT_EQ(shown(scene, u"inviterName"_s), nullptr);
    EXPECT_EQ(textOf(scene, u"partnerName"_s), u"Cy"_s);

    ASSERT_TRUE(scene.type(u"inviteField"_s, u"dee@example.org"_s));
    ASSERT_TRUE(scene.click(u"inviteButton"_s));
    EXPECT_EQ(backend->invited, QStringList { u"dee@example.org"_s });
    EXPECT_EQ(
        SceneItems::allVisible(scene.root(), [](const QQuickItem &i) { return i.objectName() == u"partnerName"_s; })
            .size(),
        2);

    // Disconnecting asks first, then waits for the server.
    ASSERT_TRUE(scene.click(u"disconnectButton"_s));
    QQuickItem *confirm = shown(scene, u"confirmButton"_s);
    ASSERT_NE(confirm, nullptr);
    SceneItems::click(scene.window(), confirm);
    EXPECT_EQ(backend->disconnected, QList<std::optional<QUuid>> { pair });
    EXPECT_EQ(
        SceneItems::allVisible(scene.root(), [](const QQuickItem &i) { return i.objectName() == u"partnerName"_s; })
            .size(),
        1);
    EXPECT_TRUE(capture.warnings().isEmpty()) << capture.report();
}

// The server can't be reached: the status says so whole and that it retries; with the practice
// cloud in use, Quorvale Cloud is not the checked method.
TEST_F(AccountViewsTest, AnOutageReadsWholeAndADeveloperServiceIsNotQuorvaleCloud)
{
    fixture.syncEngine.setSession(annSession);
    backend->pullFault =
        SyncBackendError::unreachable(u"Couldn't reach the sync server \u2014 check your connection."_s);
    runToEnd(fixture.syncEngine.syncNow());
    ASSERT_EQ(capture.warnings(),
              QStringList { u"sync failed: Couldn't reach the sync server \u2014 check your connection."_s });
    capture.clear();
    fixture.theme.setTextScale(1.3);
    SettingsTabScene scene(fixture, u"SettingsSyncTab"_s);
    ASSERT_TRUE(scene.isReady()) << capture.report();
    // A narrow sheet: the status row's title has less room than its sentence needs.
    scene.root()->childItems().constFirst()->setWidth(420);
    WindowFixture::settle();
    QQuickItem *status = shown(scene, u"statusRow"_s);
    ASSERT_NE(status, nullptr);
    const QString outage = u"Couldn't reach the sync server \u2014 retrying"_s;
    EXPECT_EQ(status->property("title").toString(), outage);
    EXPECT_EQ(SceneItems::cutTexts(scene.root()), QStringList());
    EXPECT_TRUE(shown(scene, u"cloudMethod"_s)->property("checked").toBool());

    fixture.settings.setSyncBackend(u"demo"_s);
    WindowFixture::settle();
    EXPECT_FALSE(shown(scene, u"cloudMethod"_s)->property("checked").toBool());
    // A click switches back to Quorvale Cloud, and only then is it checked.
    ASSERT_TRUE(scene.click(u"cloudMethod"_s));
    EXPECT_EQ(fixture.settings.syncBackend(), u"azure"_s);
    EXPECT_TRUE(shown(scene, u"cloudMethod"_s)->property("checked").toBool());
    EXPECT_TRUE(capture.warnings().isEmpty()) << capture.report();
}

// A start whose server doesn't answer yet: the Sync tab shows the account kept on this computer
// and the sidebar says it syncs, never the sign-in form or that sync is off, until the server's
// time-out shows the outage.
TEST_F(AccountViewsTest, AStoredSessionShowsItsAccountWhileTheServerIsAsked)
{
    backend->keptSession = annSession;
    backend->restored = SessionRestore::kept(annSession, SyncBackendError::network(u"The connection timed out."_s));
    backend->holding = true;
    fixture.syncEngine.restoreSession();
    WindowFixture::settle();
    SettingsTabScene scene(fixture, u"SettingsSyncTab"_s);
    ASSERT_TRUE(scene.isReady()) << capture.report();
    ScreenReader::start();
    const auto sidebarSays = [&] {
        const QList<QAccessibleInterface *> nodes = ScreenReader::nodesUnder(mainWindow);
        for (QAccessibleInterface *node : nodes) {
            QString name = node->text(QAccessible::Name);
            if (name.startsWith(u"Sync status: "_s))
                return name;
        }
        return QString();
    };

    EXPECT_EQ(shown(scene, u"emailField"_s), nullptr);
    EXPECT_EQ(textOf(scene, u"accountName"_s), u"Ann Lee"_s);
    QQuickItem *status = shown(scene, u"statusRow"_s);
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->property("title").toString(), u"Syncing\u2026"_s);
    EXPECT_EQ(sidebarSays(), u"Sync status: Syncing\u2026"_s);

    backend->holding = false;
    backend->release();
    WindowFixture::settle();
    EXPECT_EQ(shown(scene, u"emailField"_s), nullptr);
    EXPECT_EQ(status->property("title").toString(), u"Couldn't reach the sync server \u2014 retrying"_s);
    EXPECT_EQ(sidebarSays(), u"Sync status: Couldn't reach the sync server \u2014 retrying"_s);
    EXPECT_TRUE(capture.warnings().isEmpty()) << capture.report();
}

// What a screen reader meets in the account views: each sign-up field by its name, and the sync
// method rows answering its press.
TEST_F(AccountViewsTest, AScreenReaderNamesTheFormFieldsAndPressesTheMethodRows)
{
    // A reader that runs before the tab is built, as on a desktop where one runs at login.
    ScreenReader::start();
    SettingsTabScene scene(fixture, u"SettingsSyncTab"_s);
    ASSERT_TRUE(scene.isReady()) << capture.report();
    QQuickItem *card = SceneItems::firstVisible(scene.root(), [](const QQuickItem &item) {
        return qvariant_cast<SignInFormController *>(item.property("form")) != nullptr;
    });
    ASSERT_NE(card, nullptr);
    auto *form = qvariant_cast<SignInFormController *>(card->property("form"));
    form->setSignUp(true);
    WindowFixture::settle();

    const std::pair<const char *, QString> fields[] = { { "nameField", u"Display name"_s },
                                                        { "emailField", u"Email"_s } };
    for (const auto &[field, name] : fields) {
        SCOPED_TRACE(field);
        QQuickItem *item = shown(scene, QString::fromLatin1(field));
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(ScreenReader::nodeOf(item)->text(QAccessible::Name), name);
    }
    // Qt gives a password field no name, lest it be its text; it reads as a password edit.
    EXPECT_TRUE(ScreenReader::nodeOf(shown(scene, u"passwordField"_s))->state().passwordEdit);

    const std::tuple<const char *, QString, bool> presses[] = {
        { "offMethod", QAccessibleActionInterface::pressAction(), false },
        { "cloudMethod", QAccessibleActionInterface::pressAction(), true },
        { "offMethod", QAccessibleActionInterface::toggleAction(), false },
        { "cloudMethod", QAccessibleActionInterface::toggleAction(), true },
    };
    for (const auto &[row, action, syncOn] : presses) {
        SCOPED_TRACE(std::string(row) + " " + action.toStdString());
        QQuickItem *item = shown(scene, QString::fromLatin1(row));
        ASSERT_NE(item, nullptr);
        QAccessibleActionInterface *actions = ScreenReader::nodeOf(item)->actionInterface();
        ASSERT_NE(actions, nullptr);
        // A reader offers only the actions listed, and most offer Press first.
        EXPECT_TRUE(actions->actionNames().contains(action)) << actions->actionNames().join(u", "_s).toStdString();
        actions->doAction(action);
        WindowFixture::settle();
        EXPECT_EQ(fixture.settings.syncEnabled(), syncOn);
        // The row now reads as the chosen one.
        EXPECT_TRUE(ScreenReader::nodeOf(item)->state().checked);
    }
    EXPECT_TRUE(capture.warnings().isEmpty()) << capture.report();
}

// A partner card reads as the person and what the card says of them, never as the avatar's letters.
TEST_F(AccountViewsTest, PartnerCardsReadTheNameAndAddressNotTheInitials)
{
    fixture.syncEngine.setSession(annSession);
    backend->connections = QList<PartnerConnection> {
        { QUuid::createUuid(), u"invited-incoming"_s, { QUuid::createUuid(), u"cy@example.org"_s, u"Cy Ode"_s } },
        { QUuid::createUuid(), u"invited-outgoing"_s, { QUuid::createUuid(), u"dee@example.org"_s, {} } },
    };
    SettingsTabScene scene(fixture, u"SettingsPrivacyTab"_s, 1400);
    ASSERT_TRUE(scene.isReady()) << capture.report();
    ASSERT_NE(shown(scene, u"inviterName"_s), nullptr);
    ScreenReader::start();

    const QStringList names = namesRead(scene.window());
    for (const QString &read :
         { u"Cy Ode"_s, u"Invited you to share tasks, lists, and habits."_s, u"dee@example.org"_s })
        EXPECT_TRUE(names.contains(read)) << read.toStdString() << " not in " << names.join(u" | "_s).toStdString();
    for (const QString &initials : { u"C"_s, u"CO"_s, u"D"_s })
        EXPECT_FALSE(names.contains(initials)) << initials.toStdString();
    EXPECT_TRUE(capture.warnings().isEmpty()) << capture.report();
}

// The partner ended the pair on their side: the card reads "Disconnected" once, and its one action
// removes it here without asking the server to end what has ended.
TEST_F(AccountViewsTest, AnEndedPartnerReadsDisconnectedOnceAndIsRemoved)
{
    fixture.syncEngine.setSession(annSession);
    ModelContext &context = fixture.container->mainContext();
    auto *link = context.insert(new PartnerLink(u"ben@example.org"_s));
    link->setStatus(u"active"_s);
    link->setPairID(QUuid::createUuid());
    ASSERT_TRUE(context.save().isOk());
    SettingsTabScene scene(fixture, u"SettingsPrivacyTab"_s, 1400);
    ASSERT_TRUE(scene.isReady()) << capture.report();

    // Known by the address alone, which names the card, so no line repeats it.
    EXPECT_EQ(textOf(scene, u"partnerName"_s), u"ben@example.org"_s);
    EXPECT_EQ(textOf(scene, u"partnerBadge"_s), u"Disconnected"_s);
    EXPECT_EQ(shown(scene, u"partnerSubtitle"_s), nullptr);
    EXPECT_EQ(textOf(scene, u"disconnectButton"_s), u"Remove Card"_s);
    ASSERT_TRUE(scene.click(u"disconnectButton"_s));
    QQuickItem *confirm = shown(scene, u"confirmButton"_s);
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->property("text").toString(), u"Remove Card"_s);
    SceneItems::click(scene.window(), confirm);
    WindowFixture::settle();
    EXPECT_EQ(shown(scene, u"partnerName"_s), nullptr);
    EXPECT_TRUE(backend->disconnected.isEmpty());
    EXPECT_EQ(context.fetchCount(FetchDescriptor<PartnerLink>()).valueOr(-1), 0);
    EXPECT_TRUE(capture.warnings().isEmpty()) << capture.report();
}
} // namespace
