#pragma once
// An animation control: plays a silent AVI clip (uncompressed 8 or 24 bits
// per pixel, or RLE8) centred in its window, from the moment it is opened and
// over and over. A file that cannot be read, or whose format the control does
// not know, leaves the control empty without a message; every read of the
// file is bounded, so a damaged file is only a file that does not open.
#include <QImage>
#include <QTimer>
#include <QWidget>

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// The frames of a clip and the time each one stays on screen.
struct AviClip {
    std::vector<QImage> frames;
    int frameIntervalMs = 100;
};

// Decodes a clip held in memory; false (and an empty clip) when the bytes are
// not a clip the control can play.
bool DecodeAviClip(const std::vector<std::uint8_t>& bytes, AviClip& clip);

class AnimationControl : public QWidget {
public:
    explicit AnimationControl(QWidget* parent = nullptr);

    // Closes the clip shown, then opens the file and plays it at once; false
    // when the file cannot be played (the control stays empty).
    bool Open(const std::string& path);
    void Close();

    bool IsOpen() const { return !clip_.frames.empty(); }
    // The file of the last Open (also when it failed); empty after Close.
    const std::string& GetFileName() const { return fileName_; }
    int GetFrameCount() const { return static_cast<int>(clip_.frames.size()); }
    int GetFrameInterval() const { return clip_.frameIntervalMs; }
    int GetCurrentFrame() const { return current_; }
    QImage GetFrame(int index) const;
    bool IsPlaying() const { return timer_.isActive(); }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void NextFrame();

    AviClip clip_;
    std::string fileName_;
    int current_ = 0;
    QTimer timer_;
};

}  // namespace platform
