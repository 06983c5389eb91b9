/*
 * Implements a menu that paints its own items over Qt's. Each menu keeps a list of records (text,
 * flags, id, image) beside the QAction list of its QMenu, and the two must stay in the same order,
 * because painting, keyboard handling and removal address both by one index. Items enter through
 * the insert and append calls or through LoadMenu; LoadToolbar then gives pictures to items that
 * already exist, so it comes after LoadMenu. The pictures come from two callbacks shared by all
 * menus, which must be installed before the first load. UpdateMenu rebuilds the records when the
 * actions were changed directly.
 */
#include "shell/COwnerDrawMenu.h"

#include <QAction>
#include <QApplication>
#include <QBitmap>
#include <QFontMetrics>
#include <QImage>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cctype>
#include <set>

#include "shell/MenuTables.h"

namespace detail_cownerdrawmenu {

// The handles of every popup that objects of the class made.
std::set<const QMenu*>& Registered()
{
    // Built on the first call. The set only compares addresses and never follows them, so a lookup
    // may be made with any pointer value.
    static std::set<const QMenu*> menus;
    return menus;
}

// The first callback turns a resource id into a bitmap strip, the second into the command ids of
// the strip's buttons, in image order. Both start empty, so callers test them before the call.
struct Sources {
    COwnerDrawMenu::BitmapSource bitmaps;
    COwnerDrawMenu::ToolbarSource toolbars;
};

Sources& ResourceSources()
{
    static Sources sources;
    return sources;
}

// The kind of system the drawing imitates, set once: the newer shells draw
// three-dimensional frames (kinds 1 and 3).
constexpr int kOsKind = 3;

// Works byte by byte. The lambda takes unsigned char because std::tolower is undefined for
// negative values, which plain char can give for bytes above 127.
std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

// Reads the application palette on every call, so a changed palette shows at the next paint.
QColor Role(QPalette::ColorRole role, QPalette::ColorGroup group = QPalette::Active)
{
    return QApplication::palette().color(group, role);
}

// The system colours the drawing names, in the palette's terms.
QColor Menu() { return Role(QPalette::Window); }
// Besides painting, this colour is the default transparency key of bitmaps, see Transparent.
QColor Face() { return Role(QPalette::Button); }
QColor Shadow() { return Role(QPalette::Dark); }
QColor Hilight() { return Role(QPalette::Light); }
QColor Light3D() { return Role(QPalette::Midlight); }

// A raised frame is light at the top and left and dark at the bottom and right; sunken swaps the
// two. The second pair of lines is drawn later, so it also colours the bottom left and top right
// corners.
void Frame3D(QPainter& painter, const QRect& box, bool sunken)
{
    const QColor topLeft = sunken ? Shadow() : Hilight();
    const QColor bottomRight = sunken ? Hilight() : Shadow();
    painter.setPen(topLeft);
    painter.drawLine(box.topLeft(), box.topRight());
    painter.drawLine(box.topLeft(), box.bottomLeft());
    painter.setPen(bottomRight);
    painter.drawLine(box.bottomLeft(), box.bottomRight());
    painter.drawLine(box.topRight(), box.bottomRight());
}

// drawRect with a one pixel pen covers one pixel more than the rectangle's width and height, hence
// the shrink: a box 20 wide is drawn as 19 and touches exactly its 20 columns.
void FrameIn(QPainter& painter, const QRect& box, const QColor& colour)
{
    painter.setPen(colour);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(box.adjusted(0, 0, -1, -1));
}

}  // namespace detail_cownerdrawmenu

// Replaces both callbacks for all menus at once. Records hold their own pixmaps, so pictures
// already taken do not change.
void COwnerDrawMenu::SetResourceSources(BitmapSource bitmaps, ToolbarSource toolbars)
{
    detail_cownerdrawmenu::ResourceSources() = {std::move(bitmaps), std::move(toolbars)};
}

COwnerDrawMenu::COwnerDrawMenu(QWidget* parent) : QMenu(parent) {}

// Takes the object's own address out of the set too, so that a later object at the same address is
// not mistaken for this popup.
COwnerDrawMenu::~COwnerDrawMenu()
{
    DestroyMenu();
    detail_cownerdrawmenu::Registered().erase(this);
}

// True only for popups entered by InsertODPopup or UpdateMenu. A top-level menu was never entered,
// so it answers false.
bool COwnerDrawMenu::IsMenu(const QMenu* menu) { return detail_cownerdrawmenu::Registered().count(menu) != 0; }

// The handle is the popup's address, as popup records keep it in m_nId. It is cast for the lookup
// only and not dereferenced.
bool COwnerDrawMenu::IsMenuHandle(std::uintptr_t handle)
{
    return IsMenu(reinterpret_cast<const QMenu*>(handle));
}

bool COwnerDrawMenu::IsNewShell()
{
    return detail_cownerdrawmenu::kOsKind == 1 || detail_cownerdrawmenu::kOsKind == 3;
}

// ---- records and actions ----------------------------------------------------------------

QAction* COwnerDrawMenu::ActionAt(int position) const
{
    // The null result for a position outside the list is used on purpose: InsertRecord hands it to
    // insertAction, where null means append.
    const QList<QAction*> list = actions();
    return position >= 0 && position < list.size() ? list.at(position) : nullptr;
}

