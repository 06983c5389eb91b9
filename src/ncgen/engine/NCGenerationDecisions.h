#pragma once
// The questions a generation can meet half way: a block longer than the
// machine's line, more blocks or characters than the machine holds, a record
// the post-processor has no block format for, a tool number outside the
// turret. The generator and the post engine never ask anyone themselves:
// they put the question to the decisions they were given, and whoever runs
// the generation answers. The program asks its user (the same boxes as
// ever); a run without a window takes the answers of this base class.
#include <string>

namespace ncgen {

class NCGenerationDecisions {
public:
    virtual ~NCGenerationDecisions() = default;

    // A block of more characters than the machine's line holds; lineCount is
    // the number of blocks written before it. true: the block is written.
    virtual bool WriteLongLine(int lineCount);
    // The program passes the machine's largest block number (asked once a
    // program). true: the program goes on, numbered from the first block again.
    virtual bool ContinuePastBlockLimit();
    // The program passes the machine's largest file (asked once a program).
    // true: the program goes on.
    virtual bool ContinuePastCharacterLimit();
    // A record of a kind the post-processor has no block format for;
    // questionId is the string that asks about that kind. true: the record
    // is left out and the program goes on.
    virtual bool LeaveOutRecordWithoutFormat(unsigned questionId);
    // A tool number above the turret's largest (above) or below its smallest.
    // true: the number is written as it is.
    virtual bool WriteToolOutsideTurret(int toolNumber, bool above);
};

// A run without a window answers every question No: a program never passes
// a limit of the machine, leaves out a block or calls a tool the turret does
// not have unless someone said so; the generation stops and says why.
NCGenerationDecisions& HeadlessDecisions();

// The texts of the questions, as the program asks them (the string ids
// where the question has one).
enum : unsigned {
    kQuestionLongLine = 40719,
    kQuestionCharacterLimit = 40720,
    kQuestionToolAboveTurret = 40840,
    kQuestionToolBelowTurret = 40848,
};
std::string LongLineQuestion(int lineCount);
std::string BlockLimitQuestion();
std::string CharacterLimitQuestion();
std::string RecordWithoutFormatQuestion(unsigned questionId);
std::string ToolOutsideTurretQuestion(bool above);

}  // namespace ncgen
