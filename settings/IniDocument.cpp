/*
 * Turns the bytes of an INI file into an ordered list of sections and lines, and back. Parsing
 * picks the encoding from the byte-order mark or by trying the system's, and remembers it in
 * m_encoding, which serialize() uses to write the text back. Lookups and changes in between go
 * through findSection(), so reading and writing agree on which section a name means.
 */
#include "settings/IniDocument.h"

#include "base/Trimmed.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace velto {

namespace {

// parse() cuts the mark off before decoding and serialize() puts it back, so it never becomes part
// of the first line's text.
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

    // After these two steps CR LF, a lone CR and a lone LF each end a line, so one split on LF is
    // enough.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    Section *current = nullptr;
    for (const QString &raw : text.split(QLatin1Char('\n'))) {
        const QString line = trimmed(raw);
        // A semicolon counts only at the start of a line: in "a=1;2" it belongs to the value.
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')))
            continue;
        // Both brackets are needed; "[Main" without the closing one is kept as a plain line of the
        // section before it.
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            // A repeated header makes a second section of the same name. It is written back, but
            // findSection() stops at the first.
            doc.m_sections.push_back({trimmed(line.mid(1, line.size() - 2)), {}});
            // Taken anew after each push_back, which may move the sections and leave an older
            // pointer dangling.
            current = &doc.m_sections.back();
            continue;
        }
        // Lines ahead of the first header belong to no section and are dropped, so they are not
        // written back.
        if (!current)
            continue;
        // The first "=" divides the line: "a = b=c" gives the key "a" and the value "b=c".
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
        // parse() skips this empty line, so repeated loading and saving does not pile up more of
        // them.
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

// The pointer holds only until a section is added to m_sections.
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

// A key stored as "key=" yields an empty string; nullopt means that the section or the key is
// absent.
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
    // Of duplicate keys only the first is changed, the same one that value() returns.
    for (Line &line : s->lines) {
        if (line.entry && sameName(line.key, key)) {
            line.key = key;
            line.value = value;
            return;
        }
    }
    s->lines.push_back({true, key, value});
}

// Names come in document order, repeated ones included.
QStringList IniDocument::sectionNames() const
{
    QStringList names;
    for (const Section &section : m_sections)
        names << section.name;
    return names;
}

} // namespace velto
