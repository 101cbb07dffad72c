/*
 * Turns the engine's phase and mode and the two ambient settings into commands for an output
 * object on a separate thread. sync() compares the wanted playback with m_activeStyle, then
 * starts, adjusts or stops the sound. It queues its commands to the output's thread and does not
 * wait for them.
 */
#include "app/focus/forestambientplayer.h"

#include "app/focus/ambientoutput.h"
#include "core/services/focus/ambientplayback.h"
#include "core/services/focus/focusengine.h"
#include "core/services/shell/settingsstore.h"

#include <QTimer>

ForestAmbientPlayer::ForestAmbientPlayer(FocusEngine &engine, SettingsStore &settings, SoundPlugin &sound,
                                         QObject *parent)
    : QObject(parent)
    , m_engine(engine)
    , m_settings(settings)
    , m_output(new AmbientOutput(sound))
{
    m_audioThread.setObjectName(QStringLiteral("ambient audio"));
    // The output is created without a parent because moveToThread() refuses an object that has
    // one.
    m_output->moveToThread(&m_audioThread);
    connect(&m_audioThread, &QThread::finished, m_output, &QObject::deleteLater);
    m_audioThread.start();
}

ForestAmbientPlayer::~ForestAmbientPlayer()
{
    // Waits until the output has released its sound on its own thread. This has to come before
    // quit(), because without a running event loop the call would never be carried out.
    QMetaObject::invokeMethod(m_output, &AmbientOutput::stop, Qt::BlockingQueuedConnection);
    m_audioThread.quit();
    m_audioThread.wait();
}

void ForestAmbientPlayer::activate()
{
    if (m_activated)
        return;
    m_activated = true;
    connect(&m_engine, &FocusEngine::phaseChanged, this, &ForestAmbientPlayer::scheduleSync);
    connect(&m_engine, &FocusEngine::modeChanged, this, &ForestAmbientPlayer::scheduleSync);
    connect(&m_settings, &SettingsStore::ambientSoundChanged, this, &ForestAmbientPlayer::scheduleSync);
    connect(&m_settings, &SettingsStore::ambientVolumeChanged, this, &ForestAmbientPlayer::scheduleSync);
    sync();
}

void ForestAmbientPlayer::scheduleSync()
{
    if (m_syncPending)
        return;
    m_syncPending = true;
    QTimer::singleShot(0, this, [this] {
        // Lowered before sync(), so a change arriving during it can schedule another.
        m_syncPending = false;
        sync();
    });
}

void ForestAmbientPlayer::sync()
{
    const std::optional<AmbientPlayback> wanted = AmbientPlayback::wanted(
        m_settings.ambientSound(), m_settings.ambientVolume(), m_engine.phase(), m_engine.mode());
    if (!wanted) {
        stop();
        return;
    }
    // Only a new style restarts the noise; with the same style just the volume is sent.
    if (m_activeStyle != wanted->styleID) {
        m_activeStyle = wanted->styleID;
        QMetaObject::invokeMethod(m_output, [output = m_output, style = wanted->styleID, volume = wanted->volume] {
            output->play(style, volume);
        });
        return;
    }
    QMetaObject::invokeMethod(m_output, [output = m_output, volume = wanted->volume] { output->setVolume(volume); });
}

void ForestAmbientPlayer::stop()
{
    if (!m_activeStyle)
        return;
    m_activeStyle.reset();
    QMetaObject::invokeMethod(m_output, &AmbientOutput::stop);
}
