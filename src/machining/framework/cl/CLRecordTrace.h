#pragma once
// A readable text trace of cutter-location records, one line a record, so
// that tests of the operations and of the post-processor compare whole
// toolpaths with golden files and a failure shows the record that differs.
//
// A line is the type code, a short name of the record kind and the record's
// own fields as key=value. A point lists only its defined axes (an axis left
// at the undefined coordinate keeps the tool's value) followed by its input
// mode; another field left undefined is written "undef". Numbers are
// written in the shortest form that reads back to the same double, in the C
// locale; texts are quoted with \" and \\ escaped.
#include <string>

class CCLRecord;
class CCLRecordList;

// The line of one record, without the line end.
std::string TraceCLRecord(const CCLRecord& record);
// The lines of every record of the list in order, each ended by "\n"; an
// empty slot of the list is traced as "(empty)".
std::string TraceCLRecords(const CCLRecordList& records);
