#pragma once

#include <windows.h>

#include <cstddef>

// What a command (command_sender_msw.cpp) and the window that takes it (single_instance_msw.cpp)
// agree on: the request goes as a WM_COPYDATA to the window marked as Lapmark's main window,
// whose answer is 1 when it took the command.

/// The property that marks the main window among the desktop's windows.
constexpr wchar_t WindowMark[] = L"Lapmark.MainWindow";
/// COPYDATASTRUCT::dwData of a command's request.
constexpr ULONG_PTR CommandMark = 0x4C4D4B31; // "LMK1"
/// The longest request taken.
constexpr std::size_t RequestLimit = 512;
/// How long a command waits for the window's answer.
constexpr UINT AnswerMilliseconds = 3000;

/// Lapmark's main window among the desktop's, marked and shown; none where no Lapmark shows one (a
/// hidden one is a window whose modal run has ended: its program is on its way out).
inline HWND MarkedWindow()
{
    HWND found = nullptr;
    EnumWindows(
        [](HWND window, LPARAM out) -> BOOL {
            if (!GetPropW(window, WindowMark) || !IsWindowVisible(window))
                return TRUE;
            *reinterpret_cast<HWND*>(out) = window;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}
