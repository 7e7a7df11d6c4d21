#include "settings/IniFile.h"

#include "platform/Blanks.h"

#include "platform/Error.h"
#include "platform/Folders.h"
#include "platform/Platform.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

namespace velto {

namespace {

// The settings file's texts, in the context of the stored values' own.
struct Texts {
    Q_DECLARE_TR_FUNCTIONS(Settings)
};

const QByteArray Utf8Mark("\xEF\xBB\xBF");
const QByteArray Utf16LEMark("\xFF\xFE");
const QByteArray Utf16BEMark("\xFE\xFF");

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QString decode(QStringConverter::Encoding encoding, QByteArrayView bytes)
{
    QStringDecoder decoder(encoding);
    return decoder(bytes);
}

QByteArray encode(QStringConverter::Encoding encoding, const QString &text)
{
    QStringEncoder encoder(encoding);
    return encoder(text);
}

} // namespace

IniDocument IniDocument::parse(const QByteArray &bytes)
{
    IniDocument doc;
    QString text;
    if (bytes.startsWith(Utf8Mark)) {
        doc.m_encoding = Encoding::Utf8;
        text = decode(QStringConverter::Utf8, QByteArrayView(bytes).sliced(Utf8Mark.size()));
    } else if (bytes.startsWith(Utf16LEMark)) {
        doc.m_encoding = Encoding::Utf16LE;
        text = decode(QStringConverter::Utf16LE, QByteArrayView(bytes).sliced(Utf16LEMark.size()));
    } else if (bytes.startsWith(Utf16BEMark)) {
        doc.m_encoding = Encoding::Utf16BE;
        text = decode(QStringConverter::Utf16BE, QByteArrayView(bytes).sliced(Utf16BEMark.size()));
    } else {
        // Stateless: a sequence cut off at the end of the file is an error too,
        // not input held back for more bytes that never come.
        QStringDecoder system(QStringConverter::System, QStringConverter::Flag::Stateless);
        text = system(bytes);
        // Bytes that are not text in the system's encoding would come back as
        // replacement characters; as Latin-1 every byte comes back as it was.
        if (system.hasError()) {
            doc.m_encoding = Encoding::Bytes;
            text = QString::fromLatin1(bytes);
        }
    }

    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    Section *current = nullptr;
    for (const QString &raw : text.split(QLatin1Char('\n'))) {
        const QString line = trimmed(raw);
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            doc.m_sections.push_back({trimmed(line.mid(1, line.size() - 2)), {}});
            current = &doc.m_sections.back();
            continue;
        }
        if (!current)
            continue;
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq < 0)
            current->lines.push_back({false, line, {}});
        else
            current->lines.push_back({true, trimmed(line.left(eq)), trimmed(line.mid(eq + 1))});
    }
    return doc;
}

QByteArray IniDocument::serialize() const
{
    const QString crlf = QStringLiteral("\r\n");
    QString text;
    for (const Section &section : m_sections) {
        text += QLatin1Char('[') + section.name + QLatin1Char(']') + crlf;
        for (const Line &line : section.lines)
            text += (line.entry ? line.key + QLatin1Char('=') + line.value : line.key) + crlf;
        text += crlf;
    }
    switch (m_encoding) {
    case Encoding::Utf8:
        return Utf8Mark + encode(QStringConverter::Utf8, text);
    case Encoding::Utf16LE:
        return Utf16LEMark + encode(QStringConverter::Utf16LE, text);
    case Encoding::Utf16BE:
        return Utf16BEMark + encode(QStringConverter::Utf16BE, text);
    case Encoding::Bytes:
        return text.toLatin1();
    case Encoding::Local8Bit:
        break;
    }
    return encode(QStringConverter::System, text);
}

IniDocument::Section *IniDocument::findSection(const QString &name)
{
    for (Section &section : m_sections) {
        if (sameName(section.name, name))
            return &section;
    }
    return nullptr;
}

const IniDocument::Section *IniDocument::findSection(const QString &name) const
{
    return const_cast<IniDocument *>(this)->findSection(name);
}

