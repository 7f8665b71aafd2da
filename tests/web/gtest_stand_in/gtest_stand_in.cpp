// The stand-in's cases, their failures and the run of them all.
#include <gtest/gtest.h>

#include <stdexcept>

namespace testing {

namespace {
// Counts the current case's failures and is reset before each case.
int failures;
bool fatal_failure;
}  // namespace

std::vector<test_case> &test_cases() {
    static std::vector<test_case> cases;
    return cases;
}

bool Test::HasFatalFailure() {
    return fatal_failure;
}

// Printing and counting happen here. A fatal check also marks the case, which HasFatalFailure
// reports.
void failure::operator=(const Message &message) const {
    printf("%s:%d: Failure\n  %s\n  %s\n", file, line, check, message.str().c_str());
    failures++;
    if (fatal) fatal_failure = true;
}

int run_all_tests() {
    int failed = 0;
    for (const test_case &c : test_cases()) {
        printf("[ RUN      ] %s\n", c.name.c_str());
        failures = 0;
        fatal_failure = false;
        Test *test = c.make();
        test->SetUp();
        try {
            // A fatal failure in SetUp skips the body. A std::exception from the body counts as
            // one failure, and TearDown still runs.
            if (!fatal_failure) test->TestBody();
        } catch (const std::exception &error) {
            printf("  stopped: %s\n", error.what());
            failures++;
        }
        test->TearDown();
        delete test;
        printf("[ %s ] %s\n", failures ? " FAILED " : "      OK", c.name.c_str());
        if (failures) failed++;
    }
    printf("reference game: %d passed, %d failed\n", static_cast<int>(test_cases().size()) - failed,
           failed);
    // The number of failed cases.
    return failed;
}

}  // namespace testing
