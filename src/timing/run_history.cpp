#include "timing/run_history.h"

#include <wx/intl.h>

#include <utility>

namespace
{
/// The step that takes back (or puts back) `row`, numbered `number`.
RunStep StepOf(const SplitRecord& row, long number)
{
    return {row.action == SplitAction::Split ? RunStep::Kind::Split : RunStep::Kind::Stop, number};
}
} // namespace

Milliseconds RunHistory::LapStart() const
{
    for (auto row = m_rows.rbegin(); row != m_rows.rend(); ++row)
        if (row->action == SplitAction::Split)
            return row->total;
    return Milliseconds{0};
}

void RunHistory::Start(bool fresh)
{
    m_redo.clear();
    if (fresh)
        m_reset.reset();
}

const SplitRecord& RunHistory::Add(SplitAction action, Milliseconds total,
                                   std::optional<Milliseconds> instant)
{
    m_redo.clear();
    m_rows.push_back(RowAt(m_rows, action, total));
    m_instants.push_back(instant);
    return m_rows.back();
}

void RunHistory::Reset(const RunPosition& at)
{
    m_redo.clear();
    // Nothing was started since the last reset: the run that one set aside stays to undo.
    if (at.state == RunState::Idle)
        return;
    m_reset = Aside{std::exchange(m_rows, {}), std::exchange(m_instants, {}), at};
}

std::optional<RunStep> RunHistory::NextUndo() const
{
    if (!m_rows.empty())
        return StepOf(m_rows.back(), static_cast<long>(m_rows.size()));
    if (m_reset)
        return RunStep{RunStep::Kind::Reset};
    return std::nullopt;
}

std::optional<RunStep> RunHistory::NextRedo() const
{
    if (m_redo.empty())
        return std::nullopt;
    const Taken& taken = m_redo.back();
    if (!taken.row)
        return RunStep{RunStep::Kind::Reset};
    return StepOf(*taken.row, static_cast<long>(m_rows.size()) + 1);
}

std::optional<RunPosition> RunHistory::Undo(const RunPosition& now)
{
    if (m_rows.empty())
    {
        if (!m_reset)
            return std::nullopt;
        // The run comes back, stopped as it was reset.
        m_redo.push_back({std::nullopt, std::nullopt, now});
        Aside aside = std::move(*m_reset);
        m_reset.reset();
        m_rows = std::move(aside.rows);
        m_instants = std::move(aside.instants);
        return aside.at;
    }
    const SplitRecord row = m_rows.back();
    const std::optional<Milliseconds> instant = m_instants.back();
    m_rows.pop_back();
    m_instants.pop_back();
    m_redo.push_back({row, instant, now});
    if (row.action == SplitAction::Split)
        return now; // only the lap changes: it counts from the Split row before
    // As if never stopped there: running on from the stop's instant, the pause counted. A stop
    // of another start, whose instant is not this clock's, runs on from where the run stands.
    if (instant)
        return RunPosition{RunState::Running, row.total, *instant};
    return RunPosition{RunState::Running, now.total, now.since};
}

std::optional<RunPosition> RunHistory::Redo(const RunPosition& now)
{
    if (m_redo.empty())
        return std::nullopt;
    Taken taken = std::move(m_redo.back());
    m_redo.pop_back();
    if (taken.row)
    {
        m_rows.push_back(*taken.row);
        m_instants.push_back(taken.instant);
    }
    else
    {
        // Reset again, from where the run stands: stopped as the undo brought it back.
        m_reset = Aside{std::exchange(m_rows, {}), std::exchange(m_instants, {}), now};
    }
    return taken.before;
}

wxString StepMenuText(bool redo, const std::optional<RunStep>& step)
{
    if (!step)
        return redo ? _("&Redo") : _("&Undo");
    const wxString number = SplitRowNumber(step->number - 1);
    switch (step->kind)
    {
    case RunStep::Kind::Split:
        // TRANSLATORS: %s is the row's number, "#5"; likewise for Stop.
        return wxString::Format(redo ? _("&Redo Split %s") : _("&Undo Split %s"), number);
    case RunStep::Kind::Stop:
        return wxString::Format(redo ? _("&Redo Stop %s") : _("&Undo Stop %s"), number);
    case RunStep::Kind::Reset:
        break;
    }
    return redo ? _("&Redo Reset") : _("&Undo Reset");
}
