/*
 * Tests of the timing window as a user meets it: the run states and their buttons, the total and
 * lap readouts to the tenth, the split list's rows, keys, copying, CSV saving, the global-keys
 * chooser and undo. Each test builds a Window, a real LapmarkDialog driven by a FakeClock, then
 * clicks buttons, sends key events or menu commands, advances the clock and checks labels and
 * rows. A readout only changes on a timer tick, which Tick delivers directly, or on a button
 * press, which records the clock's current value; so a test advances the clock first and then
 * clicks or ticks. Every message box or file chooser the code opens must be answered through
 * wxTEST_DIALOG with MessageBoxAnswer or SaveDialogAnswer.
 */
#include "fake_clock.h"
#include "gui_test.h"
#include "desktop/global_key_grab.h"
#include "mainwin/global_keys_dlg.h"
#include "mainwin/lapmark_dialog.h"
#include "split_list_view.h"
#include "temp_dir.h"

#include <wx/button.h>
#include <wx/clipbrd.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/stdpaths.h>
#include <wx/menu.h>
#include <wx/settings.h>
#include <wx/stattext.h>

#include <array>
#include <chrono>
#include <initializer_list>
#include <memory>

using namespace std::chrono_literals;

namespace
{
/// A main window on a fake clock, shown as at start-up, with its controls at hand.
struct Window
{
    // Declared first so it is built before the dialog that holds a reference to it and destroyed
    // after it, since members are destroyed in reverse order.
    FakeClock clock;
    // Owned here and given no parent, so each Window makes and tears down its own independent
    // dialog.
    std::unique_ptr<LapmarkDialog> dialog;
    wxButton* start;
    wxButton* reset;
    // Points into the dialog and stays valid only as long as `dialog` does.
    SplitList* list;
    // Reads rows, cells, shading, visibility and selection from the native control. It is declared
    // after `dialog`, so it is destroyed before the list it refers to.
    std::unique_ptr<SplitListView> view;
    // The native list control, used as the keyboard focus when tests send keys "from the list".
    wxWindow* listWindow;
    // The large readout, showing the run's total.
    wxStaticText* display;
    // The small readout, showing the current lap, which restarts at each split.
    wxStaticText* small;

    Window()
    {
        dialog = std::make_unique<LapmarkDialog>(nullptr, wxID_ANY, clock);
        // Delivers the init-dialog event that showing would send, so the controls start in their
        // start-up state without the window ever appearing.
        dialog->InitDialog();
        // The controls are looked up by their resource names. The Reset button is also the Split
        // button: its label reads "Spli&t" while running.
        start = FindControl<wxButton>(*dialog, "ID_BUTTON_START");
        reset = FindControl<wxButton>(*dialog, "ID_BUTTON_RESET");
        list = &dialog->GetSplitList();
        view = std::make_unique<SplitListView>(*list);
        listWindow = FindControl<wxWindow>(*dialog, "ID_LISTCTRL_SPLIT");
        display = FindControl<wxStaticText>(*dialog, "ID_STATICTEXT_DISPLAY");
        small = FindControl<wxStaticText>(*dialog, "ID_STATICTEXT_SMALLDISP");
    }

    // Delivers one timer event to the dialog at once, so tests need not wait for the real timer.
    // The `::` selects the free function, which would otherwise be hidden by this member of the
    // same name.
    void Tick() { ::Tick(*dialog, dialog->GetTimer()); }

    /// Answers the reset confirmation, expecting it to be shown exactly once.
    void ResetAnswering(int answer, MessageBoxSeen* seen = nullptr)
    {
        // Fails unless the click opens exactly one message box. That box is answered with
        // `answer`, and its text and style are recorded in `seen` when one is given.
        wxTEST_DIALOG(Click(*reset), MessageBoxAnswer(answer, seen).Describe("reset confirmation"));
    }

    // Column 0 is the row number such as "#1", 1 the action ("Split" or "Stop"), and 2 the total
    // at that moment.
    wxString Cell(long row, int column) const { return view->Cell(row, column); }

    /// The list shows exactly these rows: number, action and total.
    void ExpectRows(std::initializer_list<std::array<const char*, 3>> rows) const
    {
        // The model's count and the control's count are both checked, so a row added to the list
        // but never shown fails here. The ASSERTs end only this helper, not the calling test.
        ASSERT_EQ(list->GetRowCount(), static_cast<long>(rows.size()));
        ASSERT_EQ(view->RowCount(), static_cast<long>(rows.size())) << "as the control shows them";
        long r = 0;
        for (const auto& row : rows)
        {
            for (int c = 0; c < 3; ++c)
                EXPECT_EQ(Cell(r, c), row[c]) << "row " << r << " column " << c;
            ++r;
        }
    }
};

// Reset is a press of the second button while its label is Split, where no question is asked. The
// three Reset* values press it while it reads Reset and answer the confirmation with No, Cancel or
// Yes.
enum class Button
{
    Start,
    Reset,
    ResetNo,
    ResetDismissed,
    ResetYes
};
} // namespace

