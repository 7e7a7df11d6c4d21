// Plays a WAV file through the app's wave player and exits once it has been
// heard, so the end-to-end tests can record what the player really sends to
// the sound server:
//
//   velto_play_clip FILE [TIMES [PAUSE_MS]]
//
// Plays the file TIMES times (1 by default); each next Play() comes PAUSE_MS
// (default 0) after Mode() stopped reporting Playing, the way the app replays
// its alarm and cues. Exits 0 after the last play, 1 with the player's message
// when the file cannot be opened, 2 on bad arguments or a play that never ends.

#include "platform/WavePlayer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    bool timesOk = true, pauseOk = true;
    const int times = args.size() > 2 ? args.at(2).toInt(&timesOk) : 1;
    const int pauseMs = args.size() > 3 ? args.at(3).toInt(&pauseOk) : 0;
    if (args.size() < 2 || args.size() > 4 || !timesOk || !pauseOk || times < 1 || pauseMs < 0) {
        std::fprintf(stderr, "usage: velto_play_clip FILE [TIMES [PAUSE_MS]]\n");
        return 2;
    }

    QtWavePlayer player;
    player.setFileName(args.at(1));
    try {
        player.Open();
    } catch (const velto::Error &e) {
        std::fprintf(stderr, "%s\n", qUtf8Printable(e.message()));
        return 1;
    }

    // After the last play a little more time lets the server drain what it
    // still holds before the process, and with it the stream, goes away.
    constexpr int TailMs = 300;
    constexpr int GiveUpMs = 10000;
    int played = 0;
    int status = 0;
    QElapsedTimer clock;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (player.Mode() == velto::PlayerMode::Playing) {
            if (clock.elapsed() > GiveUpMs) {
                std::fprintf(stderr, "play %d of %s did not end within %d ms\n", played,
                             qUtf8Printable(args.at(1)), GiveUpMs);
                status = 2;
                app.quit();
            }
            return;
        }
        poll.stop();
        if (played == times) {
            QTimer::singleShot(TailMs, &app, &QCoreApplication::quit);
            return;
        }
        QTimer::singleShot(played == 0 ? 0 : pauseMs, &app, [&] {
            ++played;
            clock.start();
            player.Play();
            poll.start();
        });
    });
    poll.start();
    app.exec();
    return status;
}
