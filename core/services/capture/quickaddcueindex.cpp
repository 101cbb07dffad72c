#include "core/services/capture/quickaddcueindex.h"

#include <algorithm>
#include <string_view>

QuickAddCueIndex::QuickAddCueIndex(const QString &text)
{
    const bool ascii = std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x80; });
    if (ascii) {
        // Case folding changes only the capitals of ASCII, so most lines need no folded copy.
        m_folded.reserve(text.size());
        for (const QChar c : text) {
            const char16_t unit = c.unicode();
            m_folded.append(unit >= u'A' && unit <= u'Z' ? char16_t(unit - u'A' + u'a') : unit);
        }
    } else {
        const QString folded = text.toCaseFolded();
        m_folded.append(reinterpret_cast<const char16_t *>(folded.constData()), folded.size());
    }
    char16_t previous = 0x80;
    for (const char16_t unit : m_folded) {
        if (unit < 0x80) {
            m_heldAscii.set(unit);
            if (previous < 0x80)
                m_heldPairs.set(pairIndex(previous, unit));
        }
        previous = unit;
    }
}

bool QuickAddCueIndex::holdsAny(const QList<QuickAddCue> &cues) const
{
    return std::any_of(cues.cbegin(), cues.cend(), [this](const QuickAddCue &cue) {
        return holds(cue.word) && (cue.alsoWord.isEmpty() || holds(cue.alsoWord));
    });
}

bool QuickAddCueIndex::holds(QStringView word) const
{
    if (word.isEmpty())
        return true;
    const auto asciiHeld = [this](QChar c) { return c.unicode() < 0x80 && m_heldAscii.test(c.unicode()); };
    if (!asciiHeld(word.front()))
        return false;
    for (qsizetype i = 1; i < word.size(); ++i) {
        if (!asciiHeld(word[i]) || !m_heldPairs.test(pairIndex(word[i - 1].unicode(), word[i].unicode())))
            return false;
    }
    // The standard search beats QStringView::contains on needles this short.
    const std::u16string_view folded(m_folded.constData(), size_t(m_folded.size()));
    return folded.find(std::u16string_view(word.utf16(), size_t(word.size()))) != folded.npos;
}
