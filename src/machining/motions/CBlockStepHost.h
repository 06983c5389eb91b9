#pragma once
// What the replay of a single motion asks of the simulation beyond its
// stepping services: the view's modes, the NC-line highlight, the continue
// prompt and the wait for the next block. The simulation's services object
// implements it as well (the replay finds it on MotionState::simulation); the
// wait is the simulation's step gate, so that Stop ends it at once.
class CBlockStepHost {
public:
    virtual ~CBlockStepHost() = default;

    // The view's solid simulation mode: the motions are not replayed without pauses.
    virtual bool IsSolidMode() const = 0;
    // The step mode of the step-by-motion command.
    virtual bool IsBlockStepMode() const = 0;
    // The profile setting "Hilite NC".
    virtual bool HighlightsNCLines() const = 0;
    virtual void HighlightNCProgramLine(int index) = 0;
    virtual void SetContinuePrompt(bool shown) = 0;
    // Waits for the next step command; false when the simulation was stopped.
    virtual bool WaitForNextBlock() = 0;
    virtual bool IsStopped() const = 0;
    // The NC block number of the last block the replay paused after.
    virtual int& LastBlockNumber() = 0;
};

// A host over any gate with Wait() (false when stopped) and Stopped(); the
// simulation passes its step gate. The callbacks carry the view's part.
template <class Gate>
class CGateBlockStepHost : public CBlockStepHost {
public:
    explicit CGateBlockStepHost(Gate& gate) : gate_(gate) {}

    bool IsSolidMode() const override { return solidMode; }
    bool IsBlockStepMode() const override { return blockStepMode; }
    bool HighlightsNCLines() const override { return highlightNC; }
    void HighlightNCProgramLine(int index) override {
        if (highlight) highlight(index);
    }
    void SetContinuePrompt(bool shown) override {
        if (prompt) prompt(shown);
    }
    bool WaitForNextBlock() override { return gate_.Wait(); }
    bool IsStopped() const override { return gate_.Stopped(); }
    int& LastBlockNumber() override { return lastBlock_; }

    bool solidMode = false;
    bool blockStepMode = false;
    bool highlightNC = true;
    void (*highlight)(int) = nullptr;
    void (*prompt)(bool) = nullptr;

private:
    Gate& gate_;
    int lastBlock_ = -1;
};
