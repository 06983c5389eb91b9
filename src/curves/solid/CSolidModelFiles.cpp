// The solid definition file read into the solid, the STL text written
// from it, and the diagnostic triangulation of every face.
#include <cstdint>
#include <filesystem>

#include "curves/solid/CSolidModel.h"
#include "curves/solid/SolidGeometry.h"
#include "curves/solid/SolidLibrary.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/Numbers.h"

namespace detail_solid_files {

// The definition file's lines: line feeds removed, a carriage return
// before a line feed (or at the end of the text) dropped.
std::vector<std::string> SplitLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t pos = 0;
    // A final line feed yields no extra empty line: "a\r\nb\n" gives "a" and "b", and an empty
    // text gives no lines.
    while (pos < text.size()) {
        std::size_t lf = text.find('\n', pos);
        const bool last = lf == std::string::npos;
        if (last)
            lf = text.size();
        std::string line = text.substr(pos, lf - pos);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
        pos = lf + 1;
    }
    return lines;
}

// Up to three numbers as "%lf %lf %lf" reads them; the values a line lacks
// keep what they held.
void ScanCoordinates(const std::string& line, double& x, double& y, double& z)
{
    double* targets[] = {&x, &y, &z};
    const char* p = line.c_str();
    for (double* target : targets) {
        const char* end = nullptr;
        const double value = platform::StrtodC(p, &end);
        // Nothing converted ends the scan. The caller keeps x, y and z from line to line, so "5 6"
        // after 1 2 3 gives 5 6 3.
        if (end == p)
            return;
        *target = value;
        p = end;
    }
}

// Two numbers as "%d %d" reads them.
void ScanVertexPair(const std::string& line, long& a, long& b)
{
    const char* p = line.c_str();
    const char* end = nullptr;
    const long first = platform::StrtolC(p, &end);
    if (end == p)
        return;
    a = first;
    p = end;
    const long second = platform::StrtolC(p, &end);
    // A missing second number leaves b as the caller set it.
    if (end != p)
        b = second;
}

// The line is cut at each blank; each piece (with its blank) is converted
// as an integer, so two blanks in a row give a piece of 0.
std::vector<std::uint32_t> ScanEdgeNumbers(const std::string& line)
{
    std::vector<std::uint32_t> numbers;
    std::size_t pos = 0;
    while (pos < line.size()) {
        std::size_t blank = line.find(' ', pos);
        // The piece includes its blank, so the next one starts right after it and a single blank
        // at the line's end adds no piece.
        const std::size_t stop = blank == std::string::npos ? line.size() : blank + 1;
        const int number = platform::AtoiC(line.substr(pos, stop - pos));
        // File numbers count from 1, the solid's from 0: "3 1 2" gives 2, 0, 1. A piece of 0 wraps
        // to 4294967295, which AddFace refuses together with the whole face.
        numbers.push_back(static_cast<std::uint32_t>(number - 1));
        pos = stop;
    }
    return numbers;
}

// A forward-only cursor over the lines. Section contents are read with Next, which also returns
// empty lines; section headings are sought with NextNonBlank, for which a line of blanks is not
// empty.
class LineReader {
public:
    explicit LineReader(std::vector<std::string> lines) : lines_(std::move(lines)) {}
    bool Next(std::string& line)
    {
        if (next_ >= lines_.size())
            return false;
        line = lines_[next_++];
        return true;
    }
    // Skips empty lines; false at the end of the file.
    bool NextNonBlank(std::string& line)
    {
        while (Next(line))
            if (!line.empty())
                return true;
        return false;
    }

private:
    std::vector<std::string> lines_;
    std::size_t next_ = 0;
};

// The platform text-mode line end of the STL file.
const char* const kLineEnd = "\r\n";

}  // namespace detail_solid_files

// Adds to what the solid already holds, while the file's numbers count from the start of the
// solid's lists, so the solid must be empty beforehand. After a failure the parts already read
// stay in it.
int CSolidModel::ReadDefinitionFile(const std::string& path)
{
    std::string text;
    if (platform::ReadWholeFile(path, text).cause != platform::FileException::none) {
        SetTriangulationError(TRIANGULATION_NOT_OPENED);
        return 0;
    }
    return ReadDefinitionText(text);
}

