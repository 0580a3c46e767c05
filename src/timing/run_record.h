#pragma once

#include "timing/run_history.h"
#include "timing/run_journal.h"
#include "timing/split_rows.h"
#include "timing/stopwatch.h"

#include <memory>
#include <optional>
#include <vector>

/// The record of one run: its rows as shown, each with its total and lap, what can be taken back
/// and put back, and the journal that writes it down. The window stamps first and hands each
/// event here; the journal takes it to the disk on a thread of its own. Without a journal the run
/// is kept in memory only.
class RunRecord
{
public:
    RunRecord() = default;
    /// Ends the journal, if End has not.
    ~RunRecord();
    RunRecord(const RunRecord&) = delete;
    RunRecord& operator=(const RunRecord&) = delete;
    /// Writes the run down in `journal` from now on and ends the journal with the record. The
    /// run it kept, if one was started, becomes this record's: its rows (and what can be taken
    /// back) are taken and where it stopped is returned, for the stopwatch to resume from.
    std::optional<StopwatchReading> KeepIn(std::unique_ptr<RunJournal> journal);

    /// The rows, first to last.
    const std::vector<SplitRecord>& Rows() const { return m_history.Rows(); }
    /// The rows with what can be taken back and put back.
    const RunHistory& History() const { return m_history; }
    /// Where the run is written down; null when it is kept in memory only.
    RunJournal* Journal() const { return m_journal.get(); }

    /// Timing began (`fresh`, from idle) or resumed at `total`.
    void Start(Milliseconds total, bool fresh);
    /// Adds the row of a Split or a Stop at `total`, taken at the clock's `instant`, its lap as
    /// the list shows it.
    const SplitRecord& Add(SplitAction action, Milliseconds total, Milliseconds instant);
    /// A confirmed reset of the run standing at `before`: no rows, and the file holds a new,
    /// empty run; "" then, or why the file could not be emptied.
    std::string Reset(const RunPosition& before);
    /// Takes back the newest row, or the reset, of the run in `state` that `watch` times: both
    /// follow, the lap counting from the newest Split row left. Written down as the rest. False
    /// when there was nothing to take back.
    bool Undo(Stopwatch& watch, RunState& state);
    /// Puts back what the last undo took; as Undo.
    bool Redo(Stopwatch& watch, RunState& state);
    /// The program closes while timing at `total`: the run comes back stopped there, as if it had
    /// been stopped.
    void Close(Milliseconds total);
    /// Unhooks the journal's failure report (a failure from now on is said on the standard error
    /// only), then ends the journal, which writes and flushes what waits and lets the file go.
    /// The run is kept in memory only after.
    void End();

private:
    /// An undo (RunEvent::Undo) or a redo, as Undo says.
    bool TakeBack(RunEvent event, Stopwatch& watch, RunState& state);

    RunHistory m_history;
    std::unique_ptr<RunJournal> m_journal;
};
