#pragma once
// 'Selected points' (template 3041): the modeless list of the points that
// Pick coordinate takes, with their X and Y; a point can be changed through
// 'Edit point' or deleted. OK asks the view to end the command.
#include <functional>

#include "platform/ui/Dialog.h"

class CPickedPointList;
struct CPickedPoint;

class CSelectedPointsDlg : public platform::Dialog {
public:
    enum : int {
        IDD = 3041,
        IDC_POINTS = 5563,
        IDC_MODIFY = 5051,
        IDC_DELETE = 5041,
        IDC_OTHER_OPERATION = 5564
    };

    CSelectedPointsDlg(CPickedPointList& points, QWidget* parent = nullptr);

    // Shows one more point: the record gets the next running number and its row.
    void AddPoint(CPickedPoint& point);

    // Sends the view's Done (OK of the dialog).
    std::function<void()> m_onDone;

    int GetSelectedNumber() const { return m_nSelectedNumber; }

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    // 'Edit point' on the two values: true on OK with the new values.
    virtual bool EditPoint(double& x, double& y);

private:
    void OnModify();
    void OnDelete();
    void ClearSelection();
    int RowOf(int number) const;

    CPickedPointList& m_points;
    int m_nNextNumber = 1;
    int m_nSelectedNumber = 0;
    int m_nSelectedItem = -1;
};
