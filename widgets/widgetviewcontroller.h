#pragma once

#include "core/services/widget/widgetsnapshot.h"
#include "widgets/widgetkind.h"

#include <QColor>
#include <QObject>
#include <QUrl>
#include <QtQml/qqmlregistration.h>
#include <functional>

// The C++ side of one widget's view: the snapshot it shows, the size it shows it in, and the link
// a tap anywhere on it opens. Each kind adds what its view derives from the snapshot.
class WidgetViewController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The widget windows make their controllers.")
    Q_PROPERTY(QColor accentColor READ accentColor NOTIFY changed)
    Q_PROPERTY(QString displayName READ displayName CONSTANT)
    /// The QML file that shows this kind, without its extension.
    Q_PROPERTY(QString viewName READ viewName CONSTANT)
    Q_PROPERTY(bool medium READ isMedium NOTIFY changed)
    Q_PROPERTY(bool large READ isLarge NOTIFY changed)
public:
    using LinkOpener = std::function<void(const QUrl &)>;

    WidgetViewController(WidgetKind kind, LinkOpener openLink, QObject *parent = nullptr);

    [[nodiscard]] WidgetKind kind() const { return m_kind; }
    [[nodiscard]] const WidgetSnapshot &snapshot() const { return m_snapshot; }
    void setSnapshot(const WidgetSnapshot &snapshot);
    [[nodiscard]] WidgetFamily family() const { return m_family; }
    void setFamily(WidgetFamily family);

    [[nodiscard]] QColor accentColor() const;
    [[nodiscard]] QString displayName() const;
    [[nodiscard]] QString viewName() const;
    [[nodiscard]] bool isMedium() const { return m_family == WidgetFamily::Medium; }
    [[nodiscard]] bool isLarge() const { return m_family == WidgetFamily::Large; }

    // The whole widget is one link.
    Q_INVOKABLE void open() const;

Q_SIGNALS:
    void changed();

private:
    WidgetKind m_kind;
    LinkOpener m_openLink;
    WidgetSnapshot m_snapshot;
    WidgetFamily m_family = WidgetFamily::Small;
};
