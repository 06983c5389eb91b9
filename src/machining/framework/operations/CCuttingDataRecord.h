#pragma once
// The record that the power graph of the shop documents fills per operation:
// a value of the document's settings, the operation's tool and four values
// taken from the tool's dimensions.
class CToolData;

struct CCuttingDataRecord {
    double documentValue = 0.0;
    const CToolData* tool = nullptr;
    double value1 = 0.0;
    double value2 = 0.0;
    double value3 = 0.0;
    double value4 = 0.0;
};
