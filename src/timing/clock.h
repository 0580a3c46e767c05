#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

/// Elapsed times are whole milliseconds in 64 bits: a 1000-hour run is nowhere near overflow.
using Milliseconds = std::chrono::duration<std::int64_t, std::milli>;

/// A monotonic source of the current instant, so tests can drive time by hand.
class Clock
{
public:
    virtual ~Clock() = default;
    /// Milliseconds since an arbitrary fixed origin; never goes backwards.
    virtual Milliseconds Now() const = 0;
};

/// The real clock: never moved by changes of the wall clock, and still counting while the
/// machine sleeps, so a run that spans a suspend shows the time that really passed.
class SystemClock final : public Clock
{
public:
    Milliseconds Now() const override;
};

/// The window's clock: another clock's now, or, while one act is timed by a command from another
/// program, the instant that command was sent.
class HeldClock final : public Clock
{
public:
    /// `clock` must outlive this one.
    explicit HeldClock(const Clock& clock) : m_clock(clock) {}
    Milliseconds Now() const override { return m_held ? *m_held : m_clock.Now(); }
    /// Until Release(), Now() says `sentAt`: unless that is after the other clock's now (a
    /// clock it cannot be) or before `notBefore`, the run's last stamp (a command slower than a
    /// press in the window), and then that now.
    void HoldAt(Milliseconds sentAt, Milliseconds notBefore)
    {
        const Milliseconds now = m_clock.Now();
        m_held = sentAt > now || sentAt < notBefore ? now : sentAt;
    }
    void Release() { m_held.reset(); }

private:
    const Clock& m_clock;
    std::optional<Milliseconds> m_held;
};
