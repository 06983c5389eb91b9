#pragma once
// A menu whose popup items the program draws: an image beside the text,
// a sunken image or a drawn check mark or radio dot for checked items,
// embossed disabled items, and accelerator texts after a tab right-aligned
// in a column of their own. Per item it keeps a record with the text, flags
// and image. The main frame asks IsMenu of every popup it opens; no menu of
// the program is made of this class, so its menus stay the platform's.
#include <QColor>
#include <QMenu>
#include <QPixmap>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QFontMetrics;
class QKeyEvent;
class QPainter;

struct CMenuItemData {
    std::string m_pszText;
    int m_nImage = -1;        // the item has an image when not -1
    int m_nImageSource = -1;  // resource id it came from; 0 a given image; -1 none
    unsigned m_nFlags = 0;
    std::uintptr_t m_nId = 0;  // command id, the popup for a popup item, 0 a separator
    bool m_bMarked = false;
    QPixmap m_image;  // the item's own image
};

class COwnerDrawMenu : public QMenu {
public:
    enum : unsigned {
        MF_STRING = 0x0, MF_BYCOMMAND = 0x0, MF_GRAYED = 0x1, MF_DISABLED = 0x2, MF_CHECKED = 0x8,
        MF_POPUP = 0x10, MF_OWNERDRAW = 0x100, MF_RADIO = 0x200, MF_BYPOSITION = 0x400, MF_SEPARATOR = 0x800
    };
    static constexpr long MNC_EXECUTE = 2;

    // The program's pictures by resource id (bitmaps and toolbar strips) and
    // the commands of a toolbar in button order. Without them no image can
    // be taken from a resource id and such items stay without one.
    using BitmapSource = std::function<QPixmap(int resourceId)>;
    using ToolbarSource = std::function<std::vector<unsigned>(int toolbarId)>;
    static void SetResourceSources(BitmapSource bitmaps, ToolbarSource toolbars);

    explicit COwnerDrawMenu(QWidget* parent = nullptr);
    ~COwnerDrawMenu() override;

    // ---- adding and changing items -------------------------------------------------
    // An id of 0 makes a separator. sourceId: a toolbar or bitmap resource
    // the image comes from (-1 none); the image form takes the image given.
    bool AppendODMenu(const std::string& text, unsigned flags, unsigned id, int sourceId = -1);
    bool AppendODMenu(const std::string& text, unsigned flags, unsigned id, const QPixmap& image);
    bool InsertODMenu(int position, const std::string& text, unsigned flags, unsigned id, int sourceId = -1);
    bool InsertODMenu(int position, const std::string& text, unsigned flags, unsigned id,
                      const QPixmap& image);
    // A popup at a position; the menu takes it over and registers it.
    bool InsertODPopup(int position, const std::string& text, COwnerDrawMenu* popup);
    // A new popup sharing this menu's check images, appended.
    COwnerDrawMenu* AppendODPopupMenu(const std::string& text);
    // By command anywhere in the tree (a record is appended when none has
    // the id); text null keeps the text.
    bool ModifyODMenu(const std::string* text, unsigned id, int sourceId);
    bool ModifyODMenu(const std::string* text, unsigned id, const QPixmap& image);
    // By the present text anywhere in the tree; false when none has it.
    bool ModifyODMenu(const std::string* newText, const std::string& presentText, int sourceId);
    bool AppendMenu(unsigned flags, unsigned id, const std::string& text, int sourceId = -1);
    bool InsertMenu(int position, unsigned flags, unsigned id, const std::string& text, int sourceId = -1);

    // ---- loading ------------------------------------------------------------------------
    // The menu tree of a menu resource of the program; false without one.
    // The top level stays plain, the items inside the popups are drawn.
    bool LoadMenu(unsigned resourceId);
    // The toolbar's button images for the items of its commands.
    bool LoadToolbar(int toolbarId);
    bool LoadToolbars(const int* ids, int count);

    // ---- removing, reading --------------------------------------------------------------
    // By position (MF_BYPOSITION) or by command anywhere in the tree.
    bool RemoveMenu(unsigned positionOrId, unsigned flags);
    bool DeleteMenu(unsigned positionOrId, unsigned flags) { return RemoveMenu(positionOrId, flags); }
    bool GetMenuText(unsigned positionOrId, std::string& text, unsigned flags) const;
    int ItemCount() const { return static_cast<int>(m_items.size()); }
    const CMenuItemData& Item(int position) const { return *m_items[static_cast<std::size_t>(position)]; }
    void SetItemFlags(int position, unsigned flags);
    // This menu's and its popups' records, handles and images go.
    void DestroyMenu();

