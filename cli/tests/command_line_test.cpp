/*
 * Checks the command line reader and the whole number reader by what a caller sees: the returned
 * value and the exact text on each standard stream. Parse runs one made-up command line and
 * gathers all of that in an Outcome, which the tests then compare. Mistakes and numbers are
 * tables, with one test run for each row; help, version and accepted options have tests of their
 * own.
 */
#include "cli/command_line.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

using namespace gomoku::cli;

namespace {

// A program with an option that takes an argument, as a program's own
// options may.
constexpr ProgramOption demoOptions[] = {{"record", "FILE", "write the keys to FILE"}};
const Program demo{"demo", "Plays a demonstration.", demoOptions};

// An empty exit means the program is to run; recorded holds "name=argument" for each option handed
// back, in order.
struct Outcome {
  std::optional<int> exit;
  std::string out;
  std::string err;
  std::vector<std::string> recorded;
};

// Builds argv as main gets it: the program's name first and a null pointer last, which the count
// leaves out. The name goes in before any pointer is taken, since inserting moves the strings.
Outcome Parse(std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), "demo");
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  Outcome outcome;
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  outcome.exit = ReadCommandLine(static_cast<int>(arguments.size()), argv.data(), demo,
                                 [&](const ProgramOption& option, const char* argument) {
                                   outcome.recorded.push_back(std::string(option.name) + "=" + argument);
                                 });
  outcome.out = testing::internal::GetCapturedStdout();
  outcome.err = testing::internal::GetCapturedStderr();
  return outcome;
}

struct MistakeCase {
  std::vector<std::string> arguments;
  std::string message;
};

// GoogleTest prints a failing row with this rather than as raw bytes.
std::ostream& operator<<(std::ostream& out, const MistakeCase& entry) { return out << entry.message; }

const MistakeCase mistakes[] = {
    {{"--bogus"}, "demo: unknown option '--bogus' (see demo --help)\n"},
    {{"-x"}, "demo: unknown option '-x' (see demo --help)\n"},
    {{"stray"}, "demo: unexpected argument 'stray' (see demo --help)\n"},
    {{"--", "--help"}, "demo: unexpected argument '--help' (see demo --help)\n"},
    {{"--record"}, "demo: missing argument to '--record' (see demo --help)\n"},
    {{"--help=now"}, "demo: option takes no argument '--help=now' (see demo --help)\n"},
    {{"--record", "keys", "--bogus"}, "demo: unknown option '--bogus' (see demo --help)\n"},
    // Still one line, and nothing the terminal would act on; UTF-8 stays.
    {{"stray\nline\x1b[2J\x7f\xc3\xa4"}, "demo: unexpected argument 'stray?line?[2J?\xc3\xa4' (see demo --help)\n"},
};

class MistakeTest : public ::testing::TestWithParam<MistakeCase> {};

// An empty exit fails the first check too, so a mistake can't pass as a run.
TEST_P(MistakeTest, AMistakeIsOneLineOnStandardErrorAndAUsageExit) {
  const Outcome outcome = Parse(GetParam().arguments);
  EXPECT_EQ(outcome.exit, usageExitCode);
  EXPECT_EQ(outcome.err, GetParam().message);
  EXPECT_EQ(outcome.out, "");
}

INSTANTIATE_TEST_SUITE_P(Mistakes, MistakeTest, ::testing::ValuesIn(mistakes));

TEST(CommandLineTest, NoArgumentsRunTheProgram) {
  const Outcome outcome = Parse({});
  EXPECT_EQ(outcome.exit, std::nullopt);
  EXPECT_EQ(outcome.out + outcome.err, "");
}

TEST(CommandLineTest, HelpListsTheUsageAndEveryOptionOnStandardOutput) {
  const Outcome outcome = Parse({"--help"});
  EXPECT_EQ(outcome.exit, EXIT_SUCCESS);
  EXPECT_EQ(outcome.err, "");
  // Searching backwards from position 0 can match only there, so this asks whether the output
  // starts with the text.
  EXPECT_EQ(outcome.out.rfind("Usage: demo [OPTION]...\nPlays a demonstration.\n", 0), 0u) << outcome.out;
  for (const char* option : {"--record FILE", "--help", "--version"}) {
    EXPECT_NE(outcome.out.find(option), std::string::npos) << option;
  }
}

TEST(CommandLineTest, VersionGivesTheNameAndTheVersionOnOneLine) {
  const Outcome outcome = Parse({"--version"});
  EXPECT_EQ(outcome.exit, EXIT_SUCCESS);
  EXPECT_EQ(outcome.out.rfind("demo ", 0), 0u);
  // The first newline is also the last character, so there is exactly one line.
  EXPECT_EQ(outcome.out.find('\n'), outcome.out.size() - 1);
  // "demo \n" is 6 characters; a longer output has something between the name and the newline.
  EXPECT_GT(outcome.out.size(), std::string("demo \n").size());
}

TEST(CommandLineTest, AProgramsOwnOptionGivesItsArgumentInEitherForm) {
  const Outcome outcome = Parse({"--record", "keys.txt", "--record=more.txt"});
  EXPECT_EQ(outcome.exit, std::nullopt);
  EXPECT_EQ(outcome.recorded, (std::vector<std::string>{"record=keys.txt", "record=more.txt"}));
}

}  // namespace

namespace {

struct NumberCase {
  const char* text;
  std::optional<uint64_t> value;  // empty: refused
};

// The quotes make an empty text or a stray space visible in a failure.
std::ostream& operator<<(std::ostream& out, const NumberCase& entry) { return out << "'" << entry.text << "'"; }

// Up to 5, as a level's range is; the edges and what from_chars would half-read.
const NumberCase numbers[] = {
    {"0", 0}, {"5", 5}, {"05", 5}, {"007", std::nullopt},
    {"6", std::nullopt}, {"-1", std::nullopt}, {"+1", std::nullopt}, {"", std::nullopt},
    {"3x", std::nullopt}, {" 3", std::nullopt}, {"3 ", std::nullopt}, {"1.0", std::nullopt},
    {"18446744073709551616", std::nullopt},
};

class WholeNumberTest : public ::testing::TestWithParam<NumberCase> {};

// Leading zeros are allowed, so "05" is 5, while "007" is refused because 7 is past the limit. The
// longest row is 2^64, one more than uint64_t holds: wrapped round, it would be 0 and look in
// range.
TEST_P(WholeNumberTest, AWholeNumberInTheRangeIsTakenAndAnythingElseIsOneLineNamingTheRange) {
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  const std::optional<uint64_t> value = ReadWholeNumber(demo, "level", GetParam().text, 5);
  const std::string out = testing::internal::GetCapturedStdout();
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(value, GetParam().value);
  EXPECT_EQ(out, "");
  // Asks whether a value is expected, not whether it is nonzero, so the row "0" belongs here.
  if (GetParam().value) {
    EXPECT_EQ(err, "");
  } else {
    EXPECT_EQ(err, std::string("demo: --level wants a whole number from 0 to 5, not '") + GetParam().text +
                       "' (see demo --help)\n");
  }
}

INSTANTIATE_TEST_SUITE_P(Numbers, WholeNumberTest, ::testing::ValuesIn(numbers));

}  // namespace
