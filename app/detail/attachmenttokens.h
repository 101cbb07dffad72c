#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// The stored form of an attachment: the Base64 text of a token that names one file (absolute
// path, device, inode, size and modification time) and carries a keyed hash made with this
// install's key. A token from another install, or one changed by hand, fails the check, so a
// synced or restored list can never make the program open a file it was not given here.
class AttachmentTokens {
public:
    // What a stored entry leads to.
    struct File {
        enum class State {
            Undecodable, // not Base64
            Foreign, // not a token, or one made elsewhere or tampered with
            Unsafe, // the file there now is another file, not a regular file, or executable
            Gone, // nothing at the path any more
            Changed, // the same file, edited since it was attached
            Present,
        };
        State state = State::Undecodable;
        QString path; // empty for Undecodable and Foreign
        std::optional<qint64> size; // when the file can be read

        // Only the file it was made for, still regular and not executable, is ever opened.
        [[nodiscard]] bool canOpen() const { return state == State::Present || state == State::Changed; }
    };

    static constexpr qsizetype keySize = 32;

    explicit AttachmentTokens(QByteArray key);
    // The install's key from this file, made and written (owner-only) when it is missing or
    // damaged; a key that can't be written still serves this run.
    [[nodiscard]] static AttachmentTokens forKeyFile(const QString &keyFile);
    // The key kept in the application's container; a key for this run only when there is none.
    [[nodiscard]] static AttachmentTokens forInstall();

    // The token of a regular, non-executable file; none for anything else.
    [[nodiscard]] std::optional<QString> create(const QString &path) const;
    [[nodiscard]] File resolve(const QString &base64) const;

private:
    [[nodiscard]] QByteArray sign(const QByteArray &fields) const;

    QByteArray m_key;
};
