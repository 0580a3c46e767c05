#pragma once

#include "timing/run_state.h"
#include "timing/split_rows.h"

#include <wx/string.h>

#include <optional>
#include <vector>

/// Where a run stands, free of any clock: idle, stopped at `total`, or running with `total` at
/// the clock's instant `since` (so at the instant `now` it stands at total + now - since).
struct RunPosition
{
    RunState state = RunState::Idle;
    Milliseconds total{0};
    Milliseconds since{0};
};

/// What an undo or a redo acts on: a Split or a Stop row by its number (from 1), or a reset.
struct RunStep
{
    enum class Kind
    {
        Split,
        Stop,
        Reset,
    };
    Kind kind;
    long number = 0;
};

/// The rows of one run and what can be taken back. Undo takes back the newest row, again and
/// again back to the first: a Split row's lap joins the next one; a Stop row goes as if the run
/// had never been stopped there (the pause after it counts). After a reset, until the next start,
/// undo brings the run back, stopped as it was. Redo puts back what undo took, in order, until a
/// new Start, Split, Stop or reset. The lap shown counts from the newest Split row (LapStart).
class RunHistory
{
public:
    /// The rows, first to last.
    const std::vector<SplitRecord>& Rows() const { return m_rows; }
    /// The total at the newest Split row: the lap counts from it (0 before the first).
    Milliseconds LapStart() const;

    /// Timing began from idle (`fresh`: a reset before it can no longer be undone) or resumed.
    void Start(bool fresh);
    /// Adds the row of a Split or a Stop at `total`, taken at the clock's `instant` (none for a row
    /// read back from a file, whose instant belongs to another start).
    const SplitRecord& Add(SplitAction action, Milliseconds total,
                           std::optional<Milliseconds> instant = std::nullopt);
    /// A confirmed reset of a run that stands at `at` (stopped): no rows, the run kept to undo.
    /// A reset while idle sets nothing aside.
    void Reset(const RunPosition& at);

    /// What Undo and Redo would act on now; no value when nothing.
    std::optional<RunStep> NextUndo() const;
    std::optional<RunStep> NextRedo() const;
    /// Takes back the newest row, or the reset; `now` is where the run stands at this instant
    /// (its `since` the clock's now). Gives where it stands after, or no value when nothing was
    /// taken back.
    std::optional<RunPosition> Undo(const RunPosition& now);
    /// Puts back what the last undo took: the run stands where it stood just before that undo
    /// (running on since then, where it ran).
    std::optional<RunPosition> Redo(const RunPosition& now);

private:
    struct Taken
    {
        /// The row taken back, with its instant; no row for a reset.
        std::optional<SplitRecord> row;
        std::optional<Milliseconds> instant;
        /// Where the run stood just before the undo.
        RunPosition before;
    };
    struct Aside
    {
        std::vector<SplitRecord> rows;
        std::vector<std::optional<Milliseconds>> instants;
        RunPosition at;
    };

    std::vector<SplitRecord> m_rows;
    /// The clock's instant of each row's act, row for row, where this start took it.
    std::vector<std::optional<Milliseconds>> m_instants;
    /// The run a reset set aside, until the next start.
    std::optional<Aside> m_reset;
    /// What undo took, the latest last.
    std::vector<Taken> m_redo;
};

/// The menu's item for an undo (or a `redo`) of `step`, translated now, with its mnemonic:
/// "Undo Split #5", "Redo Reset"; only "Undo" or "Redo" when there is nothing to act on.
wxString StepMenuText(bool redo, const std::optional<RunStep>& step);
