#pragma once
// 'Add / modify work offsets': number and X, Y, Z of one work offset.
// Numbers 1 to 6 cannot be changed; a new or changed number must be free.
#include "platform/ui/Dialog.h"

class CWorkCoordinatesList;

class CWorkOffsetDlg : public platform::Dialog {
public:
    enum Mode { kAdd = 0, kModify = 1 };

    CWorkOffsetDlg(const CWorkCoordinatesList& offsets, int mode, int number,
                   QWidget* parent = nullptr);

    int m_nNumber = 0;
    double m_dX = 0.0;
    double m_dY = 0.0;
    double m_dZ = 0.0;

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    const CWorkCoordinatesList& m_offsets;
    int m_nMode;
    int m_nOpenedNumber;
};
