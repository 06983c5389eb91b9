#include "shell/CTAVOWizardPage.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTreeWidget>

#include "shell/CWizardTreeCtrl.h"
#include "shell/DrawTreeImages.h"
#include "shell/WizardPictures.h"
#include <QVBoxLayout>

#include "platform/base/StringTable.h"
#include "platform/ui/PictureControl.h"
#include "platform/ui/TreeImages.h"

#include "geometry/drawing/CEntityList.h"
#include "shell/CMainFrame.h"
#include "shell/CTAVODoc.h"
#include "shell/CTAVOView.h"
#include "simulation/control/SimulationController.h"
#include "simulation/settings/SimulationSettings.h"
#include "shell/ShellCommandIds.h"
#include "shell/MenuTables.h"
#include "platform/ui/OfferedWindows.h"
#include "shell/CommandTable.h"

namespace detail_CTAVOWizardPage {

std::string WithoutAmpersands(const std::string& text)
{
    std::string out;
    for (char c : text) {
        if (c == '\t')
            break;
        if (c != '&')
            out += c;
    }
    return out;
}

// The image of an operations tree node: the operation's image (a group the
// image of its first operation).
QIcon NodeIcon(const shellmenus::MenuItem& item)
{
    if (!item.IsPopup())
        return platform::TreeImageIcon(platform::CommandTreeImage(static_cast<int>(item.id)));
    for (const shellmenus::MenuItem& child : item.children) {
        const QIcon icon = NodeIcon(child);
        if (!icon.isNull())
            return icon;
    }
    return QIcon();
}

QTreeWidgetItem* CommandNode(QTreeWidgetItem* parent, QTreeWidget* tree, const std::string& text, int data,
                             const QIcon& icon)
{
    auto* node = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree);
    node->setText(0, QString::fromStdString(text));
    node->setData(0, Qt::UserRole, data);
    node->setIcon(0, icon);
    return node;
}

// An item of the menu (not a submenu) by its text without '&'.
const shellmenus::MenuItem* FindCommand(const std::vector<shellmenus::MenuItem>& items, const std::string& text)
{
    for (const shellmenus::MenuItem& item : items)
        if (!item.IsPopup() && !item.IsSeparator() && WithoutAmpersands(item.text) == text)
            return &item;
    return nullptr;
}

const shellmenus::MenuItem* FindPopup(const std::vector<shellmenus::MenuItem>& items, const std::string& text)
{
    for (const shellmenus::MenuItem& item : items)
        if (item.IsPopup() && WithoutAmpersands(item.text) == text)
            return &item;
    return nullptr;
}

// The drawing tree: the Line group (Multiline first), the Arc and Circle
// groups and the point patterns, then Fit curve, Radius, Chamfer and
// "Import drawing", which shows the import page.
void FillDrawingTree(QTreeWidget& tree, const std::vector<shellmenus::MenuItem>& draw)
{
    const auto command = [&tree](QTreeWidgetItem* group, const std::string& groupName,
                                 const shellmenus::MenuItem& item) {
        const std::string text = WithoutAmpersands(item.text);
        CommandNode(group, group ? nullptr : &tree, text, static_cast<int>(item.id),
                    wizardpic::DrawCommandIcon(groupName, text));
    };
    for (const char* name : {"Line", "Arc", "Circle", "Point pattern"}) {
        const shellmenus::MenuItem* popup = FindPopup(draw, name);
        if (popup == nullptr)
            continue;
        QTreeWidgetItem* group = CommandNode(nullptr, &tree, name, -1, wizardpic::DrawGroupIcon(name));
        if (std::string(name) == "Line")
            if (const shellmenus::MenuItem* multiline = FindCommand(draw, "Multiline"))
                command(group, name, *multiline);
        for (const shellmenus::MenuItem& item : popup->children)
            if (!item.IsSeparator() && !item.IsPopup())
                command(group, name, item);
    }
    for (const char* text : {"Fit curve", "Radius", "Chamfer"})
        if (const shellmenus::MenuItem* item = FindCommand(draw, text))
            command(nullptr, std::string(), *item);
    CommandNode(nullptr, &tree, "Import drawing", -3,  // the import page
                wizardpic::DrawCommandIcon(std::string(), "Import drawing"));
    if (QTreeWidgetItem* line = tree.topLevelItem(0))
        line->setExpanded(true);
}

