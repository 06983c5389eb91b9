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

#include "common/FixedTextDC.h"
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

// An input of exactly these bytes stands for a folder: readers that take a
// path are then given a folder of that name instead of a file, as a user can
// pick one (the replay keeps that case in the seeds; the fuzzer reaches it
// from them).
constexpr const char kFolderInput[] = "tavo-fuzz:folder\n";
bool IsFolderInput(const std::uint8_t* data, std::size_t size);

// WriteInput, or a folder of that name for the folder input.
std::string WriteInputOrFolder(const std::string& name, const std::uint8_t* data, std::size_t size);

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
using NullDC = tavotest::FixedTextDC;

}  // namespace tavofuzz
