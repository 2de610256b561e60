/*
 * Hands out the calling thread's diagnostic streams, which a redirect swaps for its lifetime and
 * then puts back.
 */
#include "platform/diagnostics.h"

#include <iostream>

namespace platform {
namespace {
// Null while the thread writes to the standard streams.
thread_local std::ostream* threadErr = nullptr;
thread_local std::ostream* threadOut = nullptr;
} // namespace

std::ostream& DiagnosticsErr() {
    return threadErr != nullptr ? *threadErr : std::cerr;
}

std::ostream& DiagnosticsOut() {
    return threadOut != nullptr ? *threadOut : std::cout;
}

// Keeps the outer redirect's streams, or null for the standard ones, so nested redirects must end
// in reverse order.
DiagnosticsRedirect::DiagnosticsRedirect(std::ostream& err, std::ostream& out)
    : m_savedErr(threadErr), m_savedOut(threadOut) {
    threadErr = &err;
    threadOut = &out;
}

DiagnosticsRedirect::~DiagnosticsRedirect() {
    threadErr = m_savedErr;
    threadOut = m_savedOut;
}

} // namespace platform
