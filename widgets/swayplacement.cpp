#include "widgets/swayplacement.h"

#include "platform/log.h"
#include "platform/timer.h"
#include "widgets/deskwidget.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalSocket>
#include <QPointer>
#include <QQuickWindow>
#include <QtEndian>
#include <cstdlib>

using namespace Qt::StringLiterals;

namespace {
constexpr QByteArrayView magic = "i3-ipc";
constexpr quint32 runCommand = 0;
constexpr quint32 getTree = 4;
constexpr qsizetype headerSize = magic.size() + 2 * qsizetype(sizeof(quint32));

// The header's numbers are in the host's byte order.
QByteArray message(quint32 type, const QByteArray &payload)
{
    QByteArray bytes = magic.toByteArray();
    for (const quint32 value : { quint32(payload.size()), type })
        bytes.append(reinterpret_cast<const char *>(&value), sizeof value);
    return bytes + payload;
}

// Whether the bytes hold a whole reply, its header and the payload the header counts.
bool isWhole(const QByteArray &reply)
{
    return reply.size() >= headerSize
        && reply.size() >= headerSize + qFromUnaligned<quint32>(reply.constData() + magic.size());
}

// Whether the reply to one command says it was carried out.
bool succeeded(const std::optional<QJsonDocument> &reply)
{
    const QJsonArray results = reply ? reply->array() : QJsonArray();
    return !results.isEmpty() && results.first().toObject().value(u"success"_s).toBool();
}

QRect rectOf(const QJsonObject &node)
{
    const QJsonObject rect = node.value(u"rect"_s).toObject();
    return { rect.value(u"x"_s).toInt(), rect.value(u"y"_s).toInt(), rect.value(u"width"_s).toInt(),
             rect.value(u"height"_s).toInt() };
}

// Where sway's tree has the X window, if sway has mapped it, with the areas around it.
std::optional<SwayPlacement::Lying> findWindow(const QJsonObject &node, qint64 window, SwayPlacement::Lying around)
{
    const QString type = node.value(u"type"_s).toString();
    if (type == u"output"_s)
        around.output = rectOf(node);
    else if (type == u"workspace"_s)
        around.workspace = rectOf(node);
    if (node.value(u"window"_s).toInteger(-1) == window) {
        around.window = rectOf(node);
        return around;
    }
    for (const QString &children : { u"nodes"_s, u"floating_nodes"_s }) {
        const QJsonArray nodes = node.value(children).toArray();
        for (const auto &child : nodes) {
            if (const auto found = findWindow(child.toObject(), window, around))
                return found;
        }
    }
    return std::nullopt;
}

// Whether the rectangle lies in the middle of the area, give or take sway's rounding.
bool centredIn(const QRect &inner, const QRect &area)
{
    const auto off = [](int start, int length, int areaStart, int areaLength) {
        return std::abs(2 * start + length - 2 * areaStart - areaLength);
    };
    return !area.isEmpty() && off(inner.x(), inner.width(), area.x(), area.width()) <= 2
        && off(inner.y(), inner.height(), area.y(), area.height()) <= 2;
}

qint64 windowId(const DeskWidget &widget)
{
    // Read at each question: Qt may make the window anew before it maps it.
    return qint64(widget.window()->winId());
}
} // namespace

SwayPlacement::SwayPlacement(QString socketPath, TimerSource &timers, QObject *parent)
    : QObject(parent)
    , m_socketPath(std::move(socketPath))
    , m_timers(timers)
{
}

SwayPlacement::~SwayPlacement() = default;

