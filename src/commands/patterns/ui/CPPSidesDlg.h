#pragma once
// What the grid and the parallelogram dialogs share: length, breadth, the
// two hole counts, the side angle and the included angle, each dialog with
// its own control ids.
#include "commands/patterns/ui/CPatternDlgBase.h"

class CPPSidesDlg : public CPatternDlgBase {
public:
    struct Ids {
        int length, breadth, alongLength, alongBreadth, sideAngle, includedAngle;
    };
    CPPSidesDlg(QWidget* parent, const std::string& caption, const Ids& ids);

protected:
    bool OnInitDialog() override;
    void OnOK() override;

    Ids ids_;
};

class CPPGridDlg : public CPPSidesDlg {
public:
    enum : int { IDD = 3130 };
    static constexpr Ids kIds{5898, 5904, 5916, 5924, 5929, 5937};
    explicit CPPGridDlg(QWidget* parent = nullptr);
};

class CPPParallelogramDlg : public CPPSidesDlg {
public:
    enum : int { IDD = 3136 };
    static constexpr Ids kIds{5934, 5941, 5945, 5947, 5950, 5958};
    explicit CPPParallelogramDlg(QWidget* parent = nullptr);
};
