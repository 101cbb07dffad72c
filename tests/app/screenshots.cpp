#include "attachmentscontroller.h"
#include "detailscene.h"
#include "memorynotificationcenter.h"
#include "modelcontext.h"
#include "serviceslot.h"
#include "taskitem.h"
#include "widgetsnapshotbuilder.h"
#include "windowfixture.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace {
bool save(QQuickWindow *window, const QDir &folder, const QString &name)
{
    WindowFixture::settle();
    const QString path = folder.filePath(name + u".png"_s);
    if (window->grabWindow().save(path))
        return true;
    std::fprintf(stderr, "could not write %s\n", qPrintable(path));
    return false;
}
} // namespace

// Renders the main window in every section, light and dark, the first-run sheet, and the Tasks
// section in each accent, from a seeded store, into PNG files for review: screenshots <folder>.
int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("QUORVALE_HOME", home.path().toUtf8());
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationVersion(QStringLiteral(QUORVALE_VERSION));
    QStandardPaths::setTestModeEnabled(true);
    const QDir folder(argc > 1 ? QString::fromLocal8Bit(argv[1]) : u"screenshots"_s);
    if (!QDir().mkpath(folder.path())) {
        std::fprintf(stderr, "could not make %s\n", qPrintable(folder.path()));
        return EXIT_FAILURE;
    }

    WindowFixture fixture;
    // Pictures show where transitions end, not a frame of them.
    fixture.theme.setReduceMotion(true);
    QQuickWindow *window = fixture.openWindow();
    if (!window)
        return EXIT_FAILURE;

    bool ok = true;
    for (const QString &mode : { u"light"_s, u"dark"_s }) {
        fixture.theme.setAppearanceMode(mode);
        for (AppSection section : AppSections::all) {
            fixture.appState.setSection(section);
            ok &= save(window, folder, AppSections::toString(section) + u'-' + mode);
        }
        fixture.appState.setSection(AppSection::Tasks);
        fixture.appState.setSelectedTaskID(QUuid::createUuid());
        ok &= save(window, folder, u"tasks-detail-"_s + mode);
        fixture.appState.setSelectedTaskID(std::nullopt);
        fixture.appState.setSettingsPresented(true);
        ok &= save(window, folder, u"settings-"_s + mode);
        fixture.appState.setSettingsPresented(false);
        fixture.appState.setActivityPresented(true);
        ok &= save(window, folder, u"activity-"_s + mode);
        fixture.appState.setActivityPresented(false);
    }
    // The detail panel for a plain and a rich task, its popovers, and the activity feed with entries.
    // Attaching a file logs it, which reaches the outbox, the reminders and the widget refresh.
    const ScopedInstallation<SyncEngine *> engine(&SyncEngine::setShared, &fixture.syncEngine);
    MemoryNotificationCenter notifications;
    const ScopedInstallation<NotificationCenter *> notificationCenter(&NotificationCenter::setCurrent, &notifications);
    WidgetSnapshotBuilder widgets(std::chrono::milliseconds(10));
    const ScopedInstallation<WidgetSnapshotBuilder *> widgetRefresh(&WidgetSnapshotBuilder::setShared, &widgets);
    ModelContext &context = fixture.container->mainContext();
    const QUuid simple = DetailScene::simpleTask(context)->id();
    TaskItem *rich = DetailScene::richTask(context);
    QTemporaryDir files;
    QFile plan(files.filePath(u"floor-plan.pdf"_s));
    if (plan.open(QIODevice::WriteOnly))
        plan.write(QByteArray(48'000, 'x'));
    plan.close();
    fixture.appState.setSelectedTaskID(rich->id());
    fixture.windows->taskDetail().attachments()->attach({ QUrl::fromLocalFile(plan.fileName()) });
    rich->setAttachmentPaths(rich->attachmentPaths() << u"not a token"_s);
    for (const QString &mode : { u"light"_s, u"dark"_s }) {
        fixture.theme.setAppearanceMode(mode);
        fixture.appState.setSection(AppSection::Tasks);
        fixture.appState.setSelectedTaskID(simple);
        ok &= save(window, folder, u"detail-simple-"_s + mode);
        fixture.appState.setSelectedTaskID(rich->id());
        ok &= save(window, folder, u"detail-rich-"_s + mode);
        for (const QString &popup : { u"datePopover"_s, u"tagsPopover"_s, u"dependencyPicker"_s }) {
            QObject *popover = window->findChild<QObject *>(popup);
            QMetaObject::invokeMethod(popover, "open");
            ok &= popover && save(window, folder, u"detail-"_s + popup + u'-' + mode);
            QMetaObject::invokeMethod(popover, "close");
        }
        fixture.appState.setActivityPresented(true);
        ok &= save(window, folder, u"activity-feed-"_s + mode);
        fixture.appState.setActivityPresented(false);
    }
    fixture.appState.setSelectedTaskID(std::nullopt);

    for (const QString &dialogName : { u"aboutDialog"_s, u"storeRecoveryAlert"_s }) {
        QObject *dialog = window->findChild<QObject *>(dialogName);
        for (const QString &mode : { u"light"_s, u"dark"_s }) {
            fixture.theme.setAppearanceMode(mode);
            QMetaObject::invokeMethod(dialog, "open");
            ok &= dialog && save(window, folder, dialogName + u'-' + mode);
            QMetaObject::invokeMethod(dialog, "close");
        }
    }
    for (const QString &mode : { u"light"_s, u"dark"_s }) {
        fixture.theme.setAppearanceMode(mode);
        fixture.settings.setHasOnboarded(false);
        ok &= save(window, folder, u"onboarding-"_s + mode);
        fixture.settings.setHasOnboarded(true);
    }
    fixture.theme.setAppearanceMode(u"light"_s);
    for (const ThemeManager::AccentOption &accent : ThemeManager::accents()) {
        fixture.theme.setAccentID(accent.id);
        ok &= save(window, folder, u"accent-"_s + accent.id);
    }
    for (const ThemeManager::ThemeOption &theme : ThemeManager::themes()) {
        fixture.theme.setThemeID(theme.id);
        ok &= save(window, folder, u"theme-"_s + theme.id);
    }
    std::printf("screenshots in %s\n", qPrintable(QDir(folder).absolutePath()));
    return ok ? EXIT_SUCCESS : EXIT_FAILURE;
}
