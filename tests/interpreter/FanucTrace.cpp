/*
 * Turns the interpreter's record files into text that can be compared, and drives the plug-in that
 * writes them. Trace pulls records from a CRecordReader one at a time, Describe words each by its
 * payload kind, and the record's code goes in front. PluginRunner holds the loaded library and its
 * two entry points for as long as it lives. RunAndTrace joins both halves: it runs the plug-in
 * first and then traces the two files found in the working folder.
 */
#include "interpreter/FanucTrace.h"

#include "interpreter/TAVOFanuc.h"
#include "ncrecords/CRecordReader.h"

#include <charconv>
#include <cstdint>
#include <cstring>
#include <dlfcn.h>

namespace fanuctrace {

namespace detail_fanuctrace {

std::string Num(double v)
{
    // The marker for a value that was not given prints as "-", so a trace tells it from a real 0.
    if (v == simrec::kUndefined)
        return "-";
    char buf[64];
    // Without a precision, to_chars gives the shortest text that reads back to the same double,
    // whatever the locale: 100.0 becomes "100". It writes no terminating null, hence the end taken
    // from res.ptr.
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, res.ptr);
}

std::string Quoted(const std::string& s)
{
    return "\"" + s + "\"";
}

std::string Xyz(const double xyz[3])
{
    return "X=" + Num(xyz[0]) + " Y=" + Num(xyz[1]) + " Z=" + Num(xyz[2]);
}

std::string Flags(const int32_t inc[3])
{
    return "inc=" + std::to_string(inc[0]) + "," + std::to_string(inc[1]) + "," + std::to_string(inc[2]);
}

std::string Describe(const simrec::Record& r)
{
    using simrec::Payload;
    const std::string line = "L" + std::to_string(r.line);
    switch (r.payload) {
    case Payload::None: return "";
    case Payload::Line: return line;
    case Payload::Flag: return line + " flag=" + std::to_string(r.flag);
    case Payload::Value:
        // The two rapid rate codes print their value alone, without the line number.
        if (r.code == simrec::kRapidRateMetric || r.code == simrec::kRapidRateInch)
            return Num(r.value);
        return line + " " + Num(r.value);
    case Payload::Text: return line + " " + Quoted(r.text);
    case Payload::Position:
        // These two codes show the bare coordinates, leaving out both the line number and the
        // incremental flags.
        if (r.code == simrec::kStartPosition || r.code == 32)
            return Xyz(r.position.xyz);
        return line + " " + Xyz(r.position.xyz) + " " + Flags(r.position.incremental);
    case Payload::Arc:
        return line + " dir=" + std::to_string(r.arc.direction) + " " + Xyz(r.arc.xyz) + " " +
               Flags(r.arc.incremental) + " I=" + Num(r.arc.ijk[0]) + " J=" + Num(r.arc.ijk[1]) +
               " K=" + Num(r.arc.ijk[2]) + " R=" + Num(r.arc.r) + " radius=" + std::to_string(r.arc.radiusProgrammed) +
               " centre=" + std::to_string(r.arc.centreMode) + " rule=" + std::to_string(r.arc.negativeRadiusRule) +
               " sign=" + std::to_string(r.arc.centreSign);
    case Payload::Drilling:
        return line + " depth=" + std::to_string(r.depthReference) + " here=" + std::to_string(r.positionFlag);
    case Payload::Comment: return line + " " + Quoted(r.text);
    case Payload::Count: return "count=" + std::to_string(r.count);
    case Payload::Error: return line + " kind=" + std::to_string(r.kind) + " " + Quoted(r.text);
    }
    return "";
}

std::string Trace(const std::vector<unsigned char>& bytes, simrec::CRecordReader::File file)
{
    using Status = simrec::CRecordReader::Status;
    std::string out;
    simrec::CRecordReader reader(bytes.data(), bytes.size(), file);
    simrec::Record record;
    for (;;) {
        const Status status = reader.Next(record);
        if (status == Status::End)
            break;
        if (status == Status::UnknownCode)
            return out + "!! unknown code " + std::to_string(record.code) + "\n";
        if (status == Status::CutShort)
            return out + "!! payload of " + std::to_string(record.code) + " cut short\n";
        const std::string text = Describe(record);
        // A record without payload gives its code alone, as "302", with no trailing blank; others
        // read like "352 count=16".
        out += std::to_string(record.code) + (text.empty() ? "" : " " + text) + "\n";
        // Stopping at the end record, not at the end of the bytes, lets the check below report
        // what follows it.
        if (record.code == simrec::kEndOfFile)
            break;
    }
    if (reader.Left() > 0)
        out += "!! " + std::to_string(reader.Left()) + " bytes after the end\n";
    return out;
}

std::vector<unsigned char> ReadAll(const std::string& path)
{
    std::vector<unsigned char> bytes;
    simrec::ReadRecordFile(path, bytes);
    return bytes;
}

}  // namespace detail_fanuctrace
using namespace detail_fanuctrace;

