#pragma once
// What the syntax status page shows: one row per error or warning of the
// last syntax check ("Error.sim"), the rows the reader of the interpreted
// program adds for toolpath faults, and the two counts. The page only
// displays it.
#include <string>
#include <vector>

class CSyntaxStatus {
public:
    struct Row {
        int line = 0;
        std::string text;
    };

    // Reads working folder + "Error.sim". False when it cannot be opened
    // (the rows stay, the counts become -1) or is damaged: a record file that
    // ends inside a record or without its end record, or holds a code it
    // cannot hold, gives what was whole and one error row telling where.
    bool LoadErrorFile(const std::string& workingFolder);
    bool LoadErrorBytes(const std::vector<unsigned char>& bytes);

    // The row's description for an error record of the given kind.
    static std::string Describe(int kind, const std::string& text);
    static bool IsWarning(int kind) { return kind == 1 || kind == 20 || kind == 29 || kind == 30; }

    void Clear();
    void AddError(int line, const std::string& text);
    // " %i %s , %i %s" without the leading blank: "E error(s) , W warning(s)";
    // after an aborted check it says so, and that the counts are of part of
    // the program.
    std::string SummaryText() const;
    // RGB(0, 128, 128) when both counts are 0, else RGB(255, 0, 0).
    unsigned SummaryColour() const;

    const std::vector<Row>& Rows() const { return m_rows; }
    int m_nErrorCount = -1;
    int m_nWarningCount = -1;
    // The user stopped the check: the rows are of the lines checked so far.
    bool m_bAborted = false;

private:
    std::vector<Row> m_rows;
};
