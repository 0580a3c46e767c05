#pragma once

#include <array>

/// What a key in every window, or a command from another program, does: what Start/Stop or
/// Reset/Split does in the window, or an undo of the newest row (or the reset).
enum class GlobalAction
{
    StartStop,
    Split,
    Undo,
};
constexpr std::array<GlobalAction, 3> GlobalActions = {GlobalAction::StartStop, GlobalAction::Split,
                                                       GlobalAction::Undo};
