#pragma once
// Every test hears every error line. The watch is a sink on the process log for the whole test
// program: an error-level line that the running test did not declare fails that test on the spot,
// naming the line. A test declares the lines it expects by pattern before it causes them; a
// declared pattern that no line matched fails the test too, when its expectations are verified.
#include <cstddef>
#include <string>

namespace rm::test {

/// Declares, for the running test, that error lines matching `pattern` (an ECMAScript regular
/// expression, searched anywhere in the line's text) are expected, and that at least one will come.
void expectError(const std::string& pattern);

/// Lets, for the running test, the error lines that the game's rules ask for through
/// (tests/support/rule_error_lines.txt); none of them needs to come.
void allowRuleErrorLines();

/// Fails the running test for each pattern declared with expectError that no line matched.
void verifyExpectedErrors();

/// Number of error lines the running test logged that it did not declare.
size_t undeclaredErrorCount();

/// For tests without a fixture: verifies the expectations declared so far when it goes.
class ExpectedErrorsCheck {
public:
    ExpectedErrorsCheck() = default;
    ~ExpectedErrorsCheck() { verifyExpectedErrors(); }
    ExpectedErrorsCheck(const ExpectedErrorsCheck&) = delete;
    ExpectedErrorsCheck& operator=(const ExpectedErrorsCheck&) = delete;
};

}  // namespace rm::test
