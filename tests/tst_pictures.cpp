// The start picture and the bell on a light and on a dark theme: drawn in the
// theme's text colour where the text is light, unchanged where it is dark,
// and following a theme switched while the window is open.

#include "TestWindow.h"

#include <QApplication>
#include <QScopeGuard>

using namespace velto;

namespace {

const QColor darkWindow(0x2b, 0x2b, 0x2b);
const QColor lightText(0xe8, 0xe8, 0xe8);

QPalette darkPalette()
{
    QPalette dark = QApplication::palette();
    for (const auto role : {QPalette::Window, QPalette::Base, QPalette::Button})
        dark.setColor(role, darkWindow);
    for (const auto role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
        dark.setColor(role, lightText);
    return dark;
}

// The window as it paints itself, in its own pixels (the tests run at ratio 1).
QImage screenshot(QWidget &window)
{
    return window.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The colour halfway between two, within rounding.
bool halfway(QRgb p, const QColor &a, const QColor &b)
{
    return qAbs(2 * qRed(p) - a.red() - b.red()) <= 2 &&
           qAbs(2 * qGreen(p) - a.green() - b.green()) <= 2 &&
           qAbs(2 * qBlue(p) - a.blue() - b.blue()) <= 2;
}

QString hex(QRgb p)
{
    return QStringLiteral("#%1").arg(p & 0xFFFFFF, 6, 16, QLatin1Char('0'));
}

// Counts the paints of a widget.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget *widget) : QObject(widget) { widget->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

} // namespace

class TestPictures : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { QApplication::setPalette(m_light); }
    void drawnInTheThemesColours_data();
    void drawnInTheThemesColours();
    void noLightEdgeAroundTheBell_data();
    void noLightEdgeAroundTheBell();
    void followsASwitchedTheme_data();
    void followsASwitchedTheme();

private:
    const QPalette m_light = QApplication::palette();
};

void TestPictures::drawnInTheThemesColours_data()
{
    QTest::addColumn<bool>("dark");
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("n");
    QTest::addColumn<QPoint>("inside");
    QTest::addColumn<QPoint>("outside");
    // The pixel inside as it is today on a light theme; on a dark one the
    // light text, or halfway between it and the window for the grey body.
    QTest::addColumn<QColor>("today");
    QTest::addColumn<bool>("half");
    struct Picture {
        const char *name, *control;
        int n;
        QPoint inside, outside;
        QColor today;
        bool half;
    };
    const Picture pictures[] = {
        {"start", "startStop", 1, {30, 32}, {5, 5}, Qt::black, false},
        {"stop", "startStop", 2, {32, 32}, {8, 8}, Qt::black, false},
        {"bell off, its body", "soundSwitch", 0, {20, 22}, {2, 16}, QColor(128, 128, 128), true},
        {"bell off, its stroke", "soundSwitch", 0, {15, 16}, {2, 16}, Qt::black, false},
        {"bell on", "soundSwitch", 1, {20, 22}, {2, 16}, Qt::black, false},
    };
    for (const bool dark : {false, true}) {
        for (const Picture &p : pictures) {
            QTest::addRow("%s, %s", dark ? "dark" : "light", p.name)
                << dark << p.control << p.n << p.inside << p.outside << p.today << p.half;
        }
    }
}

// Every pixel of a picture on the dark theme lies between the window and the
// text colour: nothing lighter, such as an edge blended with a white
// background, and nothing darker, such as a black symbol.
void TestPictures::drawnInTheThemesColours()
{
    QFETCH(bool, dark);
    QFETCH(QString, control);
    QFETCH(int, n);
    QFETCH(QPoint, inside);
    QFETCH(QPoint, outside);
    QFETCH(QColor, today);
    QFETCH(bool, half);
    if (dark)
        QApplication::setPalette(darkPalette());
    WindowFixture f;
    TestWindow &w = f.show();
    PictureButton *picture =
        control == "startStop" ? static_cast<PictureButton *>(w.startButton()) : w.soundSwitch();
    picture->showPicture(control == "startStop" ? w.startStopPictures() : w.soundPictures(), n);

    const QColor window = w.palette().color(QPalette::Window);
    QCOMPARE(window, dark ? darkWindow : m_light.color(QPalette::Window));
    const QImage shot = screenshot(w);
    const QPoint origin = picture->geometry().topLeft();
    const QRgb in = shot.pixel(origin + inside);
    QCOMPARE(hex(shot.pixel(origin + outside)), hex(window.rgb()));
    if (!dark)
        QCOMPARE(hex(in), hex(today.rgb()));
    else if (half)
        QVERIFY2(halfway(in, lightText, darkWindow), qPrintable(hex(in)));
    else
        QCOMPARE(hex(in), hex(lightText.rgb()));

    if (dark) {
        for (int y = 0; y < picture->height(); ++y) {
            for (int x = 0; x < picture->width(); ++x) {
                const QRgb p = shot.pixel(origin + QPoint(x, y));
                if (qGray(p) < darkWindow.red() || qGray(p) > lightText.red())
                    QFAIL(qPrintable(QStringLiteral("pixel %1,%2: %3").arg(x).arg(y).arg(hex(p))));
            }
        }
    }
}

void TestPictures::noLightEdgeAroundTheBell_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    // Rows and columns from the ground into the bell's body, clear of the
    // stroke.
    QTest::newRow("sound off, from the right") << 0 << QPoint(31, 20) << QPoint(19, 20);
    QTest::newRow("sound off, from below") << 0 << QPoint(22, 31) << QPoint(22, 22);
    QTest::newRow("sound on, from the left") << 1 << QPoint(0, 20) << QPoint(12, 20);
    QTest::newRow("sound on, from the top") << 1 << QPoint(16, 0) << QPoint(16, 12);
}

