// Writes Velto's committed resources: tool-button pictures, sound cues, the
// application icon in every size, and the desktop/Windows metadata. Everything
// is computed here (fixed-seed noise, no clock, no environment) so a rerun
// reproduces the committed files byte for byte.

#include "ui/QuickStarts.h"

#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QString>
#include <QTranslator>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <numbers>
#include <stdexcept>
#include <vector>

namespace {

constexpr QRgb clearRgba = qRgba(0, 0, 0, 0);
constexpr QRgb whiteRgb = qRgb(255, 255, 255);
constexpr QRgb blackRgb = qRgb(0, 0, 0);
constexpr QRgb greyRgb = qRgb(128, 128, 128);
constexpr QRgb redRgb = qRgb(255, 0, 0);

// 96 dpi. Set explicitly because QImage otherwise takes the screen's DPI,
// which would leak into the PNG pHYs chunk.
constexpr int dotsPerMeter = 3780;

class Failure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

QImage blankImage(int size, QImage::Format format, QRgb fill)
{
    QImage image(size, size, format);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    image.fill(fill);
    return image;
}

// ---------------------------------------------------------------- pictures

// Every picture is drawn in its 1x coordinates; density 2 draws the same
// shapes at twice the resolution for screens with a device pixel ratio of 2,
// where the 1x picture would be scaled up and blurred. Each is stored with
// its alpha channel, transparent around the symbol, so the app draws it over
// the window as it is.

// Start button: a right-pointing triangle. Its vertices sit on pixel
// corners so the vertical left edge is crisp and only the two slanted edges
// are blended; the clip keeps any blending inside the triangle's box.
QImage startPicture(int density)
{
    QImage image = blankImage(64 * density, QImage::Format_ARGB32_Premultiplied, clearRgba);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(density, density);
    painter.setClipRect(19, 6, 31, 52);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(blackRgb));
    painter.drawPolygon(QPolygonF{{19.0, 6.0}, {19.0, 58.0}, {50.0, 32.0}});
    painter.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

// Stop button: a plain square, hard-edged.
QImage stopPicture(int density)
{
    QImage image = blankImage(64 * density, QImage::Format_ARGB32, clearRgba);
    QPainter painter(&image);
    painter.fillRect(16 * density, 16 * density, 32 * density, 32 * density, QColor(blackRgb));
    painter.end();
    return image;
}

QPainterPath bellShape()
{
    QPainterPath body;
    body.moveTo(16.0, 5.0);
    body.cubicTo(20.6, 5.0, 22.6, 8.4, 22.6, 12.8);
    body.cubicTo(22.6, 17.4, 23.6, 20.0, 27.0, 22.2);
    body.lineTo(27.0, 25.0);
    body.lineTo(5.0, 25.0);
    body.lineTo(5.0, 22.2);
    body.cubicTo(8.4, 20.0, 9.4, 17.4, 9.4, 12.8);
    body.cubicTo(9.4, 8.4, 11.4, 5.0, 16.0, 5.0);
    body.closeSubpath();

    QPainterPath extras;
    extras.addEllipse(QPointF(16.0, 4.4), 1.7, 1.7);  // hanger knob
    extras.addEllipse(QPointF(16.0, 27.6), 2.4, 2.4); // clapper below the rim
    return body.united(extras);
}

// Sound toggle: a grey bell struck through when the sound is off, a black
// bell when it is on. Drawn on white, which then becomes transparent: the
// anti-aliased edges stay opaque blends with white, as the bell has always
// looked on a light window; on a dark one the app draws it from how dark
// each pixel is, so they leave no light rim there.
QImage bellPicture(bool soundOn, int density)
{
    QImage image = blankImage(32 * density, QImage::Format_RGB32, whiteRgb);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(density, density);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(soundOn ? blackRgb : greyRgb));
    painter.drawPath(bellShape());
    if (!soundOn) {
        QPen stroke{QColor(blackRgb), 2.0};
        stroke.setCapStyle(Qt::FlatCap);
        painter.setPen(stroke);
        painter.drawLine(QPointF(27.5, 3.5), QPointF(4.5, 28.5));
    }
    painter.end();
    QImage out = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x)
            if (line[x] == whiteRgb)
                line[x] = clearRgba;
    }
    return out;
}

// -------------------------------------------------------------------- icon

