/*
 * Keeps the codes, NC words and block formats a script defines in one shared instance, with the
 * lists and the active switch under one mutex. The add methods refuse a name that is already in
 * the same list. Codes and words are read back through FindScriptWord, which finds nothing until
 * SetWordsActive(true), while block formats are found whatever the switch says. Clear empties the
 * lists but leaves the switch and the two public counters as they are.
 */
#include "ncgen/script/ScriptLists.h"

#include <algorithm>

#include "platform/services/Database.h"

namespace ncgen {

ScriptLists& ScriptLists::Instance() {
    static ScriptLists lists;
    return lists;
}

bool ScriptLists::AddCode(const CScriptCode& code) {
    std::lock_guard<std::mutex> guard(mutex_);
    for (const auto& c : codes_)
        if (c.name == code.name) return false;
    codes_.push_back(code);
    return true;
}

bool ScriptLists::AddNCWord(const CScriptNCWord& word) {
    std::lock_guard<std::mutex> guard(mutex_);
    for (const auto& w : words_)
        if (w.name == word.name) return false;
    words_.push_back(word);
    return true;
}

bool ScriptLists::AddBlockFormat(const CScriptBlockFormat& format) {
    std::lock_guard<std::mutex> guard(mutex_);
    for (const auto& f : formats_)
        if (f.name == format.name) return false;
    formats_.push_back(format);
    return true;
}

bool ScriptLists::FindBlockFormat(const std::string& name, std::string& text) const {
    std::lock_guard<std::mutex> guard(mutex_);
    for (const auto& f : formats_)
        if (f.name == name) {
            text = f.text;
            return true;
        }
    return false;
}

void ScriptLists::Clear() {
    std::lock_guard<std::mutex> guard(mutex_);
    codes_.clear();
    words_.clear();
    formats_.clear();
}

void ScriptLists::SetWordsActive(bool on) {
    std::lock_guard<std::mutex> guard(mutex_);
    active_ = on;
}

bool ScriptLists::FindScriptWord(const std::string& name, CBlockToken& token) const {
    std::lock_guard<std::mutex> guard(mutex_);
    if (!active_) return false;
    // Codes are searched before words, so a code hides a word of the same name. Adding compares
    // exactly but this lookup does not, so names differing only in case can both be stored and the
    // one added first answers.
    for (const auto& c : codes_)
        if (platform::Database::EqualNoCase(c.name, name)) {
            token.m_nNumeric = 0;
            token.m_strResult = c.code;
            return true;
        }
    for (const auto& w : words_)
        if (platform::Database::EqualNoCase(w.name, name)) {
            token.m_nNumeric = 1;
            token.m_dValue = w.value;
            token.m_format = w.format;
            return true;
        }
    // On a miss the token stays as the caller passed it.
    return false;
}

}  // namespace ncgen
