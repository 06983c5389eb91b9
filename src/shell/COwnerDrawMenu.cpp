#include "shell/COwnerDrawMenu.h"

#include <QAction>
#include <QApplication>
#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cctype>
#include <set>

namespace detail_cownerdrawmenu {

std::set<const QMenu*>& Registered()
{
    static std::set<const QMenu*> menus;
    return menus;
}

std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

QColor Role(QPalette::ColorRole role, QPalette::ColorGroup group = QPalette::Active)
{
    return QApplication::palette().color(group, role);
}

}  // namespace detail_cownerdrawmenu

COwnerDrawMenu::COwnerDrawMenu(QWidget* parent) : QMenu(parent)
{
    detail_cownerdrawmenu::Registered().insert(this);
}

COwnerDrawMenu::~COwnerDrawMenu()
{
    detail_cownerdrawmenu::Registered().erase(this);
}

bool COwnerDrawMenu::IsMenu(const QMenu* menu) { return detail_cownerdrawmenu::Registered().count(menu) != 0; }

bool COwnerDrawMenu::InsertODMenu(int position, const std::string& text, unsigned flags, unsigned id,
                                  const QPixmap& image)
{
    if (position < 0 || position > ItemCount())
        position = ItemCount();
    auto record = std::make_unique<CMenuItemData>();
    record->m_pszText = text;
    record->m_nFlags = (id == 0 ? MF_SEPARATOR : flags) | MF_OWNERDRAW;
    record->m_nId = id;
    if (!image.isNull()) {
        record->m_image = image;
        record->m_nImage = 0;
        record->m_nImageSource = 0;
    }
    QAction* before = position < actions().size() ? actions().at(position) : nullptr;
    QAction* action = new QAction(QString::fromStdString(text), this);
    action->setSeparator(id == 0);
    action->setData(id);
    action->setEnabled((record->m_nFlags & (MF_GRAYED | MF_DISABLED)) == 0);
    action->setCheckable((record->m_nFlags & MF_CHECKED) != 0);
    action->setChecked((record->m_nFlags & MF_CHECKED) != 0);
    insertAction(before, action);
    m_items.insert(m_items.begin() + position, std::move(record));
    return true;
}

bool COwnerDrawMenu::AppendODMenu(const std::string& text, unsigned flags, unsigned id, const QPixmap& image)
{
    return InsertODMenu(ItemCount(), text, flags, id, image);
}

COwnerDrawMenu* COwnerDrawMenu::AppendODPopupMenu(const std::string& text)
{
    auto* popup = new COwnerDrawMenu(this);
    popup->setTitle(QString::fromStdString(text));
    popup->m_cxImage = m_cxImage;
    popup->m_cyImage = m_cyImage;
    auto record = std::make_unique<CMenuItemData>();
    record->m_pszText = text;
    record->m_nFlags = MF_POPUP | MF_OWNERDRAW;
    record->m_nId = reinterpret_cast<std::uintptr_t>(popup);
    addMenu(popup);
    m_items.push_back(std::move(record));
    m_subMenus.push_back(popup);
    return popup;
}

const COwnerDrawMenu* COwnerDrawMenu::FindOwner(unsigned id, int& position) const
{
    for (int i = 0; i < ItemCount(); ++i)
        if ((m_items[i]->m_nFlags & MF_POPUP) == 0 && m_items[i]->m_nId == id) {
            position = i;
            return this;
        }
    for (const COwnerDrawMenu* sub : m_subMenus)
        if (const COwnerDrawMenu* owner = sub->FindOwner(id, position))
            return owner;
    return nullptr;
}

COwnerDrawMenu* COwnerDrawMenu::FindOwner(unsigned id, int& position)
{
    return const_cast<COwnerDrawMenu*>(static_cast<const COwnerDrawMenu*>(this)->FindOwner(id, position));
}

bool COwnerDrawMenu::RemoveMenu(unsigned positionOrId, unsigned flags)
{
    int position = static_cast<int>(positionOrId);
    COwnerDrawMenu* owner = this;
    if ((flags & MF_BYPOSITION) == 0)
        owner = FindOwner(positionOrId, position);
    if (owner == nullptr || position < 0 || position >= owner->ItemCount())
        return false;
    const CMenuItemData& record = *owner->m_items[position];
    if (record.m_nFlags & MF_POPUP) {
        auto* popup = reinterpret_cast<COwnerDrawMenu*>(record.m_nId);
        owner->m_subMenus.erase(std::remove(owner->m_subMenus.begin(), owner->m_subMenus.end(), popup),
                                owner->m_subMenus.end());
        delete popup;
    } else {
        delete owner->actions().at(position);
    }
    owner->m_items.erase(owner->m_items.begin() + position);
    return true;
}

