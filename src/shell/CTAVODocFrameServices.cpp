/*
 * Keeps the single program-wide frame pointer, null until one is set and never deleted here.
 */
#include "shell/CTAVODocFrameServices.h"

namespace detail_frameservices {
CTAVOFrameServices* g_frame = nullptr;
}

CTAVOFrameServices* GetFrameServices() { return detail_frameservices::g_frame; }

void SetFrameServices(CTAVOFrameServices* frame) { detail_frameservices::g_frame = frame; }