// Drawn in a 128-unit square. The PNG sizes scale it, with a floor in device
// pixels for the strokes so the arrow and hands stay visible at 16 px; the
// SVG carries the same shapes at their plain widths.
namespace icon {
// A little below the middle to balance the open bottom of the arrow; x on a
// whole unit so the twelve o'clock hand stays sharp at small sizes.
constexpr double centreX = 64.0;
constexpr double centreY = 68.0;
constexpr double radius = 42.0;
// Anticlockwise arc from about half past four over the top to the far left,
// where the head continues the motion downwards. Degrees as Qt counts them:
// from three o'clock, anticlockwise.
constexpr int arcStart = -45;
constexpr int arcSpan = 225;
constexpr double arcWidth = 11.0;
constexpr double arrowHeadHalf = 16.0;
constexpr double arrowHeadLength = 25.0;
constexpr double handWidth = 10.0;
constexpr double longHand = 27.0;
constexpr double shortHand = 20.0;
// Four o'clock: 120 degrees clockwise from twelve, 30 below three o'clock.
constexpr double shortHandAngle = 30.0 * std::numbers::pi / 180.0;
constexpr double hubRadius = 7.0;
} // namespace icon

QImage iconImage(int size)
{
    using namespace icon;
    QImage canvas = blankImage(size, QImage::Format_ARGB32_Premultiplied, redRgb);
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::Antialiasing);
    const double scale = size / 128.0;
    painter.scale(scale, scale);
    const auto width = [scale](double units, double minPixels) {
        return std::max(units, minPixels / scale);
    };
    const QColor white(whiteRgb);
    const QPointF centre(centreX, centreY);

    QPen arcPen(white, width(arcWidth, 1.5));
    arcPen.setCapStyle(Qt::FlatCap);
    painter.setPen(arcPen);
    painter.setBrush(Qt::NoBrush);
    const QRectF circle(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
    painter.drawArc(circle, arcStart * 16, arcSpan * 16);

    const double headHalf = width(arrowHeadHalf, 2.5);
    const double headLength = width(arrowHeadLength, 3.5);
    const double left = centre.x() - radius;
    painter.setPen(Qt::NoPen);
    painter.setBrush(white);
    painter.drawPolygon(QPolygonF{{left - headHalf, centre.y() - 0.5},
                                  {left + headHalf, centre.y() - 0.5},
                                  {left, centre.y() + headLength}});

    QPen handPen(white, width(handWidth, 2.0));
    handPen.setCapStyle(Qt::RoundCap);
    painter.setPen(handPen);
    painter.drawLine(centre, centre - QPointF(0.0, longHand));
    painter.drawLine(centre, centre + QPointF(shortHand * std::cos(shortHandAngle),
                                              shortHand * std::sin(shortHandAngle)));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(centre, width(hubRadius, 1.2), width(hubRadius, 1.2));
    painter.end();
    return canvas.convertToFormat(QImage::Format_ARGB32);
}

// A coordinate for the SVG text: fixed three decimals, trailing zeros cut,
// and never "-0", so the text does not depend on the C library's defaults.
QString svgNumber(double value)
{
    QString text = QString::number(value, 'f', 3);
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(u'.'))
        text.chop(1);
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

// The same icon as scalable text, for desktops that draw icons at any size.
QByteArray iconSvg()
{
    using namespace icon;
    const auto point = [](double x, double y) { return svgNumber(x) + u',' + svgNumber(y); };
    // Qt's angles go anticlockwise with y up; on the SVG's y-down canvas
    // that is the negative sweep, and a span over 180 degrees is the large arc.
    const auto onCircle = [](int degrees) {
        const double radians = degrees * std::numbers::pi / 180.0;
        return QPointF(centreX + radius * std::cos(radians), centreY - radius * std::sin(radians));
    };
    const QPointF arcFrom = onCircle(arcStart);
    const QPointF arcTo = onCircle(arcStart + arcSpan);
    const double left = centreX - radius;
    const QPointF shortEnd(centreX + shortHand * std::cos(shortHandAngle),
                           centreY + shortHand * std::sin(shortHandAngle));

    QString svg;
    svg += QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                          "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" "
                          "width=\"128\" height=\"128\" viewBox=\"0 0 128 128\">\n"
                          "  <title>Velto</title>\n"
                          "  <rect width=\"128\" height=\"128\" fill=\"#ff0000\"/>\n");
    svg += QStringLiteral("  <path d=\"M %1 A %2 %2 0 %3 0 %4\" fill=\"none\" stroke=\"#ffffff\" "
                          "stroke-width=\"%5\" stroke-linecap=\"butt\"/>\n")
               .arg(point(arcFrom.x(), arcFrom.y()), svgNumber(radius),
                    QLatin1String(arcSpan > 180 ? "1" : "0"), point(arcTo.x(), arcTo.y()),
                    svgNumber(arcWidth));
    svg += QStringLiteral("  <polygon points=\"%1 %2 %3\" fill=\"#ffffff\"/>\n")
               .arg(point(left - arrowHeadHalf, centreY - 0.5),
                    point(left + arrowHeadHalf, centreY - 0.5),
                    point(left, centreY + arrowHeadLength));
    svg += QStringLiteral("  <path d=\"M %1 L %2 M %1 L %3\" fill=\"none\" stroke=\"#ffffff\" "
                          "stroke-width=\"%4\" stroke-linecap=\"round\"/>\n")
               .arg(point(centreX, centreY), point(centreX, centreY - longHand),
                    point(shortEnd.x(), shortEnd.y()), svgNumber(handWidth));
    svg += QStringLiteral("  <circle cx=\"%1\" cy=\"%2\" r=\"%3\" fill=\"#ffffff\"/>\n")
               .arg(svgNumber(centreX), svgNumber(centreY), svgNumber(hubRadius));
    svg += QStringLiteral("</svg>\n");
    return svg.toUtf8();
}

