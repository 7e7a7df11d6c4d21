// The settings document on any bytes: what it writes back reads again as the
// same sections and entries, and a file without a byte-order mark keeps the
// bytes of every section, entry and plain line it holds, as a reading of the
// format written out here, with its own trimming, says it must.

#include "settings/IniDocument.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace {

// Only where the system's 8-bit encoding is UTF-8 (below).
#ifndef Q_OS_WIN

// The format's own rule, kept apart from the program's: a blank is a byte of
// 32 or less, and the blanks at both ends of a line, a name or a value go. In
// UTF-8 the bytes of any other character are all above 127, so this holds for
// text read as characters as well.
QByteArray stripped(const QByteArray &text)
{
    const auto blank = [](char c) { return static_cast<unsigned char>(c) <= 32; };
    const auto first = std::find_if_not(text.begin(), text.end(), blank);
    const auto last = std::find_if_not(text.rbegin(), text.rend(), blank).base();
    return first < last ? QByteArray(first, last - first) : QByteArray();
}

// The reading and writing rules worked on the bytes themselves: what the
// document must write for a file without a mark.
QByteArray rewrittenBytes(QByteArray text)
{
    text.replace("\r\n", "\n");
    text.replace('\r', '\n');
    QByteArray out;
    bool inSection = false;
    for (const QByteArray &raw : text.split('\n')) {
        const QByteArray line = stripped(raw);
        if (line.isEmpty() || line.startsWith(';'))
            continue;
        if (line.startsWith('[') && line.endsWith(']')) {
            if (inSection)
                out += "\r\n";
            out += '[' + stripped(line.mid(1, line.size() - 2)) + "]\r\n";
            inSection = true;
            continue;
        }
        if (!inSection)
            continue;
        const qsizetype eq = line.indexOf('=');
        if (eq < 0)
            out += line + "\r\n";
        else
            out += stripped(line.left(eq)) + '=' + stripped(line.mid(eq + 1)) + "\r\n";
    }
    if (inSection)
        out += "\r\n";
    return out;
}

bool hasMark(const QByteArray &bytes)
{
    return bytes.startsWith("\xEF\xBB\xBF") || bytes.startsWith("\xFF\xFE") ||
           bytes.startsWith("\xFE\xFF");
}

#endif

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    const velto::IniDocument first = velto::IniDocument::parse(bytes);
    const QByteArray written = first.serialize();
#ifndef Q_OS_WIN
    // Where the system's 8-bit encoding is UTF-8; the ANSI code pages of
    // Windows decide for themselves which bytes are text.
    if (!hasMark(bytes) && written != rewrittenBytes(bytes))
        std::abort();
#endif
    const velto::IniDocument second = velto::IniDocument::parse(written);
    // A file kept as bytes whose only non-text bytes were in dropped lines
    // (comments, lines before the first section) is plain text when read
    // again: then its names are other characters of the same bytes.
    using Encoding = velto::IniDocument::Encoding;
    const bool nowText =
        first.encoding() == Encoding::Bytes && second.encoding() == Encoding::Local8Bit;
    if (!nowText &&
        (second.encoding() != first.encoding() || second.sectionNames() != first.sectionNames()))
        std::abort();
    if (second.serialize() != written)
        std::abort();
    return 0;
}
