#pragma once
// A text buffer lent out for one block and given back with its capacity, so
// that writing a block allocates nothing; a nested use meets an empty spare
// and makes its own.
#include <string>

namespace ncgen {

class BorrowedText {
public:
    explicit BorrowedText(std::string& spare) : spare_(spare) {
        text.swap(spare_);
        text.clear();
    }
    ~BorrowedText() { spare_.swap(text); }
    BorrowedText(const BorrowedText&) = delete;
    BorrowedText& operator=(const BorrowedText&) = delete;

    std::string text;

private:
    std::string& spare_;
};

}  // namespace ncgen
