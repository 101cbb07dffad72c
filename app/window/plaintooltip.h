#pragma once

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QQuickItem;

// The tooltip of every view, in place of the attached ToolTip, declared as a child of the item
// it explains. Most are never shown, so the popup that draws one is made the first time it
// shows and kept from then on; until then a tooltip is this plain object. The popup shows the
// text as it stands: names, titles and messages from outside may hold markup, which must
// neither render nor load an image from another host. A press on the item puts the tooltip away
// until `visible` goes false: what the press opens (a question, a menu) is not covered.
class PlainToolTip : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    /// Whether it shows, after the delay.
    Q_PROPERTY(bool visible READ isVisible WRITE setVisible NOTIFY visibleChanged)
    /// Milliseconds from `visible` to showing; by default a hover's wait, so that a pointer passing
    /// over a view shows no tooltip on its way.
    Q_PROPERTY(int delay READ delay WRITE setDelay NOTIFY delayChanged)
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)

public:
    static constexpr int hoverDelay = 600;

    explicit PlainToolTip(QObject *parent = nullptr);
    ~PlainToolTip() override;

    [[nodiscard]] bool isVisible() const { return m_visible; }
    void setVisible(bool visible);
    [[nodiscard]] int delay() const { return m_delay; }
    void setDelay(int delay);
    [[nodiscard]] QString text() const { return m_text; }
    void setText(const QString &text);

    void classBegin() override { }
    void componentComplete() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

Q_SIGNALS:
    void visibleChanged();
    void delayChanged();
    void textChanged();

private:
    // The item it explains: the nearest item among its parents, as for any popup.
    [[nodiscard]] QQuickItem *explainedItem() const;
    void showOrHide();
    [[nodiscard]] QObject *makePopup();

    bool m_visible = false;
    // Put away by a press until `visible` next goes false.
    bool m_dismissed = false;
    int m_delay = hoverDelay;
    QString m_text;
    bool m_complete = false;
    // A child of this object, bound to its text and delay.
    QPointer<QObject> m_popup;
};