// Id 0 always makes a separator, whatever flags say: id 0 with MF_CHECKED gives MF_SEPARATOR and
// MF_OWNERDRAW only.
std::unique_ptr<CMenuItemData> COwnerDrawMenu::MakeRecord(const std::string& text, unsigned flags, unsigned id) const
{
    auto record = std::make_unique<CMenuItemData>();
    record->m_pszText = text;
    record->m_nFlags = (id == 0 ? MF_SEPARATOR : flags) | MF_OWNERDRAW;
    record->m_nId = id;
    return record;
}

// The one place where new items join the menu, so that record and action get the same index. A
// null action means an ordinary item or separator, for which one is made here; popups bring their
// own menu action.
bool COwnerDrawMenu::InsertRecord(int position, std::unique_ptr<CMenuItemData> record, QAction* action)
{
    // Any position outside the list appends: with 3 items, both -1 and 9 become 3.
    if (position < 0 || position > ItemCount())
        position = ItemCount();
    QAction* before = ActionAt(position);
    if (action == nullptr) {
        action = new QAction(QString::fromStdString(record->m_pszText), this);
        action->setSeparator((record->m_nFlags & MF_SEPARATOR) != 0);
        // The id travels with the action because UpdateMenu finds the record of an ordinary action
        // by it.
        action->setData(static_cast<unsigned>(record->m_nId));
        action->setEnabled((record->m_nFlags & (MF_GRAYED | MF_DISABLED)) == 0);
        // Only a checkable QAction can be checked, so this has to come before setChecked.
        action->setCheckable((record->m_nFlags & MF_CHECKED) != 0);
        action->setChecked((record->m_nFlags & MF_CHECKED) != 0);
    }
    insertAction(before, action);
    m_items.insert(m_items.begin() + position, std::move(record));
    return true;
}

// Makes the pixels that exactly match the key colour transparent. The key is m_crBitmapBack when
// m_bBitmapBack is set, otherwise the palette's button colour. The mask goes on a copy, so the
// caller's bitmap stays as it was.
QPixmap COwnerDrawMenu::Transparent(const QPixmap& bitmap) const
{
    QPixmap out = bitmap;
    const QColor key = m_bBitmapBack ? m_crBitmapBack : detail_cownerdrawmenu::Face();
    out.setMask(bitmap.createMaskFromColor(key, Qt::MaskInColor));
    return out;
}

// Cuts one button image out of a strip into the record. A negative wanted looks the button up by
// id; otherwise wanted is the image index itself. The old image is cleared first, so on failure
// the record is left without one.
bool COwnerDrawMenu::TakeSourceImage(CMenuItemData& record, unsigned id, int sourceId, int wanted) const
{
    record.m_nImage = -1;
    record.m_nImageSource = -1;
    record.m_image = QPixmap();
    const auto& sources = detail_cownerdrawmenu::ResourceSources();
    const QPixmap bitmap = sources.bitmaps ? sources.bitmaps(sourceId) : QPixmap();
    if (bitmap.isNull())
        return false;
    // An id that is not among the buttons falls back to the first image. For the third button the
    // index is 2, and with images 16 wide the cut starts at x = 32 and needs a strip of at least
    // 48 pixels; in a narrower strip it starts at 0.
    int index = wanted < 0 ? 0 : wanted;
    if (wanted < 0 && sources.toolbars) {
        const std::vector<unsigned> buttons = sources.toolbars(sourceId);
        const auto at = std::find(buttons.begin(), buttons.end(), id);
        index = at == buttons.end() ? 0 : static_cast<int>(at - buttons.begin());
    }
    // The strip holds one image of the image size per button.
    const int x = index * m_cxImage + m_cxImage <= bitmap.width() ? index * m_cxImage : 0;
    // The minimum keeps the cut inside a bitmap smaller than one image.
    record.m_image = Transparent(bitmap.copy(x, 0, std::min(m_cxImage, bitmap.width()), std::min(m_cyImage, bitmap.height())));
    record.m_nImage = index;
    record.m_nImageSource = sourceId;
    return true;
}

// Separators and a sourceId of -1 get no image. The result of TakeSourceImage is not checked, so
// an item whose bitmap is missing is still inserted, just without a picture.
bool COwnerDrawMenu::InsertODMenu(int position, const std::string& text, unsigned flags, unsigned id, int sourceId)
{
    std::unique_ptr<CMenuItemData> record = MakeRecord(text, flags, id);
    if (sourceId != -1 && id != 0)
        TakeSourceImage(*record, id, sourceId);
    return InsertRecord(position, std::move(record), nullptr);
}

bool COwnerDrawMenu::InsertODMenu(int position, const std::string& text, unsigned flags, unsigned id,
                                  const QPixmap& image)
{
    std::unique_ptr<CMenuItemData> record = MakeRecord(text, flags, id);
    // Index 0 and source 0 only mark that the record has an image; the drawing code tests m_nImage
    // against -1.
    if (!image.isNull() && id != 0) {
        record->m_image = Transparent(image);
        record->m_nImage = 0;
        record->m_nImageSource = 0;
    }
    return InsertRecord(position, std::move(record), nullptr);
}

bool COwnerDrawMenu::AppendODMenu(const std::string& text, unsigned flags, unsigned id, int sourceId)
{
    return InsertODMenu(ItemCount(), text, flags, id, sourceId);
}

