#pragma once
// 'Rotations': three sliders that turn the drawing about X, Y and Z, each
// showing its angle in a label. No command of the program opens it.
#include <QSlider>

#include <functional>

#include "platform/ui/Dialog.h"

class QLabel;

class CRotationSlider : public QSlider {
public:
    // The scroll codes of the framework's horizontal scroll notification.
    enum : int { SB_LINELEFT = 0, SB_LINERIGHT = 1, SB_PAGELEFT = 2, SB_PAGERIGHT = 3,
                 SB_THUMBPOSITION = 4, SB_THUMBTRACK = 5 };

    explicit CRotationSlider(QWidget* parent = nullptr);

    // Moves by the code from the current position (the thumb codes to pos),
    // stores the position, shows it in the label and tells the owner.
    void OnHScroll(int code, int pos);

    int m_nPosition = 180;
    QLabel* m_pLabel = nullptr;
    std::function<void()> onMoved;
};

class CRotationsDlg : public platform::Dialog {
public:
    enum : int {
        IDD = 132,
        IDC_SLIDER_X = 1005, IDC_SLIDER_Y = 1006, IDC_SLIDER_Z = 1007,
        IDC_LABEL_X = 6033, IDC_LABEL_Y = 1009, IDC_LABEL_Z = 6031
    };

    explicit CRotationsDlg(QWidget* parent = nullptr);

    CRotationSlider* Slider(int axis) const { return m_sliders[axis]; }
    // The three angles whenever a slider moves (the view turns its drawing).
    std::function<void(double x, double y, double z)> onRotate;
    // OK and Cancel both end the view's command.
    std::function<void()> onDone;

    int m_nAngle[3] = {0, 0, 0};

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

private:
    void Rotated();

    CRotationSlider* m_sliders[3] = {nullptr, nullptr, nullptr};
    QLabel* m_labels[3] = {nullptr, nullptr, nullptr};
};
