#include "engine/platform/web/web_input.h"

#include <emscripten/html5.h>

#include <cstring>

#include <emscripten/emscripten.h>

#include "engine/platform/input_devices.h"

namespace rb {

namespace {
constexpr const char* kCanvas = "#canvas";

WebInput& self(void* data) { return *static_cast<WebInput*>(data); }

// With changedOnly set, a finger that is down but did not cause this event is not returned, so
// lifting a second finger cannot end the first one's steering.
const EmscriptenTouchPoint* findTouch(const EmscriptenTouchEvent* e, int id, bool changedOnly) {
    for (int i = 0; i < e->numTouches; ++i)
        if (e->touches[i].identifier == id && (!changedOnly || e->touches[i].isChanged)) return &e->touches[i];
    return nullptr;
}

// The canvas's top-left corner in client (CSS) pixels.
vec2 canvasCorner() {
    double x = EM_ASM_DOUBLE({ return document.getElementById('canvas').getBoundingClientRect().left; });
    double y = EM_ASM_DOUBLE({ return document.getElementById('canvas').getBoundingClientRect().top; });
    return vec2(float(x), float(y));
}

// Touches are taken from the whole page, so that on a tablet a finger in the
// black margins beside the portrait canvas steers too; positions are the
// canvas's (outside it they run past its edges, which the stick allows).
EM_BOOL onTouch(int type, const EmscriptenTouchEvent* e, void* data) {
    WebInput& in = self(data);
    auto at = [&in](const EmscriptenTouchPoint& t) {
        return vec2(float(t.clientX), float(t.clientY)) - in.canvasCorner;
    };
    if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
        if (in.finger < 0)
            for (int i = 0; i < e->numTouches; ++i)
                if (e->touches[i].isChanged) {
                    in.finger = int(e->touches[i].identifier);
                    in.canvasCorner = canvasCorner();
                    in.down(at(e->touches[i]));
                    break;
                }
    } else if (const EmscriptenTouchPoint* t = findTouch(e, in.finger, true)) {
        if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
            in.move(at(*t));
        } else {  // end or cancel
            in.up(at(*t));
            in.finger = -1;
        }
    }
    // The page's touch-action keeps fingers from scrolling or zooming (the
    // browser hears a document's touchstart and touchmove passively); a
    // handled touchend keeps the emulated mouse events away.
    return type == EMSCRIPTEN_EVENT_TOUCHEND || type == EMSCRIPTEN_EVENT_TOUCHCANCEL;
}

// The press comes from the canvas, moves and the release from the whole
// document (SDL's capture does the same), so positions are taken from the
// client area less the canvas's corner, as seen at the press.
EM_BOOL onMouse(int type, const EmscriptenMouseEvent* e, void* data) {
    WebInput& in = self(data);
    if (e->button != 0 && type != EMSCRIPTEN_EVENT_MOUSEMOVE) return EM_FALSE;
    vec2 client(float(e->clientX), float(e->clientY));
    switch (type) {
        case EMSCRIPTEN_EVENT_MOUSEDOWN:
            in.mouseHeld = true;
            in.canvasCorner = client - vec2(float(e->targetX), float(e->targetY));
            in.down(client - in.canvasCorner);
            break;
        case EMSCRIPTEN_EVENT_MOUSEMOVE:
            if (!in.mouseHeld) return EM_FALSE;
            in.move(client - in.canvasCorner);
            break;
        case EMSCRIPTEN_EVENT_MOUSEUP:
            if (!in.mouseHeld) return EM_FALSE;
            in.mouseHeld = false;
            in.up(client - in.canvasCorner);
            break;
        default: return EM_FALSE;
    }
    return EM_TRUE;
}

EM_BOOL onKey(int type, const EmscriptenKeyboardEvent* e, void* data) {
    self(data).key(e->code, type == EMSCRIPTEN_EVENT_KEYDOWN, e->repeat != 0);
    return EM_FALSE;
}

// Hands the page's touch, mouse and key events to `input`, or takes them back
// with nullptr. Touches are heard as they bubble up to the document, so the
// page's own panels over the canvas (the first tap's card, the turn hint)
// can keep theirs.
void listen(WebInput* input) {
    auto* touch = input ? onTouch : nullptr;
    auto* mouse = input ? onMouse : nullptr;
    auto* key = input ? onKey : nullptr;
    const char* page = EMSCRIPTEN_EVENT_TARGET_DOCUMENT;
    emscripten_set_touchstart_callback(page, input, EM_FALSE, touch);
    emscripten_set_touchmove_callback(page, input, EM_FALSE, touch);
    emscripten_set_touchend_callback(page, input, EM_FALSE, touch);
    emscripten_set_touchcancel_callback(page, input, EM_FALSE, touch);
    emscripten_set_mousedown_callback(kCanvas, input, EM_TRUE, mouse);
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, input, EM_TRUE, mouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, input, EM_TRUE, mouse);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, input, EM_TRUE, key);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, input, EM_TRUE, key);
}

}  // namespace

// The browser's devices are the page's events (WebInput); no gamepad here.
InputDevices::InputDevices() = default;
InputDevices::~InputDevices() = default;

WebInput::WebInput(InputDevices& devices, EngineContext& engine) : m_devices(devices), m_engine(engine) {
    listen(this);
}

WebInput::~WebInput() { listen(nullptr); }

void WebInput::down(vec2 css) { m_devices.pointerDown(m_engine, css * m_scale); }
void WebInput::move(vec2 css) { m_devices.pointerMove(css * m_scale); }
void WebInput::up(vec2 css) { m_devices.pointerUp(m_engine, css * m_scale); }

void WebInput::key(const char* code, bool down, bool repeat) {
    struct Binding {
        const char* code;
        InputDevices::Key key;
    };
    static const Binding bindings[] = {
        {"KeyA", InputDevices::Left},        {"ArrowLeft", InputDevices::Left}, {"KeyD", InputDevices::Right},
        {"ArrowRight", InputDevices::Right}, {"KeyS", InputDevices::Down},      {"ArrowDown", InputDevices::Down},
        {"KeyW", InputDevices::Up},          {"ArrowUp", InputDevices::Up},
    };
    for (const Binding& b : bindings)
        if (std::strcmp(code, b.code) == 0) m_devices.setKey(b.key, down);
    if (down && !repeat && std::strcmp(code, "F1") == 0) m_toggleOverlay = true;
}

// Reading clears the flag, so two F1 presses between calls count as one request.
bool WebInput::toggleOverlayRequested() {
    bool t = m_toggleOverlay;
    m_toggleOverlay = false;
    return t;
}

}  // namespace rb
