/*
 * Covers the path into and out of an account: the address rules, the sign-in form, and the card
 * shown once a session exists. The form and the card work on the fixture's engine and context, so
 * tests check both what the controllers say and the session, records and outbox behind them. A
 * request finishes in settle(), and the back end can be told to fail the next one or to hold its
 * answer.
 */
#include "app/account/accountui.h"
#include "app/account/signedincardcontroller.h"
#include "app/account/signinformcontroller.h"
#include "app/menuchoice.h"
#include "core/models/useraccount.h"
#include "tests/app/account/accountfixture.h"
#include "tests/support/printers.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
TEST(AccountUITest, InitialsAreTheFirstCharactersOfTheLocalPartOfTheAddress)
{
    // The local part is split at dot, plus, underscore and hyphen, and the first two pieces count:
    // "a_b-c" gives AB. A space doesn't split. Where no piece remains, as in "---", the first
    // character stands in. A leading @ is skipped when more follows, and U+10428 becomes its
    // capital U+10400, so case mapping must handle surrogate pairs.
    const std::pair<QString, QString> cases[] = {
        { u"first.last"_s, u"FL"_s },
        { u"news+tag"_s, u"NT"_s },
        { u"a_b-c"_s, u"AB"_s },
        { u"one two"_s, u"O"_s },
        { u"---"_s, u"-"_s },
        { u"@"_s, u"@"_s },
        { {}, {} },
        { u"ann.lee@x.org"_s, u"AL"_s },
        { u"@ann.lee@x.org"_s, u"AL"_s },
        { u"ann.lee@other.net"_s, u"AL"_s },
        // The first character as seen, with its marks: a letter and a combining accent, an
        // emoji with a skin tone, and one written beyond the first plane.
        { u"e\u0301lise.o\u0308rn"_s, u"E\u0301O\u0308"_s },
        { u"\U0001F44D\U0001F3FD.fan"_s, u"\U0001F44D\U0001F3FDF"_s },
        { u"\U00010428x"_s, u"\U00010400"_s },
        { u"\u0301"_s, u"\u0301"_s },
    };
    for (const auto &[email, initials] : cases) {
        SCOPED_TRACE(email.toStdString());
        EXPECT_EQ(AccountUI::initials(email), initials);
    }
}

TEST(AccountUITest, TheFormAndTheInvitationAcceptTheirOwnAddresses)
{
    struct Case {
        QString email;
        bool account;
        bool invite;
    };
    // Both rules trim first, newline included, and want something before the @. They differ on
    // "ann.lee@": the invitation is content with a dot anywhere, while the form needs one after
    // the @. "ann@host." passes both, so a dot at the very end is enough.
    const Case cases[] = {
        { u"ann@example.org"_s, true, true },   { u"  ann@example.org\t"_s, true, true },
        { u"ann@example"_s, false, false },     { u"@example.org"_s, false, false },
        { u"ann.lee@"_s, false, true },         { u"ann@host."_s, true, true },
        { u"annexample.org"_s, false, false },  { u"     "_s, false, false },
        { u"ann@example.org\n"_s, true, true },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.email.toStdString());
        EXPECT_EQ(AccountUI::isAccountEmail(c.email), c.account);
        EXPECT_EQ(AccountUI::isInviteEmail(c.email), c.invite);
    }
    // Only the ends are trimmed; the space inside stays.
    EXPECT_EQ(AccountUI::trimmed(u" \t a b \t"_s), u"a b"_s);
}

class SignInFormTest : public AccountFixture {
protected:
    SignInFormController m_form { m_engine, m_settings, context() };
};

