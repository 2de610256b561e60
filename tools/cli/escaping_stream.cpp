/*
 * Gathers output in one pending string and hands it to the target stream only up to the last line
 * feed, escaped except for tabs. Whatever follows stays pending until more text completes the
 * line, raw bytes are written or the buffer is destroyed. The target has to outlive the buffer,
 * whose destructor still writes to it.
 */
#include "tools/cli/escaping_stream.h"

#include "platform/escaped_text.h"

#include <algorithm>

CEscapingBuffer::~CEscapingBuffer() {
    WriteEscaped(m_pending);
    m_target.flush();
}

CEscapingBuffer::int_type CEscapingBuffer::overflow(int_type c) {
    if (traits_type::eq_int_type(c, traits_type::eof())) {
        return traits_type::not_eof(c);
    }
    m_pending.push_back(traits_type::to_char_type(c));
    if (m_pending.back() == '\n') {
        WriteLines();
    }
    // A target that fails fails this stream too, so that a command sees its
    // output lost.
    return m_target ? c : traits_type::eof();
}

std::streamsize CEscapingBuffer::xsputn(const char* text, std::streamsize count) {
    m_pending.append(text, static_cast<size_t>(count));
    WriteLines();
    return m_target ? count : 0;
}

int CEscapingBuffer::sync() {
    // A line still open stays here: cut anywhere, a UTF-8 sequence would be
    // escaped as broken.
    m_target.flush();
    return m_target ? 0 : -1;
}

bool CEscapingBuffer::WriteBytes(std::string_view bytes) {
    // Text still pending, even an open line, goes out first, so the raw bytes keep their place in
    // the output.
    WriteLines();
    WriteEscaped(m_pending);
    m_pending.clear();
    m_target.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(m_target);
}

void CEscapingBuffer::WriteLines() {
    // With "ab\ncd" pending, end is 2: "ab" and the line feed go out and "cd" stays.
    const size_t end = m_pending.rfind('\n');
    if (end == std::string::npos) {
        return;
    }
    std::string_view lines(m_pending.data(), end + 1);
    while (!lines.empty()) {
        const size_t lineEnd = lines.find('\n');
        WriteEscaped(lines.substr(0, lineEnd));
        m_target.put('\n');
        lines.remove_prefix(lineEnd + 1);
    }
    m_pending.erase(0, end + 1);
}

void CEscapingBuffer::WriteEscaped(std::string_view text) {
    // For "a\tb" the passes write "a", a tab, then "b"; start becomes 4, past the size of 3, and
    // the loop ends.
    for (size_t start = 0; start <= text.size();) {
        const size_t tab = std::min(text.find('\t', start), text.size());
        m_target << platform::EscapedText(text.substr(start, tab - start));
        if (tab < text.size()) {
            m_target.put('\t');
        }
        start = tab + 1;
    }
}

void WriteUnescaped(std::ostream& out, std::string_view bytes) {
    auto* const escaping = dynamic_cast<CEscapingBuffer*>(out.rdbuf());
    if (escaping == nullptr) {
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    } else if (!escaping->WriteBytes(bytes)) {
        out.setstate(std::ios::badbit);
    }
}
