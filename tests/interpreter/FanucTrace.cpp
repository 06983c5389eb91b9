#include "interpreter/FanucTrace.h"

#include "interpreter/TAVOFanuc.h"

#include <charconv>
#include <cstdint>
#include <cstring>
#include <dlfcn.h>
#include <fstream>
#include <iterator>

namespace fanuctrace {

namespace detail_fanuctrace {

enum class Payload { None, Line, Flag, Value, Text, Position, Arc, Drilling, Comment, Count, Error, Unknown };

Payload PayloadOf(int32_t code)
{
    switch (code) {
    case 300: case 301: case 302: case 303: case 65: case 67: return Payload::None;
    case 1: case 2: case 16: case 32: case 64: case 66: case 273: case 274: case 356: return Payload::Position;
    case 3: case 4: return Payload::Arc;
    case 5: case 106: case 107: case 108: case 113: case 114: case 117: case 118: case 122: case 123:
    case 124: case 251: case 252: case 253: case 275: case 276: case 277: case 357: case 358:
        return Payload::Value;
    case 6: case 7: case 8: case 9: case 13: case 14: case 15: case 24: case 25: case 29: case 30: case 355:
        return Payload::Line;
    case 10: case 11: case 12: return Payload::Flag;
    case 351: return Payload::Comment;
    case 352: case 353: case 354: return Payload::Count;
    default: break;
    }
    if ((code >= 17 && code <= 23) || (code >= 51 && code <= 63)) return Payload::Text;
    if (code >= 151 && code <= 160) return Payload::Drilling;
    if ((code >= 181 && code <= 187) || (code >= 256 && code <= 272)) return Payload::Value;
    if (code >= 201 && code <= 206) return Payload::Count;
    if (code >= 207 && code <= 213) return Payload::Line;
    return Payload::Unknown;
}

std::size_t SizeOf(Payload p)
{
    switch (p) {
    case Payload::None: return 0;
    case Payload::Line: return 4;
    case Payload::Flag: return 8;
    case Payload::Value: return 16;
    case Payload::Text: return 36;
    case Payload::Position: return 40;
    case Payload::Arc: return 96;
    case Payload::Drilling: return 16;
    case Payload::Comment: return 1028;
    case Payload::Count: return 4;
    case Payload::Error: return 60;
    default: return 0;
    }
}

class Reader {
public:
    Reader(const unsigned char* data, std::size_t size) : m_data(data), m_size(size) {}
    int32_t Int(std::size_t at) const
    {
        uint32_t u = 0;
        for (int i = 0; i < 4; ++i)
            u |= static_cast<uint32_t>(m_data[at + i]) << (8 * i);
        return static_cast<int32_t>(u);
    }
    double Double(std::size_t at) const
    {
        uint64_t u = 0;
        for (int i = 0; i < 8; ++i)
            u |= static_cast<uint64_t>(m_data[at + i]) << (8 * i);
        double d;
        std::memcpy(&d, &u, sizeof d);
        return d;
    }
    std::string Text(std::size_t at, std::size_t field) const
    {
        std::size_t len = 0;
        while (len < field && m_data[at + len] != 0)
            ++len;
        return std::string(reinterpret_cast<const char*>(m_data + at), len);
    }

private:
    const unsigned char* m_data;
    std::size_t m_size;
};

std::string Num(double v)
{
    if (v == -999999.999)
        return "-";
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, res.ptr);
}

std::string Quoted(const std::string& s)
{
    return "\"" + s + "\"";
}

std::string Xyz(const Reader& r, std::size_t at)
{
    return "X=" + Num(r.Double(at)) + " Y=" + Num(r.Double(at + 8)) + " Z=" + Num(r.Double(at + 16));
}

std::string Flags(const Reader& r, std::size_t at)
{
    return "inc=" + std::to_string(r.Int(at)) + "," + std::to_string(r.Int(at + 4)) + "," +
           std::to_string(r.Int(at + 8));
}

std::string Describe(int32_t code, Payload p, const Reader& r, std::size_t at)
{
    if (p == Payload::None)
        return "";
    const std::string line = "L" + std::to_string(r.Int(at));
    switch (p) {
    case Payload::Line: return line;
    case Payload::Flag: return line + " flag=" + std::to_string(r.Int(at + 4));
    case Payload::Value:
        if (code == 357 || code == 358)
            return Num(r.Double(at + 8));
        return line + " " + Num(r.Double(at + 8));
    case Payload::Text: return line + " " + Quoted(r.Text(at + 4, 32));
    case Payload::Position:
        if (code == 356 || code == 32)
            return Xyz(r, at + 16);
        return line + " " + Xyz(r, at + 16) + " " + Flags(r, at + 4);
    case Payload::Arc:
        return line + " dir=" + std::to_string(r.Int(at + 4)) + " " + Xyz(r, at + 40) + " " + Flags(r, at + 8) +
               " I=" + Num(r.Double(at + 64)) + " J=" + Num(r.Double(at + 72)) + " K=" + Num(r.Double(at + 80)) +
               " R=" + Num(r.Double(at + 88)) + " radius=" + std::to_string(r.Int(at + 20)) +
               " centre=" + std::to_string(r.Int(at + 24)) + " rule=" + std::to_string(r.Int(at + 28)) +
               " sign=" + std::to_string(r.Int(at + 32));
    case Payload::Drilling:
        return line + " depth=" + std::to_string(r.Int(at + 8)) + " here=" + std::to_string(r.Int(at + 12));
    case Payload::Comment: return line + " " + Quoted(r.Text(at + 4, 1024));
    case Payload::Count: return "count=" + std::to_string(r.Int(at));
    case Payload::Error:
        return line + " kind=" + std::to_string(r.Int(at + 4)) + " " + Quoted(r.Text(at + 8, 52));
    default: return "";
    }
}

std::string Trace(const std::vector<unsigned char>& bytes, bool errorFile)
{
    std::string out;
    const Reader r(bytes.data(), bytes.size());
    std::size_t at = 0;
    while (at + 4 <= bytes.size()) {
        const int32_t code = r.Int(at);
        at += 4;
        Payload p = PayloadOf(code);
        if (errorFile)
            p = code == 0 ? Payload::Error : (code == 300 || code == 301 ? Payload::None : Payload::Unknown);
        if (p == Payload::Unknown)
            return out + "!! unknown code " + std::to_string(code) + "\n";
        if (at + SizeOf(p) > bytes.size())
            return out + "!! payload of " + std::to_string(code) + " cut short\n";
        const std::string text = Describe(code, p, r, at);
        out += std::to_string(code) + (text.empty() ? "" : " " + text) + "\n";
        at += SizeOf(p);
        if (code == 301)
            break;
    }
    if (at < bytes.size())
        out += "!! " + std::to_string(bytes.size() - at) + " bytes after the end\n";
    return out;
}

std::vector<unsigned char> ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
}

}  // namespace detail_fanuctrace
using namespace detail_fanuctrace;

