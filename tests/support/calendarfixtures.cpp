/*
 * Fills a temporary folder with calendar files for tests. Each fixture is read from the folder
 * compiled in as QUORVALE_CALENDAR_FIXTURES and written out anew, so a test's edits reach only the
 * copy. A file that cannot be opened fails the running test instead of giving the caller an error.
 */
#include "tests/support/calendarfixtures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

CalendarFixtures::CalendarFixtures()
{
    EXPECT_TRUE(m_dir.isValid());
}

QString CalendarFixtures::copy(const QString &fixture, const QString &as) const
{
    const QString target = m_dir.filePath(as.isEmpty() ? fixture : as);
    // QFile makes no missing folders, and collection() passes names such as "work/a.ics".
    QDir().mkpath(QFileInfo(target).absolutePath());
    write(target, contentsOf(QStringLiteral(QUORVALE_CALENDAR_FIXTURES) + u'/' + fixture));
    return QFileInfo(target).canonicalFilePath();
}

QString CalendarFixtures::collection(const QString &folder, const QStringList &fixtures, const QString &displayName,
                                     const QString &color) const
{
    // Made even without fixtures: canonicalFilePath() gives an empty string for a path that does
    // not exist.
    QDir().mkpath(m_dir.filePath(folder));
    for (const QString &fixture : fixtures)
        (void)copy(fixture, folder + u'/' + fixture);
    if (!displayName.isEmpty())
        write(m_dir.filePath(folder + u"/displayname"_s), displayName.toUtf8() + '\n');
    if (!color.isEmpty())
        write(m_dir.filePath(folder + u"/color"_s), color.toUtf8() + '\n');
    return QFileInfo(m_dir.filePath(folder)).canonicalFilePath();
}

QByteArray CalendarFixtures::contentsOf(const QString &file)
{
    QFile in(file);
    EXPECT_TRUE(in.open(QIODevice::ReadOnly)) << file.toStdString();
    return in.readAll();
}

void CalendarFixtures::write(const QString &file, const QByteArray &data)
{
    QFile out(file);
    // ASSERT_TRUE leaves only this function, so a caller goes on after a failed write.
    ASSERT_TRUE(out.open(QIODevice::WriteOnly)) << file.toStdString();
    // A full disk takes the open and refuses the bytes.
    ASSERT_TRUE(out.write(data) == data.size() && out.flush())
        << file.toStdString() << ": " << out.errorString().toStdString();
}
