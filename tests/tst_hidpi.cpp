// The pictures on a dense screen: Qt scales the window by QT_SCALE_FACTOR, 2
// unless the run sets it (the plain screen's run sets 1), and the start and
// bell pictures must then come from their density-2 files, not be scaled up.
// On the offscreen platform a second screen of twice the density stands
// beside the one the window opens on.

#include "TestWindow.h"

#include <QApplication>
#include <QImageWriter>
#include <QScopeGuard>
#include <QScreen>
#include <QWindow>

using namespace velto;

namespace {

// The device pixel ratio of the screen the window opens on.
int factor()
{
    return qRound(QGuiApplication::primaryScreen()->devicePixelRatio());
}

// The stored picture for this screen's density, with its alpha.
QImage stored(const QString &name)
{
    const QString suffix = factor() == 1 ? QString() : QStringLiteral("@%1x").arg(factor());
    return readPicture(QStringLiteral(":/images/%1%2.png").arg(name, suffix))
        .convertToFormat(QImage::Format_ARGB32);
}

// The window as it paints itself for its screen, in device pixels.
QImage screenshot(QWidget &window)
{
    return window.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// A plain black picture with its bottom-left pixel transparent; size x size
// pixels.
void writePicture(const QString &path, int size)
{
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(qRgb(0, 0, 0));
    image.setPixel(0, size - 1, qRgba(0, 0, 0, 0));
    QImageWriter writer(path, "png");
    QVERIFY2(writer.write(image), qPrintable(writer.errorString()));
}

} // namespace

class TestHiDpi : public QObject {
    Q_OBJECT

private slots:
    void windowSizeInDevicePixels();
    void shownPictureIsTheStoredOne_data();
    void shownPictureIsTheStoredOne();
    void startEdgeIsDrawnNotScaled_data();
    void startEdgeIsDrawnNotScaled();
    void onlyTheDensityShownIsDecoded();
    void movedToAnotherScreen();
    void densityChosenByRatio_data();
    void densityChosenByRatio();
};

void TestHiDpi::windowSizeInDevicePixels()
{
    WindowFixture f;
    TestWindow &w = f.show();
    QCOMPARE(w.size(), QSize(444, 130));
    QCOMPARE(w.windowHandle()->devicePixelRatio(), qreal(factor()));
    QCOMPARE(screenshot(w).size(), QSize(444, 130) * factor());
}

void TestHiDpi::shownPictureIsTheStoredOne_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("allBlack");
    QTest::newRow("start") << "startStop" << 0 << "start" << true;
    QTest::newRow("start, an entry made") << "startStop" << 1 << "start" << true;
    QTest::newRow("stop") << "startStop" << 2 << "stop" << true;
    QTest::newRow("sound off") << "soundSwitch" << 0 << "bell-off" << false;
    QTest::newRow("sound on") << "soundSwitch" << 1 << "bell-on" << false;
}

// The picture shown has the stored one's pixels at this screen's density:
// transparent where the stored one is, and laid over a window of any colour
// it gives what the stored one gives there (anti-aliased edges within
// rounding). A black symbol keeps no other colour in its edges: they are
// black, part transparent, so they do not glow on the window.
void TestHiDpi::shownPictureIsTheStoredOne()
{
    QFETCH(QString, control);
    QFETCH(int, n);
    QFETCH(QString, file);
    QFETCH(bool, allBlack);
    WindowFixture f;
    TestWindow &w = f.show();
    PictureButton *image =
        control == "startStop" ? static_cast<PictureButton *>(w.startButton()) : w.soundSwitch();
    image->showPicture(control == "startStop" ? w.startStopPictures() : w.soundPictures(), n);

    const QPixmap pixmap = image->pixmap();
    QCOMPARE(pixmap.devicePixelRatio(), qreal(factor()));
    const QImage shown = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    const QImage want = stored(file);
    QVERIFY(!want.isNull());
    QCOMPARE(shown.size(), want.size());
    QCOMPARE(want.size(), QSize(image->width(), image->height()) * factor());

    int clear = 0;
    for (int y = 0; y < want.height(); ++y) {
        for (int x = 0; x < want.width(); ++x) {
            const QRgb s = shown.pixel(x, y);
            const QRgb p = want.pixel(x, y);
            if (qAlpha(p) == 0) {
                QCOMPARE(qAlpha(s), 0);
                ++clear;
                continue;
            }
            if (allBlack && qAlpha(s) > 0 && (s & 0xFFFFFF) != 0)
                QFAIL(qPrintable(QStringLiteral("pixel %1,%2: shown %3, not black")
                                     .arg(x)
                                     .arg(y)
                                     .arg(s, 8, 16)));
            // The channel c of a pixel of opacity a laid over the channel k.
            const auto over = [](int c, int a, int k) {
                return (c * a + k * (255 - a) + 127) / 255;
            };
            for (const QRgb ground : {qRgb(255, 0, 255), qRgb(255, 255, 255), qRgb(0, 0, 0)}) {
                const int dr =
                    over(qRed(s), qAlpha(s), qRed(ground)) - over(qRed(p), qAlpha(p), qRed(ground));
                const int dg = over(qGreen(s), qAlpha(s), qGreen(ground)) -
                               over(qGreen(p), qAlpha(p), qGreen(ground));
                const int db = over(qBlue(s), qAlpha(s), qBlue(ground)) -
                               over(qBlue(p), qAlpha(p), qBlue(ground));
                if (qAbs(dr) > 1 || qAbs(dg) > 1 || qAbs(db) > 1)
                    QFAIL(qPrintable(QStringLiteral("pixel %1,%2: shown %3, stored %4, over %5")
                                         .arg(x)
                                         .arg(y)
                                         .arg(s, 8, 16)
                                         .arg(p, 8, 16)
                                         .arg(ground, 8, 16)));
            }
        }
    }
    // Most of each picture is transparent.
    QVERIFY(clear > want.width() * want.height() / 2);
}

