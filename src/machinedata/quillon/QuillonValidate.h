#pragma once
// The builder's checks of one numeric edit control of a dialog: read the
// text, check it, store the number; on a fault show the caller's message,
// select the text and put the focus into the field.
#include <cstdint>
#include <string>

namespace platform {
class Dialog;
}

// A disabled control passes unread. With reformat the accepted field is
// shown again in its short form (100.00000 -> 100).
bool ValidateDoubleField(platform::Dialog& dialog, int id, double* value, double minimum,
                         double maximum, const std::string& message, bool allowEmpty,
                         double defaultValue, bool reformat);
// Disabled controls are checked too.
bool ValidateIntField(platform::Dialog& dialog, int id, int32_t* value, int32_t minimum,
                      int32_t maximum, const std::string& message, bool allowEmpty,
                      int32_t defaultValue);
// Shows message (when not empty), selects the field's text and focuses it.
void ShowFieldFault(platform::Dialog& dialog, int id, const std::string& message);