bool COwnerDrawMenu::AppendODMenu(const std::string& text, unsigned flags, unsigned id, const QPixmap& image)
{
    return InsertODMenu(ItemCount(), text, flags, id, image);
}

// Puts an existing popup into this menu, which takes it over: RemoveMenu and DestroyMenu delete
// it. It must therefore come from new and belong to one menu only.
bool COwnerDrawMenu::InsertODPopup(int position, const std::string& text, COwnerDrawMenu* popup)
{
    if (popup == nullptr)
        return false;
    // The window flags are passed again because setParent with a parent alone resets them, and the
    // popup would become an embedded child widget instead of a popup window.
    popup->setParent(this, popup->windowFlags());
    popup->setTitle(QString::fromStdString(text));
    auto record = std::make_unique<CMenuItemData>();
    record->m_pszText = text;
    record->m_nFlags = MF_POPUP | MF_OWNERDRAW;
    // The address serves as the item's id. That is why searches by command id must skip records
    // with MF_POPUP.
    record->m_nId = reinterpret_cast<std::uintptr_t>(popup);
    detail_cownerdrawmenu::Registered().insert(popup);
    m_subMenus.push_back(popup);
    return InsertRecord(position, std::move(record), popup->menuAction());
}

// The new popup takes the image size and shares the present check images. It copies the pointer,
// so a later SetCheckImages on this menu does not reach popups made before.
COwnerDrawMenu* COwnerDrawMenu::AppendODPopupMenu(const std::string& text)
{
    auto* popup = new COwnerDrawMenu(this);
    popup->m_cxImage = m_cxImage;
    popup->m_cyImage = m_cyImage;
    popup->m_pCheckImages = m_pCheckImages;
    popup->m_bShareCheckImages = true;
    popup->m_nCheckSelectedId = m_nCheckSelectedId;
    popup->m_nCheckUnselectedId = m_nCheckUnselectedId;
    InsertODPopup(ItemCount(), text, popup);
    return popup;
}

bool COwnerDrawMenu::AppendMenu(unsigned flags, unsigned id, const std::string& text, int sourceId)
{
    return AppendODMenu(text, flags, id, sourceId);
}

bool COwnerDrawMenu::InsertMenu(int position, unsigned flags, unsigned id, const std::string& text, int sourceId)
{
    return InsertODMenu(position, text, flags, id, sourceId);
}

// ---- finding -------------------------------------------------------------------------------

const COwnerDrawMenu* COwnerDrawMenu::FindOwner(unsigned id, int& position) const
{
    // Looks through this menu's own items first and then, depth first, through the popups in the
    // order they were added. The first match wins, and position is written only on a hit; it is an
    // index in the returned owner, not in this menu.
    for (int i = 0; i < ItemCount(); ++i)
        if ((m_items[std::size_t(i)]->m_nFlags & MF_POPUP) == 0 && m_items[std::size_t(i)]->m_nId == id) {
            position = i;
            return this;
        }
    for (const COwnerDrawMenu* sub : m_subMenus)
        if (const COwnerDrawMenu* owner = sub->FindOwner(id, position))
            return owner;
    return nullptr;
}

// The const_cast only gives back what this non-const object had already; the search itself is the
// const one.
COwnerDrawMenu* COwnerDrawMenu::FindOwner(unsigned id, int& position)
{
    return const_cast<COwnerDrawMenu*>(static_cast<const COwnerDrawMenu*>(this)->FindOwner(id, position));
}

// Same search order as by id, but popup titles match as well. The comparison is exact and covers
// the ampersand, the tab and any blanks that AlignTabs put in, so a loaded item must be asked for
// by its stored text.
COwnerDrawMenu* COwnerDrawMenu::FindOwnerByText(const std::string& text, int& position)
{
    for (int i = 0; i < ItemCount(); ++i)
        if (m_items[std::size_t(i)]->m_pszText == text) {
            position = i;
            return this;
        }
    for (COwnerDrawMenu* sub : m_subMenus)
        if (COwnerDrawMenu* owner = sub->FindOwnerByText(text, position))
            return owner;
    return nullptr;
}

// ---- changing -----------------------------------------------------------------------------

bool COwnerDrawMenu::ModifyODMenu(const std::string* text, unsigned id, int sourceId)
{
    // An id that is nowhere in the tree is appended to this menu as a new item, with empty text if
    // text is null. For an existing item a null text keeps the present one.
    int position = -1;
    COwnerDrawMenu* owner = FindOwner(id, position);
    if (owner == nullptr)
        return AppendODMenu(text ? *text : std::string(), MF_STRING, id, sourceId);
    CMenuItemData& record = *owner->m_items[std::size_t(position)];
    if (text != nullptr) {
        record.m_pszText = *text;
        owner->ActionAt(position)->setText(QString::fromStdString(*text));
    }
    // Called on the owner, since image size and key colour belong to each menu. It replaces the
    // old picture, or drops it when the source gives no bitmap.
    owner->TakeSourceImage(record, id, sourceId);
    record.m_nFlags = (record.m_nFlags & ~MF_SEPARATOR) | MF_OWNERDRAW;
    owner->update();
    return true;
}

