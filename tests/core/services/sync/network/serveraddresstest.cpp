/*
 * Checks which server addresses are accepted and how the keychain account of a server is named.
 */
#include "core/services/sync/network/serveraddress.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(ServerAddressTest, TokensGoOnlyToSecureOrLoopbackServers)
{
    struct Case {
        QString address;
        bool accepted;
    };
    // Plain http passes only for loopback hosts, and the whole host counts: 127.0.0.1.example.org
    // merely begins like one and is refused. Surrounding blanks and line breaks do no harm.
    const Case cases[] = {
        { u"https://sync.example.org"_s, true },
        { u"  https://sync.example.org/base\n"_s, true },
        { u"http://127.0.0.1:8080"_s, true },
        { u"http://[::1]:8080"_s, true },
        { u"http://localhost:3000"_s, true },
        { u"http://sync.example.org"_s, false },
        { u"http://127.0.0.1.example.org"_s, false },
        { u"ftp://sync.example.org"_s, false },
        { u"sync.example.org"_s, false },
        { u"https://"_s, false },
        { u""_s, false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.address.toStdString());
        EXPECT_EQ(ServerAddress::acceptable(c.address).has_value(), c.accepted);
    }
}

TEST(ServerAddressTest, KeychainAccountNamesTheServerOrigin)
{
    // Only scheme, host and port make up the name. Case, path and query drop out, while two ports
    // on one host stay two accounts.
    EXPECT_EQ(ServerAddress::keychainAccount(u"azure.accessToken", QUrl(u"https://Sync.Example.org/base?x=1"_s)),
              u"azure.accessToken@https://sync.example.org"_s);
    EXPECT_NE(ServerAddress::keychainAccount(u"azure.accessToken", QUrl(u"http://127.0.0.1:4000"_s)),
              ServerAddress::keychainAccount(u"azure.accessToken", QUrl(u"http://127.0.0.1:4001"_s)));
}
