// A small application on the desktop backend, for the end-to-end test of the framework: full screen, a
// picture three ways (plain, turned, enlarged), a finely checkered picture drawn small, a rectangle whose
// colour answers the S key and the left button, text in the default font, a sound, H to hide the small
// picture, and Escape to quit.
// It reports what it saw on standard output, and every 30th update, so that the test can compare it with what
// it sent and see whether updates run.
#include <string>

#include "platform/platform.h"

namespace {

class Demo : public App {
public:
    void Create() override {
        SetWindowCaption("Kelpfrazzle platform demo");
        const DisplayMode desktop = DesktopVideoMode();
        OpenDisplay(desktop.PixelWidth(), desktop.PixelHeight(), DisplayFlagFullscreen);
        halves_ = LoadImageFile("demo/halves.png", 1, ImageFlagCenterPivot);
        checker_ = LoadImageFile("demo/checker.png", 1, ImageFlagCenterPivot);
        beep_ = LoadSoundFile("demo/beep.wav");
        SetUpdatesPerSecond(60);
        PlayOnChannel(beep_, 0, 0);
        PrintLine("demo: screen " + StringFromInt(ScreenWidth()) + "x" + StringFromInt(ScreenHeight()));
        PrintLine(std::string("demo: picture ") + (halves_ ? "loaded" : "missing") + ", font " +
                  (CurrentFont() ? "loaded" : "missing") + ", sound " + (beep_ ? "loaded" : "missing"));
    }

    void Update() override {
        ++updates_;
        if (updates_ % 30 == 0) {
            PrintLine("demo: update " + StringFromInt(updates_));
        }
        if (KeyPressCount(KeyCodeEscape) != 0) {
            PrintLine("demo: escape");
            QuitProcess();
            return;
        }
        if (KeyPressCount(KeyCodeS) != 0) {
            rectangle_ = {0.0f, 255.0f, 0.0f};
            PlayOnChannel(beep_, 1, 0);
            PrintLine("demo: S pressed " + StringFromInt(KeyPressCount(KeyCodeS)));
        }
        if (ButtonPressCount(KeyCodeMouseLeft) != 0) {
            rectangle_ = {0.0f, 0.0f, 255.0f};
            clicked_ = true;
            clickX_ = PointerX();
            clickY_ = PointerY();
            PrintLine("demo: clicked at " + StringFromInt(static_cast<int32_t>(clickX_)) + "," +
                      StringFromInt(static_cast<int32_t>(clickY_)));
        }
        if (KeyPressCount('H') != 0) {
            checkerShown_ = false;
        }
        if (KeyPressCount('B') != 0) {
            OpenInBrowser("https://example.org/a b?c=1&d='x' $HOME");
            PrintLine("demo: browser");
        }
    }

    void Render() override {
        ClearScreen(0.0f, 0.0f, 64.0f);
        DrawImageTransformed(halves_, 200.0f, 200.0f, 0.0f, 1.0f, 1.0f, 0);
        DrawImageTransformed(halves_, 400.0f, 200.0f, 90.0f, 1.0f, 1.0f, 0);
        DrawImageTransformed(halves_, 600.0f, 200.0f, 0.0f, 2.0f, 2.0f, 0);
        if (checkerShown_) {
            DrawImageTransformed(checker_, 200.0f, 450.0f, 0.0f, 0.12f, 0.12f, 0);
        }
        SetDrawColor(rectangle_[0], rectangle_[1], rectangle_[2]);
        FillRectangle(500.0f, 400.0f, 100.0f, 100.0f);
        SetDrawColor(255.0f, 255.0f, 0.0f);
        DrawTextAligned("AB A", 700, 600, 0.5f, 0.5f);
        SetDrawColor(255.0f, 255.0f, 255.0f);
        if (clicked_) {
            FillRectangle(clickX_ - 4.0f, clickY_ - 4.0f, 8.0f, 8.0f);
        }
    }

private:
    ImageRef halves_;
    ImageRef checker_;
    SoundRef beep_;
    std::array<float, 3> rectangle_{255.0f, 0.0f, 0.0f};
    int32_t updates_ = 0;
    bool clicked_ = false;
    bool checkerShown_ = true;
    float clickX_ = 0.0f;
    float clickY_ = 0.0f;
};

}  // namespace

int32_t Main() {
    static Demo demo;
    App::Register(&demo);
    return 0;
}