void AddItems(QTreeWidgetItem* parent, const std::vector<shellmenus::MenuItem>& items)
{
    for (const shellmenus::MenuItem& item : items) {
        if (item.IsSeparator())
            continue;
        QTreeWidgetItem* node = CommandNode(parent, nullptr, WithoutAmpersands(item.text),
                                            item.IsPopup() ? -1 : static_cast<int>(item.id), NodeIcon(item));
        if (item.IsPopup())
            AddItems(node, item.children);
    }
}

// The blue of the headings and step labels.
void Blue(QWidget& label)
{
    QPalette palette = label.palette();
    palette.setColor(QPalette::WindowText, QColor(0, 0, 255));
    label.setPalette(palette);
}

}  // namespace detail_CTAVOWizardPage

CTAVOWizardPage::CTAVOWizardPage(CMainFrame* frame, QWidget* parent) : QWidget(parent), m_pFrame(frame)
{
    setObjectName(QStringLiteral("wizardPage"));
    setWindowTitle(QStringLiteral("TAVOmill wizard"));
    auto* layout = new QVBoxLayout(this);
    m_pHeading = new QLabel(this);
    m_pHeading->setWordWrap(true);
    layout->addWidget(m_pHeading);
    // The pages' choices and pictures scroll inside the pane: laid out whole,
    // the main page's ten choices made the pane take two thirds of the
    // window, and the drawing kept only the rest after the wizard was gone.
    m_pScroller = new QScrollArea(this);
    m_pScroller->setObjectName(QStringLiteral("wizardBody"));
    m_pScroller->setFrameShape(QFrame::NoFrame);
    m_pScroller->setWidgetResizable(true);
    layout->addWidget(m_pScroller, 1);
    m_pPrompt = new QLabel(
        QStringLiteral("Click left mouse button or press spacebar to proceed in single block mode or till next tool"),
        this);
    m_pPrompt->setWordWrap(true);
    m_pPrompt->hide();
    layout->addWidget(m_pPrompt);
    auto* row = new QHBoxLayout;
    m_pBack = new QPushButton(QStringLiteral("< Back"), this);
    m_pNext = new QPushButton(QStringLiteral("Next >"), this);
    row->addWidget(m_pBack);
    row->addWidget(m_pNext);
    row->addStretch(1);
    layout->addLayout(row);
    connect(m_pBack, &QPushButton::clicked, this, [this] {
        m_flow.Back();
        Refresh();
    });
    connect(m_pNext, &QPushButton::clicked, this, [this] {
        if (m_pChoices) {
            const int chosen = m_pChoices->checkedId();
            if (m_flow.ActiveIndex() == wizard::kStart)
                m_flow.startChoice = chosen;
            else if (m_flow.ActiveIndex() == wizard::kMain)
                m_flow.mainOption = chosen;
            else if (m_flow.ActiveIndex() == wizard::kBlankChoice)
                m_flow.blankChoice = chosen;
        }
        m_flow.Next();
        Refresh();
    });
    m_flow.SetActivePage(wizard::kStart);
    Refresh();
}

void CTAVOWizardPage::FillCommandTree(QTreeWidget& tree, const char* popupText)
{
    namespace d = detail_CTAVOWizardPage;
    tree.clear();
    for (const shellmenus::MenuItem& top : shellmenus::Menu(shellmenus::kMenuJob)) {
        if (top.text != popupText)
            continue;
        if (std::string(popupText) == "&Draw") {
            d::FillDrawingTree(tree, top.children);
            continue;
        }
        // The operations: the three groups of the menu's first three
        // submenus (holes, milling, turning), the first one opened. The
        // first two say what they hold ("Hole Operations", "Milling
        // Operations"); the turning group reads as the menu does.
        int group = 0;
        for (const shellmenus::MenuItem& item : top.children) {
            if (!item.IsPopup())
                continue;
            std::string text = d::WithoutAmpersands(item.text);
            if (group < 2)
                text += " " + platform::LoadString(25015);
            QTreeWidgetItem* node = d::CommandNode(nullptr, &tree, text, -1 - group, d::NodeIcon(item));
            d::AddItems(node, item.children);
            node->setExpanded(group == 0);
            if (++group == 3)
                break;
        }
    }
}

