#pragma once

#include "platform/diagnostics.h"

#include <sstream>
#include <string>

// Collects what the generator writes to its diagnostics streams while alive.
class CapturedOutput {
public:
    CapturedOutput() = default;
    CapturedOutput(const CapturedOutput&) = delete;
    CapturedOutput& operator=(const CapturedOutput&) = delete;

    std::string Out() const { return m_out.str(); }
    std::string Err() const { return m_err.str(); }

private:
    std::ostringstream m_out;
    std::ostringstream m_err;
    platform::DiagnosticsRedirect m_redirect{m_err, m_out};
};
