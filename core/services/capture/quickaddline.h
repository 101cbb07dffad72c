#pragma once

#include "core/services/capture/capturepattern.h"
#include "core/services/capture/quickaddcueindex.h"
#include "core/services/capture/quickaddpatterns.h"

#include <QRegularExpression>
#include <QString>
#include <algorithm>

// The working text of one quick-add line: tokens are cut out of it one by one, each leaving a
// single space, and what stays is the title.
class QuickAddLine {
public:
    // Padded with a space at each end so that tokens at either end of the line stand apart.
    explicit QuickAddLine(const QString &typed)
        : m_text(u' ' + CapturePattern::validUtf16(typed) + u' ')
        , m_cues(m_text)
    {
    }

    // Cuts every match, in turn, handing each match's first group (the whole match for a pattern
    // without groups) to the handler.
    template<typename Handler> void extractAll(const QuickAddPattern &pattern, Handler &&handler)
    {
        extractAllAccepted(
            pattern, [](QStringView) { return true; }, std::forward<Handler>(handler));
    }

    // As extractAll, but a match that accept refuses stays in the line.
    template<typename Accept, typename Handler>
    void extractAllAccepted(const QuickAddPattern &cued, Accept &&accept, Handler &&handler)
    {
        if (!mayHold(cued))
            return;
        const QRegularExpression &pattern = cued.expression;
        // Each search resumes at the cut: the patterns look back one character for white space
        // and start with something else, so nothing before a cut can match anew. Copying the
        // kept stretches as we go keeps long lines linear.
        const int group = pattern.captureCount() > 0 ? 1 : 0;
        QString kept;
        qsizetype copied = 0;
        qsizetype from = 0;
        for (;;) {
            qsizetype start = 0;
            qsizetype end = 0;
            {
                // The match shares the text; it must be gone before the text is written to.
                const QRegularExpressionMatch match =
                    pattern.match(m_text, from, QRegularExpression::NormalMatch, validText);
                if (!match.hasMatch() || match.capturedLength() == 0)
                    break;
                if (!accept(match.capturedView(group))) {
                    from = match.capturedEnd();
                    continue;
                }
                handler(match.capturedView(group));
                start = match.capturedStart();
                end = match.capturedEnd();
            }
            kept += QStringView(m_text).sliced(copied, start - copied);
            kept += u' ';
            // Blank the cut in place too: the next search must see white space before the rest
            // of the line, and the text must stay valid UTF-16.
            std::fill(m_text.begin() + start, m_text.begin() + end, u' ');
            copied = end;
            from = end;
        }
        if (copied > 0) {
            kept += QStringView(m_text).sliced(copied);
            m_text = std::move(kept);
        }
    }

    // Cuts the first match that the handler reads a value from; the handler receives the match to
    // read its groups (a group that took no part reads as empty text) and returns whether it did.
    // A match it cannot read stays in the line, words of the title, and the search goes on after
    // it. Later occurrences of the token stay in the line.
    template<typename Handler> void extractWithGroups(const QuickAddPattern &cued, Handler &&handler)
    {
        if (!mayHold(cued))
            return;
        const QRegularExpression &pattern = cued.expression;
        for (qsizetype from = 0; from < m_text.size();) {
            qsizetype start = 0;
            qsizetype length = 0;
            {
                // The match shares the text; with it gone, the cut is made in place.
                const QRegularExpressionMatch match =
                    pattern.match(m_text, from, QRegularExpression::NormalMatch, validText);
                if (!match.hasMatch())
                    return;
                if (!handler(match)) {
                    from = std::max(match.capturedEnd(), match.capturedStart() + 1);
                    continue;
                }
                start = match.capturedStart();
                length = match.capturedLength();
            }
            m_text.replace(start, length, u' ');
            return;
        }
    }

    // What is left, with every run of white space made one space and both ends trimmed.
    [[nodiscard]] QString title() const { return m_text.simplified(); }

private:
    // Whether the line as typed holds one of the pattern's cues. Cuts only blank text, and a cue
    // holds no white space, so a cue missing from the typed line never appears later.
    [[nodiscard]] bool mayHold(const QuickAddPattern &pattern) const { return m_cues.holdsAny(pattern.cues); }

    // The text is made valid UTF-16 once, and cuts keep it so; PCRE would otherwise check the
    // whole line again on every search.
    static constexpr auto validText = QRegularExpression::DontCheckSubjectStringMatchOption;

    QString m_text;
    const QuickAddCueIndex m_cues; // of the line as typed
};