std::string TraceProgramFile(const std::vector<unsigned char>& bytes)
{
    return Trace(bytes, simrec::CRecordReader::File::Program);
}

std::string TraceErrorFile(const std::vector<unsigned char>& bytes)
{
    return Trace(bytes, simrec::CRecordReader::File::Errors);
}

PluginRunner::PluginRunner(const std::string& libraryPath)
{
    // RTLD_NOW resolves the library's undefined functions at once, so a missing one fails here
    // with a message and not in the middle of a test.
    m_handle = dlopen(libraryPath.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!m_handle) {
        const char* e = dlerror();
        m_error = e ? e : "dlopen failed";
        return;
    }
    // dlsym gives null for a name it can't find, and Loaded() is true only when both were found.
    m_interpret = dlsym(m_handle, "TAVOFanuc_Interpret");
    m_toolChange = dlsym(m_handle, "TAVOFanuc_ToolChangePosition");
}

PluginRunner::~PluginRunner()
{
    // The handle is null after a failed load. Copying is deleted, so no second runner closes the
    // same handle.
    if (m_handle)
        dlclose(m_handle);
}

int PluginRunner::Interpret(const std::string& program, const std::string& workingFolder,
                            const std::string& machineData, const std::vector<std::string>& progressTexts,
                            int blockSkip, const TAVOFanucProgress* progress) const
{
    // The pointers borrow the caller's strings, which stay unchanged during the call.
    std::vector<const char*> texts;
    for (const std::string& t : progressTexts)
        texts.push_back(t.c_str());
    // Call this only when Loaded() is true; the pointer is not tested here.
    auto fn = reinterpret_cast<TAVOFanuc_InterpretFn>(m_interpret);
    return fn(program.c_str(), workingFolder.c_str(), machineData.c_str(), texts.empty() ? nullptr : texts.data(),
              static_cast<int>(texts.size()), blockSkip, progress);
}

int PluginRunner::ToolChangePosition(const std::string& machineData, double& x, double& y, double& z) const
{
    auto fn = reinterpret_cast<TAVOFanuc_ToolChangePositionFn>(m_toolChange);
    return fn(machineData.c_str(), &x, &y, &z);
}

std::string RunAndTrace(const PluginRunner& plugin, const std::string& program, const std::string& workingFolder,
                        const std::string& machineData, int blockSkip)
{
    const int result = plugin.Interpret(program, workingFolder, machineData, {}, blockSkip, nullptr);
    std::string out = "result " + std::to_string(result) + "\n";
    // Both files are read only after Interpret has returned, whatever its result, so failed runs
    // are traced too.
    out += "== NCProgram.sim\n" + TraceProgramFile(ReadAll(workingFolder + "/NCProgram.sim"));
    out += "== Error.sim\n" + TraceErrorFile(ReadAll(workingFolder + "/Error.sim"));
    return out;
}

}  // namespace fanuctrace