// ---------------------------------------------------------------- binaries

void putLe16(QByteArray &out, unsigned value)
{
    out.append(char(value & 0xFF));
    out.append(char((value >> 8) & 0xFF));
}

void putLe32(QByteArray &out, std::uint32_t value)
{
    putLe16(out, value & 0xFFFF);
    putLe16(out, value >> 16);
}

QByteArray pngBytes(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (!writer.write(image))
        throw Failure("PNG encoding failed: " + writer.errorString().toStdString());
    return bytes;
}

// One icon image as a DIB: header with doubled height (colour plus mask),
// colour rows bottom-up, then the 1-bit AND mask with rows padded to 32 bits.
QByteArray iconDib(const QImage &argb, int bitCount)
{
    const int size = argb.width();
    const int colourRow = ((size * bitCount + 31) / 32) * 4;
    const int maskRow = ((size + 31) / 32) * 4;
    const int imageBytes = (colourRow + maskRow) * size;

    QByteArray out;
    putLe32(out, 40);
    putLe32(out, std::uint32_t(size));
    putLe32(out, std::uint32_t(2 * size));
    putLe16(out, 1);
    putLe16(out, unsigned(bitCount));
    putLe32(out, 0); // BI_RGB
    putLe32(out, std::uint32_t(imageBytes));
    putLe32(out, 0);
    putLe32(out, 0);
    putLe32(out, 0);
    putLe32(out, 0);

    // Pixels the mask marks transparent must be black in the colour
    // bitmap, or the XOR step would tint the background.
    const auto transparent = [](QRgb pixel) { return qAlpha(pixel) < 128; };
    for (int y = size - 1; y >= 0; --y) {
        const auto *line = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
        QByteArray row;
        for (int x = 0; x < size; ++x) {
            const QRgb pixel = line[x];
            const bool hidden = bitCount == 24 && transparent(pixel);
            row.append(char(hidden ? 0 : qBlue(pixel)));
            row.append(char(hidden ? 0 : qGreen(pixel)));
            row.append(char(hidden ? 0 : qRed(pixel)));
            if (bitCount == 32)
                row.append(char(qAlpha(pixel)));
        }
        row.append(QByteArray(colourRow - row.size(), '\0'));
        out.append(row);
    }
    for (int y = size - 1; y >= 0; --y) {
        const auto *line = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
        QByteArray row(maskRow, '\0');
        for (int x = 0; x < size; ++x) {
            if (transparent(line[x]))
                row[x / 8] = char(row[x / 8] | (0x80 >> (x % 8)));
        }
        out.append(row);
    }
    return out;
}

