#pragma once

#include <QObject>

// Keeps the shortcuts of views out of sight from acting. Qt matches a Shortcut by its window
// alone, and the window keeps each section it has shown alive, hidden, behind the one shown: this
// drops a shortcut's activation while the item that declares it is hidden.
class HiddenShortcutFilter : public QObject {
public:
    // Watches every shortcut of the application while it lives.
    explicit HiddenShortcutFilter(QObject *parent = nullptr);
    ~HiddenShortcutFilter() override;
    HiddenShortcutFilter(const HiddenShortcutFilter &) = delete;
    HiddenShortcutFilter &operator=(const HiddenShortcutFilter &) = delete;

    bool eventFilter(QObject *watched, QEvent *event) override;
    // Whether the nearest item among the shortcut's owners is hidden, itself or by an ancestor.
    [[nodiscard]] static bool isOutOfSight(const QObject *shortcut);
};