TEST(RunStates, EveryStateAndButton)
{
    // One press from one state. `rowsAdded` of -1 means the list is emptied rather than grown, and
    // `lastAction` is the action of the newest row after the press.
    const struct
    {
        RunState from;
        Button button;
        RunState to;
        const char* startLabel;
        const char* resetLabel;
        int rowsAdded;
        const char* lastAction;
        bool ticking;
    } cases[] = {
        {RunState::Idle, Button::Start, RunState::Running, "&Stop", "Spli&t", 0, "", true},
        {RunState::Idle, Button::ResetNo, RunState::Idle, "&Start", "Rese&t", 0, "", false},
        {RunState::Idle, Button::ResetDismissed, RunState::Idle, "&Start", "Rese&t", 0, "", false},
        {RunState::Idle, Button::ResetYes, RunState::Idle, "&Start", "Rese&t", 0, "", false},
        {RunState::Running, Button::Start, RunState::Stopped, "&Start", "Rese&t", 1, "Stop", false},
        {RunState::Running, Button::Reset, RunState::Running, "&Stop", "Spli&t", 1, "Split", true},
        {RunState::Stopped, Button::Start, RunState::Running, "&Stop", "Spli&t", 0, "Stop", true},
        {RunState::Stopped, Button::ResetNo, RunState::Stopped, "&Start", "Rese&t", 0, "Stop",
         false},
        {RunState::Stopped, Button::ResetDismissed, RunState::Stopped, "&Start", "Rese&t", 0,
         "Stop", false},
        {RunState::Stopped, Button::ResetYes, RunState::Idle, "&Start", "Rese&t", -1, "", false},
    };
    // Each case gets a fresh window, so no state carries over from the case before.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "from " << static_cast<int>(c.from) << " button "
                                        << static_cast<int>(c.button));
        Window w;
        // Running is reached by one Start click plus 1.5 s. Stopped is reached by stopping that
        // run, which already adds one Stop row, so rowsBefore is 1 there.
        if (c.from != RunState::Idle)
        {
            Click(*w.start);
            w.clock.Advance(1500ms);
        }
        if (c.from == RunState::Stopped)
            Click(*w.start);
        ASSERT_EQ(w.dialog->GetRunState(), c.from);
        // For example, Stopped with Yes gives 1 row before and -1 added, so 0 rows are expected.
        // Running with Start gives 0 + 1 rows, whose action must be "Stop".
        const int rowsBefore = w.list->GetRowCount();
        const wxString displayBefore = w.display->GetLabel();

        switch (c.button)
        {
        case Button::Start: Click(*w.start); break;
        case Button::Reset: Click(*w.reset); break;
        case Button::ResetNo: w.ResetAnswering(wxNO); break;
        case Button::ResetDismissed: w.ResetAnswering(wxCANCEL); break;
        case Button::ResetYes: w.ResetAnswering(wxYES); break;
        }

        EXPECT_EQ(w.dialog->GetRunState(), c.to);
        EXPECT_EQ(w.start->GetLabel(), c.startLabel);
        EXPECT_EQ(w.reset->GetLabel(), c.resetLabel);
        const int expectedRows = c.rowsAdded < 0 ? 0 : rowsBefore + c.rowsAdded;
        ASSERT_EQ(w.list->GetRowCount(), expectedRows);
        // An empty list has no last row, so the Idle cases leave `lastAction` unchecked.
        if (expectedRows > 0)
        {
            EXPECT_EQ(w.Cell(expectedRows - 1, 1), c.lastAction);
        }
        EXPECT_EQ(w.dialog->GetTimer().IsRunning(), c.ticking);
        // No and Cancel must leave even the readout untouched, not just the state.
        if (c.button == Button::ResetNo || c.button == Button::ResetDismissed)
        {
            EXPECT_EQ(w.display->GetLabel(), displayBefore) << "only Yes resets";
        }
        // Idle, whether from the start or after Yes, always shows zero in both readouts.
        if (c.to == RunState::Idle)
        {
            EXPECT_EQ(w.display->GetLabel(), "00:00:00.0");
            EXPECT_EQ(w.small->GetLabel(), "00:00:00.0");
        }
        // After every press the Start button must still be the default, so Return keeps meaning
        // Start or Stop.
        EXPECT_EQ(w.dialog->GetDefaultItem(), w.start) << "Start stays the default button";
    }
}

TEST(RunStates, ResetConfirmationText)
{
    Window w;
    // The message box needs a shown window as its parent, so the dialog is shown for this test and
    // hidden again at the end.
    w.dialog->Show(); // a hidden window cannot parent a message box
    MessageBoxSeen seen;
    w.ResetAnswering(wxNO, &seen);
    EXPECT_EQ(seen.count, 1);
    // The text is compared exactly, trailing tab included.
    EXPECT_EQ(seen.message, "Do you want to reset?\t");
    EXPECT_EQ(seen.caption, "Confirm");
    // Yes and No only; the toolkit adds its question icon to a box that names none.
    EXPECT_EQ(seen.style & (wxYES_NO | wxCANCEL | wxOK), wxYES_NO);
    EXPECT_TRUE(seen.style & wxNO_DEFAULT) << "Return keeps the run";
    w.dialog->Hide();
}

