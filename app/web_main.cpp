// Room Brawl in a browser page: the program the page loads. The page's address
// gives the options (web/shell.js). Unlike main.cpp, the engine lives on the
// heap and main returns at once: the browser calls the frame loop afterwards,
// and leaving main must not take the engine with it.
//
// The page's data file carries the sounds as Ogg Vorbis (a seventh of the
// WAV files' size; web/web.cmake encodes them): before the engine starts,
// each one is decoded into the WAV file the content names, in the page's
// memory, so the engine reads the content as it does everywhere.
#include <emscripten/emscripten.h>
#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/runner.h"
#include "engine/audio/audio_clip.h"

namespace {

void showProblem(const std::string& text) {
    EM_ASM({ if (Module['rbProblem']) Module['rbProblem'](UTF8ToString($0)); }, text.c_str());
    std::fprintf(stderr, "%s\n", text.c_str());
}

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Every .ogg under `folder` becomes the .wav of the same name.
bool decodeSounds(const std::string& folder, std::string& error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(folder, ec)) {
        if (e.path().extension() != ".ogg") continue;
        const std::string bytes = readFile(e.path());
        int channels = 0, rate = 0;
        short* samples = nullptr;
        int frames = stb_vorbis_decode_memory(reinterpret_cast<const unsigned char*>(bytes.data()), int(bytes.size()),
                                              &channels, &rate, &samples);
        if (frames <= 0 || !samples) {
            error = "cannot decode the sound " + e.path().string();
            return false;
        }
        rb::AudioClip clip;
        clip.channels = channels;
        clip.sampleRate = rate;
        clip.samples.assign(samples, samples + size_t(frames) * size_t(channels));
        std::free(samples);
        fs::path wav = e.path();
        wav.replace_extension(".wav");
        std::ofstream(wav, std::ios::binary) << clip.toWav();
        fs::remove(e.path(), ec);
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    rb::RunOptions opt;
    std::string error;
    if (!rb::parseOptions(argc, argv, opt, error)) {
        showProblem("The page's address asks for something the game does not know: " + error);
        return 2;
    }
    std::vector<rb::InputCommand> input;
    if (!opt.input.empty()) {
        std::string text;
        if (!rb::readInputScript(opt.input, text, error) || !rb::parseInputScript(text, input, error)) {
            showProblem(opt.input + ": " + error);
            return 2;
        }
    }
    if (!decodeSounds("/content", error)) {
        showProblem(error);
        return 2;
    }
    auto* engine = new rb::Engine;  // for as long as the page is open
    if (!rb::setupEngine(*engine, opt, error)) {
        showProblem(error);
        return 2;
    }
    if (opt.headless) return rb::runHeadless(*engine, opt, std::move(input));
    return rb::runWindowed(*engine, opt, std::move(input));
}
