/*
 * Collects output in a fixed buffer and passes it to write(2) when the buffer is full, on a flush
 * and at destruction. All writing goes through WriteOut, and once m_error is set no further write
 * is tried.
 */
#include "tools/cli/output_stream.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <unistd.h>

CDescriptorBuffer::CDescriptorBuffer(int descriptor) : m_descriptor(descriptor) {
    setp(m_buffer.data(), m_buffer.data() + m_buffer.size());
}

CDescriptorBuffer::~CDescriptorBuffer() {
    // What is still buffered goes out with this buffer's own write.
    CDescriptorBuffer::sync();
}

void CDescriptorBuffer::MarkClosed() {
    m_error = EBADF;
}

std::string CDescriptorBuffer::ErrorText() const {
    return m_error == 0 ? std::string() : std::string(std::strerror(m_error));
}

bool CDescriptorBuffer::WriteOut() {
    const char* next = pbase();
    const char* const end = pptr();
    while (m_error == 0 && next < end) {
        const ssize_t written = ::write(m_descriptor, next, static_cast<size_t>(end - next));
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            // A write that returns 0 sets no errno, so EIO stands in; without it the loop could
            // repeat forever.
            m_error = written < 0 ? errno : EIO;
            break;
        }
        next += written;
    }
    // The buffer is emptied after a failure too, and the unsent bytes are dropped.
    setp(m_buffer.data(), m_buffer.data() + m_buffer.size());
    return m_error == 0;
}

CDescriptorBuffer::int_type CDescriptorBuffer::overflow(int_type c) {
    if (!WriteOut()) {
        return traits_type::eof();
    }
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
        *pptr() = traits_type::to_char_type(c);
        pbump(1);
    }
    return traits_type::not_eof(c);
}

std::streamsize CDescriptorBuffer::xsputn(const char* data, std::streamsize count) {
    std::streamsize done = 0;
    while (done < count) {
        if (pptr() == epptr() && !WriteOut()) {
            break;
        }
        const std::streamsize room = epptr() - pptr();
        const std::streamsize step = std::min(room, count - done);
        std::memcpy(pptr(), data + done, static_cast<size_t>(step));
        pbump(static_cast<int>(step));
        done += step;
    }
    // Reports 0 after an earlier error even when the data fitted the buffer, so the stream turns
    // bad at once and not at the next flush.
    return m_error == 0 ? done : 0;
}

int CDescriptorBuffer::sync() {
    return WriteOut() ? 0 : -1;
}
