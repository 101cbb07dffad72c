#pragma once

#include <QObject>
#include <QRect>
#include <QString>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>

class DeskWidget;
class QJsonDocument;
class Timer;
class TimerSource;

// Sway centres every floating window it maps, X windows included, and takes no place from the
// window itself; its command socket is how a program asks it for one. Through it a widget's
// window is put back at its place once sway has mapped it. Until it stays there, sway says where
// the window lies: at its place or in the middle of its workspace or output, where sway itself
// puts it, the moves were sway's; anywhere else, the user moved it, and that is its place.
class SwayPlacement : public QObject {
    Q_OBJECT

public:
    // How often sway is asked about a window before the widget is left where it is, and how far
    // apart while sway doesn't know the window yet.
    static constexpr int attempts = 100;
    static constexpr std::chrono::milliseconds attemptGap { 100 };
    // How long after the window reached its place sway is asked once more: sway centres a window
    // again when Qt configures it after the mapping.
    static constexpr std::chrono::milliseconds settle { 1000 };

    SwayPlacement(QString socketPath, TimerSource &timers, QObject *parent = nullptr);
    ~SwayPlacement() override;

    // Sway's command socket when the program runs through XWayland under sway; else empty.
    [[nodiscard]] static QString sessionSocket();

    // Asks sway to put the widget's window at the widget's place.
    void place(DeskWidget &widget);
    // Asks sway, and waits for its answer, to leave the keyboard where it is when it maps one of
    // this program's windows; a click still gives it to them. False when sway did not agree.
    [[nodiscard]] bool leaveTheKeyboardAtMapping() const;

    // Where sway has a window: its frame, and the workspace and output it lies on.
    struct Lying {
        QRect window;
        QRect workspace;
        QRect output;
    };
    // Whether the window lies where sway puts a floating window of its own accord.
    [[nodiscard]] static bool isSwaysOwnPlace(const Lying &lies);

private:
    // One widget's way to its place.
    struct Round {
        quint64 hold = 0;
        std::unique_ptr<Timer> timer;
        int attemptsLeft = attempts;
        // Whether the window was seen at its place, and is now looked at once more.
        bool settling = false;
    };

    // Asks sway where the window lies and moves it on from there.
    void look(DeskWidget *widget);
    void onLooked(DeskWidget &widget, const std::optional<Lying> &lies);
    void moveToPlace(DeskWidget &widget);
    // Looks again after `delay`, or gives up when every attempt is spent.
    void retry(DeskWidget &widget, std::chrono::milliseconds delay);
    // Sends one message of the given type; `answer` gets sway's reply, or nothing on an error.
    // It is called only while the round it was sent for is the widget's current one.
    void send(DeskWidget &widget, quint32 type, const QByteArray &payload,
              std::function<void(DeskWidget &, const std::optional<QJsonDocument> &)> answer);
    // Whether the hold is the widget's current one and not ended.
    [[nodiscard]] bool isCurrent(DeskWidget *widget, quint64 hold) const;

    QString m_socketPath;
    TimerSource &m_timers;
    std::unordered_map<DeskWidget *, Round> m_rounds;
};