// A .ico with every size twice: 32-bit with alpha for current Windows and
// 24-bit plus mask for anything that cannot use alpha.
// An .ico of the images, each as 32-bit with alpha and as 24-bit with mask;
// the one of 256 pixels, for Explorer's large icons and the Start menu's
// tiles, as a PNG, which every Windows since Vista reads and which keeps it
// small.
QByteArray icoFile(const std::vector<QImage> &images, const QImage &large)
{
    struct Entry {
        int size;
        int bitCount;
        QByteArray dib;
    };
    std::vector<Entry> entries;
    for (const QImage &image : images) {
        for (int bitCount : {32, 24})
            entries.push_back({image.width(), bitCount, iconDib(image, bitCount)});
    }
    entries.insert(entries.begin(), {large.width(), 32, pngBytes(large)});

    QByteArray out;
    putLe16(out, 0);
    putLe16(out, 1); // icon, not cursor
    putLe16(out, unsigned(entries.size()));
    std::uint32_t offset = 6 + 16 * std::uint32_t(entries.size());
    for (const Entry &entry : entries) {
        // 256 is written as 0.
        out.append(char(entry.size & 0xff));
        out.append(char(entry.size & 0xff));
        out.append('\0'); // no palette
        out.append('\0');
        putLe16(out, 1);
        putLe16(out, unsigned(entry.bitCount));
        putLe32(out, std::uint32_t(entry.dib.size()));
        putLe32(out, offset);
        offset += std::uint32_t(entry.dib.size());
    }
    for (const Entry &entry : entries)
        out.append(entry.dib);
    return out;
}

// ------------------------------------------------------------------ sounds

// Small LCG (Numerical Recipes constants) so the noise never depends on the
// standard library's generators.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : m_state(seed) {}

    // Triangular noise in [-peak, peak].
    int next(int peak)
    {
        return int(draw() % unsigned(peak + 1)) - int(draw() % unsigned(peak + 1));
    }

    // Uniform in [-1, 1).
    double unit() { return draw() / double(1 << 23) - 1.0; }

private:
    std::uint32_t draw()
    {
        m_state = m_state * 1664525u + 1013904223u;
        return m_state >> 8;
    }

    std::uint32_t m_state;
};

// Header exactly 44 bytes. An odd data size gets no pad byte, so the RIFF
// size always equals the file size less 8.
QByteArray riffWave(int channels, int rate, int bits, const QByteArray &data)
{
    const int blockAlign = channels * bits / 8;
    QByteArray out("RIFF");
    putLe32(out, std::uint32_t(36 + data.size()));
    out.append("WAVEfmt ");
    putLe32(out, 16);
    putLe16(out, 1); // PCM
    putLe16(out, unsigned(channels));
    putLe32(out, std::uint32_t(rate));
    putLe32(out, std::uint32_t(rate * blockAlign));
    putLe16(out, unsigned(blockAlign));
    putLe16(out, unsigned(bits));
    out.append("data");
    putLe32(out, std::uint32_t(data.size()));
    out.append(data);
    return out;
}

// A struck-object click: an immediate full swing of a damped resonance plus
// a short burst of noise, both decaying fast.
double click(double t, double frequency, double tau, Noise &noise)
{
    const double ring = std::exp(-t / tau) * std::cos(2 * std::numbers::pi * frequency * t);
    const double burst = 0.35 * std::exp(-t / (tau / 3)) * noise.unit();
    return ring + burst;
}

// Start cue: 16-bit stereo at 22050 Hz, a near-silent lead-in, then a click.
QByteArray startCue()
{
    constexpr int rate = 22050;
    constexpr int frames = 12376 / 4;
    constexpr int clickAt = 1544; // 70 ms
    Noise noise(0x5EED0001u);
    QByteArray data;
    for (int i = 0; i < frames; ++i) {
        const double t = double(i - clickAt) / rate;
        for (double gain : {1.0, 0.9}) {
            double value = noise.next(3);
            if (i >= clickAt)
                value += 22000.0 * gain * click(t, 1800.0, 0.004, noise);
            const long sample = std::clamp(std::lround(value), -32768L, 32767L);
            putLe16(data, unsigned(sample) & 0xFFFF);
        }
    }
    return riffWave(2, rate, 16, data);
}

// Alarm: a 2.2 kHz burst decaying to about a tenth by 40 ms, so the tone
// is still clear over a noisy recording for that long.
QByteArray alarm()
{
    constexpr int rate = 16000;
    constexpr int samples = 726;
    QByteArray data;
    for (int i = 0; i < samples; ++i) {
        const double t = double(i) / rate;
        const double value =
            127.0 * std::exp(-t / 0.018) * std::sin(2 * std::numbers::pi * 2200.0 * t);
        data.append(char(128 + std::lround(value)));
    }
    return riffWave(1, rate, 8, data);
}

// Stop cue: 8-bit mono at 16 kHz, quiet noise with a click at 80 ms.
QByteArray stopCue()
{
    constexpr int rate = 16000;
    constexpr int samples = 3199;
    constexpr int clickAt = 1280; // 80 ms
    Noise noise(0x5EED0003u);
    QByteArray data;
    for (int i = 0; i < samples; ++i) {
        double value = 128.0 + noise.next(1);
        if (i >= clickAt)
            value += 110.0 * click(double(i - clickAt) / rate, 1100.0, 0.005, noise);
        data.append(char(std::clamp(std::lround(value), 0L, 255L)));
    }
    return riffWave(1, rate, 8, data);
}