bool COwnerDrawMenu::ModifyODMenu(const std::string* text, unsigned id, const QPixmap& image)
{
    int position = -1;
    COwnerDrawMenu* owner = FindOwner(id, position);
    if (owner == nullptr)
        return AppendODMenu(text ? *text : std::string(), MF_STRING, id, image);
    CMenuItemData& record = *owner->m_items[std::size_t(position)];
    if (text != nullptr) {
        record.m_pszText = *text;
        owner->ActionAt(position)->setText(QString::fromStdString(*text));
    }
    // A null image removes the picture, and both index fields go back to -1 with it.
    record.m_image = image.isNull() ? QPixmap() : owner->Transparent(image);
    record.m_nImage = image.isNull() ? -1 : 0;
    record.m_nImageSource = image.isNull() ? -1 : 0;
    record.m_nFlags = (record.m_nFlags & ~MF_SEPARATOR) | MF_OWNERDRAW;
    owner->update();
    return true;
}

// Unlike the forms that take an id, this one appends nothing when the text is not found. It can
// also change the title and picture of a popup item, and it leaves the flags alone.
bool COwnerDrawMenu::ModifyODMenu(const std::string* newText, const std::string& presentText, int sourceId)
{
    int position = -1;
    COwnerDrawMenu* owner = FindOwnerByText(presentText, position);
    if (owner == nullptr)
        return false;
    CMenuItemData& record = *owner->m_items[std::size_t(position)];
    if (newText != nullptr) {
        record.m_pszText = *newText;
        owner->ActionAt(position)->setText(QString::fromStdString(*newText));
    }
    // The first image of the source bitmap.
    owner->TakeSourceImage(record, 0, sourceId, 0);
    owner->update();
    return true;
}

// The flags replace the whole old set. A caller changing a popup or separator must pass MF_POPUP
// or MF_SEPARATOR again, because searching, removing and drawing decide by these bits.
void COwnerDrawMenu::SetItemFlags(int position, unsigned flags)
{
    if (position < 0 || position >= ItemCount())
        return;
    m_items[std::size_t(position)]->m_nFlags = flags | MF_OWNERDRAW;
    if (QAction* action = ActionAt(position)) {
        action->setEnabled((flags & (MF_GRAYED | MF_DISABLED)) == 0);
        action->setCheckable((flags & MF_CHECKED) != 0);
        action->setChecked((flags & MF_CHECKED) != 0);
    }
}

// The present images go first, so after a failure the menu has none and DrawItem paints its
// built-in check mark. The ids are stored only after both bitmaps were accepted.
bool COwnerDrawMenu::SetCheckImages(int unselectedId, int selectedId)
{
    m_pCheckImages.reset();
    m_bShareCheckImages = false;
    if (unselectedId <= 0 || selectedId <= 0)
        return false;
    const auto& sources = detail_cownerdrawmenu::ResourceSources();
    const QPixmap unselected = sources.bitmaps ? sources.bitmaps(unselectedId) : QPixmap();
    const QPixmap selected = sources.bitmaps ? sources.bitmaps(selectedId) : QPixmap();
    if (!SetCheckImages(unselected, selected))
        return false;
    m_nCheckUnselectedId = unselectedId;
    m_nCheckSelectedId = selectedId;
    return true;
}

bool COwnerDrawMenu::SetCheckImages(const QPixmap& unselected, const QPixmap& selected)
{
    m_pCheckImages.reset();
    m_bShareCheckImages = false;
    if (unselected.isNull() || selected.isNull())
        return false;
    // The order is fixed: DrawPicture takes element 0 for an unselected and element 1 for a
    // selected item. A new set is made rather than the old one changed, so popups sharing the old
    // set keep it.
    m_pCheckImages = std::make_shared<CheckImages>(CheckImages{Transparent(unselected), Transparent(selected)});
    return true;
}

// ---- removing -----------------------------------------------------------------------------

bool COwnerDrawMenu::RemoveMenu(unsigned positionOrId, unsigned flags)
{
    // With MF_BYPOSITION the index refers to this menu alone; without it the id is searched in the
    // popups too. As that search skips popup items, a popup can be removed only by position. A
    // value too large for int turns negative and is refused below.
    int position = static_cast<int>(positionOrId);
    COwnerDrawMenu* owner = this;
    if ((flags & MF_BYPOSITION) == 0)
        owner = FindOwner(positionOrId, position);
    if (owner == nullptr || position < 0 || position >= owner->ItemCount())
        return false;
    const CMenuItemData& record = *owner->m_items[std::size_t(position)];
    if (record.m_nFlags & MF_POPUP) {
        auto* popup = reinterpret_cast<COwnerDrawMenu*>(record.m_nId);
        // The popup has to leave the list before it is deleted, or later searches and DestroyMenu
        // would use a dangling pointer.
        owner->m_subMenus.erase(std::remove(owner->m_subMenus.begin(), owner->m_subMenus.end(), popup),
                                owner->m_subMenus.end());
        detail_cownerdrawmenu::Registered().erase(popup);
        delete popup;  // its items first, then its action leaves this menu
    } else {
        // A deleted QAction takes itself out of the menu's action list, so only the record is left
        // to erase.
        delete owner->ActionAt(position);
    }
    // Comes last because record refers into m_items and is read above. With this the two lists
    // have the same length again.
    owner->m_items.erase(owner->m_items.begin() + position);
    return true;
}

