#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A scratch folder holding copies of the .ics fixtures, so tests may change them.
class CalendarFixtures {
public:
    CalendarFixtures();

    // The path of a copy of the fixture with this file name.
    [[nodiscard]] QString copy(const QString &fixture, const QString &as = {}) const;
    // A vdir collection named folder with these fixtures, and its "displayname" and "color" files
    // when given.
    [[nodiscard]] QString collection(const QString &folder, const QStringList &fixtures,
                                     const QString &displayName = {}, const QString &color = {}) const;
    [[nodiscard]] QString path(const QString &relative) const { return m_dir.filePath(relative); }

    [[nodiscard]] static QByteArray contentsOf(const QString &file);
    static void write(const QString &file, const QByteArray &data);

private:
    QTemporaryDir m_dir;
};
