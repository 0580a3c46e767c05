#pragma once

#include <array>

/// What a key in every window, or a command from another program, does: what Start/Stop or
/// Reset/Split does in the window.
enum class GlobalAction
{
    StartStop,
    Split,
};
constexpr std::array<GlobalAction, 2> GlobalActions = {GlobalAction::StartStop, GlobalAction::Split};
