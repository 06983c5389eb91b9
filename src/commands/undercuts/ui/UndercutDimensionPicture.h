#pragma once
// The picture of an undercut parameter dialog: the type's sketch with the
// dimensions its fields set, each named as the field (L1, R1, A1, Depth D1,
// Diameter D2 ...), drawn over the profile. The dialog's fields stand on
// the picture, each beside the dimension it sets.
#include <QWidget>

#include <string>
#include <vector>

#include "commands/undercuts/UndercutPictureScript.h"

// One dimension of a sketch, in the sketch's own units (y up).
struct UndercutDimensionMark {
    enum Kind { Aligned, Radius, Angle, Leader, CentreLine };
    Kind kind = Aligned;
    // Aligned: from (a, b) to (c, d). Radius: arc element a (1 = the
    // first element). Angle: vertex (a, b), from c to d degrees, radius e.
    // Leader: the label at (a, b), the arrow at (c, d). CentreLine: a thin
    // dashed line from (a, b) to (c, d) that an angle is measured from; it
    // has no name.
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

    // Puts a field (a child of the picture from then on) beside the
    // dimension of that name. With a label, the label stands just before
    // the field and names it; without one the picture draws the name there.
    void AttachField(const std::string& dimension, QWidget* field, QWidget* label = nullptr);
    // The window point beside which a dimension's name and field stand: the
    // middle of its dimension line, the end of its leader, its angle's arc.
    QPointF AnchorOf(const std::string& dimension) const;
    // Where the picture draws the name of an attached field that has no
    // label of its own (empty otherwise).
    QRect NameRect(const std::string& dimension) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Field {
        std::string dimension;
        QWidget* field = nullptr;
        QWidget* label = nullptr;
        QRect name;   // the drawn name, when there is no label
        QRect group;  // name or label, and the field
        QPointF anchor;
        bool moved = false;  // pushed off its place by a neighbour
    };
    void PlaceFields();

    int m_nTypeIndex;
    std::vector<Field> m_fields;
};
