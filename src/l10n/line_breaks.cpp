#include "l10n/line_breaks.h"

namespace
{
/// Every code point from U+2E80 up (the CJK blocks and everything after them, Chinese and Japanese
/// characters and their punctuation among them): a line may break before any of them.
bool BreaksAnywhere(wxUniChar c)
{
    return c.GetValue() >= 0x2E80;
}

/// Punctuation no line may start with: it closes what is before it.
bool Closing(wxUniChar c)
{
    static const wxString closing = wxString::FromUTF8(
        "、。，．：；？！）」』】〉》〕］｝〙〛”’ー々ゝゞヽヾ｡｣､,.:;?!)]}");
    return closing.Find(c) != wxNOT_FOUND;
}

/// Punctuation no line may end with: it opens what comes after it.
bool Opening(wxUniChar c)
{
    static const wxString opening = wxString::FromUTF8("（「『【〈《〔［｛〘〚“‘｢([{");
    return opening.Find(c) != wxNOT_FOUND;
}

/// Whether a line holding `line` may end there, with `next` starting the next one.
bool MayBreakBefore(const wxString& line, wxUniChar next)
{
    if (line.empty() || Closing(next) || Opening(line.Last()))
        return false;
    return next == ' ' || BreaksAnywhere(next);
}
} // namespace

wxString BreakLines(const wxString& text, int width, const std::function<int(const wxString&)>& measure)
{
    wxString wrapped, line;
    // Where `line` may be broken: at a space (dropped) or before a character that breaks
    // anywhere (kept); npos while it may not.
    size_t breakAt = wxString::npos;
    bool atSpace = false;
    for (const wxUniChar c : text)
    {
        if (c == '\n')
        {
            wrapped << line << '\n';
            line.clear();
            breakAt = wxString::npos;
            continue;
        }
        if (line.empty() && c == ' ')
            continue; // no line starts with the space it was broken at
        if (!line.empty() && measure(line + c) > width)
        {
            if (MayBreakBefore(line, c) || (breakAt == wxString::npos && !Closing(c) && !Opening(line.Last())))
            {
                // Here: at a space or a character that breaks anywhere, or in a word with no
                // other place.
                wrapped << line << '\n';
                line.clear();
                breakAt = wxString::npos;
                if (c == ' ')
                    continue;
            }
            else if (breakAt != wxString::npos)
            {
                wrapped << line.Left(breakAt) << '\n';
                line = line.Mid(breakAt + (atSpace ? 1 : 0));
                breakAt = wxString::npos;
            }
            // Otherwise the line runs on: punctuation stays with what it closes or opens.
        }
        if (MayBreakBefore(line, c))
        {
            breakAt = line.length();
            atSpace = c == ' ';
        }
        line << c;
    }
    return wrapped << line;
}
