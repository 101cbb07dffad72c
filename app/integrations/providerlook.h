#pragma once

#include <QString>

// How the views show where an imported event comes from: the symbol, the colour and the name of
// its calendar provider.
struct ProviderLook {
    QString key;
    QString symbol;
    QString hex;
    QString name;

    // The look of a provider key; an unknown or empty key gets the plain calendar symbol.
    [[nodiscard]] static ProviderLook of(const QString &providerKey);
};
