/*
 * Keeps a combo box of colours in sorted order and draws its items itself. AddColour finds the
 * place with CompareColours and stores the colour as item data, with no text. The delegate reads
 * that data back when painting and gets the name from ColourName, so the colour is the single
 * source of both swatch and label.
 */
#include "shell/CColourComboBox.h"

#include <QPainter>
#include <QStyledItemDelegate>

namespace detail_ccolourcombobox {

constexpr int kColourRole = Qt::UserRole;

struct Named {
    unsigned colour;
    const char* name;
};

// Red goes in the lowest byte and blue in the third: Rgb(128, 128, 64) gives 0x408080.
constexpr unsigned Rgb(unsigned r, unsigned g, unsigned b) { return r | (g << 8) | (b << 16); }

const Named kNames[] = {
    {Rgb(0, 0, 0), "Black"},          {Rgb(128, 0, 0), "Dark red"},     {Rgb(255, 0, 0), "Red"},
    {Rgb(0, 128, 0), "Green"},        {Rgb(0, 255, 0), "Bright green"}, {Rgb(255, 255, 0), "Yellow"},
    {Rgb(128, 128, 64), "Dark yellow"}, {Rgb(0, 0, 128), "Dark blue"},  {Rgb(128, 0, 128), "Violet"},
    {Rgb(0, 128, 128), "Teal"},       {Rgb(128, 128, 128), "Gray - 50%"}, {Rgb(192, 192, 192), "Gray - 25%"},
    {Rgb(0, 0, 255), "Blue"},         {Rgb(255, 0, 255), "Pink"},       {Rgb(0, 255, 255), "Turquiose"},
};

unsigned Red(unsigned c) { return c & 0xFF; }
unsigned Green(unsigned c) { return (c >> 8) & 0xFF; }
unsigned Blue(unsigned c) { return (c >> 16) & 0xFF; }

// Draws each item as a framed swatch with the name over it.
class SwatchDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const unsigned colour = index.data(kColourRole).toUInt();
        const QRect r = option.rect;
        // In an item with left 0 and right 119 the swatch rectangle runs from x 1 to 56, while the
        // name starts at 20 and may run on past the swatch.
        const QRect swatch(QPoint(r.left() + 1, r.top() + 1), QPoint(r.right() - 63, r.bottom() - 1));
        // The view uses the same painter for other items, so the pen is put back afterwards.
        painter->save();
        painter->setPen(option.palette.color(QPalette::Text));
        painter->drawRect(swatch);
        // Shrunk by one pixel on each side to leave the outline visible.
        painter->fillRect(swatch.adjusted(1, 1, -1, -1), QColor(Red(colour), Green(colour), Blue(colour)));
        painter->drawText(QRect(QPoint(r.left() + 20, r.top()), r.bottomRight()), Qt::AlignVCenter | Qt::TextSingleLine,
                          QString::fromStdString(CColourComboBox::ColourName(colour)));
        painter->restore();
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return {QStyledItemDelegate::sizeHint(option, index).width(), CColourComboBox::kItemHeight};
    }
};

}  // namespace detail_ccolourcombobox

CColourComboBox::CColourComboBox(QWidget* parent) : QComboBox(parent)
{
    setItemDelegate(new detail_ccolourcombobox::SwatchDelegate(this));
}

int CColourComboBox::AddColour(unsigned colour)
{
    // Items stand in the order of the colours, as a sorted owner-drawn box keeps them.
    int at = 0;
    // With <= an equal colour goes after those already there, so duplicates are kept in the order
    // they were added.
    while (at < count() && CompareColours(ColourAt(at), colour) <= 0)
        ++at;
    // The item must exist before setItemData can give it its colour.
    insertItem(at, QString());
    setItemData(at, colour, detail_ccolourcombobox::kColourRole);
    return at;
}

unsigned CColourComboBox::ColourAt(int index) const
{
    return itemData(index, detail_ccolourcombobox::kColourRole).toUInt();
}

std::string CColourComboBox::ColourName(unsigned colour)
{
    for (const auto& named : detail_ccolourcombobox::kNames)
        if (named.colour == colour)
            return named.name;
    return "Color";
}

// Pure red, green and blue all have the sum 255, so the later tests decide and the order is blue,
// green, red.
int CColourComboBox::CompareColours(unsigned a, unsigned b)
{
    using namespace detail_ccolourcombobox;
    if (a == b)
        return 0;
    const unsigned sumA = Red(a) + Green(a) + Blue(a), sumB = Red(b) + Green(b) + Blue(b);
    if (sumA != sumB)
        return sumA < sumB ? -1 : 1;
    if (Blue(a) != Blue(b))
        return Blue(a) > Blue(b) ? -1 : 1;
    if (Green(a) != Green(b))
        return Green(a) > Green(b) ? -1 : 1;
    return Red(a) > Red(b) ? -1 : 1;
}