// ------------------------------------------------------------------- texts

// Exec starts the timer in its own data folder, made when missing: it writes
// its sound files into the current folder, which for a menu launch is the
// home folder. The shell line is one double-quoted argument, so its quotes,
// dollars and backslashes carry a backslash, and each backslash is doubled
// again as the file's string escape. It runs
//   d="${XDG_DATA_HOME:-$HOME/.local/share}/velto" && mkdir -p "$d" && cd "$d" && exec velto
// with the arguments of the entry or action appended. TryExec keeps menus
// from listing the entry where velto is not installed.
constexpr char desktopExec[] =
    R"(Exec=sh -c "d=\\"\\${XDG_DATA_HOME:-\\$HOME/.local/share}/velto\\" && mkdir -p \\"\\$d\\" && cd \\"\\$d\\" && exec velto)";

// The Russian of the quick starts' titles: the program's own translations,
// compiled from translations/velto_ru.ts into this tool.
QByteArray russianTitle(const QTranslator &russian, const char *title)
{
    const QString text = russian.translate(velto::quickStartContext, title);
    if (text.isEmpty())
        throw Failure(std::string("no Russian translation of \"") + title + "\"");
    return text.toUtf8();
}

QByteArray desktopEntry(const QTranslator &russian)
{
    QByteArray entry = R"([Desktop Entry]
Type=Application
Name=Velto
Name[ru]=Таймер Velto
GenericName=Countdown timer
GenericName[ru]=Таймер обратного отсчёта
Comment=Count down a set time and sound an alarm
Comment[ru]=Отсчитывает заданное время и подаёт звуковой сигнал
TryExec=velto
)";
    entry += desktopExec;
    entry += "\"\n";
    entry += R"(Icon=velto
Terminal=false
Categories=Utility;Clock;Qt;
StartupWMClass=velto
Actions=)";
    // The quick starts, which a dock or launcher offers on a right click.
    for (const velto::QuickStartEntry &start : velto::quickStarts)
        entry += QByteArray(start.id) + ';';
    entry += '\n';
    for (const velto::QuickStartEntry &start : velto::quickStarts) {
        entry += QByteArray("\n[Desktop Action ") + start.id + "]\nName=" + start.title +
                 "\nName[ru]=" + russianTitle(russian, start.title) + '\n' + desktopExec + ' ' +
                 start.arguments + "\"\n";
    }
    return entry;
}

constexpr char manifestXml[] = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<assembly xmlns="urn:schemas-microsoft-com:asm.v1" manifestVersion="1.0">
  <dependency>
    <dependentAssembly>
      <assemblyIdentity
          type="win32"
          name="Microsoft.Windows.Common-Controls"
          version="6.0.0.0"
          processorArchitecture="*"
          publicKeyToken="6595b64144ccf1df"
          language="*"/>
    </dependentAssembly>
  </dependency>
  <!-- Made for Windows 10 and 11 (one id for both): Windows runs it without
       the compatibility layer of older systems and reports its own version. -->
  <compatibility xmlns="urn:schemas-microsoft-com:compatibility.v1">
    <application>
      <supportedOS Id="{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"/>
    </application>
  </compatibility>
  <!-- Sharp at every scale from the first instant: a box shown before Qt
       starts (the command line's) is drawn at the screen's own density.
       Per monitor (v2) where Windows has it, per monitor (v1) before. -->
  <application xmlns="urn:schemas-microsoft-com:asm.v3">
    <windowsSettings>
      <dpiAware xmlns="http://schemas.microsoft.com/SMI/2005/WindowsSettings">true/pm</dpiAware>
      <dpiAwareness xmlns="http://schemas.microsoft.com/SMI/2016/WindowsSettings">PerMonitorV2, PerMonitor</dpiAwareness>
    </windowsSettings>
  </application>
  <trustInfo xmlns="urn:schemas-microsoft-com:asm.v3">
    <security>
      <requestedPrivileges>
        <requestedExecutionLevel level="asInvoker" uiAccess="false"/>
      </requestedPrivileges>
    </security>
  </trustInfo>
</assembly>
)";

