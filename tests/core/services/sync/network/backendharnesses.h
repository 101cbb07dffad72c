/*
 * Two structs offer the same calls over different loopback servers, so a typed test written once
 * runs against both back ends. A test starts the server, adds an account, then asks for a back
 * end, which is built from the running server's base URL. The returned back end talks to the
 * server held inside the harness, so the harness has to outlive it.
 */
#pragma once

#include "core/services/sync/network/azurebackend.h"
#include "core/services/sync/network/supabasebackend.h"
#include "tests/servers/hostedproject.h"
#include "tests/servers/restservice.h"

#include <QTest>
#include <gtest/gtest.h>
#include <memory>

// Each network back end with its loopback server, for the tests that hold for both.

// The REST service: realtime is polling, here every 40 ms.
struct RestServiceHarness {
    static inline const QString password = QStringLiteral("secret");
    RestService server;

    [[nodiscard]] bool start() { return server.start(); }
    [[nodiscard]] std::unique_ptr<SyncBackend> makeBackend(const QUuid &device, Keychain &tokens)
    {
        auto backend =
            AzureBackend::create(server.baseUrl().toString(), device, tokens, nullptr, TimerSource::system());
        // create() may give null. The interval is then skipped and the null passed on, so callers
        // check the result before using it.
        if (backend)
            backend->setPollInterval(std::chrono::milliseconds(40));
        return backend;
    }
    static void setHttpLimits(SyncBackend &backend, const HttpLimits &limits)
    {
        // The cast is unchecked: the back end has to come from this struct's own makeBackend(), as
        // another type here is undefined behaviour.
        static_cast<AzureBackend &>(backend).setHttpLimits(limits);
    }
    QUuid addAccount(const QString &email) { return server.addAccount(email, password).id; }
    [[nodiscard]] ServerTokens &tokens() { return server.tokens(); }
    [[nodiscard]] LoopbackServer &log() { return server; }
    [[nodiscard]] static QString renewalPath() { return QStringLiteral("/api/auth/refresh"); }
    [[nodiscard]] static QString changesPath() { return QStringLiteral("/api/changes"); }
    // Polling opens no lasting connection, so there is nothing to wait for.
    [[nodiscard]] static bool waitUntilListening() { return true; }
};

// The hosted database: realtime is a socket that announces new change rows once it has joined.
struct HostedProjectHarness {
    static inline const QString password = QStringLiteral("secret");
    HostedProject project { QStringLiteral("sb_publishable_loopback") };

    [[nodiscard]] bool start() { return project.start(); }
    [[nodiscard]] std::unique_ptr<SyncBackend> makeBackend(const QUuid &device, Keychain &tokens)
    {
        return SupabaseBackend::create(project.baseUrl().toString(), project.apiKey(), device, tokens, nullptr,
                                       TimerSource::system());
    }
    static void setHttpLimits(SyncBackend &backend, const HttpLimits &limits)
    {
        static_cast<SupabaseBackend &>(backend).setHttpLimits(limits);
    }
    QUuid addAccount(const QString &email) { return project.addUser(email, password).id; }
    [[nodiscard]] ServerTokens &tokens() { return project.tokens(); }
    [[nodiscard]] LoopbackServer &log() { return project; }
    // Sign-in asks here too, so tests count only after signing in.
    [[nodiscard]] static QString renewalPath() { return QStringLiteral("/auth/v1/token"); }
    [[nodiscard]] static QString changesPath() { return QStringLiteral("/rest/v1/zelto_changes"); }
    [[nodiscard]] bool waitUntilListening()
    {
        // The first socket frame the server logs counts as listening. Events keep running during
        // the wait, and after 3 seconds without a frame the result is false.
        return QTest::qWaitFor([this] { return !project.socketFrames().isEmpty(); }, 3000);
    }
};

using BackendHarnesses = ::testing::Types<RestServiceHarness, HostedProjectHarness>;
class BackendHarnessNames {
public:
    template<typename T> static std::string GetName(int)
    {
        // Any type other than the first is called "HostedProject", so a third harness in the list
        // needs its own branch here.
        return std::is_same_v<T, RestServiceHarness> ? "RestService" : "HostedProject";
    }
};
