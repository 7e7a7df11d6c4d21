#pragma once

// The settings file: an INI document held in memory, and the back end that
// reads it once at start-up and writes it back once at shut-down.
//
// Qt's QSettings changes letter case, quoting and comments, so the document is
// our own: every section and entry is kept as read (trimmed), comments and
// blank lines are dropped, names are matched ignoring case, values verbatim.

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class QSaveFile;

namespace velto {

class IniDocument {
public:
    // The encoding the file is written back in. A file read with a byte-order
    // mark keeps it. A file without one is in the system's 8-bit encoding
    // (UTF-8 on Linux, the ANSI code page on Windows), and so is a new file;
    // one that is not valid text in it (a Windows-1251 file brought to Linux)
    // is kept as bytes, each read as one character and written back as it was.
    enum class Encoding { Local8Bit, Utf8, Utf16LE, Utf16BE, Bytes };

    IniDocument() = default;
    static IniDocument parse(const QByteArray &bytes);

    // For each section "[name]", its lines "key=value" and plain lines as read,
    // then an empty line; CR LF line ends.
    QByteArray serialize() const;
    Encoding encoding() const { return m_encoding; }

    std::optional<QString> value(const QString &section, const QString &key) const;
    // An existing key keeps its place and takes the given letter case; a new
    // key goes to the end of its section, a new section to the end.
    void setValue(const QString &section, const QString &key, const QString &value);

    QStringList sectionNames() const;

private:
    struct Line {
        bool entry = false;
        QString key; // the whole text for a plain line
        QString value;
    };
    struct Section {
        QString name;
        std::vector<Line> lines;
    };

    Section *findSection(const QString &name);
    const Section *findSection(const QString &name) const;

    std::vector<Section> m_sections;
    Encoding m_encoding = Encoding::Local8Bit;
};

// What decides where the settings file lies.
struct SettingsFacts {
    QString exeDir;    // the executable's folder
    QString configDir; // the user's configuration folder
    // The executable's folder is the installed programs' folder (/usr/bin):
    // the package manager's, never the settings' place, for root neither.
    bool installed = false;
    bool besideExists = false;     // a Velto.ini stands in exeDir
    bool besideReadOnly = false;   // ... without write permission
    bool exeDirTakesFiles = false; // a file can be created in exeDir now
    // A Velto.ini in a folder that takes no file is not the place to write:
    // left by one elevated run in Program Files, it would swallow every later
    // change. Windows only: elsewhere such a file is the administrator's.
    bool leaveUnwritableFolders = false;
};

// Where the settings file lies, and what it starts from.
struct SettingsPlace {
    QString file;
    bool inConfigDir = false;
    // Read instead when file does not exist yet, so the settings move over
    // with their values; empty for none.
    QString seedFrom;
    bool operator==(const SettingsPlace &) const = default;
};

// Beside the executable when a file is there or the folder takes one, else in
// the configuration folder; see SettingsFacts for the two exceptions.
SettingsPlace chooseSettingsPlace(const SettingsFacts &facts);
// The facts of this system for the two folders.
SettingsFacts settingsFacts(const QString &exeDir, const QString &configDir);

// The settings file, Velto.ini: one document, read at start-up and written back once.
class SettingsFile : public QObject {
public:
    static constexpr const char *fileName = "Velto.ini";

    // The file's place as chooseSettingsPlace() finds it on this system
    // (created on the first write there). Reads nothing yet.
    SettingsFile(const QString &exeDir, const QString &configDir, QObject *parent = nullptr);
    explicit SettingsFile(const SettingsPlace &place, QObject *parent = nullptr);
    // Writes the document when flushOnDestroy is set.
    ~SettingsFile() override;

    // Reads the file if it exists. A file that exists but cannot be read
    // throws velto::Error naming the file and the reason; the storage then
    // keeps the defaults and never writes the file during this run.
    void load();

    QString fullFileName() const { return m_fileName; }
    // The file existed at load without any write permission bit.
    bool readOnly() const { return m_readOnly; }
    // The file existed at load but could not be read.
    bool unreadable() const { return m_unreadable; }

    bool contains(const QString &section, const QString &key) const;
    std::optional<QString> readString(const QString &section, const QString &key) const;
    // TRUE, YES, Y are true and FALSE, NO, N false, ignoring case; otherwise
    // an integer, empty or 0 being false. Anything else gives no value.
    std::optional<bool> readBoolean(const QString &section, const QString &key) const;
    // Writes are skipped when the file is read-only or was unreadable.
    void writeString(const QString &section, const QString &key, const QString &value);
    void writeBoolean(const QString &section, const QString &key, bool value);

    // Replaces the file with the document in one step: a failure leaves the old
    // file and reports one line (reportSettingsFailure). A commit that fails
    // is tried again, CommitTries times in all, CommitPauseMs apart (the
    // platform's sleep): a file held open by another program for a moment
    // is written all the same. Skipped when read-only or unreadable.
    void flush();
    static constexpr int CommitTries = 6;
    static constexpr std::uint32_t CommitPauseMs = 100;

    bool flushOnDestroy = true;
    // Puts the written temporary file in the settings file's place: by
    // default QSaveFile::commit(), a rename over the old file. Returns why it
    // failed, or an empty text once the file is in place. Tests refuse the
    // rename here.
    std::function<QString(QSaveFile &file)> commit;

    const IniDocument &document() const { return m_doc; }

private:
    bool writable() const { return !m_readOnly && !m_unreadable; }
    // One try: the whole file written, then committed; the reason set
    // unless Yes.
    enum class Written { Yes, NotCommitted, No };
    Written writeOnce(const QByteArray &bytes, QString &reason);

    IniDocument m_doc;
    QString m_fileName;
    QString m_seedFrom;
    bool m_inConfigDir = false;
    bool m_readOnly = false;
    bool m_unreadable = false;
};

} // namespace velto