TEST_F(SignInFormTest, HintsAndTheButtonFollowTheTypedValues)
{
    // The mode picker's segments, in the order its index sets signUp.
    const QVariantList modes = SignInFormController::modeChoices();
    ASSERT_EQ(modes.size(), 2);
    EXPECT_EQ(modes[0].value<MenuChoice>().label, u"Sign In"_s);
    EXPECT_EQ(modes[1].value<MenuChoice>().label, u"Create Account"_s);

    struct Case {
        bool signUp;
        QString email;
        QString password;
        QString name;
        QString emailHint;
        QString passwordHint;
        bool hintIsError;
        bool hintIsMet;
        bool canSubmit;
    };
    const QString tooShort = u"Password must be at least 8 characters."_s;
    const QString badEmail = u"Enter a valid email address."_s;
    // Creating an account, the rule stays under the field, unmarked until it is met: a tick on an
    // empty password said it was fine, and the line going as it was met moved the button.
    const QString rule = u"Use at least 8 characters."_s;
    // A blank address gives no hint, a wrong one does. Passwords aren't trimmed, so eight spaces
    // are accepted. Length counts visible characters: four accented letters written as letter plus
    // combining mark are eight code units but only 4 characters, hence too short. A name of spaces
    // blocks creating an account even when the rest is right.
    const Case cases[] = {
        { false, u"   "_s, {}, {}, {}, {}, false, false, false },
        { false, u"ann@example"_s, u"12345678"_s, {}, badEmail, {}, false, false, false },
        { false, u"@ann.org"_s, u"12345678"_s, {}, badEmail, {}, false, false, false },
        { false, u"ann@example.org"_s, {}, {}, {}, {}, false, false, false },
        { true, u"ann@example.org"_s, {}, u"Ann"_s, {}, rule, false, false, false },
        { true, u"ann@example.org"_s, u"1234567"_s, u"Ann"_s, {}, tooShort, true, false, false },
        { true, u"ann@example.org"_s, u"12345678"_s, u"   "_s, {}, rule, false, true, false },
        { true, u"ann@example.org"_s, u"12345678"_s, u"Ann"_s, {}, rule, false, true, true },
        { false, u"ann@example.org"_s, u"        "_s, {}, {}, {}, false, false, true },
        { false, u"ann@example.org"_s, u"e\u0301e\u0301e\u0301e\u0301"_s, {}, {}, tooShort, true, false, false },
    };
    // One form runs through all rows, so each row sets all four values and nothing carries over
    // from the row before.
    for (const Case &c : cases) {
        SCOPED_TRACE((c.email + u'/' + c.password).toStdString());
        m_form.setSignUp(c.signUp);
        m_form.setEmail(c.email);
        m_form.setPassword(c.password);
        m_form.setDisplayName(c.name);
        EXPECT_EQ(m_form.emailHint(), c.emailHint);
        EXPECT_EQ(m_form.passwordHint(), c.passwordHint);
        EXPECT_EQ(m_form.passwordHintIsError(), c.hintIsError);
        EXPECT_EQ(m_form.passwordHintIsMet(), c.hintIsMet);
        EXPECT_EQ(m_form.canSubmit(), c.canSubmit);
    }
}

TEST_F(SignInFormTest, ASuccessfulSignInTurnsSyncOnRecordsTheUserAndQueuesTheUpload)
{
    m_settings.setSyncEnabled(false);
    // Two older rows both claim to be the user. After signing in exactly one may, and it must
    // carry the session's account ID.
    addAccount(u"old@example.org"_s, u"Old"_s, true);
    addAccount(u"twin@example.org"_s, u"Twin"_s, true);
    m_form.setEmail(u"  ann@example.org "_s);
    m_form.setPassword(u"correct horse"_s);

    m_form.submit();
    settle();

    EXPECT_TRUE(m_settings.syncEnabled());
    ASSERT_TRUE(m_engine.session());
    EXPECT_EQ(m_engine.session()->accountID, m_ann.accountID);
    FetchDescriptor<UserAccount> mine;
    mine.predicate = [](const UserAccount &a) { return a.isMe(); };
    const QList<UserAccount *> me = context().fetch(mine).valueOr({});
    ASSERT_EQ(me.size(), 1);
    EXPECT_EQ(me.first()->id(), m_ann.accountID);
    EXPECT_EQ(me.first()->email(), m_ann.email);
    EXPECT_EQ(me.first()->colorHex(), u"9B59B6"_s);
    EXPECT_GT(queued(u"account"_s), 0);
    // The password is dropped once it has worked, while the address stays as typed, spaces
    // included.
    EXPECT_TRUE(m_form.password().isEmpty());
    EXPECT_EQ(m_form.email(), u"  ann@example.org "_s);
    EXPECT_FALSE(m_form.isWorking());
}

