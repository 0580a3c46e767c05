/*
 * Wraps text with BreakLines, measuring each candidate line in the window's font.
 */
#include "mainwin/text_wrap.h"

#include "l10n/line_breaks.h"

#include <wx/window.h>

wxString WrapText(const wxWindow& window, const wxString& text, int width)
{
    return BreakLines(text, width, [&window](const wxString& line) { return window.GetTextExtent(line).x; });
}
