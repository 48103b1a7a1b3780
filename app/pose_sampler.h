#pragma once
// --trace-poses HZ: `pose` records of every character (each object that draws
// a character model: the player and the enemies), HZ times per second of game
// time, so a trace shows where everyone went and which way they faced.
namespace rb {

class Engine;

class PoseSampler {
public:
    explicit PoseSampler(double hz) : m_period(hz > 0 ? 1.0 / hz : 0.0) {}
    // After each frame: writes the poses when a sampling time has come.
    void afterFrame(Engine& engine);

private:
    double m_period;
    double m_next = 0;
};

}  // namespace rb