// Readouts are cut down to the tenth, not rounded. For example, 75399 ms shows 00:01:15.3, not
// 15.4.
TEST(RunStates, ReadoutsAndRowsAreExactToTheTenth)
{
    Window w;
    for (int i = 0; i < 3; ++i)
        w.Tick(); // ticks while idle change nothing
    EXPECT_EQ(w.display->GetLabel(), "00:00:00.0");

    Click(*w.start);
    // 75399 ms since Start. The clock value before Start is irrelevant, because a run counts from
    // its Start press.
    w.clock.Advance(75399ms);
    w.Tick();
    EXPECT_EQ(w.display->GetLabel(), "00:01:15.3");
    EXPECT_EQ(w.small->GetLabel(), "00:01:15.3");

    Click(*w.reset); // split
    w.clock.Advance(1234ms);
    w.Tick();
    // The total is 76633 ms, shown as 16.6. The lap is 76633 - 75399 = 1234 ms, shown as 1.2.
    EXPECT_EQ(w.display->GetLabel(), "00:01:16.6");
    EXPECT_EQ(w.small->GetLabel(), "00:00:01.2") << "the lap restarts at the split";

    w.clock.Advance(99ms); // 76732 ms in all
    Click(*w.start); // stop, without a tick in between
    // The Stop press updates both readouts itself, with no tick needed. The total is 76732 ms and
    // the lap 1333 ms.
    EXPECT_EQ(w.display->GetLabel(), "00:01:16.7") << "shows the stopped total at once";
    EXPECT_EQ(w.small->GetLabel(), "00:00:01.3");

    w.clock.Advance(std::chrono::hours(5)); // the pause counts for nothing
    w.Tick();
    EXPECT_EQ(w.display->GetLabel(), "00:01:16.7");

    // Running again for 68 ms brings the total to 76800 ms, shown as 16.8, and the lap to 1401 ms,
    // shown as 1.4. The five stopped hours are not counted.
    Click(*w.start); // resume from exactly the stopped values
    w.clock.Advance(68ms);
    w.Tick();
    EXPECT_EQ(w.display->GetLabel(), "00:01:16.8");
    EXPECT_EQ(w.small->GetLabel(), "00:00:01.4");
    Click(*w.reset);
    w.clock.Advance(1ms);
    Click(*w.start);

    // Row #4 is 1 ms after #3 and still shows 16.8. The last Stop row must agree with the large
    // readout.
    w.ExpectRows({{"#1", "Split", "00:01:15.3"},
                  {"#2", "Stop", "00:01:16.7"},
                  {"#3", "Split", "00:01:16.8"},
                  {"#4", "Stop", "00:01:16.8"}});
    EXPECT_EQ(w.display->GetLabel(), "00:01:16.8") << "the large readout agrees with the Stop row";

    w.ResetAnswering(wxYES);
    Click(*w.start);
    w.clock.Advance(2500ms);
    w.Tick();
    // After Yes, the next Start begins from zero, not from the old 1:16.8.
    EXPECT_EQ(w.display->GetLabel(), "00:00:02.5") << "a new run counts from zero";
    EXPECT_EQ(w.small->GetLabel(), "00:00:02.5");
}

// The real timer, not a delivered tick: it fires again and again while timing.
TEST(RunStates, TheTimerKeepsTheReadoutsGoingUntilTheStop)
{
    // Unlike the other tests, each readout change here has to come from the dialog's own running
    // timer, because nothing calls Tick.
    Window w;
    Click(*w.start);
    for (const char* shown : {"00:00:01.0", "00:00:02.0", "00:00:03.0"})
    {
        w.clock.Advance(1s);
        // RunEventsUntil pumps the event loop until the label matches. Each pass adds 1 s, so the
        // labels must read 1.0, 2.0 and 3.0 in turn.
        EXPECT_TRUE(RunEventsUntil([&] { return w.display->GetLabel() == shown; }))
            << "the next tick shows " << shown << ", not " << w.display->GetLabel();
    }
    Click(*w.start);
    // Stopping must also stop the timer, not just leave it firing on a stopped run.
    EXPECT_FALSE(w.dialog->GetTimer().IsRunning()) << "stopped: nothing left to tick for";
}

TEST(RunStates, NumberingAndShadingByPositionRestartAfterReset)
{
    Window w;
    Click(*w.start);
    // Four splits and one stop make rows #1 to #5.
    for (int i = 0; i < 4; ++i)
        Click(*w.reset);
    Click(*w.start); // stop row #5
    ASSERT_EQ(w.list->GetRowCount(), 5);
    for (long r = 0; r < 5; ++r)
    {
        EXPECT_EQ(w.Cell(r, 0), wxString::Format("#%ld", r + 1));
        // Shading goes by position: rows 0, 2 and 4, shown as #1, #3 and #5, are shaded.
        EXPECT_EQ(w.view->IsShaded(r), r % 2 == 0) << "row " << r;
    }
    w.ResetAnswering(wxYES);
    EXPECT_EQ(w.list->GetRowCount(), 0);
    // After a reset, numbering and shading start over: the first new row is again #1 and shaded.
    Click(*w.start);
    Click(*w.reset);
    ASSERT_EQ(w.list->GetRowCount(), 1);
    EXPECT_EQ(w.Cell(0, 0), "#1");
    EXPECT_TRUE(w.view->IsShaded(0));
}

TEST(RunStates, NewestRowStaysVisible)
{
    Window w;
    // Shown and yielded once so the native list exists on screen. Visibility and scrolling mean
    // nothing for a hidden control.
    w.dialog->Show();
    wxYield();
    Click(*w.start);
    // 150 splits, 100 ms apart, far more than fit in the list's height.
    for (int i = 0; i < 150; ++i)
    {
        w.clock.Advance(100ms);
        Click(*w.reset);
    }
    const long last = w.list->GetRowCount() - 1;
    EXPECT_EQ(last, 149);
    // The native list scrolls once it has laid itself out, on a frame of its own.
    EXPECT_TRUE(RunEventsUntil([&] { return w.view->IsRowVisible(last); }));
    // Row 0 being out of view proves the list scrolled, rather than being tall enough to show all
    // 150 rows.
    EXPECT_FALSE(w.view->IsRowVisible(0)) << "the list did scroll";
    w.dialog->Hide();
}

TEST(RunStates, AThousandHoursInAFewLargeSteps)
{
    Window w;
    Click(*w.start);
    w.clock.Advance(37300ms);
    Click(*w.reset); // split
    // 37300 + 359962700 = 360000000 ms, which is 100 hours exactly.
    w.clock.Advance(359962700ms); // 100 hours in all
    Click(*w.reset);
    // 1 ms short of 1000 hours in total. The lap started at the 100-hour split, so it is 1 ms
    // short of 900 hours.
    w.clock.Advance(std::chrono::hours(900) - 1ms);
    w.Tick();
    EXPECT_EQ(w.display->GetLabel(), "999:59:59.9");
    EXPECT_EQ(w.small->GetLabel(), "899:59:59.9");
    w.clock.Advance(1ms);
    w.Tick();
    // The hours field grows to four digits, with no wrap and no cap.
    EXPECT_EQ(w.display->GetLabel(), "1000:00:00.0");
    EXPECT_EQ(w.small->GetLabel(), "900:00:00.0");
    // The control must have been resized to fit the longer label, not just given the text.
    EXPECT_GE(w.display->GetSize().x, w.display->GetBestSize().x) << "the longer text fits";
    Click(*w.start); // stop

    w.ExpectRows({{"#1", "Split", "00:00:37.3"}, {"#2", "Split", "100:00:00.0"}, {"#3", "Stop", "1000:00:00.0"}});
    EXPECT_EQ(w.display->GetLabel(), "1000:00:00.0");
}

