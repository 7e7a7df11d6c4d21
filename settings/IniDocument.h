#pragma once

// An INI document held in memory. Qt's QSettings changes letter case, quoting
// and comments, so the document is our own: every section and entry is kept
// as read (trimmed), comments and blank lines are dropped, names are matched
// ignoring case, values verbatim.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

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

} // namespace velto
