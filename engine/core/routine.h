#pragma once
// Waiting routines as C++20 coroutines:
//
//     Routine Player::battimerCr(float time) {
//         co_await Wait{time};
//         ...
//     }
//     startRoutine(battimerCr(5));
//
// A routine runs synchronously up to its first wait, then the scheduler resumes
// it once the wait is over. It is destroyed with its owning component.
#include <coroutine>
#include <exception>
#include <utility>

namespace rb {

struct Wait {
    float seconds = 0.f;
    bool realTime = false;
};

class Routine {
public:
    struct promise_type {
        Wait pending{};
        bool waiting = false;
        std::exception_ptr error;
        Routine get_return_object() { return Routine{std::coroutine_handle<promise_type>::from_promise(*this)}; }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
        auto await_transform(Wait w) {
            pending = w;
            waiting = true;
            return std::suspend_always{};
        }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : m_h(h) {}
    Routine(Routine&& o) noexcept : m_h(std::exchange(o.m_h, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (m_h) m_h.destroy();
            m_h = std::exchange(o.m_h, {});
        }
        return *this;
    }
    ~Routine() {
        if (m_h) m_h.destroy();
    }
    Handle release() { return std::exchange(m_h, {}); }

private:
    Handle m_h{};
};

}  // namespace rb
