#pragma once
// The radius-compensated feed, rapid and circular motions that the NC-program
// import makes: the record's end point is the compensated point, the
// programmed end point the one the NC program gave. They store, describe and
// clone as their bases (a clone is a plain motion).
#include "machining/motions/CSMCircularMotion.h"
#include "machining/motions/CSMFeedMotion.h"
#include "machining/motions/CSMRapidMotion.h"

class CCRCSMFeedMotion : public CSMFeedMotion {
    TAVO_DECLARE_SERIAL(CCRCSMFeedMotion)
public:
    void SetProgrammedEndPoint(const rxyzcoord_record& p) { m_programmedEnd = p; }
    rxyzcoord_record GetProgrammedEndPoint() const { return m_programmedEnd; }

protected:
    void AppendMotion(const rxyzcoord_record& e) override;

private:
    rxyzcoord_record m_programmedEnd{kUnsetCoordinate, kUnsetCoordinate, kUnsetCoordinate};
};

class CCRCSMRapidMotion : public CSMRapidMotion {
    TAVO_DECLARE_SERIAL(CCRCSMRapidMotion)
public:
    void SetProgrammedEndPoint(const rxyzcoord_record& p) { m_programmedEnd = p; }
    rxyzcoord_record GetProgrammedEndPoint() const { return m_programmedEnd; }

protected:
    void AppendMotion(const rxyzcoord_record& e) override;

private:
    rxyzcoord_record m_programmedEnd{kUnsetCoordinate, kUnsetCoordinate, kUnsetCoordinate};
};

class CCRCSMCircularMotion : public CSMCircularMotion {
    TAVO_DECLARE_SERIAL(CCRCSMCircularMotion)
public:
    void SetProgrammedEndPoint(const rxyzcoord_record& p) { m_programmedEnd = p; }
    rxyzcoord_record GetProgrammedEndPoint() const { return m_programmedEnd; }

protected:
    void AppendArc(double endX, double endY, double centreX, double centreY, int endMode, int centreMode) override;

private:
    rxyzcoord_record m_programmedEnd{kUnsetCoordinate, kUnsetCoordinate, kUnsetCoordinate};
};
