#pragma once

// What Orca says, read from the utterances' records of its debug output
// (OrcaDebugTerminal.h): one utterance a record, "SPEECH OUTPUT: '<text>'",
// then the voice it takes; a text that holds line breaks goes on over the
// next lines.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace curvillon::a11y {

// Every utterance logged so far, in order. A line still being written is
// left for the next reading.
[[nodiscard]] std::vector<std::string> ReadUtterances(const std::filesystem::path& log);

// Something Orca must say in one utterance: the program's own words, exactly
// and as whole words, and, if any are given, one of Orca's words for what
// the object is ("button" is in "push button").
struct Phrase {
    std::string words;
    std::vector<std::string> roleWords;
};

[[nodiscard]] bool Says(std::string_view utterance, const Phrase& phrase);

// The phrase as a failure names it: "Exit" with "button".
[[nodiscard]] std::string Describe(const Phrase& phrase);

} // namespace curvillon::a11y
