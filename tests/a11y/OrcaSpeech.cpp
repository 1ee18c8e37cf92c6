/*
 * Turns Orca's speech log into a list of utterances and matches phrases against them.
 * ReadUtterances reads the whole file afresh on each call, groups its lines into records and
 * strips each to its quoted text; Says then looks for a phrase's words in one such text, and
 * Describe words the phrase for a failure message. Nothing is kept between calls, so a caller can
 * poll while the log grows.
 */
#include "OrcaSpeech.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>

namespace curvillon::a11y {

namespace {

constexpr std::string_view kRecordStart = "SPEECH OUTPUT: ";

bool IsWordCharacter(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) != 0;
}

// `words` stands in `text` with no letter or digit right before or after it.
bool HasWholeWords(std::string_view text, std::string_view words)
{
    if (words.empty())
        return false;
    // An occurrence inside a longer word is passed over and the search resumes one character on:
    // "x 25" is refused in "x 250", as a digit follows it.
    for (std::size_t at = text.find(words); at != std::string_view::npos; at = text.find(words, at + 1)) {
        const std::size_t end = at + words.size();
        const bool startsWord = at == 0 || !IsWordCharacter(text[at - 1]) || !IsWordCharacter(words.front());
        const bool endsWord = end == text.size() || !IsWordCharacter(text[end]) || !IsWordCharacter(words.back());
        if (startsWord && endsWord)
            return true;
    }
    return false;
}

// The quoted text of a record: from its first quote to the quote that ends
// it, before the voice's name (" voice=uppercase") and settings ("{...}",
// "[{...}]"), which hold quotes of their own.
std::string Quoted(std::string_view record)
{
    const std::size_t open = record.find('\'');
    std::size_t close = 0;
    // The latest of these markers wins, so an apostrophe within the text does not end it: 'Exit
    // button' voice=default gives open 0 and close 12, hence Exit button.
    for (const std::string_view voice : {"' voice=", "'{", "'["})
        if (const std::size_t at = record.rfind(voice); at != std::string_view::npos)
            close = std::max(close, at);
    if (close == 0)
        close = record.rfind('\'');
    if (open == std::string_view::npos || close == std::string_view::npos || close <= open)
        return std::string(record);
    return std::string(record.substr(open + 1, close - open - 1));
}

} // namespace

std::vector<std::string> ReadUtterances(const std::filesystem::path& log)
{
    std::ifstream in(log, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Dropping the unfinished tail leaves every line with its newline; otherwise end would be npos
    // below, end + 1 would wrap to 0, and the loop would never advance.
    text.erase(text.rfind('\n') == std::string::npos ? 0 : text.rfind('\n') + 1);

    std::vector<std::string> records;
    std::string_view rest = text;
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        const std::string_view line = rest.substr(0, end);
        rest.remove_prefix(end + 1);
        if (line.starts_with(kRecordStart))
            records.emplace_back(line.substr(kRecordStart.size()));
        else if (!records.empty())
            records.back().append("\n").append(line);
    }
    std::vector<std::string> utterances;
    std::ranges::transform(records, std::back_inserter(utterances), Quoted);
    return utterances;
}

bool Says(std::string_view utterance, const Phrase& phrase)
{
    return HasWholeWords(utterance, phrase.words) &&
           (phrase.roleWords.empty() || std::ranges::any_of(phrase.roleWords, [utterance](const std::string& role) {
                return HasWholeWords(utterance, role);
            }));
}

std::string Describe(const Phrase& phrase)
{
    std::string text = "\"" + phrase.words + "\"";
    for (std::size_t i = 0; i < phrase.roleWords.size(); ++i)
        text += (i == 0 ? " with \"" : " or \"") + phrase.roleWords[i] + "\"";
    return text;
}

} // namespace curvillon::a11y
