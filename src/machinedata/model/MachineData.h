#pragma once
// The controller definition of one machine: program format, G and M codes,
// NC word formats, drilling and turning cycles. The machine data builder edits
// it; the NC interpreter plug-in reads it and looks records up while it
// interprets a program. Pure C++ (no Qt), so the plug-in can compile it in.
#include "machinedata/model/MachineDataRecords.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class CMachineData {
public:
    // Format version written by WriteFile; ReadFile takes 1 to this.
    static constexpr int32_t kCurrentVersion = 3;
    // Size of the file written from the default data.
    static constexpr std::size_t kDefaultFileSize = 16256;
    // No machine data file comes near this; a bigger one is not read at all.
    static constexpr std::uintmax_t kMaxFileSize = 64u * 1024u * 1024u;

    CMachineData();   // empty lists, then SetFanucDefaults
    ~CMachineData();
    CMachineData(const CMachineData&) = default;
    CMachineData& operator=(const CMachineData&) = default;
    CMachineData(CMachineData&&) = default;
    CMachineData& operator=(CMachineData&&) = default;

    // The default Fanuc controller (a mill: machine kind 0).
    void SetFanucDefaults();
    // The default Fanuc controller for a lathe: kind 1, and the drilling
    // cycles whose mill codes (G73, G74, G76) mean turning cycles on a lathe
    // get no code and are not supported.
    void SetLatheDefaults();
    // The preset "Fanuc lathe (G code system A)", shipped as FanucLathe.tfg.
    void SetFanucLatheDefaults();
    // The defaults for a machine kind (mdid::kMachineMill or kMachineLathe).
    void SetDefaultsForKind(int machineKind);

    // Empties the five lists; the header and the seven multi-block records stay.
    void Clear();

    // Reads a machine data file of version 1 to 3. The file is parsed into a
    // new object and taken over only when it is whole and sound: on any
    // failure (no file, bad version, short or over-long data, counts that do
    // not fit the bytes left) false is returned and this object is unchanged.
    bool ReadFile(const std::string& path);
    // Writes version 3 to a temporary file in the target's folder, syncs it
    // and renames it over the target. Returns false when the file cannot be
    // written (the old file is left as it was); the object then differs from
    // before only in its version field (3).
    bool WriteFile(const std::string& path);

    // The same for bytes in memory. ReadFromBytes follows ReadFile's rules;
    // errorText (optional) receives why the data were refused.
    bool ReadFromBytes(const std::vector<unsigned char>& bytes, std::string* errorText = nullptr);
    // The bytes WriteFile writes, without touching this object (the lathe
    // rule for finish boring is applied to the bytes only).
    std::vector<unsigned char> ToBytes() const;
    // What WriteFile does to the object before writing: version 3 and, on a
    // lathe, an empty code for the finish boring cycle.
    void PrepareForWrite();

    // ---- header --------------------------------------------------------
    int32_t m_nVersion;
    int16_t m_nMachineKind;            // 0 mill, 1 lathe
    char m_szMachineName[50];
    char m_szControllerName[50];
    double m_dToolChangeX;
    double m_dToolChangeY;
    double m_dToolChangeZ;
    double m_dRapidRateMetric;         // mm/min
    double m_dRapidRateInch;           // inch/min
    char m_cDecimalPoint;
    char m_cCommentStart;
    char m_cCommentEnd;
    char m_szEndOfBlock[30];
    char m_cBlockSkip;
    int32_t m_nNumberOfTools;
    int32_t m_nDiameterOffsets;
    int32_t m_nLengthOffsets;
    int32_t m_nLinesToSkip;
    int32_t m_nReserved;               // carried through files unchanged
    int32_t m_nCentreMode;             // 0 absolute, 1 relative
    int32_t m_nNegativeRadiusRule;     // 0 major arc, 1 minor arc
    int32_t m_nCentreSign;             // 0 start to centre, 1 centre to start

    // ---- lists (ascending id order in the defaults and the file) --------
    std::vector<gmcode_record> m_GCodeList;
    std::vector<gmcode_record> m_MCodeList;
    std::vector<ncword_record> m_NCWordList;
    std::vector<drillcycle_record> m_DrillCycleList;
    std::vector<turncycle_record> m_ZezaCycleList;   // single-block cycles 201-206

    // ---- the seven multi-block turning cycles, in file order -------------
    multiblockcycle_record m_RoughTurning;     // 207
    multiblockcycle_record m_RoughFacing;      // 208
    multiblockcycle_record m_MultiPass;        // 210
    multiblockcycle_record m_RoughThreading;   // 209
    multiblockcycle_record m_RadialGrooving;   // 211
    multiblockcycle_record m_FaceGrooving;     // 212
    multiblockcycle_record m_Finishing;        // 213

    // ---- header texts --------------------------------------------------
    std::string MachineName() const { return mdtext::Get(m_szMachineName); }
    std::string ControllerName() const { return mdtext::Get(m_szControllerName); }
    std::string EndOfBlock() const { return mdtext::Get(m_szEndOfBlock); }
    void SetMachineName(const std::string& text) { mdtext::Set(m_szMachineName, text); }
    void SetControllerName(const std::string& text) { mdtext::Set(m_szControllerName, text); }
    void SetEndOfBlock(const std::string& text) { mdtext::Set(m_szEndOfBlock, text); }
    bool IsLathe() const { return m_nMachineKind == mdid::kMachineLathe; }

    // ---- lookups by id (first record in list order, or nullptr) ---------
    gmcode_record* FindGCodeById(int id);
    const gmcode_record* FindGCodeById(int id) const;
    gmcode_record* FindMCodeById(int id);
    const gmcode_record* FindMCodeById(int id) const;
    ncword_record* FindNCWordById(int id);
    const ncword_record* FindNCWordById(int id) const;
    drillcycle_record* FindDrillCycleById(int id);
    const drillcycle_record* FindDrillCycleById(int id) const;
    turncycle_record* FindZezaCycleById(int id);   // single-block cycles 201-206
    const turncycle_record* FindZezaCycleById(int id) const;
    // The multi-block record of id 207-213, or nullptr.
    multiblockcycle_record* GetMultiBlockCycle(int id);
    const multiblockcycle_record* GetMultiBlockCycle(int id) const;
    // The seven multi-block records in file order (207, 208, 210, 209, 211, 212, 213).
    multiblockcycle_record* MultiBlockCycleInFileOrder(int index);
    const multiblockcycle_record* MultiBlockCycleInFileOrder(int index) const;

    // ---- lookups by text (case-sensitive, first match in list order) -----
    // G/M codes and NC words: the record one of whose ';'-separated
    // alternatives equals the word (a trailing ';' adds no empty part).
    const gmcode_record* FindGCode(const std::string& word) const;
    const gmcode_record* FindMCode(const std::string& word) const;
    const ncword_record* FindNCWord(const std::string& address) const;
    // Cycles: the whole code text equals the word.
    const drillcycle_record* FindDrillCycle(std::string_view word) const;
    const turncycle_record* FindZezaCycle(std::string_view word) const;
    // Code text of single-block turning cycle `id` ("" when there is none).
    std::string GetZezaCycleCode(int id) const;
    // Address of that cycle's third word slot ("" when there is none).
    std::string GetZezaCycleThirdAddress(int id) const;

    // ---- cycle word lookups: the first listed slot whose address equals
    // `address` (whole text), or nullptr. `phase` is the block phase of a
    // multi-block cycle: 0 single-block format, 1 first block, 2 second block.
    static const ncword_record* FindDrillCycleWord(std::string_view address,
                                                   const drillcycle_record& cycle);
    static const ncword_record* FindZezaCycleWord(std::string_view address,
                                                  const turncycle_record& cycle);
    static const ncword_record* FindRoughingCycleWord(std::string_view address,
                                                      const multiblockcycle_record& cycle, int phase);
    static const ncword_record* FindPatternCycleWord(std::string_view address,
                                                     const multiblockcycle_record& cycle, int phase);
    static const ncword_record* FindThreadingCycleWord(std::string_view address,
                                                       const multiblockcycle_record& cycle, int phase);
    static const ncword_record* FindGroovingCycleWord(std::string_view address,
                                                      const multiblockcycle_record& cycle, int phase);
    static const ncword_record* FindFinishingCycleWord(std::string_view address,
                                                       const multiblockcycle_record& cycle, int phase);
};

// True when `word` equals one of the ';'-separated alternatives of `codeText`.
bool MachineCodeMatches(std::string_view codeText, std::string_view word);
