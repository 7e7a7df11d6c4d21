#pragma once

// The settings file, Velto.ini: read once at start-up and written back once
// at shut-down.

#include "settings/IniDocument.h"
#include "settings/SettingsPlace.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

class QSaveFile;

namespace velto {

// The settings file, Velto.ini: one document, read at start-up and written back once.
class SettingsFile {
public:
    static constexpr const char *fileName = "Velto.ini";

    // The file's place as chooseSettingsPlace() finds it on this system
    // (created on the first write there). Reads nothing yet.
    SettingsFile(const QString &exeDir, const QString &configDir);
    explicit SettingsFile(const SettingsPlace &place);
    SettingsFile(const SettingsFile &) = delete;
    SettingsFile &operator=(const SettingsFile &) = delete;
    // Writes the document when flushOnDestroy is set.
    ~SettingsFile();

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
    // is tried again, commitTries times in all, commitPauseMs apart (pause):
    // a file held open by another program for a moment is written all the
    // same. Skipped when read-only or unreadable.
    void flush();
    static constexpr int commitTries = 6;
    static constexpr std::uint32_t commitPauseMs = 100;

    bool flushOnDestroy = true;
    // Puts the written temporary file in the settings file's place: by
    // default QSaveFile::commit(), a rename over the old file. Returns why it
    // failed, or an empty text once the file is in place. Tests refuse the
    // rename here.
    std::function<QString(QSaveFile &file)> commit;
    // Waits between two tries; tests record it instead.
    std::function<void(std::uint32_t ms)> pause;

private:
    // No place (the system names no folder for it): nothing is read or written.
    bool writable() const { return !m_fileName.isEmpty() && !m_readOnly && !m_unreadable; }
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