// Expects the sections VERTEX, EDGE and FACE in that order, each closed by its END_ line. Keywords
// must match the whole line, so even a trailing blank makes them fail.
int CSolidModel::ReadDefinitionText(const std::string& text)
{
    using namespace detail_solid_files;
    LineReader reader(SplitLines(text));
    std::string line;
    auto fail = [] {
        SetTriangulationError(TRIANGULATION_BAD_DEFINITION);
        return 0;
    };
    if (!reader.NextNonBlank(line) || line != "VERTEX")
        return fail();
    // Declared outside the loop so that a line with fewer than three numbers takes the rest from
    // the line before.
    double x = 0.0, y = 0.0, z = 0.0;
    for (;;) {
        if (!reader.Next(line))
            return fail();
        if (line == "END_VERTEX")
            break;
        ScanCoordinates(line, x, y, z);
        AddVertex(x, y, z);
    }
    if (!reader.NextNonBlank(line))
        return 0;  // ends after the vertices: no new code
    if (line != "EDGE")
        return fail();
    for (;;) {
        if (!reader.Next(line))
            return fail();
        if (line == "END_EDGE")
            break;
        // Reset for each line, so a missing number stays 0 and wraps to 4294967295 below. AddEdge
        // then refuses the edge and sets its error code, but reading goes on; the refused edge
        // takes up no number, so later edges count one lower.
        long a = 0, b = 0;
        ScanVertexPair(line, a, b);
        AddEdge(static_cast<std::uint32_t>(a - 1), static_cast<std::uint32_t>(b - 1));
    }
    if (!reader.NextNonBlank(line) || line != "FACE")
        return fail();
    for (;;) {
        if (!reader.Next(line))
            return fail();
        // Success is reported here, and whatever follows this line is not looked at.
        if (line == "END_FACE")
            return 1;
        AddFace(ScanEdgeNumbers(line));
    }
}

// Writes the whole shared triangle list under one normal, so the list must hold the triangles of a
// single face when this is called.
int CSolidModel::WriteFacets(std::string& out, double nx, double ny, double nz) const
{
    using detail_solid_files::kLineEnd;
    for (const auto& triangle : SolidTriangleList()) {
        out += platform::FormatC("facet normal %lf %lf %lf ", nx, ny, nz) + kLineEnd;
        out += std::string("  outer loop ") + kLineEnd;
        for (CSolidEdge* edge : triangle->m_edges) {
            // Comes before the end point is read, so the text shows the adjusted coordinates. It
            // changes the edge in the shared list, although this method is const.
            edge->SnapToZero();
            // Taking the end of each edge gives every corner of the closed loop once, three for a
            // triangle.
            const CSolidPoint& p = *edge->m_pEnd;
            out += platform::FormatC("    vertex  %lf %lf %lf", p.x, p.y, p.z) + kLineEnd;
        }
        out += std::string("  endloop") + kLineEnd + "endfacet" + kLineEnd + kLineEnd;
    }
    return 1;
}

int CSolidModel::WriteStl()
{
    using detail_solid_files::kLineEnd;
    // An empty path fails without setting an error code, yet the solid is still emptied at the
    // end.
    bool ok = !m_stlPath.empty();
    if (ok) {
        std::error_code ec;
        const std::filesystem::path target(m_stlPath);
        // A bare file name has no parent path, so the current folder is checked instead.
        const std::filesystem::path folder =
            target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
        if (!std::filesystem::is_directory(folder, ec) || std::filesystem::is_directory(target, ec)) {
            SetTriangulationError(TRIANGULATION_STL_NOT_CREATED);
            ok = false;
        }
    }
    // Remembers only whether the path passed the checks. If a face fails later, the facets
    // gathered so far are still written, without the closing "endsolid".
    const bool writeFile = ok;
    std::string out = std::string("solid TAVOmill") + kLineEnd + kLineEnd;
    for (std::size_t i = 0; ok && i < m_faces.size(); ++i) {
        DumpFace(*m_faces[i], "Original contour");
        // Triangulate maps the loop to the XY plane and clips its edges, so it works on a clone.
        // The solid's own faces stay in place, as GetFaceNormal tests its probe point against all
        // of them.
        std::unique_ptr<CSolidFace> clone = m_faces[i]->Clone();
        double nx = 0.0, ny = 0.0, nz = 0.0;
        if (!GetFaceNormal(i, nx, ny, nz) || !clone || !clone->Triangulate()) {
            ok = false;
        } else if (!WriteFacets(out, nx, ny, nz)) {
            SetTriangulationError(TRIANGULATION_FACETS_FAILED);
            ok = false;
        }
        // Must be emptied before the next face: Triangulate transforms back every triangle in the
        // list, and WriteFacets writes every one, so leftovers would be moved and repeated under
        // another face's normal.
        SolidTriangleList().clear();
    }
    if (ok)
        out += "endsolid";
    if (writeFile &&
        platform::WriteFileAtomically(m_stlPath, out).cause != platform::FileException::none) {
        SetTriangulationError(TRIANGULATION_STL_NOT_CREATED);
        ok = false;
    }
    // Runs on success and failure alike, so another STL needs the solid to be built again.
    Clear();
    return ok ? 1 : 0;
}

int CSolidModel::TriangulateAllFaces()
{
    for (std::size_t i = 0; i < m_faces.size(); ++i) {
        // The first failing face ends the run and later ones are not tried. After a success
        // Triangulate has put the face's edge list back.
        if (!m_faces[i]->Triangulate()) {
            SetTriangulationError(TRIANGULATION_FACE_FAILED);
            return 0;
        }
        auto& triangles = SolidTriangleList();
        // Face and triangle numbers in the dump titles count from 1.
        for (std::size_t j = 0; j < triangles.size(); ++j)
            DumpFace(*triangles[j], platform::FormatC("Face %d - Triangle : %d",
                                                      static_cast<int>(i + 1),
                                                      static_cast<int>(j + 1)));
        // Leaves the list empty for the next face, whose back transformation would otherwise move
        // these triangles as well.
        triangles.clear();
    }
    return 1;
}