TEST(RunStates, TheLapReadoutGrowsPastAHundredHoursAndShrinksOnReset)
{
    Window w;
    // The width at start-up, with two-digit hours, used to check both the growth and the shrink
    // back.
    const int width = w.small->GetSize().x;
    Click(*w.start);
    w.clock.Advance(std::chrono::hours(100));
    w.Tick();
    EXPECT_EQ(w.small->GetLabel(), "100:00:00.0");
    EXPECT_GE(w.small->GetSize().x, w.small->GetBestSize().x) << "no digit is cut off";
    // Three hour digits need more room than the starting width.
    EXPECT_GT(w.small->GetSize().x, width);
    const wxRect frame = w.dialog->GetClientRect();
    // Growing the readout must not push it past the window's client area.
    EXPECT_LE(w.small->GetRect().GetRight(), frame.GetRight()) << "still inside the window";
    Click(*w.start);
    w.ResetAnswering(wxYES);
    // A reset returns the lap readout to its start-up width.
    EXPECT_EQ(w.small->GetSize().x, width);
}

namespace
{
wxString ClipboardText()
{
    // The locker opens the clipboard for this scope and closes it on return.
    wxClipboardLocker clipboard;
    wxTextDataObject data;
    // "<nothing>" stands in when the clipboard cannot be opened or holds no text, so a failed
    // comparison still prints something readable.
    if (!clipboard || !wxTheClipboard->GetData(data))
        return "<nothing>";
    return data.GetText();
}

void PutOnClipboard(const wxString& text)
{
    wxClipboardLocker clipboard;
    // `!clipboard` is true when the locker could not open the clipboard.
    ASSERT_FALSE(!clipboard);
    // wxWidgets' clipboard takes ownership of the data object, so it is not deleted here.
    wxTheClipboard->SetData(new wxTextDataObject(text));
}

/// A menu command (Copy, Select All) as the keys and the list's menu send it.
void Command(wxWindow& window, int id)
{
    // Sent straight to the window's own handler, as its accelerator or a menu would send it, so
    // the focus plays no part.
    wxCommandEvent event(wxEVT_MENU, id);
    window.GetEventHandler()->ProcessEvent(event);
}
} // namespace

namespace
{
/// A key going down (or, with `up`, coming up) in `focus`, as the toolkit reports it to the
/// window before the control sees it; true when the window kept it from the control.
bool Key(wxWindow& focus, int code, bool alt = false, bool up = false)
{
    // A press is sent as a char hook, which reaches the window before the focused control. A
    // release is sent as a plain key-up.
    wxKeyEvent event(up ? wxEVT_KEY_UP : wxEVT_CHAR_HOOK);
    event.m_keyCode = code;
    event.SetAltDown(alt);
    event.SetEventObject(&focus);
    // Returns true only for a press the handler processed without skipping. A release always
    // returns false.
    return focus.GetEventHandler()->ProcessEvent(event) && !up;
}
} // namespace

TEST(RunKeys, EachPressActsOnceWhenItsKeyGoesDown)
{
    Window w;
    wxWindow& about = *FindControl<wxWindow>(*w.dialog, "wxID_ABOUT");
    // This second passes before Start, so it is not part of the run. The first split shows 1.2,
    // not 2.2.
    w.clock.Advance(1000ms);
    EXPECT_TRUE(Key(*w.listWindow, 'S', true)) << "Alt+S starts, wherever the focus is";
    EXPECT_EQ(w.dialog->GetRunState(), RunState::Running);
    EXPECT_EQ(w.start->GetLabel(), "&Stop");
    w.clock.Advance(1200ms);
    EXPECT_TRUE(Key(*w.listWindow, 'T', true));
    // The second press, with no release in between, is taken as a key repeat. It is still
    // consumed, yet adds no row.
    EXPECT_TRUE(Key(*w.listWindow, 'T', true)) << "the repeat is kept from the toolkit too";
    ASSERT_EQ(w.list->GetRowCount(), 1) << "a key held down splits once";
    EXPECT_EQ(w.Cell(0, 2), "00:00:01.2");
    Key(*w.listWindow, 'T', false, true);
    w.clock.Advance(100ms);
    // The key-up in between makes this a new press, even though it comes from another control: 1.2
    // + 0.1 gives 1.3.
    EXPECT_TRUE(Key(*w.start, 'T', true)) << "released and pressed again: a new split";
    ASSERT_EQ(w.list->GetRowCount(), 2);
    EXPECT_EQ(w.Cell(1, 2), "00:00:01.3");
    Key(*w.start, 'T', false, true);

    // Return and Space on About are About's (Windows' own buttons take Return themselves).
    Key(about, WXK_RETURN);
    Key(about, WXK_SPACE);
    // Alt+L and plain C go on to their controls. False means the window left them alone, and the
    // run is unaffected.
    EXPECT_FALSE(Key(*w.listWindow, 'L', true)) << "Alt+L is Language's";
    EXPECT_FALSE(Key(*w.listWindow, 'C')) << "the list's own keys";
    EXPECT_EQ(w.dialog->GetRunState(), RunState::Running);

    EXPECT_TRUE(Key(*w.reset, WXK_SPACE)) << "Space on Split";
    Key(*w.reset, WXK_SPACE, false, true);
    EXPECT_EQ(w.list->GetRowCount(), 3);
    // Numpad Enter from the list presses the default button, which is Start, and so stops the run
    // and adds row #4.
    EXPECT_TRUE(Key(*w.listWindow, WXK_NUMPAD_ENTER)) << "Enter from the list: the default button";
    EXPECT_EQ(w.dialog->GetRunState(), RunState::Stopped);
    Key(*w.listWindow, WXK_NUMPAD_ENTER, false, true);
    EXPECT_TRUE(Key(*w.start, WXK_SPACE)) << "Space on Start resumes";
    EXPECT_EQ(w.dialog->GetRunState(), RunState::Running);
    Key(*w.start, WXK_SPACE, false, true);
    // Return does the same as Numpad Enter and stops the resumed run, adding row #5.
    EXPECT_TRUE(Key(*w.listWindow, WXK_RETURN));
    EXPECT_EQ(w.dialog->GetRunState(), RunState::Stopped);
    Key(*w.listWindow, WXK_RETURN, false, true);

    // Stopped, Alt+T asks before it resets, as a click does. Its release goes to the question.
    wxTEST_DIALOG(Key(*w.listWindow, 'T', true), MessageBoxAnswer(wxNO).Describe("reset confirmation"));
    // No key-up is sent between the two Alt+T presses, yet the second still asks. The key held
    // across the question is therefore not treated as a repeat.
    EXPECT_EQ(w.list->GetRowCount(), 5);
    wxTEST_DIALOG(Key(*w.listWindow, 'T', true), MessageBoxAnswer(wxYES).Describe("asked again"));
    EXPECT_EQ(w.list->GetRowCount(), 0);
    EXPECT_EQ(w.dialog->GetRunState(), RunState::Idle);
}