    // ---- settings -------------------------------------------------------------------------
    // Check images from two bitmaps (both ids above 0); false, and none,
    // when either cannot be had.
    bool SetCheckImages(int unselectedId, int selectedId);
    bool SetCheckImages(const QPixmap& unselected, const QPixmap& selected);
    bool HasCheckImages() const { return m_pCheckImages != nullptr; }
    bool SharesCheckImages() const { return m_bShareCheckImages; }
    void SetImageSize(int cx, int cy)
    {
        m_cxImage = cx;
        m_cyImage = cy;
    }
    void SetBitmapBackground(const QColor& colour)
    {
        m_crBitmapBack = colour;
        m_bBitmapBack = true;
    }
    void UnsetBitmapBackground() { m_bBitmapBack = false; }
    void SetDibDisabled() { m_bDibDisabled = true; }
    void ClearDibDisabled() { m_bDibDisabled = false; }
    bool GetDibDisabled() const { return m_bDibDisabled; }

    // ---- the menu as the frame and the platform use it ---------------------------------
    // Pads the labels before the tabs with blanks to the widest label.
    void AlignTabs(const QFontMetrics& metrics);
    // The position of the item whose text holds "&" and the character
    // (lower-cased) with MNC_EXECUTE in the high word; 0 when none (the
    // platform beeps). Records out of step with the menu are updated first.
    static long FindKeyboardShortcut(QChar character, unsigned flags, QMenu* menu);
    static long FindKeyboardShortcut(QChar character, const COwnerDrawMenu& menu);
    // True for the popups made by objects of this class.
    static bool IsMenu(const QMenu* menu);
    static bool IsMenuHandle(std::uintptr_t handle);
    // Brings the records of a popup in line with the actions it holds now.
    static void UpdateMenu(QMenu* menu);
    // Whether the drawing uses the three-dimensional frames of newer shells.
    static bool IsNewShell();

    // Item size: separators half a menu bar high; others the text plus two
    // image widths and one, at least the bar height and the image height + 4.
    QSize MeasureItem(int position, const QFontMetrics& metrics, int menuBarHeight) const;
    // Draws one item into its rectangle.
    void DrawItem(QPainter& painter, const QRect& rect, int position, bool selected) const;

    int m_cxImage = 17;
    int m_cyImage = 16;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    using CheckImages = std::array<QPixmap, 2>;  // 0 unselected, 1 selected

    bool InsertRecord(int position, std::unique_ptr<CMenuItemData> record, QAction* action);
    std::unique_ptr<CMenuItemData> MakeRecord(const std::string& text, unsigned flags, unsigned id) const;
    // The image of a command from a resource: the toolbar's button image,
    // else the whole bitmap; false when there is none.
    // index: the image wanted (-1: the command's button on the toolbar).
    bool TakeSourceImage(CMenuItemData& record, unsigned id, int sourceId, int index = -1) const;
    QPixmap Transparent(const QPixmap& bitmap) const;
    COwnerDrawMenu* FindOwner(unsigned id, int& position);
    const COwnerDrawMenu* FindOwner(unsigned id, int& position) const;
    COwnerDrawMenu* FindOwnerByText(const std::string& text, int& position);
    QAction* ActionAt(int position) const;
    void DrawCheck(QPainter& painter, const QRect& box, bool radio) const;
    void DrawPicture(QPainter& painter, const QRect& rect, const CMenuItemData& item, int dy, bool selected,
                     bool checked, bool disabled) const;
    QPixmap Embossed(const QPixmap& image) const;

    std::vector<std::unique_ptr<CMenuItemData>> m_items;
    std::vector<COwnerDrawMenu*> m_subMenus;
    std::shared_ptr<CheckImages> m_pCheckImages;
    bool m_bShareCheckImages = false;
    int m_nCheckSelectedId = -1;
    int m_nCheckUnselectedId = -1;
    QColor m_crBitmapBack = QColor(192, 192, 192);
    bool m_bBitmapBack = false;
    bool m_bDibDisabled = false;
};