TEST_F(SignInFormTest, AFailedSignInShowsTheBackEndsMessageAndKeepsThePassword)
{
    m_form.setEmail(u"ann@example.org"_s);
    m_form.setPassword(u"wrong horse"_s);

    m_form.submit();
    settle();

    EXPECT_EQ(m_form.errorMessage(), u"Invalid login credentials"_s);
    // Kept on failure, so that a typing slip can be corrected without starting over.
    EXPECT_EQ(m_form.password(), u"wrong horse"_s);
    EXPECT_FALSE(m_engine.session());
    EXPECT_FALSE(m_form.isWorking());
}

TEST_F(SignInFormTest, OneRequestRunsAtATime)
{
    // With the answer held back the form stays busy, which makes the calls below arrive during a
    // running request.
    m_backend->holding = true;
    m_form.setEmail(u"ann@example.org"_s);
    m_form.setPassword(u"correct horse"_s);

    m_form.submit();
    EXPECT_TRUE(m_form.isWorking());
    EXPECT_FALSE(m_form.canSubmit());
    // Switching modes is ignored while a request runs, so the form can't change its meaning before
    // the answer comes.
    m_form.setSignUp(true);
    EXPECT_FALSE(m_form.signUp());
    m_form.submit();
    m_backend->release();
    settle();

    EXPECT_FALSE(m_form.isWorking());
    EXPECT_TRUE(m_engine.session());
}

TEST_F(SignInFormTest, SignUpCreatesTheAccountWithTheTrimmedName)
{
    // Removes the account the back end knows, so the session below has to come from the one being
    // created.
    m_backend->account.reset();
    m_form.setSignUp(true);
    m_form.setEmail(u"ben@example.org"_s);
    m_form.setPassword(u"12345678"_s);
    m_form.setDisplayName(u"\tBen  "_s);

    m_form.submit();
    settle();

    ASSERT_TRUE(m_engine.session());
    EXPECT_EQ(m_engine.session()->displayName, u"Ben"_s);
}

TEST_F(SignInFormTest, ForgotPasswordAsksOnlyForAValidAddressAndClearsTheOldMessage)
{
    // With the field empty the form answers by itself, and no reset request goes out.
    m_form.forgotPassword();
    EXPECT_EQ(m_form.errorMessage(), u"Type your email above first, then click Forgot password."_s);
    EXPECT_TRUE(m_backend->resetRequests.isEmpty());

    m_form.setEmail(u" ann@example.org"_s);
    m_form.forgotPassword();
    settle();
    EXPECT_TRUE(m_form.errorMessage().isEmpty());
    EXPECT_TRUE(m_form.infoMessage().startsWith(u"Check your inbox"_s));
    EXPECT_EQ(m_backend->resetRequests, QStringList { u"ann@example.org"_s });

    // Error and information replace each other: success removed the earlier error, and this
    // failure has to remove the "Check your inbox" text.
    m_backend->failNext = SyncBackendError::network(u"Password reset isn't available for this sync method."_s);
    m_form.forgotPassword();
    settle();
    EXPECT_TRUE(m_form.infoMessage().isEmpty());
    EXPECT_EQ(m_form.errorMessage(), u"Password reset isn't available for this sync method."_s);
}

TEST_F(SignInFormTest, WithoutABackEndNothingIsSent)
{
    m_engine.setBackend(nullptr);
    m_form.setEmail(u"ann@example.org"_s);
    m_form.setPassword(u"correct horse"_s);

    // No settle() here: without a back end the message must be there as soon as submit() returns,
    // and the form must not be left working.
    m_form.submit();

    EXPECT_EQ(m_form.errorMessage(), u"Syncing isn't available right now. Please try again in a moment."_s);
    EXPECT_FALSE(m_form.isWorking());
}

