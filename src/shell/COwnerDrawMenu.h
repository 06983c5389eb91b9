#pragma once
// A menu whose popup items the program draws: an image beside the text,
// a drawn check mark or radio dot for checked items without one, embossed
// disabled items, and accelerator texts after a tab right-aligned in a
// column of their own. Per item it keeps a record with the text, flags and
// image. No menu of the program is made of it; the frame asks IsMenu.
#include <QMenu>
#include <QPixmap>

#include <memory>
#include <string>
#include <vector>

class QFontMetrics;
class QPainter;

struct CMenuItemData {
    std::string m_pszText;
    int m_nImage = -1;
    int m_nImageSource = -1;
    unsigned m_nFlags = 0;
    std::uintptr_t m_nId = 0;
    bool m_bMarked = false;
    QPixmap m_image;
};

class COwnerDrawMenu : public QMenu {
public:
    enum : unsigned {
        MF_STRING = 0x0, MF_GRAYED = 0x1, MF_DISABLED = 0x2, MF_CHECKED = 0x8, MF_POPUP = 0x10,
        MF_OWNERDRAW = 0x100, MF_BYPOSITION = 0x400, MF_SEPARATOR = 0x800, MF_RADIO = 0x200
    };
    static constexpr int MNC_EXECUTE = 2;

    explicit COwnerDrawMenu(QWidget* parent = nullptr);
    ~COwnerDrawMenu() override;

    // Appends an item: id 0 makes a separator; an image may be given.
    bool AppendODMenu(const std::string& text, unsigned flags, unsigned id, const QPixmap& image = QPixmap());
    bool InsertODMenu(int position, const std::string& text, unsigned flags, unsigned id,
                      const QPixmap& image = QPixmap());
    // A popup of this menu, registered as an owner-drawn menu.
    COwnerDrawMenu* AppendODPopupMenu(const std::string& text);
    // By position (MF_BYPOSITION) or by command anywhere in the tree.
    bool RemoveMenu(unsigned positionOrId, unsigned flags);
    bool GetMenuText(unsigned positionOrId, std::string& text, unsigned flags) const;
    int ItemCount() const { return static_cast<int>(m_items.size()); }
    const CMenuItemData& Item(int position) const { return *m_items[position]; }
    void SetItemFlags(int position, unsigned flags);

    // Pads the labels before the tabs with blanks to the widest label.
    void AlignTabs(const QFontMetrics& metrics);
    // The position of the item whose text holds "&" and the character
    // (lower-cased) with MNC_EXECUTE in the high word; 0 when none.
    static long FindKeyboardShortcut(QChar character, const COwnerDrawMenu& menu);
    // True for the popups made by objects of this class.
    static bool IsMenu(const QMenu* menu);
    void SetImageSize(int cx, int cy) { m_cxImage = cx; m_cyImage = cy; }

    // Item size: separators half a menu bar high; others the text plus two
    // image widths and one, at least the bar height and the image height + 4.
    QSize MeasureItem(int position, const QFontMetrics& metrics, int menuBarHeight) const;
    // Draws one item into its rectangle.
    void DrawItem(QPainter& painter, const QRect& rect, int position, bool selected) const;

    int m_cxImage = 17;
    int m_cyImage = 16;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    COwnerDrawMenu* FindOwner(unsigned id, int& position);
    const COwnerDrawMenu* FindOwner(unsigned id, int& position) const;
    void DrawCheck(QPainter& painter, const QRect& box, bool radio) const;

    std::vector<std::unique_ptr<CMenuItemData>> m_items;
    std::vector<COwnerDrawMenu*> m_subMenus;
};
