#pragma once
// What the fuzz targets share: one private scratch folder per process, which
// is also the working folder (so error logs and record files land there and
// nothing of the user's is read or changed), inputs written to files for
// readers that take a path, quiet message boxes, and a device context that
// draws nothing.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/base/DeviceContext.h"
#include "platform/base/MessageService.h"

namespace tavofuzz {

// Inputs larger than this are skipped: every reader is run on bounded data,
// so one run stays short and the memory of one run small.
constexpr std::size_t kMaxInput = 256 * 1024;

// The scratch folder, made on first use (with the C locale, the profile and
// the working folder pointed into it) and removed when the process ends.
const std::filesystem::path& Scratch();

// Writes the bytes to Scratch()/name and returns the full path.
std::string WriteInput(const std::string& name, const std::uint8_t* data, std::size_t size);

// The bytes as a vector.
std::vector<unsigned char> Bytes(const std::uint8_t* data, std::size_t size);

// Lives for one input: message boxes are recorded (and answered with their
// default button) instead of shown, and whatever the run left in the
// scratch folder (logs, record files, inputs) is removed at its end, so no
// input depends on an earlier one.
class InputRun {
public:
    InputRun();
    ~InputRun();
    InputRun(const InputRun&) = delete;
    InputRun& operator=(const InputRun&) = delete;

private:
    platform::ScopedRecordingMessages messages_;
};

// A device context that draws nothing; every character is 8 by 12 pixels.
class NullDC : public platform::DeviceContext {
public:
    platform::Pen SelectPen(const platform::Pen& pen) override { return pen; }
    platform::Brush SelectBrush(const platform::Brush& brush) override { return brush; }
    platform::Font SelectFont(const platform::Font& font) override { return font; }
    int SetROP2(int) override { return 0; }
    int GetROP2() const override { return 0; }
    platform::COLORREF SetTextColor(platform::COLORREF) override { return 0; }
    platform::COLORREF SetBkColor(platform::COLORREF) override { return 0; }
    int SetBkMode(int) override { return 0; }
    unsigned SetTextAlign(unsigned) override { return 0; }
    platform::Point MoveTo(int, int) override { return platform::Point{}; }
    void LineTo(int, int) override {}
    void Rectangle(int, int, int, int) override {}
    void Ellipse(int, int, int, int) override {}
    void Arc(int, int, int, int, int, int, int, int) override {}
    void Polyline(const platform::Point*, int) override {}
    void SetPixel(int, int, platform::COLORREF) override {}
    void FillSolidRect(const platform::Rect&, platform::COLORREF) override {}
    void TextOut(int, int, const std::string&) override {}
    platform::Size GetTextExtent(const std::string& utf8) const override;
    int GetDeviceCaps(int) const override { return 96; }
};

}  // namespace tavofuzz
