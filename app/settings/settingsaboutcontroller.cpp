/*
 * Keeps three texts fixed at construction and builds the version line, link rows and notice from
 * them or from constants whenever they are read. Links travel as MenuChoice values, whose address
 * open hands to the desktop.
 */
#include "app/settings/settingsaboutcontroller.h"

#include "app/menuchoice.h"
#include "platform/calendar.h"
#include "platform/clock.h"

#include <QDesktopServices>

using namespace Qt::StringLiterals;

namespace {
// A text of only spaces counts as missing too; any other is kept as given, untrimmed.
QString aboutTextOr(const QString &text, const QString &fallback)
{
    return text.trimmed().isEmpty() ? fallback : text;
}
} // namespace

SettingsAboutController::SettingsAboutController(QString appName, QString version, QString build, QObject *parent)
    : QObject(parent)
    , m_appName(aboutTextOr(appName, u"Quorvale"_s))
    , m_version(aboutTextOr(version, u"1.0"_s))
    , m_build(aboutTextOr(build, u"1"_s))
{
}

QString SettingsAboutController::versionText() const
{
    // One arg call fills both places, so a "%2" inside the version text would not be replaced by
    // the build.
    return tr("Version %1 (%2)").arg(m_version, m_build);
}

QVariantList SettingsAboutController::links() const
{
    const struct {
        QString title;
        QString symbol;
        QString address;
    } links[] = {
        { tr("Website"), u"globe"_s, u"https://dorvinhalt.com/quorvale"_s },
        { tr("Privacy Policy"), u"hand.raised"_s, u"https://dorvinhalt.com/quorvale/privacy"_s },
        { tr("Support"), u"questionmark.circle"_s, u"https://dorvinhalt.com/quorvale/support"_s },
    };
    QList<MenuChoice> choices;
    for (const auto &link : links)
        choices.append(MenuChoice(link.title, QUrl(link.address)).withSymbol(link.symbol).withToolTip(link.address));
    return MenuChoice::list(choices);
}

QString SettingsAboutController::noticeText() const
{
    // Worked out anew at each call, so the notice holds no year from start-up.
    const int year = Calendar::current().dateOf(Clock::now()).year();
    return tr("© %1 Dorvinhalt. Quorvale keeps your plans on this computer unless you turn on sync.").arg(year);
}

void SettingsAboutController::open(const QUrl &address) const
{
    QDesktopServices::openUrl(address);
}
