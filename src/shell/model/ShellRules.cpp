/*
 * Works out decisions and sizes for the shell as functions without state: each takes what it needs
 * as arguments and returns a result for the caller to act on. ModeTabOutcome, for instance, only
 * describes the command, message or tab change.
 */
#include "shell/model/ShellRules.h"

#include <algorithm>

namespace shellrules {

ModeTabOutcome ChooseModeTab(int tab, bool machineSelected, bool simulationRunning, int currentMode)
{
    ModeTabOutcome out;
    if (tab == 2 && !machineSelected) {
        out.message = 50287;
        out.selectTab = currentMode;
        return out;
    }
    // A running simulation holds the choice back: it is to be stopped, tab 2 is selected again and
    // no command is given.
    if (simulationRunning) {
        out.stopSimulation = true;
        out.selectTab = 2;
        return out;
    }
    if (tab >= 0 && tab <= 2)
        out.command = 20279 + tab;
    return out;
}

WorldWindow WheelZoom(const WorldWindow& w, int delta)
{
    // With f = 1.02 a window from 0 to 100 becomes -1 to 101; the centre stays at 50.
    const double f = delta > 0 ? 1.02 : 0.98;
    const double cx = (w.x1 + w.x2) * 0.5;
    const double cy = (w.y1 + w.y2) * 0.5;
    return {cx - (cx - w.x1) * f, cy - (cy - w.y1) * f, cx + (w.x2 - cx) * f, cy + (w.y2 - cy) * f};
}

WorldWindow PrintedArea(int scaleId, const WorldWindow& area, double paperWidthMm, double paperHeightMm,
                        double drawingUnits)
{
    if (scaleId == kScaleToFit)
        return area;
    return {0.0, 0.0, paperWidthMm * drawingUnits, paperHeightMm * drawingUnits};
}

PageMapping MapToPage(const WorldWindow& rect, double pageWidth, double pageHeight)
{
    PageMapping m;
    const double w = rect.x2 - rect.x1;
    const double h = rect.y2 - rect.y1;
    // The negated comparisons also catch NaN; the default mapping is returned then.
    if (!(w > 0.0) || !(h > 0.0) || !(pageWidth > 0.0) || !(pageHeight > 0.0))
        return m;
    // The smaller ratio makes both sides fit: 200 by 100 on a 100 by 100 page gives scale 0.5 and
    // originY 25.
    m.scale = std::min(pageWidth / w, pageHeight / h);
    m.originX = (pageWidth - w * m.scale) * 0.5;
    m.originY = (pageHeight - h * m.scale) * 0.5;
    return m;
}

bool PasswordMatches(const std::string& entered, const std::string& configured) { return entered == configured; }

bool ProgramNumbersValid(long long firstBlock, long long firstSubprogram, long long blockIncrement,
                         long long subprogramIncrement)
{
    for (long long v : {firstBlock, firstSubprogram, blockIncrement, subprogramIncrement})
        if (v < 0 || v > 99999999LL)
            return false;
    return true;
}

}  // namespace shellrules
