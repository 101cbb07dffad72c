#include "app/focus/soundplugin.h"

#include "app/focus/soundoutput.h"
#include "platform/log.h"

#include <QCoreApplication>
#include <QFileInfo>

using namespace Qt::StringLiterals;

SoundPlugin::SoundPlugin()
    // Where app/soundplugin/CMakeLists.txt puts the plugin, in the build tree as once installed.
    : SoundPlugin(QCoreApplication::applicationDirPath() + u'/' + QStringLiteral(QUORVALE_SOUND_PLUGIN_PATH))
{
}

SoundPlugin::SoundPlugin(QString fileName)
    : m_fileName(std::move(fileName))
{
}

SoundOutput *SoundPlugin::output()
{
    std::call_once(m_loaded, &SoundPlugin::load, this);
    return m_output;
}

void SoundPlugin::load()
{
    if (!QFileInfo::exists(m_fileName)) {
        qCInfo(lcFocus, "no sound plugin at %ls; sounds stay silent", qUtf16Printable(m_fileName));
        return;
    }
    m_loader.setFileName(m_fileName);
    // The audio libraries keep threads of their own, which must not lose their code at exit.
    m_loader.setLoadHints(QLibrary::PreventUnloadHint);
    QObject *instance = m_loader.instance();
    m_output = qobject_cast<SoundOutput *>(instance);
    if (!instance)
        qCWarning(lcFocus, "the sound plugin %ls does not load (%ls); sounds stay silent", qUtf16Printable(m_fileName),
                  qUtf16Printable(m_loader.errorString()));
    else if (!m_output)
        qCWarning(lcFocus, "%ls is not a sound plugin; sounds stay silent", qUtf16Printable(m_fileName));
}
