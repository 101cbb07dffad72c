#pragma once

#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// The About tab: the application's name, version and build, its links and the notice with the
// current year. A missing name, version or build shows its fallback.
class SettingsAboutController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The settings sheet makes its tab controllers")
    Q_PROPERTY(QString appName READ appName CONSTANT)
    /// "Version 1.0 (1)".
    Q_PROPERTY(QString versionText READ versionText CONSTANT)
    /// One MenuChoice per link: label, symbol, value (the address), toolTip.
    Q_PROPERTY(QVariantList links READ links CONSTANT)
    /// Read each time the tab is drawn, so it follows the year.
    Q_PROPERTY(QString noticeText READ noticeText NOTIFY noticeTextChanged)

public:
    SettingsAboutController(QString appName, QString version, QString build, QObject *parent = nullptr);

    [[nodiscard]] QString appName() const { return m_appName; }
    [[nodiscard]] QString versionText() const;
    [[nodiscard]] QVariantList links() const;
    [[nodiscard]] QString noticeText() const;

    // Opens the link's address in the desktop's browser.
    Q_INVOKABLE void open(const QUrl &address) const;

Q_SIGNALS:
    void noticeTextChanged();

private:
    QString m_appName;
    QString m_version;
    QString m_build;
};
