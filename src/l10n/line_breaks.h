#pragma once

#include <wx/string.h>

#include <functional>

/// `text` broken into lines no wider than `width`, as `measure` gives a line's width: at spaces
/// where a line has one, else before a Chinese or Japanese character, as those languages are
/// broken, but never so that a line starts with closing punctuation (、。，）」 and the like) or
/// ends with opening punctuation (（「 and the like). A word with no place to break is broken
/// between any two characters, punctuation kept with what it closes.
wxString BreakLines(const wxString& text, int width, const std::function<int(const wxString&)>& measure);
