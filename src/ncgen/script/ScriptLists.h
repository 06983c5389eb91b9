#pragma once
// The script's own codes, NC words and block formats, the script operation
// type and the tool step counter: one set for the whole run of the program.
#include <mutex>
#include <string>
#include <vector>

#include "ncgen/engine/PostProcessor.h"
#include "ncgen/engine/WordFormat.h"

namespace ncgen {

struct CScriptCode {
    std::string name;
    std::string code;
};
struct CScriptNCWord {
    std::string name;
    wordformat_record format;
    double value = 0.0;
    int zeroSuppression = 0;
};
struct CScriptBlockFormat {
    std::string name;
    std::string text;
};

class ScriptLists : public ScriptWordSource {
public:
    static ScriptLists& Instance();

    // Each false when the name (compared exactly) is there already.
    bool AddCode(const CScriptCode& code);
    bool AddNCWord(const CScriptNCWord& word);
    bool AddBlockFormat(const CScriptBlockFormat& format);
    bool FindBlockFormat(const std::string& name, std::string& text) const;
    void Clear();
    bool FindScriptWord(const std::string& name, CBlockToken& token) const override;
    // Words are looked up only while a stepped generation runs.
    void SetWordsActive(bool on);

    int operationType = 0;
    int toolStepCounter = 0;

private:
    mutable std::mutex mutex_;
    std::vector<CScriptCode> codes_;
    std::vector<CScriptNCWord> words_;
    std::vector<CScriptBlockFormat> formats_;
    bool active_ = false;
};

}  // namespace ncgen
