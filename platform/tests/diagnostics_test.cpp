/*
 * Checks that a DiagnosticsRedirect changes where DiagnosticsErr and DiagnosticsOut lead while it
 * lives, and on its own thread alone. The string streams that collect the text are declared before
 * the redirects that use them, so they outlive them. Inner scopes end a redirect early, to show
 * what comes back.
 */
#include "platform/diagnostics.h"

#include <gtest/gtest.h>
#include <iostream>
#include <sstream>
#include <thread>

namespace {

using platform::DiagnosticsErr;
using platform::DiagnosticsOut;
using platform::DiagnosticsRedirect;

TEST(DiagnosticsTest, RedirectsNestAndRestoreTheStandardStreams) {
    EXPECT_EQ(&DiagnosticsErr(), &std::cerr);
    EXPECT_EQ(&DiagnosticsOut(), &std::cout);
    std::ostringstream outer;
    {
        const DiagnosticsRedirect all(outer);
        DiagnosticsErr() << "e1 ";
        DiagnosticsOut() << "o1 ";
        std::ostringstream innerErr;
        {
            // The argument DiagnosticsOut() is evaluated before this redirect exists and so gives
            // outer: "o2 " lands there, "e2" in innerErr.
            const DiagnosticsRedirect errorsOnly(innerErr, DiagnosticsOut());
            DiagnosticsErr() << "e2";
            DiagnosticsOut() << "o2 ";
        }
        DiagnosticsErr() << "e3";
        EXPECT_EQ(innerErr.str(), "e2");
    }
    EXPECT_EQ(outer.str(), "e1 o1 o2 e3");
    EXPECT_EQ(&DiagnosticsErr(), &std::cerr);
    EXPECT_EQ(&DiagnosticsOut(), &std::cout);
}

TEST(DiagnosticsTest, ARedirectHoldsForItsOwnThreadAlone) {
    std::ostringstream mine;
    const DiagnosticsRedirect redirect(mine);
    std::ostringstream theirs;
    std::ostream* seenByOther = nullptr;
    std::thread other([&] {
        seenByOther = &DiagnosticsErr();
        const DiagnosticsRedirect own(theirs);
        DiagnosticsOut() << "other";
    });
    other.join();
    DiagnosticsOut() << "main";
    EXPECT_EQ(seenByOther, &std::cerr);
    EXPECT_EQ(theirs.str(), "other");
    EXPECT_EQ(mine.str(), "main");
}

} // namespace