TEST(RunKeys, AKeyReleasedElsewhereCountsAgain)
{
    Window w;
    Key(*w.start, 'S', true);
    Key(*w.start, 'T', true);
    // The window loses the keyboard (a box opens, the user switches away) and T comes up there.
    wxActivateEvent away(wxEVT_ACTIVATE, false);
    w.dialog->GetEventHandler()->ProcessEvent(away);
    Key(*w.start, 'T', true);
    // The first split plus the second one, counted again after the window lost the keyboard.
    EXPECT_EQ(w.list->GetRowCount(), 2);
}

TEST(SplitCopy, SelectedRowsOrEveryRowWithTheLapOfEachRow)
{
    Window w;
    PutOnClipboard("untouched");
    Command(*w.dialog, wxID_COPY);
    // With no rows, Copy leaves the clipboard as it was rather than emptying it, and the menu item
    // is disabled.
    EXPECT_EQ(ClipboardText(), "untouched") << "an empty list copies nothing";
    EXPECT_FALSE(w.list->CreateMenu()->IsEnabled(wxID_COPY));

    Click(*w.start);
    // The run takes a split at 75399 ms and stops at 76633 ms. After an uncounted hour it resumes,
    // and 500 ms later a split comes at 77133 ms.
    w.clock.Advance(75399ms);
    Click(*w.reset); // split
    w.clock.Advance(1234ms);
    Click(*w.start); // stop
    w.clock.Advance(std::chrono::hours(1)); // the pause is in neither total nor lap
    Click(*w.start);
    w.clock.Advance(500ms);
    Click(*w.reset);
    EXPECT_TRUE(w.list->CreateMenu()->IsEnabled(wxID_COPY));

    const wxString header = "No.\tAction\tValue\tLap\n";
    // Each lap is the difference of two totals as shown, so the laps add up to the last total.
    const wxString rows[] = {"#1\tSplit\t00:01:15.3\t00:01:15.3\n", "#2\tStop\t00:01:16.6\t00:00:01.3\n",
                             "#3\tSplit\t00:01:17.1\t00:00:00.5\n"};
    Command(*w.dialog, wxID_COPY);
    EXPECT_EQ(ClipboardText(), header + rows[0] + rows[1] + rows[2]) << "none selected: every row";

    // With rows 0 and 2 selected, only those are copied, still under the header.
    w.view->Select({0, 2});
    Command(*w.dialog, wxID_COPY);
    EXPECT_EQ(ClipboardText(), header + rows[0] + rows[2]);

    w.view->Select({});
    Command(*w.dialog, wxID_SELECTALL);
    // Select All selects every row in the control.
    EXPECT_EQ(w.view->SelectedRows(), (std::vector<long>{0, 1, 2}));

    Click(*w.start); // stop: row #4
    w.ResetAnswering(wxYES);
    PutOnClipboard("untouched");
    Command(*w.dialog, wxID_COPY);
    // After Yes the list is empty again, so Copy once more leaves the clipboard alone.
    EXPECT_EQ(ClipboardText(), "untouched") << "a reset leaves nothing to copy";
}

TEST(SplitCopy, TheMenuOpensAtThePointerOrBelowTheFocusedRow)
{
    Window w;
    w.dialog->Show();
    Click(*w.start);
    for (int i = 0; i < 3; ++i)
        Click(*w.reset);
    // The list lays its rows out on a frame of its own.
    ASSERT_TRUE(RunEventsUntil([&] { return w.view->IsRowVisible(2); }));
    // A context-menu event built with no position is the keyboard kind, so the menu point is taken
    // from the focused row.
    const auto keyboardPoint = [&w](long row) {
        w.view->Select({row});
        return w.list->MenuPoint(wxContextMenuEvent());
    };
    // At the focused row's foot, no lower than where the next row begins: never over the row.
    for (long row : {0, 1})
    {
        const int y = keyboardPoint(row).y;
        EXPECT_TRUE(y >= w.view->RowRect(row).GetBottom() && y <= w.view->RowRect(row + 1).y) << "row " << row;
    }

    const wxPoint pointer = w.listWindow->ClientToScreen(wxPoint(10, 20));
    // For a mouse click the event carries screen coordinates. MenuPoint must return them in the
    // list's own coordinates, here (10, 20) again.
    EXPECT_EQ(w.list->MenuPoint(wxContextMenuEvent(wxEVT_CONTEXT_MENU, wxID_ANY, pointer)), wxPoint(10, 20));
    w.dialog->Hide();
}

