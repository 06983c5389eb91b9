#include "machinedata/quillon/CQuillonView.h"

#include "platform/base/Help.h"

#include "machinedata/builder/QuillonLists.h"
#include "machinedata/quillon/CDrillCyclesPage.h"
#include "machinedata/quillon/CMachineSetupDlg.h"
#include "machinedata/quillon/CMachPropertySheet.h"
#include "machinedata/quillon/CTurningCyclePage.h"
#include "platform/base/Cp1252.h"
#include "platform/base/MessageService.h"
#include "platform/base/StringTable.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QHeaderView>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QTreeWidget>

#include "machinedata/quillon/QuillonPictures.h"
#include "platform/ui/PictureControl.h"
#include <QVBoxLayout>

#include <algorithm>

namespace detail_view {

constexpr int kItemIdRole = Qt::UserRole;

QString Upper(const std::string& cp1252)
{
    return QString::fromStdString(platform::Cp1252ToUtf8(cp1252)).toUpper();
}

int SectionPage(int section)
{
    switch (section) {
    case quillon::kSectionGeneral: return CMachPropertySheet::kGeneral;
    case quillon::kSectionGCodes: return CMachPropertySheet::kGCodes;
    case quillon::kSectionMCodes: return CMachPropertySheet::kMCodes;
    case quillon::kSectionNCWords: return CMachPropertySheet::kNCWords;
    case quillon::kSectionDrillCycles: return CMachPropertySheet::kDrillCycles;
    case quillon::kSectionZezaCycles: return CMachPropertySheet::kTurnCycles;
    default: return -1;
    }
}

int ItemId(const QTreeWidgetItem* item) { return item ? item->data(0, kItemIdRole).toInt() : 0; }

}  // namespace detail_view

CQuillonView::CQuillonView(QWidget* parent) : QWidget(parent) { BuildControls(); }

CQuillonView::~CQuillonView() = default;

