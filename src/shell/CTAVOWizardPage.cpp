#include "shell/CTAVOWizardPage.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

#include "shell/CWizardTreeCtrl.h"
#include "shell/WizardPictures.h"
#include <QVBoxLayout>

#include "platform/base/StringTable.h"
#include "platform/ui/PictureControl.h"
#include "platform/ui/TreeImages.h"

#include "geometry/drawing/CEntityList.h"
#include "shell/CMainFrame.h"
#include "shell/CTAVODoc.h"
#include "shell/CTAVOView.h"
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

// The image of a command tree's node: the drawing tree draws it by the
// group it stands in, the operations tree shows the operation's image (a
// group the image of its first operation).
QIcon NodeIcon(bool drawing, const std::string& group, int place, const shellmenus::MenuItem& item)
{
    if (drawing)
        return wizardpic::DrawTreeIcon(group, place);
    if (!item.IsPopup())
        return platform::TreeImageIcon(platform::CommandTreeImage(static_cast<int>(item.id)));
    for (const shellmenus::MenuItem& child : item.children) {
        const QIcon icon = NodeIcon(false, group, 0, child);
        if (!icon.isNull())
            return icon;
    }
    return QIcon();
}

void AddItems(QTreeWidgetItem* parent, const std::vector<shellmenus::MenuItem>& items, bool drawing,
              const std::string& group)
{
    int place = 0;
    for (const shellmenus::MenuItem& item : items) {
        if (item.IsSeparator())
            continue;
        auto* node = new QTreeWidgetItem(parent);
        node->setText(0, QString::fromStdString(WithoutAmpersands(item.text)));
        node->setData(0, Qt::UserRole, item.IsPopup() ? -1 : static_cast<int>(item.id));
        node->setIcon(0, NodeIcon(drawing, group, place++, item));
        if (item.IsPopup())
            AddItems(node, item.children, drawing, group);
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
    m_pBody = new QWidget(this);
    m_pBodyLayout = new QVBoxLayout(m_pBody);
    m_pBodyLayout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pBody, 1);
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
    const bool drawing = std::string(popupText) == "&Draw";
    for (const shellmenus::MenuItem& top : shellmenus::Menu(shellmenus::kMenuJob)) {
        if (top.text != popupText)
            continue;
        int place = 0;
        int group = 0;
        for (const shellmenus::MenuItem& item : top.children) {
            if (item.IsSeparator())
                continue;
            const std::string text = d::WithoutAmpersands(item.text);
            auto* node = new QTreeWidgetItem(&tree);
            // The first two groups of operations say what they hold: "Hole
            // Operations", "Milling Operations"; the turning group reads as
            // the menu does.
            const bool named = !drawing && item.IsPopup() && group++ < 2;
            node->setText(0, QString::fromStdString(named ? text + " " + platform::LoadString(25015) : text));
            node->setData(0, Qt::UserRole, item.IsPopup() ? -1 : static_cast<int>(item.id));
            if (item.IsPopup()) {
                node->setIcon(0, d::NodeIcon(drawing, text, -1, item));
                d::AddItems(node, item.children, drawing, text);
            } else {
                node->setIcon(0, d::NodeIcon(drawing, std::string(), place++, item));
            }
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
    m_pBody = new QWidget(this);
    m_pBodyLayout = new QVBoxLayout(m_pBody);
    m_pBodyLayout->setContentsMargins(0, 0, 0, 0);
    static_cast<QVBoxLayout*>(layout())->insertWidget(1, m_pBody, 1);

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
        if (page == wizard::kDrawing) {
            auto* import = new QTreeWidgetItem(m_pTree);
            import->setText(0, QStringLiteral("Import drawing"));
            import->setData(0, Qt::UserRole, -3);
        }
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
        if (const int bitmap = wizardpic::ButtonBitmap(page, b.control)) {
            button->setIcon(wizardpic::WizardIcon(bitmap, 24));
            button->setIconSize(QSize(24, 24));
        }
        const int control = b.control;
        connect(button, &QPushButton::clicked, this, [this, control] {
            m_flow.Press(control);
            QMetaObject::invokeMethod(this, [this] { Refresh(); }, Qt::QueuedConnection);
        });
        grid->addWidget(button, index / 2, index % 2);
        m_buttons[control] = button;
        ++index;
    }
    m_pBodyLayout->addLayout(grid);
    m_pBodyLayout->addStretch(1);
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

void CTAVOWizardPage::ShowStepPrompt(bool shown)
{
    m_bStepPrompt = shown;
    if (m_pPrompt)
        m_pPrompt->setVisible(shown);
}