namespace
{
/// What the save dialog proposed; answers it with a path, or cancels it with an empty one.
struct SaveDialogSeen
{
    // Counts every dialog this record was given, across several answers. The other fields keep the
    // values from the latest dialog.
    int count = 0;
    wxString directory;
    wxString name;
    wxString wildcard;
    long style = 0;
};

// Stands in for the user at a wxFileDialog. It records what the dialog proposed, then either picks
// `m_path` and presses OK or cancels when `m_path` is empty.
class SaveDialogAnswer : public wxExpectModalBase<wxFileDialog, SaveDialogAnswer>
{
public:
    SaveDialogAnswer(const wxString& path, SaveDialogSeen& seen) : m_path(path), m_seen(seen) {}

protected:
    int OnInvoked(wxFileDialog* dialog) const override
    {
        ++m_seen.count;
        m_seen.directory = dialog->GetDirectory();
        m_seen.name = dialog->GetFilename();
        m_seen.wildcard = dialog->GetWildcard();
        m_seen.style = dialog->GetWindowStyle();
        if (m_path.empty())
            return wxID_CANCEL;
        // The code under test reads the chosen path back from the dialog after OK, so it has to be
        // set before returning.
        dialog->SetPath(m_path);
        return wxID_OK;
    }

private:
    wxString m_path;
    SaveDialogSeen& m_seen;
};

/// A run of a split and a stop, 1.2 s and 1.5 s in.
void SplitAndStop(Window& w)
{
    // The split comes at 1.2 s and the stop at 1.5 s, so the Stop row's lap is 0.3.
    Click(*w.start);
    w.clock.Advance(1200ms);
    Click(*w.reset);
    w.clock.Advance(300ms);
    Click(*w.start);
}

// The exact bytes a save writes, compared whole: a header with a Lap column, comma-separated
// values and CR LF line ends.
const char SavedRows[] = "\xEF\xBB\xBFNo.,Action,Value,Lap\r\n#1,Split,00:00:01.2,00:00:01.2\r\n"
                         "#2,Stop,00:00:01.5,00:00:00.3\r\n";
} // namespace

TEST(SplitSave, CtrlSAsksWhereAndSavesEveryRowAsCsv)
{
    TempDir dir;
    Window w;
    // With an empty list the Save command must open nothing, since no dialog is expected here.
    Command(*w.dialog, wxID_SAVE); // nothing to save: no dialog at all
    EXPECT_FALSE(w.list->CreateMenu()->IsEnabled(wxID_SAVE));

    SplitAndStop(w);
    EXPECT_TRUE(w.list->CreateMenu()->IsEnabled(wxID_SAVE));
    // The selection is ignored by saving, which always writes both rows.
    w.view->Select({1}); // saving takes every row, selected or not
    SaveDialogSeen seen;
    const wxString path = dir.File("laps.csv");
    wxTEST_DIALOG(Command(*w.dialog, wxID_SAVE), SaveDialogAnswer(path, seen).Describe("save dialog"));
    EXPECT_EQ(seen.directory, wxStandardPaths::Get().GetDocumentsDir());
    EXPECT_TRUE(seen.name.Matches("Lapmark ???\?-?\?-?\? ?\?-?\?-?\?.csv")) << seen.name;
    EXPECT_TRUE(seen.wildcard.EndsWith("|*.csv")) << seen.wildcard;
    EXPECT_TRUE(seen.style & wxFD_SAVE);
    EXPECT_TRUE(seen.style & wxFD_OVERWRITE_PROMPT);
    EXPECT_EQ(ReadWholeFile(path.ToStdString()), SavedRows);

    // The same `seen` is reused, so its count goes from 1 to 2.
    wxTEST_DIALOG(Command(*w.dialog, wxID_SAVE), SaveDialogAnswer("", seen).Describe("cancelled"));
    EXPECT_EQ(seen.count, 2);
    EXPECT_EQ(ReadWholeFile(path.ToStdString()), SavedRows) << "a cancelled save writes nothing";
}

