/*
 * Plays the IPC socket of the Sway window manager for widget tests, on a socket in a folder of its
 * own. A client's bytes collect in a buffer until a whole message is there; answer() cuts it off
 * and replies to a tree query or a command. Both work on m_windows: a successful move changes a
 * window's place, and the next tree shows it.
 */
#include "tests/widgets/fakesway.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalSocket>
#include <QRegularExpression>
#include <QtEndian>
#include <memory>

using namespace Qt::StringLiterals;

namespace {
constexpr QByteArrayView magic = "i3-ipc";
// 6 bytes of magic and two 32-bit numbers, the payload's length and the message type, make 14
// bytes.
constexpr qsizetype headerSize = magic.size() + 2 * qsizetype(sizeof(quint32));
constexpr quint32 runCommand = 0;
constexpr quint32 getTree = 4;

// Length comes before type, both in the machine's own byte order, as the protocol has it. A
// payload of 10 bytes gives a message of 24.
QByteArray message(quint32 type, const QByteArray &payload)
{
    QByteArray bytes = magic.toByteArray();
    for (const quint32 value : { quint32(payload.size()), type })
        bytes.append(reinterpret_cast<const char *>(&value), sizeof value);
    return bytes + payload;
}

QJsonObject rectObject(const QRect &rect)
{
    return { { u"x"_s, rect.x() }, { u"y"_s, rect.y() }, { u"width"_s, rect.width() }, { u"height"_s, rect.height() } };
}
} // namespace

FakeSway::FakeSway(QObject *parent)
    : QObject(parent)
{
    m_server.listen(m_folder.filePath(u"sway-ipc.sock"_s));
    connect(&m_server, &QLocalServer::newConnection, this, [this] {
        // One signal may stand for several waiting connections, so the loop takes them all.
        while (QLocalSocket *client = m_server.nextPendingConnection()) {
            connect(client, &QLocalSocket::disconnected, client, &QObject::deleteLater);
            // Each connection has its own buffer, kept alive by the lambda that shares it, because
            // a request may arrive in pieces.
            auto received = std::make_shared<QByteArray>();
            connect(client, &QLocalSocket::readyRead, this, [this, client, received] {
                received->append(client->readAll());
                answer(*client, *received);
            });
        }
    });
}

std::optional<QPoint> FakeSway::place(qint64 window) const
{
    const auto found = m_windows.find(window);
    return found == m_windows.end() ? std::nullopt : std::optional(found->second);
}

// Answers each complete message in turn and leaves an unfinished one in the buffer for the next
// read. With 20 bytes received and a length of 10, 24 are needed, so it waits. A message of
// another type is removed without a reply.
void FakeSway::answer(QLocalSocket &client, QByteArray &received)
{
    while (received.size() >= headerSize) {
        // The numbers start at byte 6, which is not aligned for a quint32, so they are not read
        // through a plain pointer.
        const quint32 length = qFromUnaligned<quint32>(received.constData() + magic.size());
        const quint32 type = qFromUnaligned<quint32>(received.constData() + magic.size() + sizeof(quint32));
        if (received.size() < headerSize + qsizetype(length))
            return;
        const QByteArray payload = received.mid(headerSize, length);
        received.remove(0, headerSize + length);
        if (type == getTree) {
            ++m_treeRequests;
            client.write(message(type, tree()));
        } else if (type == runCommand) {
            client.write(message(type, run(QString::fromUtf8(payload))));
        }
    }
}

// An output with one workspace, its windows floating there without borders.
QByteArray FakeSway::tree() const
{
    QJsonArray floating;
    for (const auto &[window, place] : m_windows) {
        floating.append(QJsonObject { { u"type"_s, u"floating_con"_s },
                                      { u"window"_s, window },
                                      { u"rect"_s, rectObject({ place, windowSize }) },
                                      { u"nodes"_s, QJsonArray() } });
    }
    const QJsonObject space { { u"type"_s, u"workspace"_s },
                              { u"rect"_s, rectObject(workspace) },
                              { u"nodes"_s, QJsonArray() },
                              { u"floating_nodes"_s, floating } };
    const QJsonObject screen { { u"type"_s, u"output"_s },
                               { u"rect"_s, rectObject(output) },
                               { u"nodes"_s, QJsonArray { space } } };
    return QJsonDocument(QJsonObject { { u"type"_s, u"root"_s }, { u"nodes"_s, QJsonArray { screen } } }).toJson();
}

// Records the command before looking at it, so failed ones are listed too. "[id=7] move absolute
// position -20 40" puts window 7 at (-20, 40) if that window is known; other commands get the
// error reply.
QByteArray FakeSway::run(const QString &command)
{
    m_commands.append(command);
    static const QRegularExpression move(uR"(^\[id=(\d+)\] move absolute position (-?\d+) (-?\d+)$)"_s);
    const QRegularExpressionMatch match = move.match(command);
    const qint64 window = match.captured(1).toLongLong();
    // Without a match the captured id converts to 0, so hasMatch() is needed to keep that from
    // being taken for a window.
    const bool known = match.hasMatch() && m_windows.contains(window);
    if (known)
        put(window, { match.captured(2).toInt(), match.captured(3).toInt() });
    const QJsonObject result = known ? QJsonObject { { u"success"_s, true } }
                                     : QJsonObject { { u"success"_s, false }, { u"error"_s, u"No matching node."_s } };
    // The reply is an array because Sway returns one result for each command in a request; here
    // there is just one.
    return QJsonDocument(QJsonArray { result }).toJson(QJsonDocument::Compact);
}
