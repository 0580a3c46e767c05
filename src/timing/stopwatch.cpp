/*
 * The total and lap measured before the current running period are kept in m_elapsed. While
 * running, the time since m_periodStart is added, so total and lap come from one clock reading.
 * Stop folds the period into m_elapsed, and Split folds it into the total and restarts the lap at
 * zero.
 */
#include "timing/stopwatch.h"

StopwatchReading Stopwatch::At(Milliseconds now) const
{
    // With 5000 total and 1200 lap kept and a period begun at 10000, reading at 10300 gives 5300
    // and 1500.
    const Milliseconds period = now - m_periodStart;
    return {m_elapsed.total + period, m_elapsed.lap + period};
}

void Stopwatch::Start()
{
    m_periodStart = m_lastStamp = m_clock.Now();
}

StopwatchReading Stopwatch::Stop()
{
    m_lastStamp = m_clock.Now();
    m_elapsed = At(m_lastStamp);
    return m_elapsed;
}

StopwatchReading Stopwatch::Split()
{
    const Milliseconds now = m_clock.Now();
    const StopwatchReading ended = At(now);
    // A new period and a new lap begin now; the total carries everything before them.
    m_elapsed = {ended.total, Milliseconds{0}};
    m_periodStart = m_lastStamp = now;
    return ended;
}

void Stopwatch::Reset()
{
    m_elapsed = {Milliseconds{0}, Milliseconds{0}};
    m_lastStamp = m_clock.Now();
}

void Stopwatch::Restore(const StopwatchReading& kept)
{
    // The reading is frozen as it stands, and m_periodStart is set again by the next Start.
    Place(kept, m_clock.Now());
}

void Stopwatch::Place(const StopwatchReading& at, Milliseconds since)
{
    m_elapsed = at;
    m_periodStart = since;
    m_lastStamp = m_clock.Now();
}

StopwatchReading Stopwatch::Read(bool running) const
{
    return ReadAt(m_clock.Now(), running);
}

StopwatchReading Stopwatch::ReadAt(Milliseconds now, bool running) const
{
    return running ? At(now) : m_elapsed;
}
