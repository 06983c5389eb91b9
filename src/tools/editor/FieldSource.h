#pragma once
// The fields of an input dialog as the editor's checks see them: the checks
// read, bound and report through this interface, so they run the same in a
// dialog and in a test. The dialogs implement it on their edit controls with
// the platform's bounded field reader; MemoryFieldSource keeps the texts in
// memory and records what a dialog would have shown.
#include <map>
#include <set>
#include <string>
#include <vector>

namespace tooleditor {

class FieldSource {
public:
    virtual ~FieldSource() = default;
    // The bounded reader: a disabled field is accepted unread (value left
    // as it is); an empty field, a malformed text or a value outside
    // [lo, hi] shows the message on the field and gives false. A value
    // accepted is written back in its short form.
    virtual bool ReadDouble(int field, double& value, double lo, double hi, const std::string& message) = 0;
    virtual bool IsEmpty(int field) const = 0;
    // The field's text as typed.
    virtual std::string GetText(int field) const = 0;
    // Focuses the field and shows the message.
    virtual void ShowFieldError(int field, const std::string& message) = 0;
    // A message box that names no field.
    virtual void ShowMessage(const std::string& message) = 0;
};

// A failure as the user saw it.
struct FieldFault {
    int field = 0;  // 0: a plain message box
    std::string message;
};

class MemoryFieldSource : public FieldSource {
public:
    void Set(int field, const std::string& text) { texts_[field] = text; }
    void Disable(int field) { disabled_.insert(field); }
    std::string Text(int field) const;
    std::string GetText(int field) const override { return Text(field); }
    bool ReadDouble(int field, double& value, double lo, double hi, const std::string& message) override;
    bool IsEmpty(int field) const override;
    void ShowFieldError(int field, const std::string& message) override;
    void ShowMessage(const std::string& message) override;
    const std::vector<FieldFault>& Faults() const { return faults_; }

private:
    std::map<int, std::string> texts_;
    std::set<int> disabled_;
    std::vector<FieldFault> faults_;
};

// Reads a field text the way every dialog does: a plain number, or an
// arithmetic expression when it holds any of + - / * ( ) . ; false when it
// is neither. Empty text is not a number.
bool ParseFieldText(const std::string& text, double& value);
// The value as a field shows it: "%.5lf" without trailing zeros or point.
std::string FormatFieldValue(double value);
// A message of the string table with one number put in.
std::string MessageWith(unsigned id, int number);

}  // namespace tooleditor
