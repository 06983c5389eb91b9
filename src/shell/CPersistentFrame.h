#pragma once
// The base of the main frame: brings the window back where the user left it.
// The first activation applies the placement stored in the profile (section
// "Window size"); closing the window stores the current one.
#include <QMainWindow>

#include <string>

class CPersistentFrame : public QMainWindow {
public:
    // Show commands and placement flags as the profile's values mean them.
    enum : int { SW_HIDE = 0, SW_SHOWNORMAL = 1, SW_SHOWMINIMIZED = 2, SW_SHOWMAXIMIZED = 3,
                 SW_SHOWMINNOACTIVE = 7 };
    enum : int { WPF_SETMINPOSITION = 1, WPF_RESTORETOMAXIMIZED = 2 };

    struct Placement {
        int showCmd = SW_SHOWNORMAL;
        int flags = WPF_SETMINPOSITION;
        int left = 10, top = 10, right = 500, bottom = 400;  // the normal rectangle
        bool stored = false;  // the rectangle came from the profile
    };

    explicit CPersistentFrame(QWidget* parent = nullptr);
    ~CPersistentFrame() override;

    // First call: applies the stored placement (the window stays hidden; the
    // application shows it). Without one the window takes most of the
    // screen, so that even where nothing maximises it the drawing area is
    // large enough to work in. Later calls show the window as asked.
    virtual void ActivateFrame(int nCmdShow = -1);
    // Shows the window as it was left: minimised, normal at its rectangle,
    // or maximised (also the first time, with nothing stored).
    void ShowAsPlaced();
    // Stores the placement; runs once when the window goes.
    void OnDestroy();
    // The placement read at the first activation.
    const Placement& GetInitialPlacement() const { return m_initial; }

    // The stored "Rect" text read with atoi at offsets 0, 5, 10 and 15 (so a
    // value of five characters still reads right, as the stored format allows).
    static void ParseRect(const std::string& text, int& left, int& top, int& right, int& bottom);
    static Placement ReadPlacement();
    // Writes "Rect" ("%04d %04d %04d %04d"), "icon" and "max".
    static void WritePlacement(const Placement& placement, bool minimised, bool maximised);

    // A rectangle of nine tenths of the primary screen, centred (never
    // smaller than the one given).
    static void FitToScreen(Placement& placement);

protected:
    void closeEvent(QCloseEvent* event) override;

    int m_bFirstTime = 1;

private:
    Placement m_initial;
    bool m_bPlacementStored = false;
};
