#pragma once
// The NC-program mode's single motions (NCprogram > Single motions): a rapid,
// feed or circular motion entered in a dialog or taken from a picked point
// or arc is formatted through the machine's post-processor and handed to
// the NC program text at its caret. No record is added to the document.
// The dialogs ask in the lathe's words, X (a diameter in diameter
// programming) and Z, and the text is written so; the pending values are
// the drawing's x (Z) and y (X as a radius).
#include "core/PointRecord.h"

class CEntityList;
class CSingleMotion;
class NCTextEditor;
class QWidget;
namespace ncgen {
class CPostProcessor;
}
namespace platform {
class Dialog;
}

// What these commands need of the view, the document and the text pane.
class CNCMotionHost {
public:
    virtual ~CNCMotionHost() = default;
    virtual ncgen::CPostProcessor& Post() = 0;
    virtual NCTextEditor& Editor() = 0;
    // The document's arc output form: 2 centre words, 1 the radius word.
    virtual int ArcOutputForm() const = 0;
    // The work set-up's program mode: 1 diameter programming, 0 radius.
    virtual int ProgramMode() const = 0;
    virtual CEntityList* Drawing() = 0;
    virtual double PickAperture() const = 0;
    virtual void Done() = 0;
    virtual void SetInputMode(int mode) = 0;
    virtual void SetPrompt(unsigned stringId) = 0;
    virtual void PostCommand(int commandId) = 0;
    virtual QWidget* DialogParent() = 0;
    virtual int RunDialog(platform::Dialog& dialog);
};

class CNCMotionCommands {
public:
    enum : int { kRapid = 20055, kFeed = 20056, kCircularCw = 20057, kCircularCcw = 20058 };

    explicit CNCMotionCommands(CNCMotionHost& host) : m_host(host) {}

    bool Run(int commandId);
    // The pick step: kind 2 a click (an entity must be hit), 1 typed.
    void NCMotionPickStep(const rxyzcoord_record& point, int commandId, int kind);

    // Pending values in the drawing's x and y; unset -999999.999, radius 0.
    rxyzcoord_record m_pendingEnd{-999999.999, -999999.999, -999999.999};
    rxyzcoord_record m_pendingCentre{-999999.999, -999999.999, -999999.999};
    double m_dPendingRadius = 0.0;
    int m_nCurrentCommand = -1;
    int m_nLastCommand = -1;

private:
    void ResetPending();
    // The dialogs' X and the drawing's y: a diameter in diameter
    // programming (never an angle in polar input).
    double ShownX(double y, int mode) const;
    double TakenY(double x, int mode) const;
    void Insert(const CSingleMotion& record);
    void Straight(int commandId);
    void Circular(int commandId);

    CNCMotionHost& m_host;
};
