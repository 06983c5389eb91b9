/*
 * Holds what the solvers share: the output file name, the dump of the working matrix and the
 * reader for number files. The dump shows the working matrix as it stands, so after a solve it is
 * the reduced one, not the input.
 */
#include "curves/numeric/CMatrixSolver.h"

#include "platform/base/AtomicFile.h"
#include "platform/base/MessageService.h"
#include "platform/base/Numbers.h"

bool CMatrixSolver::SetFileName(const std::string& name)
{
    if (name.empty() || name.size() > 254)
        return false;
    fileName_ = name;
    return true;
}

bool CMatrixSolver::WriteToFile()
{
    if (fileName_.empty()) {
        platform::DoMessageBox("File name not initialized !");
        return false;
    }
    working_.Write(fileName_, false);
    return true;
}

bool CMatrixSolver::ReadNumbers(const std::string& name, std::vector<double>& numbers)
{
    std::string text;
    if (platform::ReadWholeFile(name, text).Failed())
        return false;
    // Cleared only once the file was read. An empty file still returns true, so callers must test
    // for an empty list; the text "2 1 x 5" gives 2 and 1.
    numbers.clear();
    const char* p = text.c_str();
    while (*p) {
        const char* end = p;
        const double value = platform::StrtodC(p, &end);
        if (end == p)
            break;  // the first thing that is not a number ends the list
        numbers.push_back(value);
        p = end;
    }
    return true;
}
