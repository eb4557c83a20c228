/*
 * Turns the video modes the system reports into the list an options window offers, walks a window
 * size up or down that list, and maps a bar colour button to its colour. offeredVideoSizes filters
 * and orders the list, and stepVideoSize depends on that ascending order when it moves one entry
 * up or down.
 */
#include "ui/options_model.h"

#include <algorithm>
#include <cstdlib>

std::vector<VideoSize> standardVideoSizes() {
    return {{640, 480}, {800, 600}, {1024, 768}, {1280, 1024}};
}

std::vector<VideoSize> offeredVideoSizes(const std::vector<VideoSize>& reported) {
    std::vector<VideoSize> out;
    for (const VideoSize& s : reported)
        if (s.width >= 640 && s.height >= 400 && std::find(out.begin(), out.end(), s) == out.end())
            out.push_back(s);
    if (out.empty()) return standardVideoSizes();
    // Orders by area, then by width on a tie: 800x600 and 960x500 are both 480000 pixels, so
    // 800x600 comes first.
    std::sort(out.begin(), out.end(), [](const VideoSize& a, const VideoSize& b) {
        long long areaA = 1LL * a.width * a.height, areaB = 1LL * b.width * b.height;
        return areaA != areaB ? areaA < areaB : a.width < b.width;
    });
    return out;
}

VideoSize stepVideoSize(const std::vector<VideoSize>& offered, VideoSize current, int direction) {
    if (offered.empty()) return current;
    auto area = [](const VideoSize& s) { return 1LL * s.width * s.height; };
    // A size of its own steps from the nearest entry of the list.
    long from = 0;
    long long bestDistance = -1;
    // The nearest entry is found by width plus height difference, and on a tie the earlier
    // (smaller) entry wins. For 900x650, 800x600 is 150 away and 1024x768 is 242 away, so stepping
    // starts from 800x600.
    for (size_t i = 0; i < offered.size(); ++i) {
        const long long d = std::llabs(1LL * offered[i].width - current.width) +
                            std::llabs(1LL * offered[i].height - current.height);
        if (bestDistance < 0 || d < bestDistance) {
            bestDistance = d;
            from = static_cast<long>(i);
        }
    }
    // At either end the clamp returns the end entry itself, which the area check below then
    // accepts or rejects.
    const long index = std::clamp(from + (direction > 0 ? 1 : -1), 0L,
                                  static_cast<long>(offered.size()) - 1);
    VideoSize next = offered[static_cast<size_t>(index)];
    // "Smaller" never grows the window, nor "larger" shrinks it.
    if (direction > 0 ? area(next) < area(current) : area(next) > area(current)) next = current;
    next.width = std::max(next.width, 640);
    next.height = std::max(next.height, 400);
    return next;
}

SDL_Color barColourChoice(int index) {
    static const SDL_Color colours[5] = {
        {255, 255, 0, 0}, {0, 255, 0, 0}, {200, 50, 255, 0}, {0, 0, 255, 0}, {255, 0, 0, 0}};
    // An out-of-range index takes the nearest end: -1 gives the first colour and 9 gives the last.
    return colours[std::clamp(index, 0, 4)];
}
