/*
 * Supplies the set-up dialogs with the list of workpiece materials and a help button.
 * ReadSetUpMaterials collects name and id pairs from the material table, or from a replacement
 * source when one is set. The combo box keeps each id as item data, and SelectSetUpMaterial later
 * finds a row by that id, so the combo must be filled before a material is selected.
 */
#include "machining/framework/ui/SetUpMaterials.h"

#include "platform/base/Help.h"
#include "platform/ui/Dialog.h"
#include "tools/database/ToolDbList.h"
#include "tools/database/WpMaterialTable.h"

#include <QFont>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>

namespace detail_setupmaterials {
// The static inside the function is built on first use, and the returned reference lets the setter
// replace it. It starts empty, which means the table is read.
std::function<SetUpMaterialRows()>& Source()
{
    static std::function<SetUpMaterialRows()> source;
    return source;
}

// Acts as both the list and the host that finds lists: FindList returns this object for any id, so
// what the table adds ends up in rows_. Child entries are ignored.
class RowCollector : public tooldb::ToolDbList, public tooldb::ToolDbListHost {
public:
    explicit RowCollector(SetUpMaterialRows& rows) : rows_(rows) {}
    void Clear() override { rows_.clear(); }
    void AddItem(const std::string& text, long item, const std::string&) override
    {
        rows_.emplace_back(text, item);
    }
    void AddChild(long, const std::string&, long, int) override {}
    tooldb::ToolDbList* FindList(int) override { return this; }

private:
    // Only a reference, so the caller's rows must outlive the collector.
    SetUpMaterialRows& rows_;
};
// The picture of the material help button: a white question mark on a
// blue disc.
QIcon HelpSign(int size)
{
    QPixmap pixmap(size, size);
    // A new pixmap has undefined contents, so the corners around the disc must be cleared.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0, 0, 128), 1.0));
    painter.setBrush(QColor(0, 0, 255));
    // The half pixel inset keeps the 1 pixel outline inside the picture: at size 20 the disc runs
    // from 0.5 to 19.5.
    painter.drawEllipse(QRectF(0.5, 0.5, size - 1.0, size - 1.0));
    QFont font = painter.font();
    font.setBold(true);
    // Multiplying first keeps the integer division exact for size 20: 60 / 4 gives 15 pixels.
    font.setPixelSize(size * 3 / 4);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRectF(0, 0, size, size), Qt::AlignCenter, QStringLiteral("?"));
    // Painting must end before the pixmap is copied into the icon.
    painter.end();
    return QIcon(pixmap);
}

// The help on work materials.
constexpr unsigned kMaterialHelp = 0x14E5C;

}  // namespace detail_setupmaterials

SetUpMaterialRows ReadSetUpMaterials()
{
    if (detail_setupmaterials::Source())
        return detail_setupmaterials::Source()();
    SetUpMaterialRows rows;
    CWpMaterialTable table;
    detail_setupmaterials::RowCollector collector(rows);
    table.FillWorkPieceList(5718, 1, &collector);
    return rows;
}

void FillSetUpMaterialCombo(platform::Dialog& dialog, int comboId)
{
    dialog.ResetContent(comboId);
    for (const auto& [name, id] : ReadSetUpMaterials()) {
        const int index = dialog.AddString(comboId, name);
        // Using the index that AddString returns keeps name and id together wherever the row
        // lands.
        dialog.SetItemData(comboId, index, id);
    }
}

bool SelectSetUpMaterial(platform::Dialog& dialog, int comboId, long id)
{
    // The first row with the id wins. If there is none, the selection stays as it was and the
    // caller learns it from false.
    for (int i = 0; i < dialog.GetCount(comboId); ++i) {
        if (dialog.GetItemData(comboId, i) == id) {
            dialog.SetCurSel(comboId, i);
            return true;
        }
    }
    return false;
}

void SetSetUpMaterialSourceForTesting(std::function<SetUpMaterialRows()> source)
{
    // Passing an empty function brings the material table back.
    detail_setupmaterials::Source() = std::move(source);
}

void AddMaterialHelpButton(platform::Dialog& dialog, int buttonId)
{
    constexpr int kSize = 20;
    QPushButton* help = dialog.AddButton(buttonId, "?");
    help->setIcon(detail_setupmaterials::HelpSign(kSize));
    help->setIconSize(QSize(kSize, kSize));
    // The icon already shows the question mark, so the text is cleared to avoid a second one.
    help->setText(QString());
    help->setToolTip(QStringLiteral("?"));
    dialog.OnClicked(buttonId, [] { platform::ShowHelp(detail_setupmaterials::kMaterialHelp); });
}
