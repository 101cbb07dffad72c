/*
 * Turns an icon name or a colour's hex text into a word to be read aloud. Two constant tables pair
 * each key with an English source word; one shared search finds the pair, and the public functions
 * translate the word when they are called. A key without a pair still yields a text built from the
 * key itself, so an unlisted symbol or colour is spoken in a plainer form. Nothing is cached
 * between calls.
 */
#include "core/support/theme/spokennames.h"

#include <QCoreApplication>
#include <algorithm>
#include <array>
#include <utility>

namespace {
using Word = std::pair<QStringView, const char *>;

// Every symbol the icon pickers of lists, filters and habits offer.
constexpr std::array symbolWords {
    Word { u"airplane", QT_TRANSLATE_NOOP("SpokenNames", "Airplane") },
    Word { u"bed.double", QT_TRANSLATE_NOOP("SpokenNames", "Bed") },
    Word { u"bolt", QT_TRANSLATE_NOOP("SpokenNames", "Lightning bolt") },
    Word { u"book", QT_TRANSLATE_NOOP("SpokenNames", "Book") },
    Word { u"brain.head.profile", QT_TRANSLATE_NOOP("SpokenNames", "Brain") },
    Word { u"briefcase", QT_TRANSLATE_NOOP("SpokenNames", "Briefcase") },
    Word { u"calendar", QT_TRANSLATE_NOOP("SpokenNames", "Calendar") },
    Word { u"cart", QT_TRANSLATE_NOOP("SpokenNames", "Shopping cart") },
    Word { u"clock", QT_TRANSLATE_NOOP("SpokenNames", "Clock") },
    Word { u"creditcard", QT_TRANSLATE_NOOP("SpokenNames", "Credit card") },
    Word { u"cup.and.saucer", QT_TRANSLATE_NOOP("SpokenNames", "Cup and saucer") },
    Word { u"dollarsign.circle", QT_TRANSLATE_NOOP("SpokenNames", "Dollar sign") },
    Word { u"drop", QT_TRANSLATE_NOOP("SpokenNames", "Water drop") },
    Word { u"dumbbell", QT_TRANSLATE_NOOP("SpokenNames", "Dumbbell") },
    Word { u"eye", QT_TRANSLATE_NOOP("SpokenNames", "Eye") },
    Word { u"figure.run", QT_TRANSLATE_NOOP("SpokenNames", "Runner") },
    Word { u"flag", QT_TRANSLATE_NOOP("SpokenNames", "Flag") },
    Word { u"flame", QT_TRANSLATE_NOOP("SpokenNames", "Flame") },
    Word { u"folder", QT_TRANSLATE_NOOP("SpokenNames", "Folder") },
    Word { u"fork.knife", QT_TRANSLATE_NOOP("SpokenNames", "Fork and knife") },
    Word { u"gamecontroller", QT_TRANSLATE_NOOP("SpokenNames", "Game controller") },
    Word { u"gift", QT_TRANSLATE_NOOP("SpokenNames", "Gift") },
    Word { u"graduationcap", QT_TRANSLATE_NOOP("SpokenNames", "Graduation cap") },
    Word { u"hammer", QT_TRANSLATE_NOOP("SpokenNames", "Hammer") },
    Word { u"heart", QT_TRANSLATE_NOOP("SpokenNames", "Heart") },
    Word { u"house", QT_TRANSLATE_NOOP("SpokenNames", "House") },
    Word { u"leaf", QT_TRANSLATE_NOOP("SpokenNames", "Leaf") },
    Word { u"lightbulb", QT_TRANSLATE_NOOP("SpokenNames", "Light bulb") },
    Word { u"line.3.horizontal.decrease.circle", QT_TRANSLATE_NOOP("SpokenNames", "Filter") },
    Word { u"list.bullet", QT_TRANSLATE_NOOP("SpokenNames", "List") },
    Word { u"lungs", QT_TRANSLATE_NOOP("SpokenNames", "Lungs") },
    Word { u"moon", QT_TRANSLATE_NOOP("SpokenNames", "Moon") },
    Word { u"music.note", QT_TRANSLATE_NOOP("SpokenNames", "Music note") },
    Word { u"paintbrush", QT_TRANSLATE_NOOP("SpokenNames", "Paintbrush") },
    Word { u"pencil", QT_TRANSLATE_NOOP("SpokenNames", "Pencil") },
    Word { u"person.2", QT_TRANSLATE_NOOP("SpokenNames", "People") },
    Word { u"pills", QT_TRANSLATE_NOOP("SpokenNames", "Pills") },
    Word { u"sparkles", QT_TRANSLATE_NOOP("SpokenNames", "Sparkles") },
    Word { u"star", QT_TRANSLATE_NOOP("SpokenNames", "Star") },
    Word { u"sun.max", QT_TRANSLATE_NOOP("SpokenNames", "Sun") },
    Word { u"tag", QT_TRANSLATE_NOOP("SpokenNames", "Tag") },
    Word { u"tray.full", QT_TRANSLATE_NOOP("SpokenNames", "Tray") },
};

// The picker palette's colours.
constexpr std::array colorWords {
    Word { u"4772FA", QT_TRANSLATE_NOOP("SpokenNames", "Blue") },
    Word { u"E03131", QT_TRANSLATE_NOOP("SpokenNames", "Red") },
    Word { u"F5A623", QT_TRANSLATE_NOOP("SpokenNames", "Yellow") },
    Word { u"35C759", QT_TRANSLATE_NOOP("SpokenNames", "Green") },
    Word { u"AF52DE", QT_TRANSLATE_NOOP("SpokenNames", "Purple") },
    Word { u"FF2D55", QT_TRANSLATE_NOOP("SpokenNames", "Pink") },
    Word { u"5AC8FA", QT_TRANSLATE_NOOP("SpokenNames", "Light blue") },
    Word { u"FF9500", QT_TRANSLATE_NOOP("SpokenNames", "Orange") },
    Word { u"8E8E93", QT_TRANSLATE_NOOP("SpokenNames", "Gray") },
    Word { u"00C7BE", QT_TRANSLATE_NOOP("SpokenNames", "Teal") },
};

// Returns the source word of the first pair whose whole key equals the given one, or null when
// there is none. The size is a template parameter so that tables of different lengths can share
// the search. The result points to a string literal, so it stays valid for the whole run of the
// program.
template<std::size_t Size>
const char *wordOf(const std::array<Word, Size> &words, QStringView key, Qt::CaseSensitivity sensitivity)
{
    const auto found = std::ranges::find_if(
        words, [key, sensitivity](const Word &word) { return word.first.compare(key, sensitivity) == 0; });
    return found == words.end() ? nullptr : found->second;
}
} // namespace

namespace SpokenNames {

QString symbol(QStringView name)
{
    // The tables only mark their words for translation, so the lookup happens here and follows the
    // translators installed at the time of the call. The context must be the same text as in the
    // tables; otherwise no translation is found and the English word comes back.
    if (const char *word = wordOf(symbolWords, name, Qt::CaseSensitive))
        return QCoreApplication::translate("SpokenNames", word);
    // This fallback is not translated: "sun.min" becomes "sun min", and an empty name gives an
    // empty text.
    return name.toString().replace(u'.', u' ');
}

QString color(QStringView hex)
{
    // Hex digits may come in either case, so "4772fa" finds "Blue" just as "4772FA" does. A
    // leading "#" would take part in the comparison and miss.
    if (const char *word = wordOf(colorWords, hex, Qt::CaseInsensitive))
        return QCoreApplication::translate("SpokenNames", word);
    // For example, "12ab3c" reads as "Color 12AB3C". A translation has to keep the %1, since the
    // hex text goes there.
    return QCoreApplication::translate("SpokenNames", "Color %1").arg(hex.toString().toUpper());
}

} // namespace SpokenNames