// Deletes the popups, whose destructors empty their own levels in the same way, then the records
// and the remaining actions. The check images are released too, so a menu that is filled again
// starts without them.
void COwnerDrawMenu::DestroyMenu()
{
    for (COwnerDrawMenu* sub : m_subMenus) {
        detail_cownerdrawmenu::Registered().erase(sub);
        delete sub;
    }
    m_subMenus.clear();
    m_items.clear();
    // Shared images stay with the menu that made them.
    m_pCheckImages.reset();
    clear();
}

// Finds the item as RemoveMenu does, so a popup's title can be read only by position. The text
// comes with its tab and padding; on false the output is left untouched.
bool COwnerDrawMenu::GetMenuText(unsigned positionOrId, std::string& text, unsigned flags) const
{
    int position = static_cast<int>(positionOrId);
    const COwnerDrawMenu* owner = this;
    if ((flags & MF_BYPOSITION) == 0)
        owner = FindOwner(positionOrId, position);
    if (owner == nullptr || position < 0 || position >= owner->ItemCount())
        return false;
    text = owner->m_items[std::size_t(position)]->m_pszText;
    return true;
}

// ---- loading ------------------------------------------------------------------------------

namespace detail_cownerdrawmenu {

// Builds one menu level from the table and calls itself for each popup. Separators pass id 0,
// which MakeRecord turns into MF_SEPARATOR, and no item gets a picture here.
void Fill(COwnerDrawMenu& level, const std::vector<shellmenus::MenuItem>& items, const QFontMetrics& metrics)
{
    for (const shellmenus::MenuItem& item : items) {
        if (item.IsPopup())
            Fill(*level.AppendODPopupMenu(item.text), item.children, metrics);
        else
            level.AppendODMenu(item.IsSeparator() ? std::string() : item.text, COwnerDrawMenu::MF_STRING,
                               item.IsSeparator() ? 0u : item.id, -1);
    }
    // Has to wait until the level is complete, since the padding depends on its widest label.
    level.AlignTabs(metrics);
}

}  // namespace detail_cownerdrawmenu

bool COwnerDrawMenu::LoadMenu(unsigned resourceId)
{
    // The old content goes before the lookup, so an unknown resource id returns false and leaves
    // the menu empty.
    DestroyMenu();
    const std::vector<shellmenus::MenuItem>& items = shellmenus::Menu(resourceId);
    if (items.empty())
        return false;
    // Measures with the font the application sets for QMenu, so that the padding fits the text as
    // menus show it.
    const QFontMetrics metrics(QApplication::font("QMenu"));
    detail_cownerdrawmenu::Fill(*this, items, metrics);
    // The menu bar's items stay plain; only the items in its popups are drawn.
    for (auto& record : m_items)
        record->m_nFlags &= ~MF_OWNERDRAW;
    return true;
}

// Gives the toolbar's button images to menu items with the same ids. It needs both callbacks and a
// bitmap for the id. Buttons without a menu item are passed over, and when an id occurs twice in
// the tree only the first item found gets the image.
bool COwnerDrawMenu::LoadToolbar(int toolbarId)
{
    const auto& sources = detail_cownerdrawmenu::ResourceSources();
    if (!sources.toolbars || !sources.bitmaps || sources.bitmaps(toolbarId).isNull())
        return false;
    for (unsigned id : sources.toolbars(toolbarId)) {
        int position = -1;
        // Id 0 is no command, and FindOwner would return the first separator for it.
        if (id == 0)
            continue;
        if (COwnerDrawMenu* owner = FindOwner(id, position))
            owner->TakeSourceImage(*owner->m_items[std::size_t(position)], id, toolbarId);
    }
    update();
    return true;
}

bool COwnerDrawMenu::LoadToolbars(const int* ids, int count)
{
    bool all = true;
    // LoadToolbar stands left of && so that it runs for every id even after one has failed. A
    // count of 0 gives true.
    for (int i = 0; i < count; ++i)
        all = LoadToolbar(ids[i]) && all;
    return all;
}

// ---- following the platform's menu ----------------------------------------------------------

