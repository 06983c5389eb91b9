#pragma once
// The 'Select object' dialog (template 3323): lists the objects that overlap
// at a click so that the user picks one. Modeless; its choice re-enters the
// step that asked for it.
#include <functional>
#include <vector>

#include "platform/ui/Dialog.h"

class CTavEntity;

class CNearestEntitiesDlg : public platform::Dialog {
public:
    enum : int { kList = 7241, kDone = 5008 };

    struct Actions {
        // The object highlighted while the user moves through the list (null: none).
        std::function<void(CTavEntity*)> listed;
        // Done: the chosen object.
        std::function<void(CTavEntity*)> chosen;
        // Cancel: the command stays at its step.
        std::function<void()> cancelled;
    };

    explicit CNearestEntitiesDlg(QWidget* parent = nullptr);
    void SetActions(Actions actions) { actions_ = std::move(actions); }
    // Fills the list (type name and number of each object), selects the
    // last one, shows the dialog.
    void SetEntities(const std::vector<CTavEntity*>& entities);
    int GetSelectedNumber() const { return selected_; }
    const std::vector<CTavEntity*>& Candidates() const { return candidates_; }

    void OnChoose();
    void OnCancel() override;

private:
    void OnItemChanged();
    CTavEntity* Candidate(int number) const;

    Actions actions_;
    std::vector<CTavEntity*> candidates_;
    int selected_ = 0;
};
