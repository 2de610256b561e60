#pragma once

#include <iostream>
#include <sstream>
#include <string>

// Collects what the generator writes to std::cout and std::cerr while alive.
class CapturedOutput {
public:
    CapturedOutput()
        : m_savedOut(std::cout.rdbuf(m_out.rdbuf())), m_savedErr(std::cerr.rdbuf(m_err.rdbuf())) {}
    ~CapturedOutput() {
        std::cout.rdbuf(m_savedOut);
        std::cerr.rdbuf(m_savedErr);
    }
    CapturedOutput(const CapturedOutput&) = delete;
    CapturedOutput& operator=(const CapturedOutput&) = delete;

    std::string Out() const { return m_out.str(); }
    std::string Err() const { return m_err.str(); }

private:
    std::ostringstream m_out;
    std::ostringstream m_err;
    std::streambuf* m_savedOut;
    std::streambuf* m_savedErr;
};
