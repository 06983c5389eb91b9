#pragma once
// 'Table setup': how the parts sit on the table, six choices with their
// pictures; four of them play an animation of the set-up instead.
#include <string>

#include "platform/ui/PropertyPage.h"

class CTableSetupPage : public platform::PropertyPage {
public:
    // kind: the sheet's table set-up kind (0 to 5), set as the buttons say.
    explicit CTableSetupPage(int& kind);

    bool OnSetActive() override;
    void Choose(int kind);

    // The animation of a kind: its file, whether it could be opened and
    // whether it plays.
    struct Animation {
        std::string path;
        bool open = false;
        bool playing = false;
    };
    const Animation& GetAnimation(int kind) const { return m_animations[kind]; }
    static int ButtonOf(int kind);
    static int PictureOf(int kind);

private:
    static int AnimationControlOf(int kind);
    static unsigned AnimationFileOf(int kind);
    void StopAll();
    void Play(int kind);

    int& m_kind;
    std::string m_programFolder;
    Animation m_animations[6];
};
