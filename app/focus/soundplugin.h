#pragma once

#include <QPluginLoader>
#include <QString>
#include <mutex>

class SoundOutput;

// The sound plugin, loaded on the first sound rather than at start: the audio libraries it pulls
// in would otherwise cost every start their loading. Without it every sound stays silent.
class SoundPlugin {
public:
    // The plugin where the build and the install rules put it, found from the running program.
    SoundPlugin();
    explicit SoundPlugin(QString fileName);
    SoundPlugin(const SoundPlugin &) = delete;
    SoundPlugin &operator=(const SoundPlugin &) = delete;

    // Loads the plugin on the first call, from any thread; null when it is missing or broken,
    // which is logged once. The plugin stays loaded: its playbacks may outlive this object.
    [[nodiscard]] SoundOutput *output();

private:
    void load();

    QString m_fileName;
    std::once_flag m_loaded;
    QPluginLoader m_loader;
    SoundOutput *m_output = nullptr;
};