QString SwayPlacement::sessionSocket()
{
    if (QGuiApplication::platformName() != u"xcb"_s || qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return {};
    return qEnvironmentVariable("SWAYSOCK");
}

void SwayPlacement::place(DeskWidget &widget)
{
    if (!widget.window() || !widget.placement().position)
        return;
    const auto [found, added] = m_rounds.try_emplace(&widget);
    if (added)
        connect(&widget, &QObject::destroyed, this, [this, raw = &widget] { m_rounds.erase(raw); });
    Round &round = found->second;
    round = Round();
    round.hold = widget.holdPlace();
    round.timer = m_timers.createTimer();
    round.timer->setSingleShot(true);
    connect(round.timer.get(), &Timer::timeout, this, [this, raw = &widget] { look(raw); });
    look(&widget);
}

bool SwayPlacement::leaveTheKeyboardAtMapping() const
{
    // Sway gives the keyboard to each window it maps, so widgets coming back at every start would
    // take it from the user's window. A rule for the session's windows of this program's name
    // stops that; it must hold before the first widget maps, hence the wait.
    constexpr int wait = 1000;
    const QString name = QFileInfo(QCoreApplication::arguments().value(0)).fileName();
    QLocalSocket socket;
    socket.connectToServer(m_socketPath);
    if (!socket.waitForConnected(wait))
        return false;
    socket.write(message(runCommand, u"no_focus [instance=\"%1\"]"_s.arg(name).toUtf8()));
    QByteArray reply;
    while (socket.waitForReadyRead(wait)) {
        reply += socket.readAll();
        if (isWhole(reply))
            return succeeded(QJsonDocument::fromJson(reply.mid(headerSize)));
    }
    return false;
}

void SwayPlacement::look(DeskWidget *widget)
{
    if (!widget->holdsPlace(m_rounds.at(widget).hold))
        return;
    send(*widget, getTree, {}, [this, window = windowId(*widget)](DeskWidget &looked, const auto &tree) {
        onLooked(looked, tree ? findWindow(tree->object(), window, {}) : std::nullopt);
    });
}

bool SwayPlacement::isSwaysOwnPlace(const Lying &lies)
{
    // Sway maps a floating window in the middle of its workspace, or of its output where the
    // workspace is too small, and centres it so again when the window changes after the mapping.
    return centredIn(lies.window, lies.workspace) || centredIn(lies.window, lies.output);
}

void SwayPlacement::onLooked(DeskWidget &widget, const std::optional<Lying> &lies)
{
    Round &round = m_rounds.at(&widget);
    if (!lies) {
        // Sway knows the window only once it has mapped it.
        retry(widget, attemptGap);
        return;
    }
    const QPoint place = lies->window.topLeft();
    if (place == widget.placement().position) {
        if (round.settling) {
            widget.releasePlace(round.hold);
            return;
        }
        round.settling = true;
        retry(widget, settle);
    } else if (isSwaysOwnPlace(*lies)) {
        round.settling = false;
        moveToPlace(widget);
    } else {
        widget.releasePlace(round.hold, place);
    }
}

void SwayPlacement::moveToPlace(DeskWidget &widget)
{
    const QPoint place = *widget.placement().position;
    const QByteArray command =
        u"[id=%1] move absolute position %2 %3"_s.arg(windowId(widget)).arg(place.x()).arg(place.y()).toUtf8();
    send(widget, runCommand, command, [this](DeskWidget &moved, const auto &reply) {
        const bool placed = succeeded(reply);
        m_rounds.at(&moved).settling = placed;
        retry(moved, placed ? settle : attemptGap);
    });
}

void SwayPlacement::retry(DeskWidget &widget, std::chrono::milliseconds delay)
{
    Round &round = m_rounds.at(&widget);
    if (--round.attemptsLeft <= 0) {
        qCWarning(lcApp) << "sway did not put the widget at its place";
        widget.releasePlace(round.hold);
        return;
    }
    round.timer->start(delay);
}

void SwayPlacement::send(DeskWidget &widget, quint32 type, const QByteArray &payload,
                         std::function<void(DeskWidget &, const std::optional<QJsonDocument> &)> answer)
{
    auto *socket = new QLocalSocket(this);
    connect(socket, &QLocalSocket::connected, socket,
            [socket, request = message(type, payload)] { socket->write(request); });
    const auto finish = [this, socket, widget = QPointer(&widget), hold = m_rounds.at(&widget).hold,
                         answer = std::move(answer)](const std::optional<QJsonDocument> &reply) {
        socket->disconnect(this);
        socket->deleteLater();
        if (isCurrent(widget, hold))
            answer(*widget, reply);
    };
    connect(socket, &QLocalSocket::readyRead, this, [socket, finish] {
        const QByteArray reply = socket->peek(socket->bytesAvailable());
        if (!isWhole(reply))
            return;
        finish(QJsonDocument::fromJson(socket->readAll().mid(headerSize)));
    });
    connect(socket, &QLocalSocket::errorOccurred, this, [finish] { finish(std::nullopt); });
    socket->connectToServer(m_socketPath);
}

bool SwayPlacement::isCurrent(DeskWidget *widget, quint64 hold) const
{
    const auto found = widget ? m_rounds.find(widget) : m_rounds.end();
    return found != m_rounds.end() && found->second.hold == hold && widget->holdsPlace(hold);
}
