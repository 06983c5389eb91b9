#pragma once
// "Select operations for simulation": the operation sequence as a tree with a
// check box per item, operation-wise or grouped under the tools. OK makes
// each item's check its active flag and says where the selection starts.
#include <vector>

#include "platform/ui/Dialog.h"
#include "simulation/selection/OperationSelection.h"

namespace platform {
class CCheckTreeCtrl;
}

namespace simulation {

using platform::CCheckTreeCtrl;

class CSimSelectOprnsDlg : public platform::Dialog {
public:
    enum : int {
        IDD = 3001,
        IDC_TREE = 5065,
        IDC_TOOL_WISE = 5015,
        // Our ids for the two buttons.
        IDC_SELECT_ALL = 5016,
        IDC_DESELECT_ALL = 5017,
        IDC_PLANE_GROUP = 5504,
        IDC_PLANE_XY = 7222,
        IDC_PLANE_YZ = 7180,
        IDC_PLANE_XZ = 7181,
        IDC_TABLE_POSITIONS = 7183,
    };
    // Where the item's image index and sequence id are kept on a tree item.
    static constexpr int kImageRole = Qt::UserRole + 1;
    static constexpr int kDataRole = Qt::UserRole;

    // The sequence is updated on OK (active flags) and left alone on Cancel.
    CSimSelectOprnsDlg(std::vector<SequenceItem>& sequence, std::vector<SelectionTool> tools,
                       QWidget* parent = nullptr);

    CCheckTreeCtrl* Tree() const { return m_pTree; }

    // The work set-up's table positions and machining locations: with at
    // least one table position the plane and table controls are shown, and
    // choosing a plane and a table position keeps only the items of both.
    void SetTablePositions(std::vector<SelectionTablePosition> positions,
                           std::vector<SelectionLocation> locations);

    int m_bToolWise = 0;
    int m_nPlane = 0;
    double m_dTableAngle = 0.0;
    int m_nTablePositionId = -1;
    int m_bHasTablePositions = 0;
    int m_bAllSelected = 0;
    int m_nFirstSelectedId = 0;
    int m_bHasMachiningLocations = 0;

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(platform::DataExchange& dx) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void FillTree();
    void OnToolWise();
    void ChecksFromTree();
    void OnPlane(int plane);
    void OnTablePosition();

    std::vector<SequenceItem>& m_sequence;
    std::vector<SelectionTool> m_tools;
    std::vector<SelectionTablePosition> m_positions;
    std::vector<SelectionLocation> m_locations;
    OperationSelectionTree m_model;
    CCheckTreeCtrl* m_pTree = nullptr;
};

}  // namespace simulation
