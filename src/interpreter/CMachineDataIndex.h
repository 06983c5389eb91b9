#pragma once
// Text lookups of the machine data that the interpreter makes for every word,
// answered from hash tables built once per run. Each table gives what the
// walk through the list from its front would give: the first record in list
// order one of whose ';'-separated alternatives equals the text.
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class CMachineData;
struct gmcode_record;
struct ncword_record;

class CMachineDataIndex {
public:
    explicit CMachineDataIndex(const CMachineData& data);
    CMachineDataIndex(const CMachineDataIndex&) = delete;
    CMachineDataIndex& operator=(const CMachineDataIndex&) = delete;

    // The first G or M code marked supported that has the word as an alternative.
    const gmcode_record* SupportedGCode(std::string_view word) const;
    const gmcode_record* SupportedMCode(std::string_view word) const;
    // The first NC word having the address as an alternative, supported or not.
    const ncword_record* NCWord(std::string_view address) const;
    // The alternatives of a code text ("G00;G0" gives G00 and G0).
    static std::vector<std::string> Alternatives(const std::string& codeText);

private:
    // First characters of the texts of each table: most words are looked up
    // in a table that cannot hold them, and this answers that at once.
    struct FirstCharacters {
        bool present[256] = {};
        bool Has(std::string_view text) const
        {
            return !text.empty() && present[static_cast<unsigned char>(text[0])];
        }
    };

    template <class Record>
    void Index(const std::vector<Record>& list, bool supportedOnly,
               std::unordered_map<std::string_view, const Record*>& index, FirstCharacters& first);

    // Texts of one character, the usual NC word address, by that character.
    const ncword_record* m_singleLetterWords[256] = {};
    FirstCharacters m_gFirst;
    FirstCharacters m_mFirst;
    FirstCharacters m_wordFirst;
    std::deque<std::string> m_keys;   // the texts the tables' views point into
    std::unordered_map<std::string_view, const gmcode_record*> m_gCodes;
    std::unordered_map<std::string_view, const gmcode_record*> m_mCodes;
    std::unordered_map<std::string_view, const ncword_record*> m_words;
};