// On the dark window the bell's edge leads from the window's colour to the
// body's without a lighter pixel on the way: the edges stored as blends with
// the white background must not show as a light rim.
void TestPictures::noLightEdgeAroundTheBell()
{
    QFETCH(int, n);
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QApplication::setPalette(darkPalette());
    WindowFixture f;
    TestWindow &w = f.show();
    w.soundSwitch()->showPicture(w.soundPictures(), n);
    const QImage shot = screenshot(w);
    const QPoint origin = w.soundSwitch()->geometry().topLeft();

    const QPoint step((to.x() > from.x()) - (to.x() < from.x()),
                      (to.y() > from.y()) - (to.y() < from.y()));
    const int body = qGray(shot.pixel(origin + to));
    QCOMPARE(qGray(shot.pixel(origin + from)), darkWindow.red());
    QVERIFY(body > darkWindow.red() + 60);
    int previous = 0;
    QString path;
    for (QPoint p = from; p != to + step; p += step) {
        const int grey = qGray(shot.pixel(origin + p));
        path += QStringLiteral(" %1").arg(grey);
        QVERIFY2(grey >= previous && grey <= body, qPrintable(path));
        previous = grey;
    }
}

void TestPictures::followsASwitchedTheme_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<int>("shown");
    QTest::newRow("idle: the start picture") << "idle" << 1;
    QTest::newRow("counting: the stop square") << "counting" << 2;
    QTest::newRow("alarm: the stop square") << "alarm" << 2;
}

// A theme switched while the window is open repaints the start picture and
// the bell at once in its colours, in every state; in the alarm the digits
// stay red. Switched back, the pictures are today's again, pixel for pixel.
void TestPictures::followsASwitchedTheme()
{
    QFETCH(QString, state);
    QFETCH(int, shown);
    WindowFixture f;
    TestWindow &w = f.show();
    if (state == "idle") {
        f.enter("00", "05", "00");
        w.toggleCountdown();
        w.toggleCountdown();
    } else if (state == "counting") {
        f.enter("00", "05", "00");
        w.toggleCountdown();
    } else {
        f.reachAlarm();
        QVERIFY(w.flash());
    }
    QCOMPARE(w.startButton()->shownIndex(), shown);
    const QPoint centre = w.startButton()->geometry().topLeft() + QPoint(32, 32);
    const QPoint stroke = w.soundSwitch()->geometry().topLeft() + QPoint(15, 16);
    QCOMPARE(hex(screenshot(w).pixel(centre)), hex(qRgb(0, 0, 0)));
    const QImage lightPicture = w.startButton()->pixmap().toImage();
    const QImage lightBell = w.soundSwitch()->pixmap().toImage();

    auto *paints = new PaintCounter(w.startButton());
    // A theme change reaches the windows as a posted event.
    QApplication::setPalette(darkPalette());
    QCoreApplication::processEvents();
    QTRY_VERIFY(paints->paints > 0);
    QImage shot = screenshot(w);
    QCOMPARE(hex(shot.pixel(centre)), hex(lightText.rgb()));
    QCOMPARE(hex(shot.pixel(w.startButton()->geometry().topLeft() + QPoint(2, 2))),
             hex(darkWindow.rgb()));
    QCOMPARE(hex(shot.pixel(stroke)), hex(lightText.rgb()));
    QCOMPARE(w.startButton()->shownIndex(), shown);
    if (state == "alarm") {
        QCOMPARE(w.textColour(w.minutes()), QColor(Qt::red));
        QVERIFY(w.flash());
        QCOMPARE(w.textColour(w.firstColon()), QColor(Qt::red));
    }

    QApplication::setPalette(m_light);
    QCoreApplication::processEvents();
    shot = screenshot(w);
    QCOMPARE(hex(shot.pixel(centre)), hex(qRgb(0, 0, 0)));
    QCOMPARE(w.startButton()->pixmap().toImage(), lightPicture);
    QCOMPARE(w.soundSwitch()->pixmap().toImage(), lightBell);
}

QTEST_MAIN(TestPictures)
#include "tst_pictures.moc"
