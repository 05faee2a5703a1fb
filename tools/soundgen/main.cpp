// soundgen: makes the game's sound effects and music and writes them as WAV files into a content
// folder (sounds/<name>.wav, music/<name>.wav). The same build writes the same bytes every time.
//
//   ./build/tools/soundgen/soundgen content
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/audio/WavFile.h"
#include "tools/soundgen/MusicLoop.h"
#include "tools/soundgen/SoundSet.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s CONTENT_DIR\n", argv[0]);
        return 2;
    }
    const std::filesystem::path content = argv[1];
    std::vector<engine::AudioClip> clips = soundgen::SoundSet::Effects();
    for (engine::AudioClip& track : soundgen::MusicLoop::Tracks()) clips.push_back(std::move(track));
    for (const engine::AudioClip& clip : clips) {
        const std::filesystem::path file = content / (clip.contentPath() + ".wav");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << engine::WavBytes(clip);
        if (!out.flush()) {
            std::fprintf(stderr, "soundgen: cannot write %s\n", file.string().c_str());
            return 1;
        }
        std::printf("%s  %.2f s\n", file.string().c_str(), clip.length());
    }
    return 0;
}
