/*
 * Holds the data of a tool change as plain values that a producer fills in through the setters.
 * The class does no checking or substitution, so a -1 is handed back by the getters just as it was
 * stored.
 */
#pragma once
// Tool change. A tool number, coolant or spindle direction given as -1 by the
// producer is taken from the operation.
#include "geometry/math/MathCore.h"
#include "machining/framework/cl/CCLRecord.h"

class CCLToolChange : public CCLRecord {
public:
    CCLToolChange();
    int GetType() const override { return 17; }
    int GetToolNumber() const { return m_toolNumber; }
    void SetToolNumber(int value) { m_toolNumber = value; }
    int GetCoolant() const { return m_coolant; }
    void SetCoolant(int value) { m_coolant = value; }
    int GetSpindleDirection() const { return m_spindleDirection; }
    void SetSpindleDirection(int value) { m_spindleDirection = value; }
    double GetFeed() const { return m_feed; }
    void SetFeed(double value) { m_feed = value; }
    double GetSecondValue() const { return m_secondValue; }
    void SetSecondValue(double value) { m_secondValue = value; }
    // The turning operations' pass kind (0 roughing, 1 finishing); -1 none.
    int GetPassKind() const { return m_passKind; }
    void SetPassKind(int value) { m_passKind = value; }
    const rxyzcoord_record& GetFirstPosition() const { return m_firstPosition; }
    void SetFirstPosition(const rxyzcoord_record& value) { m_firstPosition = value; }
    const rxyzcoord_record& GetSecondPosition() const { return m_secondPosition; }
    void SetSecondPosition(const rxyzcoord_record& value) { m_secondPosition = value; }

private:
    // The default is 0 and not -1, so a producer that wants the operation's tool number, coolant
    // or spindle direction has to set -1 itself.
    int m_toolNumber = 0;
    int m_coolant = 0;
    int m_spindleDirection = 0;
    double m_feed = 0.0;
    double m_secondValue = 0.0;
    int m_passKind = -1;
    // Both positions are separate from the base record's end point and stay undefined on each axis
    // until set, which lets a reader tell a missing position from one at zero.
    rxyzcoord_record m_firstPosition = {kUndefinedCoordinate, kUndefinedCoordinate, kUndefinedCoordinate};
    rxyzcoord_record m_secondPosition = {kUndefinedCoordinate, kUndefinedCoordinate, kUndefinedCoordinate};
};