void COwnerDrawMenu::UpdateMenu(QMenu* menu)
{
    // Rebuilds the records in the order of the actions, reusing those that still fit so that their
    // images survive. A null pointer or a menu of another class is left alone.
    auto* self = dynamic_cast<COwnerDrawMenu*>(menu);
    if (self == nullptr)
        return;
    for (auto& record : self->m_items)
        record->m_bMarked = false;
    std::vector<std::unique_ptr<CMenuItemData>> ordered;
    // Hands out the first record that fits and is not yet taken. The move leaves a null slot
    // behind, which is why record itself is tested first. Two actions with the same id thus get
    // two different records, in their old order.
    const auto take = [&](const std::function<bool(const CMenuItemData&)>& matches) {
        for (auto& record : self->m_items)
            if (record && !record->m_bMarked && matches(*record)) {
                record->m_bMarked = true;
                return std::move(record);
            }
        return std::unique_ptr<CMenuItemData>();
    };
    for (QAction* action : self->actions()) {
        const std::string text = action->text().toStdString();
        std::unique_ptr<CMenuItemData> record;
        if (QMenu* popup = action->menu()) {
            const auto handle = reinterpret_cast<std::uintptr_t>(popup);
            record = take([&](const CMenuItemData& r) { return (r.m_nFlags & MF_POPUP) && r.m_nId == handle; });
            // A popup added through Qt directly has no record yet. It gets one under its address
            // and is registered, so IsMenu knows it from now on.
            if (!record) {
                record = std::make_unique<CMenuItemData>();
                record->m_nFlags = MF_POPUP | MF_OWNERDRAW;
                record->m_nId = handle;
                detail_cownerdrawmenu::Registered().insert(popup);
            }
        } else if (action->isSeparator()) {
            record = take([](const CMenuItemData& r) { return r.m_nId == 0 && (r.m_nFlags & MF_SEPARATOR); });
            if (!record)
                record = self->MakeRecord(std::string(), MF_SEPARATOR, 0);
        } else {
            const unsigned id = action->data().toUInt();
            record = take([&](const CMenuItemData& r) { return (r.m_nFlags & (MF_POPUP | MF_SEPARATOR)) == 0 && r.m_nId == id; });
            if (!record)
                record = self->MakeRecord(text, MF_STRING, id);
            // The action's state wins: the flags are rebuilt from enabled and checked, and other
            // bits of the old record are dropped.
            record->m_nFlags = (action->isEnabled() ? 0u : MF_GRAYED) | (action->isChecked() ? MF_CHECKED : 0u) |
                               MF_OWNERDRAW;
        }
        if (!text.empty() && !action->isSeparator())
            record->m_pszText = text;
        record->m_bMarked = true;
        ordered.push_back(std::move(record));
    }
    // Records no action holds any more go.
    self->m_items = std::move(ordered);
}

// Returns MNC_EXECUTE in the high word and the item index in the low word, or 0 without a match.
// Case is ignored and the first match wins: for 'S', an item "&Save" at index 2 gives (MNC_EXECUTE
// << 16) | 2.
long COwnerDrawMenu::FindKeyboardShortcut(QChar character, const COwnerDrawMenu& menu)
{
    const std::string key = "&" + detail_cownerdrawmenu::Lower(QString(character).toStdString());
    for (int i = 0; i < menu.ItemCount(); ++i)
        if (detail_cownerdrawmenu::Lower(menu.m_items[std::size_t(i)]->m_pszText).find(key) != std::string::npos)
            return (MNC_EXECUTE << 16) | i;
    return 0;
}

long COwnerDrawMenu::FindKeyboardShortcut(QChar character, unsigned /*flags*/, QMenu* menu)
{
    auto* self = dynamic_cast<COwnerDrawMenu*>(menu);
    if (self == nullptr)
        return 0;
    // Only a differing count triggers the rebuild; actions exchanged one for one are not noticed
    // here.
    if (self->actions().size() != self->ItemCount())
        UpdateMenu(self);
    return FindKeyboardShortcut(character, *self);
}

// A single printable character without Ctrl is taken as a mnemonic. Everything else, such as the
// arrow keys, Enter and Escape, goes to QMenu. The space is printable, so it is searched for as
// well.
void COwnerDrawMenu::keyPressEvent(QKeyEvent* event)
{
    const QString text = event->text();
    const bool character = text.size() == 1 && text.at(0).isPrint() && !(event->modifiers() & Qt::ControlModifier);
    if (!character) {
        QMenu::keyPressEvent(event);
        return;
    }
    const long found = FindKeyboardShortcut(text.at(0), 0, this);
    // An unknown character ends here with a beep and does not reach QMenu; one that belongs to a
    // disabled item is dropped silently.
    if (found == 0) {
        QApplication::beep();
        return;
    }
    QAction* action = ActionAt(static_cast<int>(found & 0xFFFF));
    if (action == nullptr || !action->isEnabled())
        return;
    setActiveAction(action);
    // Only an ordinary item is triggered and closes the menu; an item with a popup is just made
    // active.
    if (action->menu() == nullptr) {
        action->trigger();
        hide();
    }
}

// ---- measuring and drawing ----------------------------------------------------------------

void COwnerDrawMenu::AlignTabs(const QFontMetrics& metrics)
{
    // The width to reach is that of the widest label plus one blank, counting labels without a tab
    // too. If a blank is 6 pixels wide, labels of 40 and 60 give 66: the first gets five blanks
    // (70), the second one (66). Each further run on the same texts adds more blanks, so it is run
    // once per level, after filling.
    int widest = 0;
    for (const auto& item : m_items) {
        const std::string& text = item->m_pszText;
        const std::string label = text.substr(0, text.find('\t')) + " ";
        widest = std::max(widest, metrics.horizontalAdvance(QString::fromStdString(label)));
    }
    for (int i = 0; i < ItemCount(); ++i) {
        std::string& text = m_items[std::size_t(i)]->m_pszText;
        const std::size_t tab = text.find('\t');
        if (tab == std::string::npos)
            continue;
        std::string label = text.substr(0, tab);
        while (metrics.horizontalAdvance(QString::fromStdString(label)) < widest)
            label += ' ';
        text = label + text.substr(tab);
        // The action needs the padded text too, since UpdateMenu copies action texts back into the
        // records.
        if (QAction* action = ActionAt(i))
            action->setText(QString::fromStdString(text));
    }
}

