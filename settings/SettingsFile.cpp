#include "settings/SettingsFile.h"

#include "base/Error.h"
#include "base/Trimmed.h"
#include "platform/Folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QThread>

#include <new>

namespace velto {

namespace {

// The settings file's texts, in the context of the stored values' own.
struct Texts {
    Q_DECLARE_TR_FUNCTIONS(Settings)
};

// The most a settings file may hold: thousands of times what the timer
// writes, so one this large is no settings file, and reading it whole would
// only cost memory.
constexpr qint64 mostBytes = 4 * 1024 * 1024;

QString shown(const QString &fileName)
{
    return QDir::toNativeSeparators(fileName);
}

} // namespace

SettingsFile::SettingsFile(const QString &exeDir, const QString &configDir)
    : SettingsFile(chooseSettingsPlace(settingsFacts(exeDir, configDir)))
{
}

SettingsFile::SettingsFile(const SettingsPlace &place)
    : commit([](QSaveFile &file) {
          if (file.commit())
              return QString();
          const QString reason = file.errorString();
          //: Why the settings file could not be written, when the system gives no
          //: reason: the new file could not take the old one's place.
          return reason.isEmpty() ? Texts::tr("the file could not be put in place") : reason;
      }),
      pause([](std::uint32_t ms) { QThread::msleep(ms); }), m_fileName(place.file),
      m_seedFrom(place.seedFrom), m_inConfigDir(place.inConfigDir)
{
}

SettingsFile::~SettingsFile()
{
    if (flushOnDestroy)
        flush();
}

void SettingsFile::load()
{
    if (m_fileName.isEmpty())
        return;
    QFileInfo info(m_fileName);
    const bool seeded = !info.exists() && !m_seedFrom.isEmpty() && QFileInfo::exists(m_seedFrom);
    if (!info.exists() && !seeded)
        return;
    // The values move over from the file that can no longer be written; the
    // new file is written in the encoding that one had.
    const QString source = seeded ? m_seedFrom : m_fileName;
    if (seeded)
        info = QFileInfo(source);

    // What cannot be seen must not be overwritten with the defaults.
    auto fail = [this, &source](const QString &reason) {
        m_unreadable = true;
        //: %1 the settings file, %2 why: "it is a folder, not a file", or the
        //: system's reason.
        throw Error(
            Texts::tr("Cannot read the settings file \"%1\": %2.").arg(shown(source), reason));
    };
    if (info.isDir())
        //: Completes "Cannot read the settings file "x": %2.".
        fail(Texts::tr("it is a folder, not a file"));
    // A device or a pipe (a link to /dev/zero) may never end or never answer.
    if (!info.isFile())
        //: Completes "Cannot read the settings file "x": %2.": a device, a
        //: pipe or a socket.
        fail(Texts::tr("it is not a regular file"));
    //: Completes "Cannot read the settings file "x": %2.".
    const QString tooLarge = Texts::tr("it is larger than 4 MB");
    if (info.size() > mostBytes)
        fail(tooLarge);
    QFile file(source);
    if (!file.open(QIODevice::ReadOnly))
        fail(file.errorString());
    // No more than the limit, should the file grow meanwhile.
    QByteArray bytes;
    try {
        bytes = file.read(mostBytes + 1);
        if (file.error() != QFileDevice::NoError)
            fail(file.errorString());
        if (bytes.size() > mostBytes)
            fail(tooLarge);
        m_doc = IniDocument::parse(bytes);
    } catch (const std::bad_alloc &) {
        //: Completes "Cannot read the settings file "x": %2.".
        fail(Texts::tr("there is not enough memory to read it"));
    }
    m_readOnly = !seeded && !anyWriteBit(info);
}

bool SettingsFile::contains(const QString &section, const QString &key) const
{
    return m_doc.value(section, key).has_value();
}

std::optional<QString> SettingsFile::readString(const QString &section, const QString &key) const
{
    return m_doc.value(section, key);
}

std::optional<bool> SettingsFile::readBoolean(const QString &section, const QString &key) const
{
    const std::optional<QString> text = m_doc.value(section, key);
    if (!text)
        return std::nullopt;
    for (const char *word : {"TRUE", "YES", "Y"}) {
        if (text->compare(QLatin1String(word), Qt::CaseInsensitive) == 0)
            return true;
    }
    for (const char *word : {"FALSE", "NO", "N"}) {
        if (text->compare(QLatin1String(word), Qt::CaseInsensitive) == 0)
            return false;
    }
    if (text->isEmpty())
        return false;
    bool ok = false;
    const int number = text->toInt(&ok);
    if (!ok)
        return std::nullopt;
    return number != 0;
}

void SettingsFile::writeString(const QString &section, const QString &key, const QString &value)
{
    if (writable())
        m_doc.setValue(section, key, value);
}

void SettingsFile::writeBoolean(const QString &section, const QString &key, bool value)
{
    writeString(section, key, value ? QStringLiteral("TRUE") : QStringLiteral("FALSE"));
}

void SettingsFile::flush()
{
    if (!writable())
        return;

    // No box at shut-down: one line for whoever started the timer from a
    // terminal or reads the session log.
    auto report = [this](QString reason) {
        reason.replace(QLatin1Char('\n'), QLatin1Char(' '));
        //: A line on standard error, after "velto: " (the program's name,
        //: as command-line programs begin their messages). %1 the settings
        //: file, %2 why.
        reportSettingsFailure(
            QLatin1String("velto: ") +
            Texts::tr("cannot write the settings file \"%1\": %2").arg(shown(m_fileName), reason) +
            QLatin1Char('\n'));
    };

    const QString folder = QFileInfo(m_fileName).absolutePath();
    if (m_inConfigDir && !QDir().mkpath(folder)) {
        //: Completes "cannot write the settings file "x": %2".
        report(Texts::tr("the folder \"%1\" cannot be created").arg(shown(folder)));
        return;
    }
    const QByteArray bytes = m_doc.serialize();
    // Another program may hold the file open for a moment (a virus scanner,
    // a synchronised folder's client): on Windows the rename onto it then
    // fails with access denied or a sharing violation. A failed commit takes
    // its temporary file away, so each try writes the whole file again.
    for (int tries = 1;; ++tries) {
        QString reason;
        const Written written = writeOnce(bytes, reason);
        if (written == Written::Yes)
            return;
        if (written == Written::No || tries == commitTries) {
            report(reason);
            return;
        }
        pause(commitPauseMs);
    }
}

// A temporary file renamed over the old one: a crash leaves one or the other.
SettingsFile::Written SettingsFile::writeOnce(const QByteArray &bytes, QString &reason)
{
    QSaveFile file(m_fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        reason = file.errorString();
        return Written::No;
    }
    // Unbuffered, each write checked: when a buffered write fails part-way
    // (disk full, size limit), commit() still renames the cut-off file.
    for (qsizetype done = 0; done < bytes.size();) {
        const qint64 n = file.write(bytes.constData() + done, bytes.size() - done);
        if (n <= 0) {
            reason = file.errorString();
            file.cancelWriting();
            return Written::No;
        }
        done += n;
    }
    reason = commit(file);
    return reason.isEmpty() ? Written::Yes : Written::NotCommitted;
}

} // namespace velto