// The start triangle's upper edge runs from (19, 6) to (50, 32) in the
// picture's 64-pixel units, so the picture's row 19 meets it at x = 34.5 and
// leaves it at x = 35.7: at any density drawn for the screen, that row
// crosses it in at most two blended pixels. The 64-pixel picture scaled up
// to a dense screen shows four. So on a dark theme, where the triangle is
// drawn in the light text colour.
void TestHiDpi::startEdgeIsDrawnNotScaled_data()
{
    QTest::addColumn<bool>("dark");
    QTest::newRow("light theme") << false;
    QTest::newRow("dark theme") << true;
}

void TestHiDpi::startEdgeIsDrawnNotScaled()
{
    QFETCH(bool, dark);
    const QPalette light = QApplication::palette();
    const auto restore = qScopeGuard([&light] { QApplication::setPalette(light); });
    const QColor lightText(0xe8, 0xe8, 0xe8);
    if (dark) {
        QPalette palette = light;
        palette.setColor(QPalette::Window, QColor(0x2b, 0x2b, 0x2b));
        palette.setColor(QPalette::WindowText, lightText);
        QApplication::setPalette(palette);
    }
    WindowFixture f;
    TestWindow &w = f.show();
    const QImage shot = screenshot(w);
    const QPoint origin = w.startButton()->geometry().topLeft() * factor();
    const QRgb background = shot.pixel(origin);
    const QRgb triangle = dark ? lightText.rgb() : qRgb(0, 0, 0);
    QVERIFY(background != triangle);

    const int y = origin.y() + 19 * factor();
    int blended = 0;
    QString row;
    for (int x = origin.x() + 25 * factor(); x < origin.x() + 64 * factor(); ++x) {
        const QRgb p = shot.pixel(x, y);
        row += QStringLiteral(" %1").arg(p & 0xFFFFFF, 6, 16, QLatin1Char('0'));
        if (p != background && p != triangle)
            ++blended;
    }
    // Inside the triangle, then past its tip.
    QCOMPARE(shot.pixel(origin.x() + 25 * factor(), y), triangle);
    QCOMPARE(shot.pixel(origin.x() + 63 * factor(), y), background);
    QVERIFY2(blended >= 1 && blended <= 2, qPrintable(row));
}

// Decoding costs start-up time: a dense screen decodes the density-2
// pictures it shows and never the plain ones, and the other way round.
void TestHiDpi::onlyTheDensityShownIsDecoded()
{
    WindowFixture f;
    TestWindow &w = f.show();
    const int shown = factor() == 1 ? 1 : 2;
    const int other = 3 - shown;
    QVERIFY(w.startStopPictures().decoded(0, shown));
    QVERIFY(!w.startStopPictures().decoded(0, other));
    QVERIFY(!w.startStopPictures().decoded(2, shown));
    QVERIFY(w.soundPictures().decoded(0, shown));
    QVERIFY(!w.soundPictures().decoded(0, other));

    QTest::mouseClick(w.soundSwitch(), Qt::LeftButton, {}, QPoint(16, 16));
    QVERIFY(w.soundPictures().decoded(1, shown));
    QVERIFY(!w.soundPictures().decoded(1, other));
}

