#pragma once
// Common base of the curve library's linear solvers: each keeps a working
// matrix that can be read from and written to a text file for inspection.
#include "curves/numeric/CMatrix.h"

#include <string>
#include <vector>

class CMatrixSolver {
public:
    virtual ~CMatrixSolver() = default;

    virtual void SetSetting(int setting) { setting_ = setting; }
    // Names of 1 to 254 characters only; otherwise nothing is stored.
    virtual bool SetFileName(const std::string& name);
    virtual bool ReadFromFile(const std::string& name) = 0;
    // Appends the working matrix to the stored file name.
    virtual bool WriteToFile();

    const CMatrix& GetWorkingMatrix() const { return working_; }
    const std::string& GetFileName() const { return fileName_; }

protected:
    // The numbers of a text file, in order. False when it cannot be read.
    static bool ReadNumbers(const std::string& name, std::vector<double>& numbers);

    CMatrix working_;
    int setting_ = 0;
    std::string fileName_;
};
