/*
 * Tells whether a line holds a cue by tests of rising cost: one bit per ASCII character, a hashed
 * set of adjacent pairs, then a substring search. The constructor fills the data for all of them
 * from one folded copy of the line. The first two can only rule a cue out; the search decides.
 */
#include "core/services/capture/quickaddcueindex.h"

#include <algorithm>
#include <string_view>

QuickAddCueIndex::QuickAddCueIndex(const QString &text)
{
    // Case folding changes only the capitals of ASCII, so most lines need no folded copy.
    m_folded.resize(text.size());
    char16_t *folded = m_folded.data();
    bool ascii = true;
    for (const QChar c : text) {
        const char16_t unit = c.unicode();
        ascii = ascii && unit < 0x80;
        *folded++ = unit >= u'A' && unit <= u'Z' ? char16_t(unit - u'A' + u'a') : unit;
    }
    // Full folding can turn other characters into ASCII ones, as the Kelvin sign into k, so the
    // bits are gathered only afterwards.
    if (!ascii) {
        const QString caseFolded = text.toCaseFolded();
        m_folded.clear();
        m_folded.append(reinterpret_cast<const char16_t *>(caseFolded.constData()), caseFolded.size());
    }
    char16_t previous = 0x80;
    for (const char16_t unit : m_folded) {
        if (unit < 0x80) {
            m_heldAscii[unit / 64] |= quint64(1) << (unit % 64);
            if (previous < 0x80)
                m_heldPairs.set(pairIndex(previous, unit));
        }
        previous = unit;
    }
}

bool QuickAddCueIndex::holdsAny(const QList<QuickAddCue> &cues) const
{
    return std::any_of(cues.cbegin(), cues.cend(), [this](const QuickAddCue &cue) {
        const bool charactersHeld =
            (cue.characters[0] & ~m_heldAscii[0]) == 0 && (cue.characters[1] & ~m_heldAscii[1]) == 0;
        return charactersHeld && holds(cue.word) && (cue.alsoWord.isEmpty() || holds(cue.alsoWord));
    });
}

bool QuickAddCueIndex::holds(QStringView word) const
{
    // Pairs can share a slot, as "ab" and "ib" both hash to 226, so a set bit proves nothing and
    // only a clear one settles the answer.
    for (qsizetype i = 1; i < word.size(); ++i) {
        if (!m_heldPairs.test(pairIndex(word[i - 1].unicode(), word[i].unicode())))
            return false;
    }
    // The standard search beats QStringView::contains on needles this short.
    const std::u16string_view folded(m_folded.constData(), size_t(m_folded.size()));
    return folded.find(std::u16string_view(word.utf16(), size_t(word.size()))) != folded.npos;
}