std::string TraceProgramFile(const std::vector<unsigned char>& bytes)
{
    return Trace(bytes, false);
}

std::string TraceErrorFile(const std::vector<unsigned char>& bytes)
{
    return Trace(bytes, true);
}

PluginRunner::PluginRunner(const std::string& libraryPath)
{
    m_handle = dlopen(libraryPath.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!m_handle) {
        const char* e = dlerror();
        m_error = e ? e : "dlopen failed";
        return;
    }
    m_interpret = dlsym(m_handle, "TAVOFanuc_Interpret");
    m_toolChange = dlsym(m_handle, "TAVOFanuc_ToolChangePosition");
}

PluginRunner::~PluginRunner()
{
    if (m_handle)
        dlclose(m_handle);
}

int PluginRunner::Interpret(const std::string& program, const std::string& workingFolder,
                            const std::string& machineData, const std::vector<std::string>& progressTexts,
                            int blockSkip, const TAVOFanucProgress* progress) const
{
    std::vector<const char*> texts;
    for (const std::string& t : progressTexts)
        texts.push_back(t.c_str());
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
    out += "== NCProgram.sim\n" + TraceProgramFile(ReadAll(workingFolder + "/NCProgram.sim"));
    out += "== Error.sim\n" + TraceErrorFile(ReadAll(workingFolder + "/Error.sim"));
    return out;
}

}  // namespace fanuctrace
