#pragma once
// The word fields shared by the NC words page and the two cycle pages: their
// controls (by the page's ids), loading an NC word into them, the word
// validation and storing them back into a word.
#include <cstdint>

namespace platform {
class Dialog;
}
struct ncword_record;

struct WordControlIds {
    int address;
    int beforeMetric, afterMetric, minMetric, maxMetric;
    int beforeInch, afterInch, minInch, maxInch;
    int factor;
    int decimal, integer;   // the "Format type" radio buttons
    int groupMetric, groupInch;
};

class CWordFields {
public:
    CWordFields(platform::Dialog& dialog, const WordControlIds& ids);

    // Adds the controls to the dialog (address, the two unit groups, factor, format).
    void Build();
    void Load(const ncword_record& word);
    // The word validation; on a fault the message is shown, the field focused
    // and false returned.
    bool Check();
    // Stores the fields into word (address, format, digits, limits, factor);
    // supported and id are left to the caller. Call after a successful Check.
    void Store(ncword_record& word) const;
    // Enables or disables all word fields and the format buttons.
    void Enable(bool enable);
    // The digits-after fields follow the format: disabled for an integer format.
    void ApplyFormat(bool recordEnabled);
    bool IsDecimal() const;
    const WordControlIds& Ids() const { return ids_; }

private:
    platform::Dialog& dialog_;
    WordControlIds ids_;
};
