/*
 * Lets a test script the undercut dialogs' replies beforehand and inspect afterwards what they
 * were given. The constructor registers the object through SetUndercutDialogs and the destructor
 * registers null, so the object must outlive the commands that use it. Queued replies are used up
 * from the front, one per call, while the plain settings stay until the test changes them.
 */
#pragma once
// Undercut dialogs without a window: each parameter dialog answers with the
// next queued values (or cancels when none are queued), the selection dialog
// with the queued code and trim state, and every failure is recorded.
#include <deque>
#include <string>
#include <vector>

#include "geometry/objects/undercuts/UndercutDialogs.h"
#include "geometry/entities/CTavLine.h"

class FakeUndercutDialogs : public CUndercutDialogs {
public:
    struct Failure {
        std::string message;
        int required = 0;
        int generated = 0;
        int code = 0;
        int pictureCount = 0;
    };

    FakeUndercutDialogs() { SetUndercutDialogs(this); }
    ~FakeUndercutDialogs() override { SetUndercutDialogs(nullptr); }

    int ChooseType(int& buttonId, int& kind) override
    {
        if (chooseButton == 0)
            return 0;
        buttonId = chooseButton;
        kind = chooseKind;
        return 1;
    }
    int EditParameters(CUndercutEditRequest& request) override
    {
        // Copied before the answer goes in, so the stored request shows what the caller passed.
        requests.push_back(request);
        if (answers.empty())
            return 0;
        request.values = answers.front();
        answers.pop_front();
        // 0 keeps the caller's colour, so 0 itself cannot be given as an answer.
        if (colour != 0)
            request.colour = colour;
        return 1;
    }
    void ShowFailure(const std::string& message, int required, int generated, int code) override
    {
        failures.push_back(Failure{message, required, generated, code, PictureList().GetCount()});
    }
    int SelectPlacement(CUndercutSelection& selection) override
    {
        selections.push_back(selection);
        // Taken before the line copy below is added, so the size is the list as the caller left
        // it.
        selectionListSize.push_back(PictureList().GetCount());
        if (trimAnswer >= 0)
            selection.trimState = trimAnswer;
        if (selection.trimState == 0 && selection.lineCopy != nullptr)
            PictureList().AddLineFromRecord(selection.lineCopy->StartPoint(),
                                            selection.lineCopy->EndPoint(), 0xFFFFFF);
        if (codes.empty())
            return 3;
        const int code = codes.front();
        codes.pop_front();
        return code;
    }

    int chooseButton = 6444;
    int chooseKind = 1;
    std::deque<std::vector<double>> answers;
    std::deque<int> codes;
    // Negative leaves the trim state as the caller set it.
    int trimAnswer = -1;
    platform::COLORREF colour = 0;
    std::vector<CUndercutEditRequest> requests;
    std::vector<Failure> failures;
    std::vector<CUndercutSelection> selections;
    std::vector<int> selectionListSize;
};
