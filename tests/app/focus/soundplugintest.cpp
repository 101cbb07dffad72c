/*
 * Checks how sounds reach the audio output through a plugin loaded at run time, and that the
 * callers keep working when it can't be loaded. Both tests play the same set of sounds: one with
 * paths that give no usable plugin, one with the plugin from the build. The log is captured before
 * the plugin object is made, so messages from its construction count too.
 */
#include "app/focus/soundplugin.h"

#include "app/focus/ambientoutput.h"
#include "app/focus/completionsoundplayer.h"
#include "app/focus/soundoutput.h"
#include "tests/support/logcapture.h"

#include <QBuffer>
#include <QFile>
#include <QLibraryInfo>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
constexpr auto focusCategory = "com.dorvinhalt.quorvale.focus";

// Every sound the application makes, through one plugin: both chimes, and the ambient noise
// started, turned down and stopped.
void playEverySound(SoundPlugin &sound)
{
    CompletionSoundPlayer chime(sound);
    chime.play(FocusEngine::Mode::Focus);
    chime.play(FocusEngine::Mode::ShortBreak);
    AmbientOutput ambient(sound);
    ambient.play(u"rain"_s, 0.5f);
    ambient.setVolume(0.25f);
    ambient.stop();
}
} // namespace

TEST(SoundPluginTest, WithoutAWorkingPluginEverySoundStaysSilentAndThatIsLoggedOnce)
{
    QTemporaryDir folder;
    // Carries a library's file name but holds plain text, so the file is found and only loading it
    // can fail.
    QFile notALibrary(folder.filePath(u"quorvale_sound.so"_s));
    ASSERT_TRUE(notALibrary.open(QIODevice::WriteOnly));
    notALibrary.write("not a shared object");
    notALibrary.close();
    const struct {
        const char *name;
        QString file;
        QtMsgType logged;
    } cases[] = {
        { "missing", folder.filePath(u"elsewhere/quorvale_sound.so"_s), QtInfoMsg },
        { "not a library", notALibrary.fileName(), QtWarningMsg },
        // The platform plugin these tests run on: a Qt plugin, but not a sound plugin.
        { "another plugin", QLibraryInfo::path(QLibraryInfo::PluginsPath) + u"/platforms/libqoffscreen.so"_s,
          QtWarningMsg },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log(focusCategory);
        SoundPlugin sound(c.file);

        EXPECT_EQ(sound.output(), nullptr);
        playEverySound(sound);
        // Asked again after all the sounds: the failure is remembered, and the single log line
        // below shows that later requests don't report it again.
        EXPECT_EQ(sound.output(), nullptr);

        ASSERT_EQ(LogCapture::lines().size(), 1u);
        EXPECT_EQ(LogCapture::lines().front().first, c.logged);
        EXPECT_TRUE(LogCapture::lines().front().second.contains(c.file))
            << LogCapture::lines().front().second.toStdString();
    }
}

TEST(SoundPluginTest, TheBuiltPluginLoadsOnceAndPlaysOnTheDefaultOutputWhenThereIsOne)
{
    LogCapture log(focusCategory);
    // QStringLiteral needs a literal at compile time, so the build has to define this macro as a
    // quoted path.
    SoundPlugin sound(QStringLiteral(QUORVALE_SOUND_PLUGIN));

    SoundOutput *output = sound.output();
    ASSERT_NE(output, nullptr);
    EXPECT_EQ(sound.output(), output);
    EXPECT_TRUE(LogCapture::isEmpty());

    const SoundOutput::FloatFormat format = output->defaultFloatFormat(1);
    // 4800 zero samples of four bytes each give a buffer of 19200 bytes, played below as one
    // channel at volume 0.
    const QList<float> silence(4800);
    QBuffer source;
    source.setData(reinterpret_cast<const char *>(silence.constData()), silence.size() * qsizetype(sizeof(float)));
    source.open(QIODevice::ReadOnly);
    // The result depends on the machine's audio device, so each status has its own expectation and
    // a machine without a device still passes.
    switch (format.status) {
    case SoundOutput::FloatFormat::Status::Ready: {
        EXPECT_GT(format.sampleRate, 0);
        // The playback is held until the wait below is over, and the buffer it reads from is
        // declared outside the switch to outlive it.
        const std::unique_ptr<SoundPlayback> playback = output->start(source, format.sampleRate, 1, 0.0f);
        ASSERT_NE(playback, nullptr);
        EXPECT_TRUE(QTest::qWaitFor([&] { return source.pos() > 0; })) << "the output pulls the samples";
        break;
    }
    case SoundOutput::FloatFormat::Status::NoDevice:
        EXPECT_EQ(output->start(source, 44100, 1, 0.0f), nullptr);
        break;
    case SoundOutput::FloatFormat::Status::NoFloatSamples:
        break;
    }
    playEverySound(sound);
}
