#pragma once
// The records handed to the CL records while a toolpath is drawn and while
// the motion under the mouse is looked for.
#include <string>

#include "opengl/GlRecords.h"
#include "platform/base/DeviceContext.h"

class CCLRecord;
class COpenGL;

struct CLDrawState {
    COpenGL* renderer = nullptr;  // none: the walk only moves the state
    rxyzcoord_record currentPosition{0.0, 0.0, 0.0};
    rxyzcoord_record lastDrawnPoint{0.0, 0.0, 0.0};
    rxyzcoord_record workOffset{0.0, 0.0, 0.0};
    rxyzcoord_record localOffset{0.0, 0.0, 0.0};
    platform::COLORREF colour = platform::RGB(255, 255, 255);
};

struct CLPickContext {
    int diameterFactor = 1;
    std::string pairFormat = " X %.5f, Z %.5f ";
    std::string valueFormat = " %.5f ";
    rxyzcoord_record pickPoint{0.0, 0.0, 0.0};
    rxyzcoord_record nearestStart{0.0, 0.0, 0.0};
    rxyzcoord_record nearestEnd{0.0, 0.0, 0.0};
    rxyzcoord_record currentPosition{0.0, 0.0, 0.0};
    double bestDistance = 99999.999;
    double radius = 0.0;
    double startAngle = 0.0;
    double endAngle = 0.0;
    rxyzcoord_record centre{0.0, 0.0, 0.0};
    CCLRecord* nearestRecord = nullptr;
    // The pick aperture of the view and the secondary-list results of the
    // operation pick test.
    double aperture = 0.0;
    double itemBestDistance = 99999.999;
    class CMachiningData* bestItem = nullptr;
    int bestLine = -1;
};
