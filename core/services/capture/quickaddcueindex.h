#pragma once

#include "core/services/capture/quickaddpatterns.h"

#include <QString>
#include <QStringView>
#include <QVarLengthArray>
#include <array>
#include <bitset>

// What a quick-add line holds, case-folded, for telling cheaply which patterns may match it: most
// lines lack one of a cue's characters or pairs of characters, which is cheaper to tell than
// searching for the whole cue.
class QuickAddCueIndex {
public:
    explicit QuickAddCueIndex(const QString &text);

    // Whether the text holds one of the cues.
    [[nodiscard]] bool holdsAny(const QList<QuickAddCue> &cues) const;

private:
    // For an ASCII word whose characters the text holds.
    [[nodiscard]] bool holds(QStringView word) const;

    [[nodiscard]] static size_t pairIndex(char16_t first, char16_t second)
    {
        return (size_t(first) * 128 + second) % pairCount;
    }

    static constexpr size_t pairCount = 1024;

    QVarLengthArray<char16_t, 128> m_folded;
    std::array<quint64, 2> m_heldAscii {}; // one bit for each ASCII character held
    std::bitset<pairCount> m_heldPairs; // adjacent ASCII characters, hashed
};
