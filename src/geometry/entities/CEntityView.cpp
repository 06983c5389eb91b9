/*
 * Keeps one process-wide pointer to the active view. The scope class saves the pointer it finds,
 * installs its own and restores the saved one, so scopes can nest.
 */
#include "geometry/entities/CEntityView.h"

namespace detail_entityview {
CEntityView* g_activeView = nullptr;
}  // namespace detail_entityview

CEntityView* GetActiveEntityView()
{
    return detail_entityview::g_activeView;
}

void SetActiveEntityView(CEntityView* view)
{
    detail_entityview::g_activeView = view;
}

CActiveEntityViewScope::CActiveEntityViewScope(CEntityView* view)
    : previous_(GetActiveEntityView())
{
    SetActiveEntityView(view);
}

CActiveEntityViewScope::~CActiveEntityViewScope()
{
    SetActiveEntityView(previous_);
}
