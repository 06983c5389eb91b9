#pragma once
// A document of version 7.1 read into a job.
#include <functional>
#include <vector>

class CJob;
namespace platform {
class Archive;
}

namespace legacyjob {

// Reads the bytes of a version 7.1 file into the emptied job (drawing,
// work set-up, operations); once read, its tolerance and x scale hold,
// its layers' colours are the drawing's and its operations are to be
// computed again. readViewBlock, when set, reads the view block into the
// view showing the job. 1 read; 0 refused or damaged, the job as far as
// it was read.
int ReadVersion71(CJob& job, std::vector<unsigned char> bytes,
                  std::function<int(platform::Archive&)> readViewBlock);

}  // namespace legacyjob
