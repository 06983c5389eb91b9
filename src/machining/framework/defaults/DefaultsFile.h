#pragma once
// The defaults file (*.dft): the defaults lists followed by the geometry
// defaults, and what the document does with it at start-up, on save and
// close, and through File/Save defaults and File/Load defaults.
//
// A file that could not be read is never overwritten with the built-in
// values: it is set aside as a backup first (and the user told where), and
// when even that fails nothing is written under its name. A file that could
// not be loaded through File/Load defaults changes nothing, and an existing
// "Tavo.dft" is read at start-up even when the profile names no file.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/FileException.h"
#include "platform/base/Question.h"

class CTavDefaultsList;
class CTAVGeometryDefaults;

class DefaultsFile {
public:
    // The file's bytes for the two objects.
    static std::vector<unsigned char> Store(const CTavDefaultsList& list,
                                            const CTAVGeometryDefaults& geometry);
    // The largest defaults file read. The program writes some 11 KB (two
    // lists of 40 objects and the geometry defaults); anything near this
    // size is no defaults file and is refused before it is read.
    static constexpr std::uint64_t kMaxFileBytes = 16ull * 1024 * 1024;
    // The version the file's lists begin with.
    static constexpr std::int32_t kVersion = 2;

    // Reads the bytes into the objects; 1 when they are a defaults file of
    // version kVersion, read to their last byte, else 0 and the objects as
    // they were.
    static int Load(const std::vector<unsigned char>& bytes, CTavDefaultsList& list,
                    CTAVGeometryDefaults& geometry);

    // Start-up of the document: reads the file named by the profile from the
    // working folder, else an existing "Tavo.dft" there, else builds the
    // factory defaults and writes "Tavo.dft"; then selects the profile's units.
    void Init(CTavDefaultsList& list, CTAVGeometryDefaults& geometry);
    // Save and close of the document: writes the remembered file (or
    // "Tavo.dft") in the working folder. 1 written.
    int WriteOnSaveOrClose(const CTavDefaultsList& list, const CTAVGeometryDefaults& geometry);
    // File/Save defaults with the name chosen in the file dialog. 1 written.
    // An existing file is replaced only when overwrite answers Yes to 50140;
    // without overwrite it is kept. A write that fails leaves its reason in
    // writeError (when given), for the caller to report with the file's name.
    int SaveAs(const std::string& chosenPath, const CTavDefaultsList& list,
               const CTAVGeometryDefaults& geometry, const platform::Decision& overwrite = {},
               platform::FileException* writeError = nullptr);
    // File/Load defaults from the chosen file. 1 read. A file that is not a
    // defaults file, or is too large to be one, is reported (46208 or the
    // size) and the defaults in use and the remembered name stay as they
    // were; a file that cannot be opened changes nothing silently.
    int LoadFrom(const std::string& path, CTavDefaultsList& list, CTAVGeometryDefaults& geometry);

    // The name to save under: ".dft" appended to a name without extension,
    // or put in place of another extension (changed is then true).
    static std::string WithDefaultsExtension(const std::string& chosenPath, bool& changed);

    // The remembered name, without folder ("" until Init).
    const std::string& GetName() const { return m_name; }
    void SetName(const std::string& name) { m_name = name; }

private:
    std::string TargetPath() const;
    int ReadInto(const std::string& path, CTavDefaultsList& list, CTAVGeometryDefaults& geometry);
    void ReadAtStartUp(const std::string& path, CTavDefaultsList& list,
                       CTAVGeometryDefaults& geometry);
    void ReportReadFailure(const std::string& path, CTavDefaultsList& list);
    void SetAside(const std::string& path);
    static int WriteTo(const std::string& path, const CTavDefaultsList& list,
                       const CTAVGeometryDefaults& geometry);

    std::string m_name;
    // Full paths of unreadable files that could not be set aside.
    std::vector<std::string> m_protected;
};
