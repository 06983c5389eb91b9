#pragma once
// The 'Machining area' page of the advanced settings sheets: how the part
// section is joined to the blank at its start and at its end, with the
// preview's state (its joins, its zoom and the command it shows).
#include "platform/ui/PropertyPage.h"

class COperationPreviewWnd;

class CAdvPropertyPage3 : public platform::PropertyPage {
public:
    CAdvPropertyPage3();

    // What the preview of the machining area shows.
    struct Preview {
        int joinEnd = -1;
        int joinStart = -1;
        int zoom = 1;  // 1 whole view, 0 zoomed in
        int commandId = 0;
        int repaints = 0;
    };
    const Preview& GetPreview() const { return preview_; }
    // The OpenGL window that took the placeholder's place (a child of the
    // page), null before the page is opened inside its sheet.
    COperationPreviewWnd* GetPreviewWindow() const { return previewWnd_; }

    int m_nEndJoin = -1;
    int m_nStartJoin = -1;

    void OnZoom();
    bool OnSetActive() override;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(platform::DataExchange& dx) override;

private:
    void Repaint();
    void PassChoicesToWindow();

    Preview preview_;
    COperationPreviewWnd* previewWnd_ = nullptr;
    int activations_ = 0;
};
