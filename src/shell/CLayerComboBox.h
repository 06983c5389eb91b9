#pragma once
// A combo box of the drawing's layers: each item's data is a layer id, and
// choosing an item makes that layer the current one.
#include <QComboBox>

#include <string>

class CLayerComboBox : public QComboBox {
public:
    explicit CLayerComboBox(QWidget* parent = nullptr);

    void AddLayer(const std::string& name, int layerId);
    // The active view's document takes the selected item's layer as its
    // current layer, and the view repaints.
    void OnSelChange();
};