QPushButton* CTAVOWizardPage::Button(int control) const
{
    const auto it = m_buttons.find(control);
    return it == m_buttons.end() ? nullptr : it->second;
}

void CTAVOWizardPage::Refresh()
{
    // The body is made again for the active page.
    delete m_pBody;
    m_buttons.clear();
    m_pTree = nullptr;
    m_pChoices = nullptr;
    // Filled first and then handed to the scroll area, which shows a body
    // only when it has its layout.
    m_pBody = new QWidget;
    m_pBodyLayout = new QVBoxLayout(m_pBody);
    m_pBodyLayout->setContentsMargins(0, 0, 0, 0);

    const int page = m_flow.ActiveIndex();
    m_pHeading->setText(QString::fromStdString(wizard::WizardFlow::Heading(page)));
    // The headings are blue but on the start, part deletion and blank choice
    // pages, which keep the window's own text colour.
    m_pHeading->setPalette(QPalette());
    if (page != wizard::kStart && page != wizard::kDeletePart && page != wizard::kBlankChoice)
        detail_CTAVOWizardPage::Blue(*m_pHeading);
    const std::vector<int> pictures = wizardpic::PagePictures(page);
    if (!pictures.empty()) {
        auto* row = new QHBoxLayout;
        for (int bitmap : pictures) {
            auto* picture = new platform::PictureControl(
                [](QPainter& painter, const QRect& area, int id) { wizardpic::PaintWizardPicture(painter, area, id); },
                QSize(120, 80), m_pBody);
            picture->SetBitmap(bitmap);
            row->addWidget(picture);
        }
        row->addStretch(1);
        m_pBodyLayout->addLayout(row);
    }
    const std::vector<std::string> choices = wizard::WizardFlow::Choices(page);
    if (!choices.empty()) {
        m_pChoices = new QButtonGroup(m_pBody);
        const int current = page == wizard::kStart  ? m_flow.startChoice
                            : page == wizard::kMain ? m_flow.mainOption
                                                    : m_flow.blankChoice;
        const std::vector<int> bitmaps = wizardpic::ChoiceBitmaps(page);
        auto* grid = new QGridLayout;
        for (std::size_t i = 0; i < choices.size(); ++i) {
            auto* radio = new QRadioButton(QString::fromStdString(choices[i]), m_pBody);
            m_pChoices->addButton(radio, static_cast<int>(i));
            radio->setChecked(static_cast<int>(i) == current);
            if (i < bitmaps.size() && bitmaps[i] != 0) {
                radio->setIcon(wizardpic::WizardIcon(bitmaps[i]));
                radio->setIconSize(QSize(32, 32));
            }
            // The main page's first five choices are the five steps.
            if (page == wizard::kMain && i < 5) {
                auto* step = new QLabel(QStringLiteral("Step %1").arg(i + 1), m_pBody);
                step->setObjectName(QStringLiteral("step%1").arg(i + 1));
                detail_CTAVOWizardPage::Blue(*step);
                grid->addWidget(step, static_cast<int>(i), 0);
            }
            grid->addWidget(radio, static_cast<int>(i), 1);
        }
        grid->setColumnStretch(1, 1);
        m_pBodyLayout->addLayout(grid);
    }
    if (page == wizard::kDrawing || page == wizard::kOperations) {
        // shellb: the tree passes typed keys on to the main view.
        m_pTree = new CWizardTreeCtrl(m_pBody);
        FillCommandTree(*m_pTree, page == wizard::kDrawing ? "&Draw" : "&Machining");
        connect(m_pTree, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
            const int before = m_flow.ActiveIndex();
            m_flow.ChooseTreeNode(item->data(0, Qt::UserRole).toInt());
            if (m_flow.ActiveIndex() != before)
                QMetaObject::invokeMethod(this, [this] { Refresh(); }, Qt::QueuedConnection);
        });
        m_pBodyLayout->addWidget(m_pTree, 1);
    }
    auto* grid = new QGridLayout;
    int index = 0;
    for (const wizard::PageButton& b : wizard::WizardFlow::Buttons(page)) {
        auto* button = new QPushButton(QString::fromLatin1(b.text), m_pBody);
        button->setEnabled(m_flow.IsEnabled(b.control));
        // The simulation page's mode and step buttons stay down while theirs
        // is the view's setting.
        if (page == wizard::kSimulation && wizard::WizardFlow::IsSettingButton(b.control)) {
            button->setCheckable(true);
            button->setChecked(m_flow.IsChecked(b.control));
        }
        if (const int bitmap = wizardpic::ButtonBitmap(page, b.control)) {
            button->setIcon(wizardpic::WizardIcon(bitmap, 24));
            button->setIconSize(QSize(24, 24));
        }
        const int control = b.control;
        connect(button, &QPushButton::clicked, this, [this, control] {
            m_flow.Press(control);
            QMetaObject::invokeMethod(this, [this] { Refresh(); }, Qt::QueuedConnection);
        });
        if (const int side = wizardpic::SidePicture(page, control)) {
            // The picture stands at the button's left, in the same cell.
            auto* cell = new QWidget(m_pBody);
            auto* row = new QHBoxLayout(cell);
            row->setContentsMargins(0, 0, 0, 0);
            auto* picture = new platform::PictureControl(
                [](QPainter& painter, const QRect& area, int id) { wizardpic::PaintWizardPicture(painter, area, id); },
                QSize(60, 40), cell);
            picture->SetBitmap(side);
            row->addWidget(picture);
            button->setParent(cell);
            row->addWidget(button, 1);
            grid->addWidget(cell, index / 2, index % 2);
        } else {
            grid->addWidget(button, index / 2, index % 2);
        }
        m_buttons[control] = button;
        ++index;
    }
    m_pBodyLayout->addLayout(grid);
    m_pBodyLayout->addStretch(1);
    m_pScroller->setWidget(m_pBody);
    m_pNext->setVisible(m_flow.IsNextShown());
    m_pBack->setVisible(m_flow.IsBackShown());
    m_pPrompt->setVisible(m_bStepPrompt && page == wizard::kSimulation);
}

