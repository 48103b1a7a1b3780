#pragma once
namespace rb {
class Content;
class EngineContext;
// AudioSource, the WAV clip loader (into `content`), the headless device and
// the audio system.
void registerAudio(EngineContext& engine, Content& content);
}  // namespace rb
