#include "widgets/swayplacement.h"

#include "platform/log.h"
#include "widgets/deskwidget.h"

#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalSocket>
#include <QQuickWindow>
#include <QTimer>
#include <QtEndian>

using namespace Qt::StringLiterals;

namespace {
constexpr QByteArrayView magic = "i3-ipc";
constexpr quint32 runCommand = 0;
constexpr qsizetype headerSize = magic.size() + 2 * qsizetype(sizeof(quint32));

// The header's numbers are in the host's byte order.
QByteArray message(const QByteArray &command)
{
    QByteArray bytes = magic.toByteArray();
    for (const quint32 value : { quint32(command.size()), runCommand })
        bytes.append(reinterpret_cast<const char *>(&value), sizeof value);
    return bytes + command;
}

// Whether the reply to one command says it was carried out.
bool succeeded(const QByteArray &reply)
{
    const QJsonArray results = QJsonDocument::fromJson(reply.mid(headerSize)).array();
    return !results.isEmpty() && results.first().toObject().value(u"success"_s).toBool();
}
} // namespace

SwayPlacement::SwayPlacement(QString socketPath, QObject *parent)
    : QObject(parent)
    , m_socketPath(std::move(socketPath))
{
}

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
    widget.setPlaceHeld(true);
    ask(&widget, false, attempts);
}

void SwayPlacement::ask(QPointer<DeskWidget> widget, bool confirming, int attemptsLeft)
{
    if (!widget || !widget->window())
        return;
    const QPoint place = *widget->placement().position;
    // The window's X id, read at each attempt: Qt may make the window anew before it maps it.
    const QByteArray command =
        u"[id=%1] move absolute position %2 %3"_s.arg(widget->window()->winId()).arg(place.x()).arg(place.y()).toUtf8();
    auto *socket = new QLocalSocket(this);
    connect(socket, &QLocalSocket::connected, socket, [socket, command] { socket->write(message(command)); });
    const auto finish = [this, socket, widget, confirming, attemptsLeft](bool placed) {
        socket->disconnect(this);
        socket->deleteLater();
        if (attemptsLeft <= 1) {
            qCWarning(lcApp) << "sway did not put the widget at its place";
            if (widget)
                widget->setPlaceHeld(false);
            return;
        }
        if (placed && confirming) {
            if (widget)
                widget->setPlaceHeld(false);
            return;
        }
        // Sway knows the window only once it has mapped it, and may centre it again when Qt
        // configures it after the mapping: once placed, the place is asked for once more.
        QTimer::singleShot(placed ? settleMs : attemptGapMs, this, [this, widget, placed, confirming, attemptsLeft] {
            ask(widget, placed || confirming, attemptsLeft - 1);
        });
    };
    connect(socket, &QLocalSocket::readyRead, this, [socket, finish] {
        const QByteArray reply = socket->peek(socket->bytesAvailable());
        if (reply.size() < headerSize
            || reply.size() < headerSize + qFromUnaligned<quint32>(reply.constData() + magic.size()))
            return;
        finish(succeeded(socket->readAll()));
    });
    connect(socket, &QLocalSocket::errorOccurred, this, [finish] { finish(false); });
    socket->connectToServer(m_socketPath);
}
