#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>
#include <string>

// What the Orca screen reader says about the windows, in the reader's session that
// scripts/screen-reader-session.sh starts wherever Orca is installed: Orca runs silent there and
// writes each utterance on a line of its own. Orca asks the window about each event as it comes
// in, so it speaks late, and it may take keys late too: a test lets it settle before a key and
// before it judges what was said.
class OrcaSpeech {
public:
    // Why a test that needs Orca can't run here, or empty when Orca is listening.
    [[nodiscard]] static QString unavailable();

    // Hears what Orca says from now on.
    OrcaSpeech();

    // Waits, the window answering Orca meanwhile, until Orca has handled everything the window
    // sent it so far and nothing more has come for a moment.
    [[nodiscard]] bool settle();
    // What Orca said since the last call, oldest first, one utterance an item.
    [[nodiscard]] QStringList spoken();

private:
    struct State {
        int count = 0;
        bool quiet = false;
    };
    [[nodiscard]] static State state();

    QFile m_file;
    QByteArray m_pending;
};

// What was said, for a failure's message.
[[nodiscard]] std::string said(const QStringList &utterances);
