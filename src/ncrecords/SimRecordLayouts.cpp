/*
 * Maps a record code to its payload layout, and a layout to its size in bytes. Together they tell
 * how far one record reaches: code 10 is a flag payload of 8 bytes, so with its 4-byte code the
 * record takes 12.
 */
#include "ncrecords/SimRecord.h"

namespace simrec {

// On false, `payload` keeps the value it came with, so the result must be checked before it is
// used.
bool ProgramPayloadOf(int32_t code, Payload& payload)
{
    switch (code) {
    case 300: case 301: case 302: case 303: case 65: case 67: payload = Payload::None; return true;
    case 1: case 2: case 16: case 32: case 64: case 66: case 273: case 274: case 356:
        payload = Payload::Position;
        return true;
    case 3: case 4: payload = Payload::Arc; return true;
    case 5: case 26: case 106: case 107: case 108: case 113: case 114: case 117: case 118: case 122: case 123:
    case 124: case 251: case 252: case 253: case 275: case 276: case 277: case 357: case 358:
        payload = Payload::Value;
        return true;
    case 6: case 7: case 8: case 9: case 13: case 14: case 15: case 24: case 25: case 29: case 30: case 355:
        payload = Payload::Line;
        return true;
    case 10: case 11: case 12: payload = Payload::Flag; return true;
    case 351: payload = Payload::Comment; return true;
    case 352: case 353: case 354: payload = Payload::Count; return true;
    default: break;
    }
    // Runs of codes come after the single ones. The value run 256 to 272 borders on 273 and 274,
    // which the switch has already taken as positions; codes in the gaps, such as 254 or 161, are
    // refused.
    if ((code >= 17 && code <= 23) || (code >= 51 && code <= 63))
        payload = Payload::Text;
    else if (code >= 151 && code <= 160)
        payload = Payload::Drilling;
    else if ((code >= 181 && code <= 187) || (code >= 256 && code <= 272))
        payload = Payload::Value;
    else if (code >= 201 && code <= 206)
        payload = Payload::Count;
    else if (code >= 207 && code <= 213)
        payload = Payload::Line;
    else
        return false;
    return true;
}

// Code 0 is accepted here but refused by ProgramPayloadOf, so the lookup must match the file being
// read.
bool ErrorPayloadOf(int32_t code, Payload& payload)
{
    if (code == kError) {
        payload = Payload::Error;
        return true;
    }
    if (code == kStartOfFile || code == kEndOfFile) {
        payload = Payload::None;
        return true;
    }
    return false;
}

std::size_t PayloadSize(Payload payload)
{
    // A new layout needs its case here: without one it would get size 0, and a reader relying on
    // it would take the payload's first bytes for the next code.
    switch (payload) {
    case Payload::None: return 0;
    case Payload::Line: return kLinePayload;
    case Payload::Flag: return kFlagPayload;
    case Payload::Value: return kValuePayload;
    case Payload::Text: return kTextPayload;
    case Payload::Position: return kPositionPayload;
    case Payload::Arc: return kArcPayload;
    case Payload::Drilling: return kDrillingPayload;
    case Payload::Comment: return kCommentPayload;
    case Payload::Count: return kCountPayload;
    case Payload::Error: return kErrorPayload;
    }
    return 0;
}

}  // namespace simrec
