// Blocks that end up holding only their block number are dropped, and the
// number they drew is taken back so that the written numbering has no gaps.
#include "ncgen/engine/PostProcessor.h"
#include "ncgen/engine/SysVarIds.h"

namespace ncgen {

namespace detail_BareBlocks {

// What makes a line more than its block number: a word address or a sign,
// a separator or a comment bracket.
struct WordCharacters {
    bool is[256] = {};
    WordCharacters() {
        for (const char* c = "ABCDEFGHIJKLMNOPQRSTUVWXYZ-,:;()"; *c != '\0'; ++c) is[static_cast<unsigned char>(*c)] = true;
    }
};

}  // namespace detail_BareBlocks

int CPostProcessor::IsBareBlockNumber(const std::string& line) const {
    static const detail_BareBlocks::WordCharacters kWord;
    const std::string& address = PostFormat(gpt::kFmtBlockNumber).address[0];
    if (line.empty() || line.size() < address.size()) return 0;
    if (line.compare(0, address.size(), address) != 0) return 0;
    for (std::size_t i = address.size(); i < line.size(); ++i)
        if (kWord.is[static_cast<unsigned char>(line[i])]) return 0;
    return 1;
}

void CPostProcessor::TakeBackBlockNumber() {
    // The number goes back to the counter that issued it: the subprogram
    // counter while a subprogram body is written.
    if (m_state.inSubprogram != 0) {
        m_state.subBlockCounter -= m_post.I16(gpt::kSubBlockStep);
        return;
    }
    double number = 0.0;
    GetSysVarValue(var::BLOCK_NUM, number);
    SetSysVarValue(var::BLOCK_NUM, number - m_post.I16(gpt::kBlockStep));
}

int CPostProcessor::RemoveBareBlockNumbers(std::string& block) {
    const auto start = block.find_first_not_of(" \t\r\n\v\f");
    block.erase(0, start == std::string::npos ? block.size() : start);
    if (block.find('\n') == std::string::npos) {
        if (IsBareBlockNumber(block)) {
            TakeBackBlockNumber();
            block.clear();
        }
        return 1;
    }
    std::string result;
    std::string rest = block;
    std::size_t feed;
    while ((feed = rest.find('\n')) != std::string::npos) {
        const std::string line = rest.substr(0, feed + 1);
        rest.erase(0, feed + 1);
        if (!IsBareBlockNumber(line)) {
            result += line;
            continue;
        }
        TakeBackBlockNumber();
        if (rest.find('\n') == std::string::npos) {
            result += rest;
            rest.clear();
            block = result;
            return 1;
        }
    }
    if (IsBareBlockNumber(rest)) TakeBackBlockNumber();
    else if (result != rest) result += rest;
    block = result;
    return 1;
}

}  // namespace ncgen
