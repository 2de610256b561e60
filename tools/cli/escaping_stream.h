#pragma once

#include <ostream>
#include <streambuf>
#include <string>
#include <string_view>

// Passes text on to another stream line by line, made safe for a terminal
// (platform::EscapedText, tabs kept), so that nothing a command prints, its
// own words or the outside text they quote, reaches the terminal as a
// control sequence.
class CEscapingBuffer : public std::streambuf {
public:
    explicit CEscapingBuffer(std::ostream& target) : m_target(target) {}
    ~CEscapingBuffer() override;
    CEscapingBuffer(const CEscapingBuffer&) = delete;
    CEscapingBuffer& operator=(const CEscapingBuffer&) = delete;

    // Passes bytes on as they are, after the text before them: a file's
    // bytes, not text for the terminal. False when the target failed.
    bool WriteBytes(std::string_view bytes);

protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* text, std::streamsize count) override;
    int sync() override;

private:
    void WriteLines();
    void WriteEscaped(std::string_view text);

    std::ostream& m_target;
    std::string m_pending; // the text after the last line feed
};

// An output stream through a CEscapingBuffer.
class CEscapingStream : public std::ostream {
public:
    explicit CEscapingStream(std::ostream& target) : std::ostream(nullptr), m_buffer(target) {
        rdbuf(&m_buffer);
    }

private:
    CEscapingBuffer m_buffer;
};

// Writes bytes to out as they are, through a CEscapingStream too; out fails
// when they could not be written.
void WriteUnescaped(std::ostream& out, std::string_view bytes);
