/*
 * The Windows side of SplitList: a report-mode list view that keeps its own copy of each cell's
 * text, filled from CellText one row at a time as ShowRows calls ShowAddedRow and trimmed by
 * RemoveShownFrom. Column widths, headings and selection are read from and written to the control
 * itself.
 */
#include "mainwin/split_list.h"

#include "desktop/accessible_name.h"

#include <wx/listctrl.h>

// The system's list view, which screen readers read through the system's own accessibility.

SplitList::SplitList(wxWindow* parent, long id, const RunHistory& history)
    : m_history(history)
{
    ListCtrlSplit = new wxListCtrl(parent, id, wxDefaultPosition, wxSize(-1, parent->FromDIP(SplitListHeight)),
                                   wxLC_REPORT | wxLC_VRULES, wxDefaultValidator, "ID_LISTCTRL_SPLIT");
    ListCtrlSplit->Bind(wxEVT_CONTEXT_MENU, &SplitList::OnContextMenu, this);
}

wxWindow* SplitList::GetWindow() const
{
    return ListCtrlSplit;
}

void SplitList::AppendColumn(const wxString& heading, bool rightAligned, int width)
{
    ListCtrlSplit->InsertColumn(ListCtrlSplit->GetColumnCount(), heading,
                                rightAligned ? wxLIST_FORMAT_RIGHT : wxLIST_FORMAT_LEFT, width);
}

void SplitList::SetAccessibleName(const wxString& name)
{
    ::SetAccessibleName(*ListCtrlSplit, name);
}

void SplitList::SetColumnWidth(int column, int width)
{
    ListCtrlSplit->SetColumnWidth(column, width);
}

int SplitList::HeadingWidth(int column) const
{
    // The header draws its text with the list's font, between margins as wide as a cell's.
    wxListItem item;
    item.SetMask(wxLIST_MASK_TEXT);
    ListCtrlSplit->GetColumn(column, item);
    // A heading 60 pixels wide at 96 dpi needs 60 + 14 = 74 pixels.
    return ListCtrlSplit->GetTextExtent(item.GetText()).x + CellPadding();
}

int SplitList::CellPadding() const
{
    // The list view's margins on both sides of a cell's text.
    return ListCtrlSplit->FromDIP(14);
}

void SplitList::ShowAddedRow(long row)
{
    // InsertItem returns the index the row got; that index is used for the other columns, the
    // shade and the scroll.
    const long index = ListCtrlSplit->InsertItem(row, CellText(row, 0));
    for (int column = 1; column < GetColumnCount(); ++column)
        ListCtrlSplit->SetItem(index, column, CellText(row, column), -1);
    // The shade is set once here, so a row keeps the background it had when it was added.
    if (IsShadedRow(index))
        ListCtrlSplit->SetItemBackgroundColour(index, ShadeColour());
    ListCtrlSplit->EnsureVisible(index);
}

void SplitList::RemoveShownFrom(long row)
{
    // With row 0, DeleteAllItems empties the list at once and the loop below finds nothing left.
    if (row == 0)
        ListCtrlSplit->DeleteAllItems();
    // Deleting from the last row backwards keeps the earlier rows' indexes unchanged while the
    // loop runs.
    for (long last = ListCtrlSplit->GetItemCount() - 1; last >= row; --last)
        ListCtrlSplit->DeleteItem(last);
}

std::vector<long> SplitList::GetSelectedRows() const
{
    std::vector<long> rows;
    // GetNextItem walks the selected items in index order and returns -1 after the last, so the
    // rows come out sorted.
    for (long row = ListCtrlSplit->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); row >= 0;
         row = ListCtrlSplit->GetNextItem(row, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
        rows.push_back(row);
    return rows;
}

void SplitList::SelectAll()
{
    // Index -1 applies the state to every item.
    ListCtrlSplit->SetItemState(-1, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
}

int SplitList::GetColumnCount() const
{
    return ListCtrlSplit->GetColumnCount();
}

wxPoint SplitList::KeyboardMenuPoint() const
{
    wxRect row;
    const long focused = ListCtrlSplit->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_FOCUSED);
    // Without a focused row, or when its rectangle cannot be had, the menu opens at the list's
    // top-left corner.
    return focused >= 0 && ListCtrlSplit->GetItemRect(focused, row) ? row.GetBottomLeft() : wxPoint(0, 0);
}
