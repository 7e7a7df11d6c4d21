// Plays a WAV file through the app's wave player, loaded from the sound
// module as the app loads it, and exits once it has been heard, so the
// end-to-end tests can record what the player really sends to the sound
// server:
//
//   velto_play_clip FILE [PAUSE_MS...]
//
// Plays the file once, then once more for each pause given: that long after
// mode() stopped reporting Playing, the way the app replays its alarm and
// cues. A short pause finds the output stream still open, a long one (over
// half a second) finds it released. Exits 0 after the last play, 1 with the
// player's message when the file cannot be opened, 2 on bad arguments or a
// play that never ends.

#include "sound/SoundModuleLoader.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    QList<int> pauses;
    bool argsOk = args.size() >= 2;
    for (qsizetype i = 2; i < args.size(); ++i) {
        bool ok = false;
        pauses.append(args.at(i).toInt(&ok));
        argsOk = argsOk && ok && pauses.last() >= 0;
    }
    if (!argsOk) {
        std::fprintf(stderr, "usage: velto_play_clip FILE [PAUSE_MS...]\n");
        return 2;
    }
    const int times = int(pauses.size()) + 1;

    const auto owned = velto::createModuleWavePlayer({QStringLiteral(VELTO_SOUND_MODULE_DIR)});
    velto::WavePlayer &player = *owned;
    player.setFileName(args.at(1));
    try {
        player.open();
    } catch (const velto::Error &e) {
        std::fprintf(stderr, "%s\n", qUtf8Printable(e.message()));
        return 1;
    }

    // After the last play a little more time lets the server drain what it
    // still holds before the process, and with it the stream, goes away.
    constexpr int tailMs = 300;
    constexpr int giveUpMs = 10000;
    int played = 0;
    int status = 0;
    QElapsedTimer clock;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (player.state() == velto::PlayerState::Playing) {
            if (clock.elapsed() > giveUpMs) {
                std::fprintf(stderr, "play %d of %s did not end within %d ms\n", played,
                             qUtf8Printable(args.at(1)), giveUpMs);
                status = 2;
                app.quit();
            }
            return;
        }
        poll.stop();
        if (played == times) {
            QTimer::singleShot(tailMs, &app, &QCoreApplication::quit);
            return;
        }
        QTimer::singleShot(played == 0 ? 0 : pauses.at(played - 1), &app, [&] {
            ++played;
            clock.start();
            player.play();
            poll.start();
        });
    });
    poll.start();
    app.exec();
    return status;
}
