/*
 * Writes a drawn profile to a text file and reads it back, with a header line and a unit line in
 * front of the entities. Reading works through one stream: the header lines are taken off and
 * checked in order, and only then does the drawing receive what follows. Until that point a
 * refusal leaves the drawing untouched and is reported as a message number.
 */
#include "tools/model/form/FormToolFile.h"

#include <cerrno>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "geometry/drawing/CEntityList.h"
#include "geometry/entities/CLegacyEntityReader.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/Numbers.h"

namespace detail_FormToolFile {

// One line of at most `limit` characters (its CR dropped); false at the end
// of the file or when the line is longer.
bool ReadBoundedLine(std::istream& in, std::string& line, std::size_t limit)
{
    line.clear();
    char c = 0;
    bool any = false;
    while (in.get(c)) {
        any = true;
        if (c == '\n')
            break;
        // The test comes before the character is stored, so with a limit of 256 the 257th
        // character fails. A CR counts too, as it is dropped only afterwards.
        if (line.size() >= limit)
            return false;
        line.push_back(c);
    }
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    // An empty line still counts as read, and so does a last line without a line end.
    return any;
}

// The whole number at the start of a field ("8.0" gives 8); false when the
// field does not begin with one.
bool LeadingInteger(const std::string& field, int& value)
{
    std::size_t i = 0;
    if (i < field.size() && (field[i] == '+' || field[i] == '-'))
        ++i;
    if (i >= field.size() || field[i] < '0' || field[i] > '9')
        return false;
    double number = 0.0;
    std::size_t end = i;
    while (end < field.size() && field[end] >= '0' && field[end] <= '9')
        ++end;
    // The digits go through a double first, so a long row of them is refused here instead of
    // overflowing the int. On failure value stays unchanged.
    if (!platform::ParseDouble(field.substr(0, end), number) || std::fabs(number) > 1e9)
        return false;
    value = static_cast<int>(number);
    return true;
}

}  // namespace detail_FormToolFile

namespace formtool {

namespace d = detail_FormToolFile;

bool IsPlainFileName(const std::string& name)
{
    if (name.empty() || name == ".")
        return false;
    if (name.find('/') != std::string::npos || name.find('\\') != std::string::npos)
        return false;
    return name.find("..") == std::string::npos;
}

std::string FilePathIn(const std::string& folder, const std::string& name, const std::string& extension)
{
    // An empty result means the name was refused, so callers must test for it before opening
    // anything.
    if (!IsPlainFileName(name))
        return std::string();
    return (std::filesystem::path(folder) / (name + "." + extension)).string();
}

platform::FileException WriteFormToolFile(const std::string& path, int inchUnits, CEntityList& drawing,
                                          const rxyzcoord_record& reference)
{
    std::ostringstream text;
    // The number is written as given, and the reader accepts only 0 or 1, so inchUnits must be one
    // of these.
    text << kHeader << "\n" << inchUnits << "\n";
    drawing.WriteProfileText(text, reference);
    return platform::WriteFileAtomically(path, text.str());
}

int HeaderVersion(const std::string& line)
{
    std::istringstream words(line);
    std::string first, second, third;
    if (!(words >> first >> second >> third))
        return -1;
    int version = 0;
    return d::LeadingInteger(third, version) ? version : -1;
}

ReadOutcome ReadFormToolFile(const std::string& path, int inchUnits, CEntityList& drawing,
                             const rxyzcoord_record& at)
{
    ReadOutcome outcome;
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    std::ifstream file(path, std::ios::binary);
    if (ec || !file) {
        outcome.message = 40513;
        return outcome;
    }
    std::string line;
    // The order matters: the version is taken from line only once the bounded read has filled it.
    if (static_cast<long long>(size) > kMaxFileBytes || !d::ReadBoundedLine(file, line, kMaxHeaderLine) ||
        (outcome.version = HeaderVersion(line)) < 0) {
        outcome.message = 40496;
        return outcome;
    }
    // Any version but 8 counts as the older layout, with one more line to skip before the unit.
    const bool oldLayout = outcome.version != 8;
    if (oldLayout) {
        outcome.warning = 40496;
        // The older layout's line of four numbers carries nothing used here.
        if (!d::ReadBoundedLine(file, line, kMaxHeaderLine)) {
            outcome.message = 40496;
            return outcome;
        }
    }
    int unit = 0;
    if (!d::ReadBoundedLine(file, line, kMaxHeaderLine) || !d::LeadingInteger(line, unit) ||
        (unit != 0 && unit != 1)) {
        outcome.message = 40496;
        return outcome;
    }
    // A nonzero inchUnits counts as 1. An inch document refuses a millimetre file with 40683; the
    // reverse gives 40684.
    if (unit != (inchUnits != 0 ? 1 : 0)) {
        outcome.message = inchUnits != 0 ? 40683 : 40684;
        return outcome;
    }
    if (oldLayout) {
        // The object must be alive during the read, so the call stands inside its block.
        COldVersionReadScope older;
        drawing.ReadProfileText(file, at.x, at.y, 1);
    } else {
        drawing.ReadProfileText(file, at.x, at.y, 1);
    }
    return outcome;
}

}  // namespace formtool
