#pragma once

#include "core/services/capture/quickaddpatterns.h"

#include <QString>
#include <QStringView>
#include <QVarLengthArray>
#include <bitset>

// What a quick-add line holds, case-folded, for telling cheaply which patterns may match it: the
// cues are ASCII, and most lines lack one of a cue's letters or pairs of letters, which is
// cheaper to tell than searching for the whole cue.
class QuickAddCueIndex {
public:
    explicit QuickAddCueIndex(const QString &text);

    // Whether the text holds one of the cues.
    [[nodiscard]] bool holdsAny(const QList<QuickAddCue> &cues) const;
    [[nodiscard]] bool holds(QStringView word) const;

private:
    [[nodiscard]] static size_t pairIndex(char16_t first, char16_t second)
    {
        return (size_t(first) * 128 + second) % pairCount;
    }

    static constexpr size_t pairCount = 1024;

    QVarLengthArray<char16_t, 128> m_folded;
    std::bitset<128> m_heldAscii;
    std::bitset<pairCount> m_heldPairs; // adjacent ASCII characters, hashed
};
