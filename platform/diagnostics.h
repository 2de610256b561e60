#pragma once

#include <iosfwd>

// Where the layers beneath the window write what the player never sees: single
// lines about internal faults go to DiagnosticsErr, dumps of failed layouts to
// DiagnosticsOut. They are standard error and standard output unless a
// DiagnosticsRedirect of the calling thread says otherwise, so that several
// threads can each keep their own diagnostics apart.
namespace platform {

std::ostream& DiagnosticsErr();
std::ostream& DiagnosticsOut();

// Sends the diagnostics of the thread that creates it to the streams given,
// until it is destroyed (on the same thread); redirects nest.
class DiagnosticsRedirect {
public:
    DiagnosticsRedirect(std::ostream& err, std::ostream& out);
    explicit DiagnosticsRedirect(std::ostream& both) : DiagnosticsRedirect(both, both) {}
    ~DiagnosticsRedirect();
    DiagnosticsRedirect(const DiagnosticsRedirect&) = delete;
    DiagnosticsRedirect& operator=(const DiagnosticsRedirect&) = delete;

private:
    std::ostream* m_savedErr;
    std::ostream* m_savedOut;
};

} // namespace platform