std::optional<QString> IniDocument::value(const QString &section, const QString &key) const
{
    if (const Section *s = findSection(section)) {
        for (const Line &line : s->lines) {
            if (line.entry && sameName(line.key, key))
                return line.value;
        }
    }
    return std::nullopt;
}

void IniDocument::setValue(const QString &section, const QString &key, const QString &value)
{
    Section *s = findSection(section);
    if (!s) {
        m_sections.push_back({section, {}});
        s = &m_sections.back();
    }
    for (Line &line : s->lines) {
        if (line.entry && sameName(line.key, key)) {
            line.key = key;
            line.value = value;
            return;
        }
    }
    s->lines.push_back({true, key, value});
}

QStringList IniDocument::sectionNames() const
{
    QStringList names;
    for (const Section &section : m_sections)
        names << section.name;
    return names;
}

namespace {

// Writable by the permission bits as well as for this user, so that a folder
// or file nobody may write counts as such for root too.
bool anyWriteBit(const QFileInfo &info)
{
    return info.permissions() &
           (QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther);
}

QString shown(const QString &fileName)
{
    return QDir::toNativeSeparators(fileName);
}

} // namespace

SettingsPlace chooseSettingsPlace(const SettingsFacts &facts)
{
    const QString beside =
        QDir(facts.exeDir).absoluteFilePath(QLatin1String(SettingsFile::fileName));
    const QString config =
        QDir(facts.configDir).absoluteFilePath(QLatin1String(SettingsFile::fileName));
    if (facts.installed)
        return {config, true, QString()};
    // A read-only file keeps its meaning: read where it is, never rewritten.
    if (facts.leaveUnwritableFolders && facts.besideExists && !facts.exeDirTakesFiles &&
        !facts.besideReadOnly)
        return {config, true, beside};
    // An installed program's folder (Program Files) is not the user's to
    // write.
    if (facts.besideExists || facts.exeDirTakesFiles)
        return {beside, false, QString()};
    return {config, true, QString()};
}

SettingsFacts settingsFacts(const QString &exeDir, const QString &configDir)
{
    const QFileInfo beside(QDir(exeDir).absoluteFilePath(QLatin1String(SettingsFile::fileName)));
    SettingsFacts facts;
    facts.exeDir = exeDir;
    facts.configDir = configDir;
    facts.installed = isInstalledProgramsFolder(exeDir);
    facts.besideExists = beside.exists();
    facts.besideReadOnly = facts.besideExists && !anyWriteBit(beside);
    facts.leaveUnwritableFolders = leavesUnwritableSettingsFolders();
    // The probe writes a file: only where its answer counts.
    const bool probe =
        !facts.installed &&
        (!facts.besideExists || (facts.leaveUnwritableFolders && !facts.besideReadOnly));
    facts.exeDirTakesFiles = probe && canCreateFilesIn(exeDir);
    return facts;
}

SettingsFile::SettingsFile(const QString &exeDir, const QString &configDir, QObject *parent)
    : SettingsFile(chooseSettingsPlace(settingsFacts(exeDir, configDir)), parent)
{
}

SettingsFile::SettingsFile(const SettingsPlace &place, QObject *parent)
    : QObject(parent), commit([](QSaveFile &file) {
          if (file.commit())
              return QString();
          const QString reason = file.errorString();
          //: Why the settings file could not be written, when the system gives no
          //: reason: the new file could not take the old one's place.
          return reason.isEmpty() ? Texts::tr("the file could not be put in place") : reason;
      }),
      m_fileName(place.file), m_seedFrom(place.seedFrom), m_inConfigDir(place.inConfigDir)
{
}

SettingsFile::~SettingsFile()
{
    if (flushOnDestroy)
        flush();
}

void SettingsFile::load()
{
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
    QFile file(source);
    if (!file.open(QIODevice::ReadOnly))
        fail(file.errorString());
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        fail(file.errorString());

    m_doc = IniDocument::parse(bytes);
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
        if (written == Written::No || tries == CommitTries) {
            report(reason);
            return;
        }
        platform().sleep(CommitPauseMs);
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
