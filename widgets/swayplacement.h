#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class DeskWidget;

// Sway centres every floating window it maps, X windows included, and takes no place from the
// window itself; its command socket is how a program asks it for one. Through it a widget's
// window is put back at its place once sway has mapped it; until then the widget's moves are
// sway's, not the user's.
class SwayPlacement : public QObject {
    Q_OBJECT

public:
    // How often, and how far apart, sway is asked while it doesn't know the window yet.
    static constexpr int attempts = 100;
    static constexpr int attemptGapMs = 100;
    // How long after sway first put a window at its place it is asked once more.
    static constexpr int settleMs = 1000;

    explicit SwayPlacement(QString socketPath, QObject *parent = nullptr);

    // Sway's command socket when the program runs through XWayland under sway; else empty.
    [[nodiscard]] static QString sessionSocket();

    // Asks sway to put the widget's window at the widget's place.
    void place(DeskWidget &widget);

private:
    // `confirming`: the window was put at its place once already.
    void ask(QPointer<DeskWidget> widget, bool confirming, int attemptsLeft);

    QString m_socketPath;
};