void CQuillonView::BuildControls()
{
    auto* outer = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    const QString blue = QStringLiteral("color: rgb(0, 0, 255);");
    auto* names = new QHBoxLayout;
    m_machineLabel = new QLabel(QStringLiteral("Machine name :"));
    m_machineLabel->setStyleSheet(blue);
    m_machineName = new QLabel;
    m_controllerLabel = new QLabel(QStringLiteral("Controller :"));
    m_controllerLabel->setStyleSheet(blue);
    m_controller = new QLabel;
    for (QWidget* w : {static_cast<QWidget*>(m_machineLabel), static_cast<QWidget*>(m_machineName),
                       static_cast<QWidget*>(m_controllerLabel), static_cast<QWidget*>(m_controller)})
        names->addWidget(w);
    names->addStretch();
    m_treeBox = new QGroupBox;
    m_treeBox->setMinimumWidth(220);
    // Room the window gains goes to the page, not to the tree.
    m_treeBox->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    auto* boxLayout = new QVBoxLayout(m_treeBox);
    m_tree = new QTreeWidget;
    m_tree->setHeaderHidden(true);
    m_tree->setIconSize(QSize(17, 16));
    m_tree->setStyleSheet(QStringLiteral("QTreeWidget { color: rgb(0, 0, 255); background: rgb(214, 209, 205); }"));
    boxLayout->addWidget(m_tree);
    m_setupButton = new QPushButton(QStringLiteral("&Machine setup"));
    m_helpButton = new QPushButton(QStringLiteral("&Help"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_setupButton);
    buttons->addWidget(m_helpButton);
    // The program's icon and picture over the tree.
    auto* pictures = new QHBoxLayout;
    m_icon = new QLabel;
    m_icon->setObjectName(QStringLiteral("icon1090"));
    m_icon->setPixmap(quillon::QuillonIcon(quillon::pic::kProgramIcon).pixmap(32, 32));
    m_picture = new platform::PictureControl(
        [](QPainter& painter, const QRect& area, int id) { quillon::PaintQuillonPicture(painter, area, id); },
        QSize(120, 72));
    m_picture->setObjectName(QStringLiteral("picture1092"));
    m_picture->SetBitmap(quillon::pic::kView);
    // The picture keeps its size: on the empty form, before the tree shows,
    // it would otherwise take the window's whole height.
    m_picture->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    pictures->addWidget(m_icon);
    pictures->addWidget(m_picture);
    pictures->addStretch(1);
    left->addLayout(pictures);
    left->addWidget(m_treeBox, 1);
    left->addLayout(buttons);
    m_sheetHost = new QWidget;
    auto* hostLayout = new QVBoxLayout(m_sheetHost);
    hostLayout->setContentsMargins(0, 0, 0, 0);
    // The widest page (the cycles' word lists) is wider than a 1024-pixel
    // screen beside the tree: it scrolls inside the view instead.
    m_sheetScroll = new QScrollArea;
    m_sheetScroll->setWidgetResizable(true);
    m_sheetScroll->setFrameShape(QFrame::NoFrame);
    m_sheetScroll->setWidget(m_sheetHost);
    auto* right = new QVBoxLayout;
    right->addLayout(names);
    right->addWidget(m_sheetScroll, 1);
    outer->addLayout(left, 0);
    outer->addLayout(right, 1);
    // A mouse click makes an item current before it selects it, the keys
    // select before they make current: the choice is taken once both agree.
    connect(m_tree, &QTreeWidget::currentItemChanged, this, [this] { OnTreeChoice(); });
    connect(m_tree, &QTreeWidget::itemSelectionChanged, this, [this] { OnTreeChoice(); });
    connect(m_setupButton, &QPushButton::clicked, this, [this] { OnMachineSetup(); });
    connect(m_helpButton, &QPushButton::clicked, this, [this] { OnHelp(); });
}

void CQuillonView::ShowControls(bool show)
{
    for (QWidget* w : {static_cast<QWidget*>(m_treeBox), static_cast<QWidget*>(m_setupButton),
                       static_cast<QWidget*>(m_helpButton), static_cast<QWidget*>(m_machineLabel),
                       static_cast<QWidget*>(m_controllerLabel)})
        w->setVisible(show);
}

bool CQuillonView::ControlsVisible() const { return !m_treeBox->isHidden(); }

void CQuillonView::OnInitialUpdate()
{
    FitFrameToForm();
    if (m_bKeepControls) {
        m_bKeepControls = false;
        return;
    }
    ShowControls(false);
}

void CQuillonView::ShowNames()
{
    m_machineName->setText(detail_view::Upper(m_data.MachineName()));
    m_controller->setText(detail_view::Upper(m_data.ControllerName()));
}

int CQuillonView::RunSetupDialog(CMachineSetupDlg& dialog)
{
    return m_runSetupDialog ? m_runSetupDialog(dialog) : dialog.DoModal();
}

void CQuillonView::SetUp()
{
    if (m_bFromFile) {
        m_bFromFile = false;
    } else {
        CMachineSetupDlg dialog(this);
        if (RunSetupDialog(dialog) == platform::IDOK) {
            // The builder writes lathe files (*.tfg): new data take the
            // common Fanuc lathe dialect, not a mill's codes on a lathe.
            m_data.SetFanucLatheDefaults();
            m_data.SetMachineName(platform::Utf8ToCp1252(dialog.m_strMachineName));
            m_data.SetControllerName(platform::Utf8ToCp1252(dialog.m_strController));
        }
    }
    ShowNames();
    ShowControls(true);
    FillTree();
    m_sheet.reset();
    m_sheet = std::make_unique<CMachPropertySheet>(*this);
    m_sheetHost->layout()->addWidget(m_sheet.get());
    m_nCurrentPage = CMachPropertySheet::kGeneral;
    m_nCurrentSelectionId = quillon::kSectionGeneral;
    m_nPreviousSelectionId = 0;
    m_sheet->show();
    m_sheet->InitDialog();
    // Each new or opened document is a new initial update of the form.
    FitFrameToForm();
}

void CQuillonView::FitFrameToForm()
{
    // The frame is made as small as the form wants, never larger: a frame
    // the user made smaller keeps its size, and a page chosen later never
    // moves it. Where the window is smaller than the form the sheet scrolls.
    QWidget* top = window();
    if (!m_sheet || top == nullptr || top == this || !top->isVisible())
        return;
    // Measured on settled layouts.
    if (top->layout() != nullptr)
        top->layout()->activate();
    if (layout() != nullptr)
        layout()->activate();
    // What the window keeps beside the sheet, measured without the scroll
    // bars: whether they show is only decided after the resize.
    const QSize beside = top->size() - m_sheetScroll->maximumViewportSize();
    QSize fitted = top->size().boundedTo((m_sheetHost->sizeHint() + beside).expandedTo(top->minimumSizeHint()));
    // A window narrower than the sheet scrolls it sideways, and the bar
    // takes its height from the sheet: without it the sheet would scroll
    // up and down as well. Likewise for a window too low.
    const QSize least = m_sheetHost->minimumSizeHint() + beside;
    const int bar = m_sheetScroll->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_sheetScroll);
    if (fitted.width() < least.width())
        fitted.setHeight(std::min(top->height(), fitted.height() + bar));
    if (fitted.height() < least.height())
        fitted.setWidth(std::min(top->width(), fitted.width() + bar));
    top->resize(fitted);
}