// Numeric flags instead of winver.h names, so the script needs no include
// path with either rc.exe or windres. A template: the build fills in the
// project's version, and finds the icon and manifest on its include path.
constexpr char resourceScript[] = R"(#pragma code_page(65001)

MAINICON ICON "velto.ico"

// RT_MANIFEST, resource 1: the manifest of the executable itself.
1 24 "velto.manifest"

1 VERSIONINFO
FILEVERSION @PROJECT_VERSION_MAJOR@,@PROJECT_VERSION_MINOR@,@PROJECT_VERSION_PATCH@,@PROJECT_VERSION_TWEAK@
PRODUCTVERSION @PROJECT_VERSION_MAJOR@,@PROJECT_VERSION_MINOR@,@PROJECT_VERSION_PATCH@,@PROJECT_VERSION_TWEAK@
FILEFLAGSMASK 0x3F
FILEFLAGS 0x0
FILEOS 0x40004
FILETYPE 0x1
FILESUBTYPE 0x0
BEGIN
    BLOCK "StringFileInfo"
    BEGIN
        BLOCK "041904E3"
        BEGIN
            VALUE "CompanyName", "Velto developers"
            VALUE "FileDescription", "Timer (countdown) \\ Таймер обратного отсчета"
            VALUE "FileVersion", "@PROJECT_VERSION@"
            VALUE "InternalName", ""
            VALUE "LegalCopyright", "Copyright (C) 2026 Velto developers"
            VALUE "OriginalFilename", "Velto.exe"
            VALUE "ProductName", "Velto"
            VALUE "ProductVersion", "@PROJECT_VERSION_MAJOR@.@PROJECT_VERSION_MINOR@"
            VALUE "Comments", "Timer (countdown) \\ Таймер обратного отсчета"
        END
    END
    BLOCK "VarFileInfo"
    BEGIN
        VALUE "Translation", 0x0419, 1251
    END
END
)";

// ------------------------------------------------------------------ output

class Output {
public:
    explicit Output(const QString &root) : m_root(root) {}

    void write(const QString &relative, const QByteArray &bytes) const
    {
        const QString path = m_root.filePath(relative);
        if (!QDir().mkpath(QFileInfo(path).path()))
            throw Failure("cannot create the folder of " + path.toStdString());
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            file.write(bytes) != bytes.size() || !file.flush())
            throw Failure("cannot write " + path.toStdString() + ": " +
                          file.errorString().toStdString());
    }

private:
    QDir m_root;
};

void generate(const Output &out)
{
    QTranslator russian;
    if (!russian.load(QStringLiteral(":/i18n/velto_ru.qm")))
        throw Failure("cannot read the compiled translations/velto_ru.ts");

    for (int density : {1, 2}) {
        // Qt's naming for a picture made for device pixel ratio 2.
        const QString suffix = density == 1 ? QString() : QStringLiteral("@2x");
        const auto name = [&suffix](const char *base) {
            return QStringLiteral("images/%1%2.png").arg(QLatin1String(base), suffix);
        };
        out.write(name("start"), pngBytes(startPicture(density)));
        out.write(name("stop"), pngBytes(stopPicture(density)));
        out.write(name("bell-off"), pngBytes(bellPicture(false, density)));
        out.write(name("bell-on"), pngBytes(bellPicture(true, density)));
    }

    out.write("sounds/start.wav", startCue());
    out.write("sounds/alarm.wav", alarm());
    out.write("sounds/stop.wav", stopCue());

    std::vector<QImage> icons;
    for (int size : {128, 64, 48, 40, 32, 24, 20, 16}) {
        icons.push_back(iconImage(size));
        out.write(QString("icons/velto-%1.png").arg(size), pngBytes(icons.back()));
    }
    const QImage large = iconImage(256);
    out.write("velto.ico", icoFile(icons, large));
    out.write("icons/velto-256.png", pngBytes(large));
    out.write("icons/velto.svg", iconSvg());

    out.write("velto.desktop", desktopEntry(russian));
    out.write("velto.manifest", manifestXml);
    out.write("velto.rc.in", resourceScript);
}

} // namespace

int main(int argc, char *argv[])
{
    // Plain raster painting on QImage needs no application object and no
    // display, so the generator runs anywhere, headless included.
    if (argc != 2) {
        std::fprintf(stderr, "usage: velto-generate RESOURCES-FOLDER\n");
        return 2;
    }
    try {
        generate(Output(QString::fromLocal8Bit(argv[1])));
    } catch (const Failure &failure) {
        std::fprintf(stderr, "velto-generate: %s\n", failure.what());
        return 1;
    }
    return 0;
}
