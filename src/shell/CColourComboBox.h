#pragma once
// A combo box of colours: each item is a swatch with the colour's name over
// it, ordered by brightness.
#include <QComboBox>

#include <string>

class CColourComboBox : public QComboBox {
public:
    explicit CColourComboBox(QWidget* parent = nullptr);

    // Adds an item whose data is the colour (0x00BBGGRR); the item's index.
    int AddColour(unsigned colour);
    unsigned ColourAt(int index) const;
    // "Black", "Dark red" ... for the colours of the table, else "Color".
    static std::string ColourName(unsigned colour);
    // -1 when a comes first, 1 when b does, 0 for equal colours: the smaller
    // sum of the components first, then more blue, more green, more red.
    static int CompareColours(unsigned a, unsigned b);

    static constexpr int kItemHeight = 20;
};