void CQuillonView::FillTree()
{
    const QSignalBlocker block(m_tree);
    m_tree->clear();
    QTreeWidgetItem* first = nullptr;
    for (int section = quillon::kSectionGeneral; section <= quillon::kSectionZezaCycles; ++section) {
        auto* item = new QTreeWidgetItem(m_tree, QStringList(QString::fromStdString(platform::LoadString(section))));
        item->setData(0, detail_view::kItemIdRole, section);
        // A section shows a closed folder, and its page while it is chosen.
        QIcon sectionIcon = quillon::QuillonTreeImage(1);
        sectionIcon.addPixmap(quillon::QuillonTreeImage(0).pixmap(17, 16), QIcon::Selected);
        item->setIcon(0, sectionIcon);
        if (!first)
            first = item;
        std::vector<int> cycles;
        if (section == quillon::kSectionDrillCycles)
            cycles = quillon::DrillCycleTreeIds();
        else if (section == quillon::kSectionZezaCycles)
            cycles = quillon::ZezaCycleTreeIds();
        for (int id : cycles) {
            const unsigned nameId = section == quillon::kSectionDrillCycles ? quillon::DrillCycleNameId(id)
                                                                            : quillon::ZezaCycleNameId(id);
            auto* child = new QTreeWidgetItem(item, QStringList(QString::fromStdString(platform::LoadString(nameId))));
            child->setData(0, detail_view::kItemIdRole, id);
            child->setIcon(0, quillon::QuillonTreeImage(0));
        }
        if (!cycles.empty())
            item->setExpanded(true);
    }
    m_tree->setCurrentItem(first);
    m_shownItem = first;
    // Every cycle's name reads in full: the tree is as wide as its longest
    // row with its indentation.
    // Measured unstretched: the last column stretches to the tree, so its
    // width as shown would only ever grow.
    m_tree->header()->setStretchLastSection(false);
    m_tree->resizeColumnToContents(0);
    const int rowsWidth = m_tree->columnWidth(0);
    m_tree->header()->setStretchLastSection(true);
    m_tree->setMinimumWidth(rowsWidth + 2 * m_tree->frameWidth() +
                            m_tree->verticalScrollBar()->sizeHint().width());
}