bool COwnerDrawMenu::GetMenuText(unsigned positionOrId, std::string& text, unsigned flags) const
{
    int position = static_cast<int>(positionOrId);
    const COwnerDrawMenu* owner = this;
    if ((flags & MF_BYPOSITION) == 0)
        owner = FindOwner(positionOrId, position);
    if (owner == nullptr || position < 0 || position >= owner->ItemCount())
        return false;
    text = owner->m_items[position]->m_pszText;
    return true;
}

void COwnerDrawMenu::SetItemFlags(int position, unsigned flags)
{
    if (position < 0 || position >= ItemCount())
        return;
    m_items[position]->m_nFlags = flags | MF_OWNERDRAW;
}

void COwnerDrawMenu::AlignTabs(const QFontMetrics& metrics)
{
    int widest = 0;
    for (const auto& item : m_items) {
        const std::string& text = item->m_pszText;
        const std::string label = text.substr(0, text.find('\t')) + " ";
        widest = std::max(widest, metrics.horizontalAdvance(QString::fromStdString(label)));
    }
    for (auto& item : m_items) {
        std::string& text = item->m_pszText;
        const std::size_t tab = text.find('\t');
        if (tab == std::string::npos)
            continue;
        std::string label = text.substr(0, tab);
        while (metrics.horizontalAdvance(QString::fromStdString(label)) < widest)
            label += ' ';
        text = label + text.substr(tab);
    }
}

long COwnerDrawMenu::FindKeyboardShortcut(QChar character, const COwnerDrawMenu& menu)
{
    const std::string key = "&" + detail_cownerdrawmenu::Lower(QString(character).toStdString());
    for (int i = 0; i < menu.ItemCount(); ++i)
        if (detail_cownerdrawmenu::Lower(menu.m_items[i]->m_pszText).find(key) != std::string::npos)
            return (long(MNC_EXECUTE) << 16) | i;
    return 0;
}

QSize COwnerDrawMenu::MeasureItem(int position, const QFontMetrics& metrics, int menuBarHeight) const
{
    const CMenuItemData& item = *m_items[position];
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
    const int x = box.left() + 4, y = box.top() + 4;
    for (int c = 0; c < 7; ++c)
        for (int r = 0; r < 3; ++r)
            painter.drawPoint(x + c, y + kRows[c] + r);
}

void COwnerDrawMenu::DrawItem(QPainter& painter, const QRect& rect, int position, bool selected) const
{
    using detail_cownerdrawmenu::Role;
    const CMenuItemData& item = *m_items[position];
    painter.save();
    if (item.m_nFlags & MF_SEPARATOR) {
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
    const bool hasImage = !item.m_image.isNull();
    const int dy = std::max(0, (rect.height() - m_cyImage - 4) / 2);
    QColor text = Role(QPalette::WindowText);
    if (selected) {
        const int from = (hasImage || checked) ? rect.left() + m_cxImage + 5 : rect.left();
        painter.fillRect(QRect(QPoint(from, rect.top()), rect.bottomRight()), Role(QPalette::Highlight));
        text = Role(QPalette::HighlightedText);
    } else {
        painter.fillRect(rect, Role(QPalette::Window));
    }
    if (hasImage) {
        painter.drawPixmap(rect.left() + 2, rect.top() + dy + 2, item.m_image);
    } else if (checked) {
        const QRect box(QPoint(rect.left() + 1, rect.top() + dy + 2),
                        QPoint(rect.left() + m_cxImage + 1, rect.top() + dy + m_cyImage + 2));
        DrawCheck(painter, box, (item.m_nFlags & MF_RADIO) != 0);
    }
    if (!item.m_pszText.empty()) {
        QRect area(QPoint(rect.left() + m_cxImage + 9, rect.top() - 1), QPoint(rect.right(), rect.bottom() - 1));
        const std::size_t firstTab = item.m_pszText.find('\t');
        const QString label = QString::fromStdString(item.m_pszText.substr(0, firstTab));
        QString accelerator;
        if (firstTab != std::string::npos) {
            accelerator = QString::fromStdString(item.m_pszText.substr(item.m_pszText.rfind('\t') + 1));
            area.setRight(area.right() - m_cxImage);
        }
        auto draw = [&](const QRect& r, const QColor& colour) {
            painter.setPen(colour);
            painter.drawText(r, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, label);
            if (!accelerator.isEmpty())
                painter.drawText(r, Qt::AlignRight | Qt::AlignVCenter, accelerator);
        };
        if (!disabled) {
            draw(area, text);
        } else if (!selected) {
            draw(area.translated(1, 1), Role(QPalette::Light));
            draw(area, Role(QPalette::WindowText, QPalette::Disabled));
        } else {
            draw(area, Role(QPalette::Window));
        }
    }
    painter.restore();
}

void COwnerDrawMenu::paintEvent(QPaintEvent* event)
{
    QMenu::paintEvent(event);
    QPainter painter(this);
    const QList<QAction*> list = actions();
    for (int i = 0; i < ItemCount() && i < list.size(); ++i)
        DrawItem(painter, actionGeometry(list.at(i)), i, activeAction() == list.at(i));
}
