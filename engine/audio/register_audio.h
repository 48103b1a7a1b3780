#pragma once
namespace rb {
class Engine;
// AudioSource, the WAV clip loader, the headless device and the audio system.
void registerAudio(Engine& engine);
}  // namespace rb