// The position must be valid. One image width is room for the picture on the left, the other for
// the space right of the accelerator. The 4 extra pixels of height surround the image: with a bar
// height of 19, an image 16 high gives 20.
QSize COwnerDrawMenu::MeasureItem(int position, const QFontMetrics& metrics, int menuBarHeight) const
{
    const CMenuItemData& item = *m_items[std::size_t(position)];
    if (item.m_nFlags & MF_SEPARATOR)
        return {0, menuBarHeight / 2};
    const int width = metrics.horizontalAdvance(QString::fromStdString(item.m_pszText)) + 2 * m_cxImage + 1;
    return {width, std::max(menuBarHeight, m_cyImage + 4)};
}

void COwnerDrawMenu::DrawCheck(QPainter& painter, const QRect& box, bool radio) const
{
    painter.setPen(detail_cownerdrawmenu::Role(QPalette::Text));
    painter.setBrush(detail_cownerdrawmenu::Role(QPalette::Text));
    if (radio) {
        painter.drawEllipse(QRect(box.left() + 5, box.top() + 4, 6, 6));
        return;
    }
    // Seven columns of three pixels: down three, then up four.
    static const int kRows[7] = {2, 3, 4, 3, 2, 1, 0};
    // The mark is 7 by 7 pixels whatever the image size: it starts 4 pixels in, and its lowest
    // point is in the third column, rows 4 to 6.
    const int x = box.left() + 4, y = box.top() + 4;
    for (int c = 0; c < 7; ++c)
        for (int r = 0; r < 3; ++r)
            painter.drawPoint(x + c, y + kRows[c] + r);
}

QPixmap COwnerDrawMenu::Embossed(const QPixmap& image) const
{
    using namespace detail_cownerdrawmenu;
    // The image as it stands on the menu, then the mask of what is drawn.
    QImage onMenu(m_cxImage, m_cyImage, QImage::Format_ARGB32);
    // Filling with the menu colour first makes the transparent parts of the image come out in that
    // colour, which set then compares against.
    onMenu.fill(Menu());
    {
        QPainter p(&onMenu);
        p.drawPixmap(0, 0, image);
    }
    QImage result(m_cxImage, m_cyImage, QImage::Format_ARGB32);
    result.fill(IsNewShell() ? Face() : Menu());
    const QRgb face = Face().rgb(), hilight = Hilight().rgb(), white = qRgb(255, 255, 255);
    // Decides which pixels belong to the drawing. With m_bDibDisabled everything but pure white
    // does; otherwise everything but the button, highlight and menu colours. Alpha is forced to
    // opaque so that only the colour counts.
    const auto set = [&](int x, int y) {
        const QRgb c = onMenu.pixel(x, y) | 0xFF000000u;
        return m_bDibDisabled ? c != white : (c != face && c != hilight && c != (Menu().rgb() | 0xFF000000u));
    };
    // Highlight one pixel right and down first, then the shadow in place.
    for (int y = 0; y < m_cyImage; ++y)
        for (int x = 0; x < m_cxImage; ++x)
            if (set(x, y) && x + 1 < m_cxImage && y + 1 < m_cyImage)
                result.setPixel(x + 1, y + 1, hilight);
    // The shadow must come second, as it has to cover highlights that fall on the drawing. For set
    // pixels (3,3) and (4,4) the highlights go to (4,4) and (5,5); the shadow then takes (4,4),
    // and only (5,5) stays light.
    for (int y = 0; y < m_cyImage; ++y)
        for (int x = 0; x < m_cxImage; ++x)
            if (set(x, y))
                result.setPixel(x, y, Shadow().rgb());
    return QPixmap::fromImage(result);
}

void COwnerDrawMenu::DrawPicture(QPainter& painter, const QRect& rect, const CMenuItemData& item, int dy,
                                 bool selected, bool checked, bool disabled) const
{
    using namespace detail_cownerdrawmenu;
    // The corners are inclusive. For an image 16 wide the frame covers columns 0 to 20 from the
    // left edge, the inner box 1 to 19 and the image 2 to 17; DrawItem starts its highlight at
    // column 21, right beside the frame.
    const QRect imageBox(QPoint(rect.left(), rect.top() + dy),
                         QPoint(rect.left() + m_cxImage + 4, rect.top() + dy + m_cyImage + 4));
    const QRect inner(QPoint(rect.left() + 1, rect.top() + dy + 1),
                      QPoint(rect.left() + m_cxImage + 3, rect.top() + dy + m_cyImage + 3));
    const QPoint at(rect.left() + 2, rect.top() + dy + 2);
    FrameIn(painter, inner, Menu());
    const bool hasImage = item.m_nImage != -1 && !item.m_image.isNull();
    // Without an image of its own the item must be checked and m_pCheckImages must be set, since
    // it is dereferenced here. DrawItem makes sure of both.
    if (!hasImage) {
        // A check image.
        painter.fillRect(inner, Menu());
        FrameIn(painter, imageBox, Menu());
        painter.drawPixmap(at, (*m_pCheckImages)[selected ? 1 : 0]);
        return;
    }
    // Tested before selected and checked, so a disabled item with a picture shows neither the
    // raised nor the sunken frame.
    if (disabled) {
        FrameIn(painter, imageBox, Menu());
        painter.drawPixmap(at, Embossed(item.m_image));
        return;
    }
    // Under the selection the frame is raised, or sunken if the item is checked. A checked item
    // that is not selected is told by its lighter ground and sunken frame.
    if (selected) {
        painter.fillRect(inner, Menu());
        if (IsNewShell())
            Frame3D(painter, imageBox, checked);
    } else if (checked) {
        painter.fillRect(inner, Light3D());
        if (IsNewShell())
            Frame3D(painter, imageBox, true);
    } else {
        painter.fillRect(inner, Menu());
        FrameIn(painter, imageBox, Menu());
    }
    painter.drawPixmap(at, item.m_image);
}