bool CQuillonView::SelectTreeItem(int id)
{
    for (QTreeWidgetItemIterator it(m_tree); *it; ++it)
        if (detail_view::ItemId(*it) == id) {
            m_tree->setCurrentItem(*it);
            return m_tree->currentItem() == *it;
        }
    return false;
}

void CQuillonView::RevertTreeSelection()
{
    m_bReverting = true;
    m_tree->setCurrentItem(m_shownItem);
    m_bReverting = false;
}

bool CQuillonView::SwitchToSection(int section)
{
    const int page = detail_view::SectionPage(section);
    if (page < 0 || !m_sheet)
        return false;
    if (page == m_sheet->GetActiveIndex()) {
        // The same page shows another cycle: it stores the one it shows first.
        if (!m_sheet->GetActivePage()->OnKillActive())
            return false;
        m_sheet->GetActivePage()->OnSetActive();
    } else if (!m_sheet->SetActivePage(page)) {
        return false;
    }
    m_nCurrentPage = page;
    return true;
}

void CQuillonView::OnTreeChoice()
{
    QTreeWidgetItem* item = m_tree->currentItem();
    if (m_bReverting || !m_sheet || !item || !item->isSelected() || item == m_shownItem)
        return;
    QTreeWidgetItem* parent = item->parent();
    const int itemId = detail_view::ItemId(item);
    const int section = parent ? detail_view::ItemId(parent) : itemId;
    if (!parent && (section == quillon::kSectionDrillCycles || section == quillon::kSectionZezaCycles)) {
        item->setExpanded(true);
        return;
    }
    if (!SwitchToSection(section)) {
        // The page refused to be left: the tree goes back to what it shows.
        RevertTreeSelection();
        return;
    }
    m_shownItem = item;
    m_nPreviousSelectionId = m_nCurrentSelectionId;
    m_nCurrentSelectionId = itemId;
    // Only a change of the data counts: the document compares them with
    // the file, so moving through the tree leaves nothing to save.
    if (parent)
        ShowCycleOnPage(section, itemId);
}

void CQuillonView::ShowCycleOnPage(int section, int cycleId)
{
    if (section == quillon::kSectionDrillCycles) {
        CDrillCyclesPage& page = m_sheet->DrillPage();
        page.ShowCycle(platform::LoadString(quillon::DrillCycleNameId(cycleId)));
        page.SetWordList(quillon::DrillCycleWordIds(cycleId));
    } else {
        CTurningCyclePage& page = m_sheet->TurningPage();
        page.ShowCycle(platform::LoadString(quillon::ZezaCycleNameId(cycleId)));
        page.SetWordList(quillon::ZezaCycleWordIds(cycleId));
    }
}

bool CQuillonView::CommitActivePage()
{
    if (!m_sheet || !m_sheet->GetActivePage())
        return true;
    return m_sheet->GetActivePage()->OnKillActive();
}

void CQuillonView::RefreshActivePage()
{
    if (!m_sheet || !m_sheet->GetActivePage())
        return;
    m_sheet->GetActivePage()->OnSetActive();
    if (m_shownItem && m_shownItem->parent())
        ShowCycleOnPage(detail_view::ItemId(m_shownItem->parent()), detail_view::ItemId(m_shownItem));
}

void CQuillonView::OnMachineSetup()
{
    CMachineSetupDlg dialog(this);
    dialog.m_strMachineName = platform::Cp1252ToUtf8(m_data.MachineName());
    dialog.m_strController = platform::Cp1252ToUtf8(m_data.ControllerName());
    if (RunSetupDialog(dialog) != platform::IDOK)
        return;
    m_data.SetMachineName(platform::Utf8ToCp1252(dialog.m_strMachineName));
    m_data.SetControllerName(platform::Utf8ToCp1252(dialog.m_strController));
    ShowNames();
}

void CQuillonView::OnHelp() { platform::ShowHelp(0); }
