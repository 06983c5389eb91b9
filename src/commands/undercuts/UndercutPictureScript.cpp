/*
 * Turns the sketch text of an undercut type into a list of line and arc elements. The loader
 * fetches the text from the string table and hands it to the parser, which eats it from the front,
 * one blank-delimited token at a time. Both helpers shorten the same string, so the order of the
 * reads must match the order of the fields in the script.
 */
#include "commands/undercuts/UndercutPictureScript.h"

#include <cstdlib>

#include "platform/base/StringTable.h"

namespace detail_UndercutPictureScript {

// The text before the next blank; the rest follows it. False at the end.
bool NextToken(std::string& rest, std::string& token)
{
    const std::size_t blank = rest.find(' ');
    if (blank == std::string::npos)
        return false;
    token = rest.substr(0, blank);
    rest.erase(0, blank + 1);
    return true;
}

// A number by its leading numeric part; the last number of a script may
// have no blank behind it.
double NextNumber(std::string& rest)
{
    std::string token;
    if (!NextToken(rest, token)) {
        // A failed NextToken leaves the rest as it was, so the whole remainder is the last number.
        // Clearing it ends the caller's loop, and further reads give 0.
        token = rest;
        rest.clear();
    }
    return std::strtod(token.c_str(), nullptr);
}

}  // namespace detail_UndercutPictureScript

std::vector<UndercutPictureElement> ParsePictureScript(const std::string& script,
                                                       int highlightCode)
{
    using namespace detail_UndercutPictureScript;
    std::vector<UndercutPictureElement> elements;
    std::string rest = script;
    std::string token;
    // The label and "UNDERCUT_BEGIN".
    if (!NextToken(rest, token) || !NextToken(rest, token))
        return elements;
    const std::string code = std::to_string(highlightCode);
    int counter = 0;
    while (NextToken(rest, token)) {
        if (token == "UNDERCUT_END")
            break;
        if (token != "LINE" && token != "ARC")
            continue;
        // Words other than LINE and ARC get no number, so they do not shift the highlight digits.
        ++counter;
        UndercutPictureElement e;
        if (token == "LINE") {
            e.start.x = NextNumber(rest);
            e.start.y = NextNumber(rest);
            e.end.x = NextNumber(rest);
            e.end.y = NextNumber(rest);
        } else {
            e.isArc = true;
            e.arc.cx = NextNumber(rest);
            e.arc.cy = NextNumber(rest);
            e.arc.radius = NextNumber(rest);
            e.arc.unit = GL_ARC_UNIT_DEGREES;
            e.arc.start_angle = NextNumber(rest);
            e.arc.end_angle = NextNumber(rest);
        }
        // Code 13 highlights elements 1 and 3. Code 0 highlights none, as counting starts at 1.
        e.highlighted = code.find(std::to_string(counter)) != std::string::npos;
        elements.push_back(e);
    }
    return elements;
}

std::vector<UndercutPictureElement> LoadPictureScript(unsigned stringId, int highlightCode)
{
    if (stringId == 0 || !platform::HasString(stringId))
        return {};
    return ParsePictureScript(platform::LoadString(stringId), highlightCode);
}
