#pragma once
// A small video DVD made with ffmpeg, spumux and dvdauthor, built once per build tree and reused:
// a root menu with two buttons (upper plays title 1, lower plays title 2), title 1 with two
// chapters and title 2 with three, each title carrying two audio streams (440 Hz and 880 Hz
// tones) and one subtitle stream: a white box over x 200..519, y 400..439 of the 720 × 480
// picture, shown for 0.9 s of every second. The disc starts in the root menu; a title that ends returns
// to it.
#include <QString>
#include <array>

namespace korvel::test {

struct DvdFixture {
    static constexpr int kTitles = 2;
    static constexpr std::array<int, kTitles> kChapters = {2, 3};
    static constexpr std::array<int, kTitles> kTitleSeconds = {4, 6};
    static constexpr int kChapterSeconds = 2;
    static constexpr int kAudioStreams = 2;
    static constexpr int kSubtitleStreams = 1;
    static constexpr int kSubtitleBox[4] = {200, 400, 320, 40};  // x, y, width, height
    // The root menu's buttons (x, y, width, height): white boxes, the highlighted one red.
    static constexpr int kMenuButtons[2][4] = {{96, 146, 308, 68}, {96, 266, 308, 68}};

    // The folder holding VIDEO_TS, made on first use. Empty when a tool is missing or fails;
    // `error` then says why.
    static QString folder(QString *error = nullptr);
};

}  // namespace korvel::test