void CTAVOWizardPage::FollowWorkingMode(int mode)
{
    m_flow.FollowWorkingMode(mode);
    Refresh();
}

// ---- the host: everything goes to the main window --------------------------------------------

void CTAVOWizardPage::SendCommand(int id)
{
    if (m_pFrame == nullptr)
        return;
    // The flow asks after its Machine command whether a machine was chosen
    // now: the command answers through the job's window; a machine the job
    // had before is no answer (a cancelled list goes no further).
    if (id == wizard::kMachineCommand)
        m_flow.machineChosen = 0;
    m_pFrame->RouteCommand(static_cast<unsigned>(id));
}

void CTAVOWizardPage::PostCommand(int id)
{
    if (m_pFrame)
        m_pFrame->PostCommand(static_cast<unsigned>(id));
}

bool CTAVOWizardPage::IsPartOpen()
{
    CTAVODoc* doc = m_pFrame ? m_pFrame->GetActiveDocument() : nullptr;
    return doc && doc->GetDocumentKind() == CTAVODoc::KIND_JOB && doc->Job().WorkSetUp().m_nDefined != 0;
}

void CTAVOWizardPage::SetWorkingMode(int mode)
{
    if (m_pFrame == nullptr)
        return;
    // The view goes into the page's mode too: the Geometry mode that the main
    // page shows is the one in which the Draw items work. The view's own
    // switch tells the frame, and the wizard already stands on the page of
    // that mode.
    static const unsigned kModeCommands[] = {cmd::kViewGeometry, cmd::kViewMachining, cmd::kViewSimulate};
    CTAVOView* view = m_pFrame->GetActiveView();
    if (view != nullptr && IsPartOpen() && mode >= 0 && mode <= 2 && view->GetWorkingMode() != mode) {
        m_pFrame->RouteCommand(kModeCommands[mode]);
        if (view->GetWorkingMode() == mode)
            return;
    }
    m_pFrame->SetWorkingMode(mode, 1);
}