TEST(SplitSave, ANameWithoutExtensionGetsCsvAndATakenOneIsAskedAbout)
{
    const struct
    {
        // `typed` is the name given to the chooser, and `saved` the file that should end up with
        // the rows.
        const char* typed;
        const char* existing; // a file already there, or nullptr
        int answer;           // to the replace question, when it comes
        const char* saved;
        bool replaced;
    } cases[] = {
        {"run1", nullptr, 0, "run1.csv", true},
        {"run1", "run1.csv", wxNO, "run1.csv", false},
        {"run1", "run1.csv", wxYES, "run1.csv", true},
        {"run1.txt", nullptr, 0, "run1.txt", true}, // an extension the user chose stays
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.typed << " " << (c.existing ? c.existing : "-") << " " << c.answer);
        TempDir dir;
        if (c.existing)
            WriteWholeFile(dir.File(c.existing), "kept");
        Window w;
        SplitAndStop(w);
        SaveDialogSeen seen;
        MessageBoxSeen asked;
        // This order of three expectations must match the order in which the dialogs open:
        // chooser, question, chooser.
        if (c.existing && c.answer == wxNO)
        {
            // No goes back to the chooser, at the name typed, for another (cancelled here).
            wxTEST_DIALOG(Command(*w.dialog, wxID_SAVE), SaveDialogAnswer(dir.File(c.typed), seen),
                          MessageBoxAnswer(c.answer, &asked).Describe("replace question"),
                          SaveDialogAnswer("", seen).Describe("the chooser again"));
            EXPECT_EQ(seen.name, c.typed);
            // The chooser reopens in the folder and with the name that was refused.
            EXPECT_EQ(seen.directory, wxFileName(dir.File(c.typed)).GetPath());
        }
        else if (c.existing)
        {
            wxTEST_DIALOG(Command(*w.dialog, wxID_SAVE), SaveDialogAnswer(dir.File(c.typed), seen),
                          MessageBoxAnswer(c.answer, &asked).Describe("replace question"));
        }
        else
        {
            wxTEST_DIALOG(Command(*w.dialog, wxID_SAVE), SaveDialogAnswer(dir.File(c.typed), seen));
        }
        EXPECT_EQ(ReadWholeFile(dir.File(c.saved)), c.replaced ? SavedRows : "kept");
        // A name typed without an extension must not also appear as a separate file without
        // ".csv".
        EXPECT_FALSE(wxFileExists(dir.File(c.typed)) && wxString(c.typed) != c.saved);
        EXPECT_EQ(asked.count, c.existing ? 1 : 0);
        // The chooser opens twice only when No sends the user back to it.
        EXPECT_EQ(seen.count, c.existing && c.answer == wxNO ? 2 : 1);
        if (c.existing)
        {
            // Return, Escape and the close box keep the file: No is the default.
            EXPECT_TRUE(asked.style & wxNO_DEFAULT) << asked.style;
        }
    }
}

TEST(SplitSave, WhileTimingTheRowsSoFarAndTheRunGoesOn)
{
    TempDir dir;
    Window w;
    Click(*w.start);
    w.clock.Advance(700ms);
    Click(*w.reset);
    // Saving while running writes the one row so far and does not stop the run.
    ASSERT_TRUE(w.list->SaveTo(dir.File("running.csv")));
    EXPECT_EQ(ReadWholeFile(dir.File("running.csv")),
              "\xEF\xBB\xBFNo.,Action,Value,Lap\r\n#1,Split,00:00:00.7,00:00:00.7\r\n");
    EXPECT_EQ(w.dialog->GetRunState(), RunState::Running);
    w.clock.Advance(100ms);
    Click(*w.reset);
    // The next split at 800 ms shows that the clock kept counting through the save.
    EXPECT_EQ(w.Cell(1, 2), "00:00:00.8");
}

TEST(SplitSave, AFolderThatCannotBeWrittenIsToldAndChangesNothing)
{
    TempDir dir;
    // A file in place of a folder makes any path beneath it impossible to create.
    WriteWholeFile(dir.File("not-a-folder"), "a file");
    Window w;
    SplitAndStop(w);
    w.view->Select({0});
    const wxString path = dir.File("not-a-folder") + "/laps.csv";
    MessageBoxSeen seen;
    bool saved = true;
    // SaveTo reports the failure in an error box, which must be answered. `saved` starts true so
    // that a false result proves the call returned false.
    wxTEST_DIALOG(saved = w.list->SaveTo(path), MessageBoxAnswer(wxOK, &seen).Describe("save failed"));
    EXPECT_FALSE(saved);
    EXPECT_EQ(seen.count, 1);
    EXPECT_TRUE(seen.message.StartsWith("The laps could not be saved to \"" + path + "\": ")) << seen.message;
    // The message must be longer than the bare prefix plus one character, so a reason follows the
    // colon.
    EXPECT_GT(seen.message.length(), wxString("The laps could not be saved to \"" + path + "\": .").length())
        << "and why";
    EXPECT_TRUE(seen.style & wxICON_ERROR);
    EXPECT_EQ(w.list->GetRowCount(), 2) << "nothing in the window changes";
    EXPECT_EQ(w.view->SelectedRows(), std::vector<long>{0});
    // The file in the folder's place is left untouched.
    EXPECT_EQ(ReadWholeFile(dir.File("not-a-folder")), "a file");
}

namespace
{
/// A key going down in the keys chooser, with its modifiers.
void ChooserKey(wxWindow& chooser, int code, int modifiers = 0)
{
    // Pressed as a char hook, as the chooser sees keys before any control.
    wxKeyEvent event(wxEVT_CHAR_HOOK);
    event.m_keyCode = code;
    // Both Control flags are set, so the chooser sees Ctrl whichever of the two it reads.
    event.SetControlDown(modifiers & wxACCEL_CTRL);
    event.SetRawControlDown(modifiers & wxACCEL_CTRL);
    event.SetAltDown(modifiers & wxACCEL_ALT);
    event.SetShiftDown(modifiers & wxACCEL_SHIFT);
    event.SetEventObject(&chooser);
    chooser.GetEventHandler()->ProcessEvent(event);
}
} // namespace

