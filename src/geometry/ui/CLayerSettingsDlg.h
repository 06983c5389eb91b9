#pragma once
// The "Layer settings" dialog: name, visibility and the four colours of a
// layer, for adding a layer (layer id 0) or modifying one.
#include <string>

#include "geometry/drawing/CLayerTable.h"
#include "platform/base/DeviceContext.h"
#include "platform/ui/Dialog.h"

class CLayerSettingsDlg : public platform::Dialog {
public:
    enum : int {
        IDD = 3108,
        IDC_LAYER_NAME = 5715,
        IDC_VISIBLE_ON = 5716,
        IDC_VISIBLE_OFF = 5717,
        IDC_COLOR_GROUP = 6380,
        IDC_SHAPES_LABEL = 5665,
        IDC_RECOLOR = 5663,
        IDC_SWATCH_COLOR = 5491,
        IDC_SWATCH_CONTOUR = 5492,
        IDC_SWATCH_SHAPE = 5660,
        IDC_SWATCH_UNDERCUT = 5661,
        IDC_BUTTON_COLOR = 5490,
        IDC_BUTTON_CONTOUR = 5489,
        IDC_BUTTON_SHAPE = 5659,
        IDC_BUTTON_UNDERCUT = 5662,
    };

    // The layers are those of the table that the name must not repeat.
    explicit CLayerSettingsDlg(const CLayerTable::LayerList* layers, QWidget* parent = nullptr);

    // Colour, contour colour, shape colour, undercut colour.
    platform::COLORREF m_colors[4] = {0xFFFFFF, 0xFF0000, 0x0000FF, 0x0096FF};
    int m_nLayerId = 0;
    std::string m_strName;
    int m_nVisibility = 0;  // 0 On, 1 Off
    int m_nRecolor = 1;

    // The colour a swatch shows.
    platform::COLORREF GetSwatchColor(int index) const;

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(platform::DataExchange& dx) override;
    // The system colour dialog on the colour; false when cancelled.
    virtual bool ChooseColor(platform::COLORREF& color);

private:
    void AddColorRow(const std::string& label, int labelId, int swatchId, int buttonId, int index);
    void OnColorButton(int index);
    void PaintSwatch(int index);
    bool NameIsTaken(const std::string& name) const;

    const CLayerTable::LayerList* m_pLayers;
};