void CTAVOWizardPage::CloseMainWindow()
{
    if (m_pFrame)
        QMetaObject::invokeMethod(m_pFrame, [frame = m_pFrame] { frame->close(); }, Qt::QueuedConnection);
}

bool CTAVOWizardPage::EndJob()
{
    CTAVODoc* doc = m_pFrame ? m_pFrame->GetActiveDocument() : nullptr;
    if (doc == nullptr || doc->ResetJob() == 0)
        return false;
    doc->Job().WorkSetUp().m_nDefined = 0;
    return true;
}

void CTAVOWizardPage::HideModeTabs()
{
    if (m_pFrame)
        m_pFrame->ShowModeTabs(false);
}

int CTAVOWizardPage::CountContours(int layer)
{
    CTAVODoc* doc = m_pFrame ? m_pFrame->GetActiveDocument() : nullptr;
    return doc ? doc->Job().Drawing().CountContours(layer) : 0;
}

bool CTAVOWizardPage::PartHasMember(unsigned type)
{
    CTAVODoc* doc = m_pFrame ? m_pFrame->GetActiveDocument() : nullptr;
    // The drawing's query takes a flag (non-zero: groove shapes, zero: undercuts),
    // not the member's type code.
    const int grooveShapes = type == 0x800 ? 1 : 0;
    return doc && doc->Job().Drawing().PartContourHasMembersOfType(grooveShapes) != 0;
}

void CTAVOWizardPage::SetViewInputMode(int mode)
{
    if (CTAVOView* view = m_pFrame ? m_pFrame->GetActiveView() : nullptr)
        view->SetInputMode(mode);
}

void CTAVOWizardPage::SetContourTarget(int layer)
{
    if (CTAVOView* view = m_pFrame ? m_pFrame->GetActiveView() : nullptr)
        view->m_nContourTarget = layer;
}

void CTAVOWizardPage::RunMachinesDialog()
{
    if (CMachineConfigurationWindows* windows = commands::Registry().Service<CMachineConfigurationWindows>())
        windows->RunMachines(m_pFrame);
}

void CTAVOWizardPage::RunInstallPostDialog()
{
    if (CMachineConfigurationWindows* windows = commands::Registry().Service<CMachineConfigurationWindows>())
        windows->RunInstallPost(m_pFrame);
}

void CTAVOWizardPage::ShowOperationPage()
{
    if (m_pFrame)
        m_pFrame->ActivateOperationPage();
}

int CTAVOWizardPage::SimulationDisplayMode()
{
    CTAVOView* view = m_pFrame ? m_pFrame->GetActiveView() : nullptr;
    if (view == nullptr)
        return -1;
    if (const simulation::SimulationController* c = view->GetSimulationController())
        return c->IsSolidMode() != 0 ? 1 : 0;
    // No run yet: the settings the view's simulation starts with.
    return simulation::SimulationSettings::Load().solidMode != 0 ? 1 : 0;
}

int CTAVOWizardPage::SimulationStepMode()
{
    CTAVOView* view = m_pFrame ? m_pFrame->GetActiveView() : nullptr;
    if (view == nullptr)
        return -1;
    if (const simulation::SimulationController* c = view->GetSimulationController())
        return c->GetStepMode();
    return simulation::SimulationSettings::Load().stepMode;
}

void CTAVOWizardPage::ShowStepPrompt(bool shown)
{
    m_bStepPrompt = shown;
    if (m_pPrompt)
        m_pPrompt->setVisible(shown);
}
