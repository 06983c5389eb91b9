#pragma once
// The main frame with a view on the test's document, put together the way
// the application does it, without the splash screen.
#include <gtest/gtest.h>

#include <memory>

#include "shell/CMainFrame.h"
#include "shell/CSplashWnd.h"
#include "shell/CTAVODoc.h"
#include "shell/CTAVOView.h"

inline void OpenFrameWithView(CTAVODoc& doc, std::unique_ptr<CMainFrame>& frame, CTAVOView*& view)
{
    CSplashWnd::EnableSplashScreen(false);
    frame = std::make_unique<CMainFrame>();
    ASSERT_EQ(frame->OnCreate(), 0);
    view = new CTAVOView;
    view->SetDocument(&doc);
    frame->SetDocument(&doc);
    frame->SetView(view);
}
