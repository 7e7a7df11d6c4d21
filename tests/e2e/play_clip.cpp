// Plays one WAV file through the app's wave player and exits once it has been
// heard, so the end-to-end tests can record what the player really sends to
// the sound server:
//
//   velto_play_clip FILE
//
// Exits 0 after the clip, 1 with the player's message when it cannot be
// opened, 2 when the play never ends.

#include "platform/WavePlayer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: velto_play_clip FILE\n");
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
    player.Play();

    // Mode() is what the app polls; after it reports the end, a little more
    // time lets the server drain what it still holds before the stream closes.
    constexpr int TailMs = 300;
    constexpr int GiveUpMs = 10000;
    QElapsedTimer clock;
    clock.start();
    QTimer poll;
    poll.setInterval(10);
    int status = 0;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (clock.elapsed() > GiveUpMs) {
            std::fprintf(stderr, "the play of %s did not end within %d ms\n",
                         qUtf8Printable(args.at(1)), GiveUpMs);
            status = 2;
            app.quit();
        } else if (player.Mode() != velto::PlayerMode::Playing) {
            poll.stop();
            QTimer::singleShot(TailMs, &app, &QCoreApplication::quit);
        }
    });
    poll.start();
    app.exec();
    return status;
}