class SignedInCardTest : public AccountFixture {
protected:
    // m_card is built before this body runs, so it starts without a session and has to notice the
    // sign-in afterwards.
    SignedInCardTest() { signIn(); }
    SignedInCardController m_card { m_engine, context() };
};

TEST_F(SignedInCardTest, ShowsTheAccountRowOrElseTheSession)
{
    // No account row exists yet, so the values come from the session. The initials follow the
    // address, not the name: "ann" has one piece and gives A, where "Ann Lee" would give two
    // letters.
    EXPECT_EQ(m_card.name(), u"Ann Lee"_s);
    EXPECT_EQ(m_card.initials(), u"A"_s);
    EXPECT_EQ(m_card.colorHex(), u"4772FA"_s);

    // A row left by an account signed in before names someone sync no longer uses.
    addAccount(u"bo@example.org"_s, u"Bo"_s, true);
    settle();
    EXPECT_EQ(m_card.name(), u"Ann Lee"_s);
    EXPECT_EQ(m_card.email(), u"ann@example.org"_s);

    UserAccount *me = addAccount(u"ann.lee@example.org"_s, {}, true);
    // The row counts only once its ID equals the session's; being marked as the user isn't enough,
    // as Bo's row shows. With an empty name the card then shows the row's address as the name.
    me->setId(m_ann.accountID);
    ASSERT_TRUE(context().save().isOk());
    settle();
    EXPECT_EQ(m_card.name(), u"ann.lee@example.org"_s);
    EXPECT_EQ(m_card.email(), u"ann.lee@example.org"_s);
    EXPECT_EQ(m_card.initials(), me->initials());
    EXPECT_EQ(m_card.colorHex(), u"9B59B6"_s);
}

TEST_F(SignedInCardTest, TheVerifyNoticeShowsOnlyForAnUnverifiedAddressAndTheLinkIsSentOnce)
{
    m_card.checkVerification();
    settle();
    EXPECT_FALSE(m_card.showsVerifyNotice());

    m_backend->verified = false;
    m_card.checkVerification();
    settle();
    ASSERT_TRUE(m_card.showsVerifyNotice());
    EXPECT_EQ(m_card.resendLabel(), u"Resend Link"_s);

    // A refused resend shows the reason and leaves the button usable for another try.
    m_backend->failNext = SyncBackendError::network(u"Too many requests"_s);
    m_card.resendVerification();
    settle();
    EXPECT_EQ(m_card.verifyError(), u"Too many requests"_s);
    EXPECT_TRUE(m_card.canResend());

    m_card.resendVerification();
    settle();
    EXPECT_TRUE(m_card.verifyError().isEmpty());
    EXPECT_EQ(m_card.resendLabel(), u"Link Sent"_s);
    EXPECT_FALSE(m_card.canResend());
    // Sending the link doesn't verify the address, so the notice stays while the button turns off.
    EXPECT_TRUE(m_card.showsVerifyNotice());
    // Two resends were asked for, but the refused one isn't counted.
    EXPECT_EQ(m_backend->resends, 1);
}

TEST_F(SignedInCardTest, SigningOutEndsTheSessionAndKeepsSyncOnAndTheRecords)
{
    // This row has to survive signing out: ending the session touches neither the local records
    // nor the sync setting.
    addAccount(u"ann@example.org"_s, u"Ann"_s, true);

    m_card.signOut();
    settle();

    EXPECT_FALSE(m_engine.session());
    EXPECT_EQ(m_backend->signOuts, 1);
    EXPECT_TRUE(m_settings.syncEnabled());
    EXPECT_EQ(context().fetchCount(FetchDescriptor<UserAccount>()).valueOr(0), 1);
}
} // namespace
