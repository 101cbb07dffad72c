/*
 * Finds a partner's account row by account id, updates it or inserts a new one, and saves the
 * context in both cases.
 */
#include "core/services/sync/partneraccounts.h"

#include "core/models/useraccount.h"
#include "platform/log.h"
#include "platform/store/modelcontext.h"

#include <array>

using namespace Qt::StringLiterals;

namespace {
const std::array<QString, 6> palette { u"E54B7A"_s, u"4772FA"_s, u"F5A623"_s, u"35C759"_s, u"9B59B6"_s, u"17A2B8"_s };
}

void PartnerAccounts::upsertConnectionAccount(const SyncSession &partner, ModelContext &context)
{
    // Leaving out the user's own row keeps it from being matched and from counting towards the
    // colour.
    FetchDescriptor<UserAccount> others;
    others.predicate = [](const UserAccount &account) { return !account.isMe(); };
    const QList<UserAccount *> rows = context.fetch(others).valueOr({});
    const auto known = std::find_if(rows.cbegin(), rows.cend(),
                                    [&](const UserAccount *row) { return row->id() == partner.accountID; });
    if (known != rows.cend()) {
        // An empty field leaves the stored text alone, so a report without a name does not erase a
        // known one.
        if (!partner.email.isEmpty())
            (*known)->setEmail(partner.email);
        if (!partner.displayName.isEmpty())
            (*known)->setDisplayName(partner.displayName);
    } else {
        // The colours repeat in turn: with 7 partner rows, 7 % 6 = 1 picks the second.
        auto *account = new UserAccount(partner.email, partner.displayName,
                                        palette.at(size_t(rows.size()) % palette.size()), false);
        account->setId(partner.accountID);
        context.insert(account);
    }
    if (const StoreStatus saved = context.save(); !saved.isOk())
        qCWarning(lcSync, "partner account could not be saved: %s", qUtf8Printable(saved.detail()));
}
