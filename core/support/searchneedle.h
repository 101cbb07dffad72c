#pragma once

#include <QString>
#include <QStringMatcher>
#include <QStringView>
#include <vector>

// A typed search text and the one way every search compares it with what it is looked for in:
// both sides canonically composed, so "é" typed as one character or as "e" and a combining
// accent is one text, and case-folded; nothing else is folded (no accents, no widths).
class SearchNeedle {
public:
    // The needle for the text as given; trimming is the caller's.
    explicit SearchNeedle(const QString &text);
    SearchNeedle(const SearchNeedle &other);
    SearchNeedle &operator=(const SearchNeedle &other);
    ~SearchNeedle() = default;

    [[nodiscard]] const QString &folded() const { return m_folded; }
    [[nodiscard]] bool isEmpty() const { return m_folded.isEmpty(); }
    // The needle's position in text folded by fold() or appendFolded(); -1 when absent.
    [[nodiscard]] qsizetype indexIn(QStringView folded) const { return m_matcher.indexIn(folded); }
    // The needle's position in the text once folded; -1 when absent, 0 when the text starts with it.
    [[nodiscard]] qsizetype positionIn(QStringView text) const;
    [[nodiscard]] bool isIn(QStringView text) const { return positionIn(text) >= 0; }

    // The text as needles are compared with it.
    [[nodiscard]] static QString fold(QStringView text);
    // The same, appended to a buffer of many texts.
    static void appendFolded(QStringView text, std::vector<char16_t> &out);

private:
    QString m_folded;
    QStringMatcher m_matcher;
};
