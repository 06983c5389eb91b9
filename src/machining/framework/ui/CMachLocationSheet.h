#pragma once
// 'Machining location': the table positions, work offsets and local
// coordinate systems of the job, and the named machining locations made of
// them. The pages edit the work set-up's lists directly.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/ui/PropertySheet.h"

class CConfigLocalCoordinate;
class CConfigMachLocationPage;
class CConfigTablePositionPage;
class CConfigWorkcoordinatePage;
class CWorkSetUp;

class CMachLocationSheet : public platform::PropertySheet {
public:
    // Result of a run that ended for point picking in the drawing.
    static constexpr int kPickCoordinateResult = 6903;

    explicit CMachLocationSheet(CWorkSetUp& setUp, QWidget* parent = nullptr);
    ~CMachLocationSheet() override;

    CWorkSetUp& GetWorkSetUp() { return m_setUp; }

    CConfigTablePositionPage& TablePage() { return *m_tablePage; }
    CConfigWorkcoordinatePage& WorkOffsetPage() { return *m_workPage; }
    CConfigLocalCoordinate& LocalPage() { return *m_localPage; }
    CConfigMachLocationPage& LocationPage() { return *m_locationPage; }

    // "Pick coordinate" of the local page: by default the sheet ends with
    // kPickCoordinateResult; the view picks the points and runs it again.
    std::function<void()> m_onPickCoordinate;

    std::int32_t m_nOpenOnLocalPage = 0;
    std::int32_t m_nModified = 0;
    std::vector<std::int32_t> m_newDefaultLocations;
    // Locations deleted in this run: the view removes them from the operations.
    std::vector<std::int32_t> m_deletedLocations;

protected:
    bool OnInitDialog() override;

private:
    CWorkSetUp& m_setUp;
    std::unique_ptr<CConfigTablePositionPage> m_tablePage;
    std::unique_ptr<CConfigWorkcoordinatePage> m_workPage;
    std::unique_ptr<CConfigLocalCoordinate> m_localPage;
    std::unique_ptr<CConfigMachLocationPage> m_locationPage;
};