TEST(GlobalKeysChooser, TakesTheNextKeyRefusesTypingAndAppliesAtOnce)
{
    const GlobalKey startStop{wxACCEL_CTRL | wxACCEL_SHIFT, WXK_F9}, f8{0, WXK_F8};
    std::vector<GlobalKeys> applied;
    int pauses = 0;
    wxFrame owner(nullptr, wxID_ANY, "owner");
    // The grab's two callbacks do nothing. The test watches only what the chooser applies and how
    // often it pauses the keys.
    GlobalKeyGrab grab(owner, [](GlobalAction) {}, [](const wxString&) {});
    GlobalKeysDlg chooser(nullptr, grab, GlobalKeys{{startStop, GlobalKey()}},
                          [&](const GlobalKeys& keys) { applied.push_back(keys); },
                          [&] { ++pauses; });
    // This relies on the chooser's child order: Choose and Clear for Start/Stop, then for Split,
    // then Close.
    std::vector<wxButton*> buttons; // Choose, Clear for each action, then Close
    for (wxWindow* child : chooser.GetChildren())
        if (auto* button = dynamic_cast<wxButton*>(child))
            buttons.push_back(button);
    ASSERT_GE(buttons.size(), 4u);
    wxButton &chooseStart = *buttons[0], &chooseSplit = *buttons[2], &clearSplit = *buttons[3];
    EXPECT_FALSE(clearSplit.IsEnabled()) << "nothing to clear";

    const struct
    {
        wxButton* click;        // a button pressed first, or none
        int code, modifiers;    // then a key, or none (0)
        std::size_t applies;    // how many times the keys were applied by now
        GlobalKey startStop, split;
        // True where a prompt or a refusal reason should be showing.
        bool message;           // a reason or a prompt under the keys
    } steps[] = {
        {&chooseSplit, 0, 0, 0, startStop, {}, true},
        {nullptr, WXK_SHIFT, wxACCEL_SHIFT, 0, startStop, {}, true},    // waits for its key
        {nullptr, 'A', 0, 0, startStop, {}, true},                      // types: refused
        {nullptr, ' ', wxACCEL_SHIFT, 0, startStop, {}, true},          // Shift+Space too
        {nullptr, WXK_F8, 0, 1, startStop, f8, false},                  // a function key alone
        {&chooseSplit, WXK_F9, wxACCEL_CTRL | wxACCEL_SHIFT, 2, {}, startStop, false}, // moved
        {&chooseStart, WXK_ESCAPE, 0, 3, {}, startStop, false},         // kept as it was
        {&chooseStart, 'K', wxACCEL_ALT, 3, {}, startStop, true},       // every program's own
        {nullptr, 'K', wxACCEL_ALT | wxACCEL_CTRL, 4, {wxACCEL_ALT | wxACCEL_CTRL, 'K'}, startStop, false},
        {&clearSplit, 0, 0, 5, {wxACCEL_ALT | wxACCEL_CTRL, 'K'}, {}, false},
    };
    int step = 0;
    for (const auto& s : steps)
    {
        SCOPED_TRACE("step " + std::to_string(++step));
        if (s.click)
            Click(*s.click);
        if (s.code)
            ChooserKey(chooser, s.code, s.modifiers);
        ASSERT_EQ(applied.size(), s.applies);
        // The keys as the window was last given them.
        const GlobalKeys now = applied.empty() ? GlobalKeys{{startStop, GlobalKey()}} : applied.back();
        EXPECT_EQ(now[GlobalAction::StartStop], s.startStop);
        EXPECT_EQ(now[GlobalAction::Split], s.split);
        // The message line is the last text, under the keys.
        wxStaticText* message = nullptr;
        // The last static text in child order is the message line.
        for (wxWindow* child : chooser.GetChildren())
            if (auto* text = dynamic_cast<wxStaticText*>(child))
                message = text;
        ASSERT_TRUE(message);
        EXPECT_EQ(!message->GetLabel().empty(), s.message) << message->GetLabel();
    }
    // Four Choose clicks, each pausing the keys while a key is awaited.
    EXPECT_EQ(pauses, 4) << "the keys were given back each time a key was awaited";
    EXPECT_FALSE(clearSplit.IsEnabled());
}

TEST(UndoRedo, TheListsMenuNamesWhatTheyActOnAndTheWindowFollows)
{
    Window w;
    // Builds a fresh menu each time and returns, for example, "+Undo Split #1 -Redo": + or - for
    // enabled, then the item's label.
    const auto items = [&] {
        const std::unique_ptr<wxMenu> menu = w.list->CreateMenu();
        return std::string((menu->IsEnabled(wxID_UNDO) ? "+" : "-") + menu->GetLabelText(wxID_UNDO) + " " +
                           (menu->IsEnabled(wxID_REDO) ? "+" : "-") + menu->GetLabelText(wxID_REDO));
    };
    EXPECT_EQ(items(), "-Undo -Redo");
    Click(*w.start);
    w.clock.Advance(1000ms);
    Click(*w.reset); // split
    w.clock.Advance(500ms);
    EXPECT_EQ(items(), "+Undo Split #1 -Redo");
    // Taken back from the window's keys, wherever the focus is: the list and the lap follow.
    Command(*w.dialog, wxID_UNDO);
    w.Tick();
    w.ExpectRows({});
    // With the split undone, the lap runs from Start again: 1000 + 500 = 1500 ms.
    EXPECT_EQ(w.small->GetLabel(), "00:00:01.5");
    EXPECT_EQ(items(), "-Undo +Redo Split #1");
    Command(*w.dialog, wxID_REDO);
    w.Tick();
    w.ExpectRows({{"#1", "Split", "00:00:01.0"}});
    // Redo brings back the split at 1.0 s, and the lap counts from it again, showing 0.5.
    EXPECT_EQ(w.small->GetLabel(), "00:00:00.5");
    Click(*w.start); // stop
    w.clock.Advance(2000ms);
    Command(*w.dialog, wxID_UNDO);
    // Undoing the Stop counts the 2 s since then as running time, so the total becomes 1.5 + 2 =
    // 3.5.
    EXPECT_EQ(w.start->GetLabel(), "&Stop") << "running on, as if never stopped";
    EXPECT_EQ(w.reset->GetLabel(), "Spli&t");
    w.Tick();
    EXPECT_EQ(w.display->GetLabel(), "00:00:03.5");
    Command(*w.dialog, wxID_REDO);
    EXPECT_EQ(w.start->GetLabel(), "&Start");
    // Redoing the Stop brings back the total it recorded, 1.5, not the 3.5 shown a moment before.
    EXPECT_EQ(w.display->GetLabel(), "00:00:01.5");
    EXPECT_EQ(items(), "+Undo Stop #2 -Redo");
}