// Moved to a screen of another density, the window shows the pictures made
// for it, and back again.
void TestHiDpi::movedToAnotherScreen()
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    if (screens.size() < 2)
        QSKIP("needs the second screen of the offscreen platform");
    WindowFixture f;
    TestWindow &w = f.show();
    QScreen *home = w.screen();
    QScreen *other = screens.at(screens.indexOf(home) == 0 ? 1 : 0);
    QCOMPARE(home->devicePixelRatio(), qreal(factor()));
    QCOMPARE(other->devicePixelRatio(), 2.0 * factor());
    w.soundSwitch()->showPicture(w.soundPictures(), 1);

    for (QScreen *screen : {other, home}) {
        w.move(screen->geometry().topLeft() + QPoint(100, 100));
        QTRY_COMPARE(w.screen(), screen);
        const qreal density = screen->devicePixelRatio() > 1 ? 2 : 1;
        QCOMPARE(w.startButton()->pixmap().devicePixelRatio(), density);
        QCOMPARE(w.startButton()->pixmap().toImage(),
                 w.startStopPictures().picture(0, density).toImage());
        QCOMPARE(w.soundSwitch()->pixmap().devicePixelRatio(), density);
        QCOMPARE(w.soundSwitch()->pixmap().toImage(),
                 w.soundPictures().picture(1, density).toImage());
    }
}

void TestHiDpi::densityChosenByRatio_data()
{
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<bool>("dense");
    QTest::addColumn<int>("size");
    QTest::addColumn<qreal>("pixmapRatio");
    QTest::newRow("ratio 1") << 1.0 << true << 4 << 1.0;
    QTest::newRow("ratio 1.25: the dense picture shrunk") << 1.25 << true << 8 << 2.0;
    QTest::newRow("ratio 2") << 2.0 << true << 8 << 2.0;
    QTest::newRow("ratio 3: the dense picture grown") << 3.0 << true << 8 << 2.0;
    QTest::newRow("ratio 2, no dense picture: the plain one") << 2.0 << false << 4 << 1.0;
}

// A picture "p.png" with its "p@2x.png" beside it, or without.
void TestHiDpi::densityChosenByRatio()
{
    QFETCH(qreal, ratio);
    QFETCH(bool, dense);
    QFETCH(int, size);
    QFETCH(qreal, pixmapRatio);
    QTemporaryDir dir;
    writePicture(dir.filePath("p.png"), 4);
    if (dense)
        writePicture(dir.filePath("p@2x.png"), 8);
    PictureSet list;
    list.add(dir.filePath("p.png"));

    const QPixmap picture = list.picture(0, ratio);
    QCOMPARE(picture.size(), QSize(size, size));
    QCOMPARE(picture.devicePixelRatio(), pixmapRatio);
    const QImage shown = picture.toImage().convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(qAlpha(shown.pixel(0, size - 1)), 0);
    QCOMPARE(shown.pixel(size - 1, 0), qRgb(0, 0, 0));
}

int main(int argc, char *argv[])
{
    if (!qEnvironmentVariableIsSet("QT_SCALE_FACTOR"))
        qputenv("QT_SCALE_FACTOR", "2");
    // The offscreen platform lists its screens by name; the first is the
    // primary one, where the window opens. The file is named relative to the
    // current folder, since a colon (of a Windows drive) ends the name there.
    QTemporaryDir screens(QStringLiteral("tst_hidpi-XXXXXX"));
    if (qgetenv("QT_QPA_PLATFORM") == "offscreen" && screens.isValid()) {
        QFile config(screens.filePath("screens.json"));
        if (!config.open(QIODevice::WriteOnly) || config.write(R"({"screens": [
                {"name": "a-plain", "x": 0, "y": 0, "width": 1920, "height": 1080,
                 "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1},
                {"name": "b-dense", "x": 1920, "y": 0, "width": 1920, "height": 1080,
                 "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 2}]})") < 0)
            return 1;
        config.close();
        qputenv("QT_QPA_PLATFORM",
                "offscreen:configfile=" +
                    QFile::encodeName(QDir::current().relativeFilePath(config.fileName())));
    }
    QApplication app(argc, argv);
    TestHiDpi test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_hidpi.moc"
