/*
 * Each change to a run goes first to the in-memory RunHistory and then, when a journal is
 * attached, to the journal as the matching record, so the file follows the rows in the same order.
 * KeepIn attaches a journal and takes over the run it brought back. End detaches it, and the
 * destructor calls End. Undo and redo share TakeBack, which moves the stopwatch and run state to
 * the position the history returns. It then writes one record, or rewrites the whole file when a
 * reset is taken back or put back.
 */
#include "timing/run_record.h"

RunRecord::~RunRecord()
{
    End();
}

void RunRecord::End()
{
    if (!m_journal)
        return;
    // The report is unhooked before the journal is destroyed. The journal's destructor still
    // flushes what waits, and a failure during that flush goes to the standard error only.
    m_journal->OnWriteFailure(nullptr);
    m_journal.reset();
}

std::optional<StopwatchReading> RunRecord::KeepIn(std::unique_ptr<RunJournal> journal)
{
    m_journal = std::move(journal);
    // The journal stays attached even when it brought back nothing, so later events are still
    // written to it.
    if (!m_journal || !m_journal->Kept().started)
        return std::nullopt;
    m_history = m_journal->TakeHistory();
    return m_journal->Kept().at;
}

void RunRecord::Start(Milliseconds total, bool fresh)
{
    m_history.Start(fresh);
    if (m_journal)
        m_journal->Record(RunEvent::Start, total);
}

const SplitRecord& RunRecord::Add(SplitAction action, Milliseconds total, Milliseconds instant)
{
    const SplitRecord& row = m_history.Add(action, total, instant);
    if (m_journal)
        m_journal->Record(EventOf(action), total);
    return row;
}

std::string RunRecord::Reset(const RunPosition& before)
{
    m_history.Reset(before);
    return m_journal ? m_journal->Restart() : std::string();
}

bool RunRecord::Undo(Stopwatch& watch, RunState& state)
{
    return TakeBack(RunEvent::Undo, watch, state);
}

bool RunRecord::Redo(Stopwatch& watch, RunState& state)
{
    return TakeBack(RunEvent::Redo, watch, state);
}

bool RunRecord::TakeBack(RunEvent event, Stopwatch& watch, RunState& state)
{
    const bool undo = event == RunEvent::Undo;
    // This is read before Undo or Redo changes the history, since that call moves which step comes
    // next.
    const std::optional<RunStep> step = undo ? m_history.NextUndo() : m_history.NextRedo();
    const Milliseconds now = watch.Now();
    // The state, total and instant all come from the single clock reading `now`, so they agree.
    const RunPosition here{state, watch.ReadAt(now, state == RunState::Running).total, now};
    const std::optional<RunPosition> after = undo ? m_history.Undo(here) : m_history.Redo(here);
    if (!after)
        return false;
    state = after->state;
    // The lap is the total less the point where the newest Split row left the lap starting.
    watch.Place({after->total, after->total - m_history.LapStart()}, after->since);
    if (!m_journal)
        return true;
    if (step->kind == RunStep::Kind::Reset)
    {
        // The file was emptied at the reset: the run brought back is written anew, and taking it
        // back again empties it again.
        if (undo)
            m_journal->Rewrite(RunFileRecords(m_history.Rows(), after->total));
        else
            m_journal->Restart();
        return true;
    }
    // Where the run stands at this instant.
    m_journal->Record(event, watch.ReadAt(now, state == RunState::Running).total);
    return true;
}

void RunRecord::Close(Milliseconds total)
{
    if (m_journal)
        m_journal->Record(RunEvent::Close, total);
}
