#pragma once
// The picture of an undercut parameter dialog: the type's sketch with the
// dimensions its fields set, each named as the field (L1, R1, A1, Depth D1,
// Diameter D2 ...), drawn over the profile.
#include <QWidget>

#include <string>
#include <vector>

#include "commands/undercuts/UndercutPictureScript.h"

// One dimension of a sketch, in the sketch's own units (y up).
struct UndercutDimensionMark {
    enum Kind { Aligned, Radius, Angle, Leader };
    Kind kind = Aligned;
    // Aligned: from (a, b) to (c, d). Radius: arc element a (1 = the
    // first element). Angle: vertex (a, b), from c to d degrees, radius e.
    // Leader: the label at (a, b), the arrow at (c, d).
    double a = 0, b = 0, c = 0, d = 0, e = 0;
    std::string label;
};

// The sketch of a type (0 to 14) and its dimensions.
std::vector<UndercutPictureElement> UndercutTypeSketch(int typeIndex);
std::vector<UndercutDimensionMark> UndercutTypeDimensions(int typeIndex);

class CUndercutParameterPicture : public QWidget {
public:
    explicit CUndercutParameterPicture(int typeIndex, QWidget* parent = nullptr);
    int GetTypeIndex() const { return m_nTypeIndex; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_nTypeIndex;
};
