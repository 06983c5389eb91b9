/*
 * Lets the user choose a pick box size with a vertical slider while a drawing of the box follows
 * it. The shared state is m_nSize: the slider's handler writes it and asks for a repaint, and the
 * preview reads it through a reference.
 */
#include "commands/ui/CApertureDlg.h"

#include <QPainter>
#include <QSlider>

#include "platform/base/MessageService.h"

namespace detail_capertureDlg {

// The pick box (cross and square) at the centre of a black area.
class PreviewWindow : public QWidget {
public:
    explicit PreviewWindow(const int& size) : size_(size)
    {
        setMinimumSize(160, 160);
        setCursor(Qt::ArrowCursor);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), Qt::black);
        p.setPen(Qt::white);
        const QPoint c = rect().center();
        const int s = size_;
        // The cross reaches beyond the square: at size 10 each arm is 38 pixels long and the
        // square's half side is 10.
        const int arm = static_cast<int>(3.5 * s) + 3;
        p.drawLine(c.x() - arm, c.y(), c.x() + arm, c.y());
        p.drawLine(c.x(), c.y() - arm, c.x(), c.y() + arm);
        p.drawRect(c.x() - s, c.y() - s, 2 * s, 2 * s);
    }

private:
    // A reference, since a copy would freeze the preview at the size it was built with.
    const int& size_;
};

}  // namespace detail_capertureDlg

CApertureDlg::CApertureDlg(QWidget* parent) : platform::Dialog(parent, "Aperture size")
{
    SetHelpContext(platform::kDialogHelpBase + 3013);
    BeginRow();
    QSlider* bar = AddSlider(kScroll, "", 5, 50);
    bar->setOrientation(Qt::Vertical);
    bar->setInvertedAppearance(true);
    preview_ = AddControl(kPreview, new detail_capertureDlg::PreviewWindow(m_nSize));
    EndRow();
    AddOkCancel();
    connect(bar, &QSlider::valueChanged, this, [this](int v) {
        m_nSize = v;
        preview_->update();
    });
}

bool CApertureDlg::OnInitDialog()
{
    SetRange(kScroll, 5, 50);
    SetPos(kScroll, m_nSize);
    // Read back so that m_nSize matches what the slider really holds.
    m_nSize = GetPos(kScroll);
    preview_->update();
    return true;
}

void CApertureDlg::OnOK()
{
    m_nSize = GetPos(kScroll);
    EndDialog(platform::IDOK);
}
