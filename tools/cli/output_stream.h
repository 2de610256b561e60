#pragma once

#include <array>
#include <ostream>
#include <streambuf>
#include <string>

// Standard output as the commands write it: buffered, written with write(2),
// and keeping the first error, so that a full disk or a closed descriptor is
// reported rather than lost.
class CDescriptorBuffer : public std::streambuf {
public:
    explicit CDescriptorBuffer(int descriptor);
    ~CDescriptorBuffer() override;

    // Marks the descriptor as closed before the program started: every write fails.
    void MarkClosed();
    // Why writing failed, as strerror words; empty while it has not failed.
    std::string ErrorText() const;

protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* data, std::streamsize count) override;
    int sync() override;

private:
    bool WriteOut();

    int m_descriptor;
    int m_error = 0;
    std::array<char, 65536> m_buffer{};
};

class COutputStream : public std::ostream {
public:
    explicit COutputStream(int descriptor) : std::ostream(&m_buffer), m_buffer(descriptor) {}
    CDescriptorBuffer& Buffer() { return m_buffer; }

private:
    CDescriptorBuffer m_buffer;
};