// Paints one item in layers: background or highlight, then picture or check mark, then text. The
// position must be valid, and every return has to restore the painter that is saved at the start.
void COwnerDrawMenu::DrawItem(QPainter& painter, const QRect& rect, int position, bool selected) const
{
    using namespace detail_cownerdrawmenu;
    const CMenuItemData& item = *m_items[std::size_t(position)];
    painter.save();
    if (item.m_nFlags & MF_SEPARATOR) {
        // A darker line with a light one right below it looks like a groove.
        const int y = rect.top() + rect.height() / 2;
        painter.setPen(Role(QPalette::Mid));
        painter.drawLine(rect.left(), y, rect.right(), y);
        painter.setPen(Role(QPalette::Light));
        painter.drawLine(rect.left(), y + 1, rect.right(), y + 1);
        painter.restore();
        return;
    }
    const bool checked = (item.m_nFlags & MF_CHECKED) != 0;
    const bool disabled = (item.m_nFlags & (MF_GRAYED | MF_DISABLED)) != 0;
    const bool hasImage = item.m_nImage != -1 && !item.m_image.isNull();
    // An item's own picture goes before the check images; its checked state is then shown by the
    // frame alone.
    const bool checkImage = checked && !hasImage && m_pCheckImages != nullptr;
    const bool hasPicture = hasImage || checkImage;
    // Centres the picture box: a row 24 high with an image 16 high gives (24 - 16 - 4) / 2 = 2. In
    // a row that is too low it stays at the top.
    const int dy = std::max(0, (rect.height() - m_cyImage - 4) / 2);
    QColor text = Role(QPalette::WindowText);
    if (selected) {
        // The highlight leaves out the picture column, which has its own selected look; without
        // picture and check mark it fills the whole row.
        const int from = (hasPicture || checked) ? rect.left() + m_cxImage + 5 : rect.left();
        painter.fillRect(QRect(QPoint(from, rect.top()), rect.bottomRight()), Role(QPalette::Highlight));
        text = Role(QPalette::HighlightedText);
    } else {
        painter.fillRect(rect, Menu());
    }
    if (hasPicture) {
        DrawPicture(painter, rect, item, dy, selected, checked, disabled);
    } else if (checked) {
        const QRect box(QPoint(rect.left() + 1, rect.top() + dy + 2),
                        QPoint(rect.left() + m_cxImage + 1, rect.top() + dy + m_cyImage + 2));
        painter.fillRect(box, selected ? Menu() : (IsNewShell() ? Light3D() : Menu()));
        if (IsNewShell())
            Frame3D(painter, box, true);
        DrawCheck(painter, box, (item.m_nFlags & MF_RADIO) != 0);
    }
    if (!item.m_pszText.empty()) {
        // The text starts 4 pixels right of where the highlight begins beside a picture.
        QRect area(QPoint(rect.left() + m_cxImage + 9, rect.top() - 1), QPoint(rect.right(), rect.bottom() - 1));
        const std::size_t firstTab = item.m_pszText.find('\t');
        const QString label = QString::fromStdString(item.m_pszText.substr(0, firstTab));
        QString accelerator;
        if (firstTab != std::string::npos) {
            // The label ends at the first tab, the accelerator starts after the last:
            // "Open\tCtrl+O" gives "Open" and "Ctrl+O". The right edge moves in by one image
            // width, the space MeasureItem reserved.
            accelerator = QString::fromStdString(item.m_pszText.substr(item.m_pszText.rfind('\t') + 1));
            area.setRight(area.right() - m_cxImage);
        }
        auto draw = [&](const QRect& r, const QColor& colour) {
            painter.setPen(colour);
            painter.drawText(r, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic | Qt::TextSingleLine, label);
            if (!accelerator.isEmpty())
                painter.drawText(r, Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine, accelerator);
        };
        // A disabled item looks engraved: a light copy one pixel right and down, with the disabled
        // colour over it. On the highlight bar the light copy is left out and the menu colour is
        // used.
        if (!disabled) {
            draw(area, text);
        } else if (!selected) {
            draw(area.translated(1, 1), Hilight());
            draw(area, Role(QPalette::WindowText, QPalette::Disabled));
        } else {
            draw(area, Menu());
        }
    }
    painter.restore();
}

// QMenu paints first and each item is then drawn over it, in the rectangle Qt laid out for the
// action of the same index. The loop stops at the shorter list, so a record without an action, or
// the reverse, is not drawn here.
void COwnerDrawMenu::paintEvent(QPaintEvent* event)
{
    QMenu::paintEvent(event);
    QPainter painter(this);
    const QList<QAction*> list = actions();
    for (int i = 0; i < ItemCount() && i < list.size(); ++i)
        DrawItem(painter, actionGeometry(list.at(i)), i, activeAction() == list.at(i));
}
