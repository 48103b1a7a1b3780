/*
 * Passes the overlay switch on to the shared debug drawing and keeps recent frame times in a ring.
 */
#include "engine/render/renderer.h"

#include "engine/render/debug_draw.h"

namespace rb {

void Renderer::setOverlay(bool on) {
    m_overlay = on;
    DebugDraw::instance().setCollecting(on);
}

void Renderer::noteFrameTime(float ms) {
    m_frameTimes[m_frameCursor] = ms;
    // Once the ring is full, the oldest time is overwritten.
    m_frameCursor = (m_frameCursor + 1) % kFrameHistory;
}

}  // namespace rb
