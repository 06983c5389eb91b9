#pragma once
// A decision for tests of algorithms that leave a question to their caller:
// every question put is kept, and the answers come from a script (No once the
// script is used up).
#include <deque>
#include <initializer_list>
#include <vector>

#include "platform/base/Question.h"

namespace tavotest {

class ScriptedDecisions {
public:
    ScriptedDecisions(std::initializer_list<bool> answers = {}) : answers_(answers) {}

    void Answer(bool yes) { answers_.push_back(yes); }
    // The decision to hand over; it answers for this object, which outlives it.
    platform::Decision Decision()
    {
        return [this](const platform::Question& question) {
            asked_.push_back(question);
            if (answers_.empty())
                return false;
            const bool yes = answers_.front();
            answers_.pop_front();
            return yes;
        };
    }
    const std::vector<platform::Question>& Asked() const { return asked_; }

private:
    std::deque<bool> answers_;
    std::vector<platform::Question> asked_;
};

}  // namespace tavotest
