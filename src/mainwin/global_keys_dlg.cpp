#include "mainwin/global_keys_dlg.h"

#include "desktop/global_key_grab.h"
#include "mainwin/text_wrap.h"

#include <wx/button.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>

namespace
{
/// The widest a key's text is likely to be, so the fields never cut one off.
const char* const WidestKey = "Alt+Ctrl+Shift+Num Page Down";
/// How wide the texts above and below the keys may be, in pixels at 96 dpi.
constexpr int MessageWidth = 360;
/// The room a field keeps beside its text, both sides together, in pixels at 96 dpi.
constexpr int FieldRoom = 24;

std::size_t IndexOf(GlobalAction action)
{
    return static_cast<std::size_t>(action);
}
} // namespace

GlobalKeysDlg::GlobalKeysDlg(wxWindow* parent, GlobalKeyGrab& grab, const GlobalKeys& keys,
                             std::function<void(const GlobalKeys&)> apply,
                             std::function<void()> pause)
    : wxDialog(parent, wxID_ANY, _("Keys in Every Window"), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE, "global_keys"),
      m_grab(grab), m_keys(keys), m_apply(std::move(apply)), m_pause(std::move(pause))
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    auto* intro = new wxStaticText(this, wxID_ANY, wxString());
    intro->SetLabel(WrapText(*intro, _("These keys work while another program has the keyboard. "
                                       "That program keeps it."),
                             FromDIP(MessageWidth)));
    sizer->Add(intro, wxSizerFlags().Border());
    m_reach = new wxStaticText(this, wxID_ANY, wxString());
    sizer->Add(m_reach, wxSizerFlags().Border(wxLEFT | wxRIGHT | wxBOTTOM));
    // Where the keys cannot reach every window: the commands a key of the desktop's can run.
    m_commandsIntro = new wxStaticText(this, wxID_ANY, wxString());
    m_commandsIntro->SetLabel(WrapText(*m_commandsIntro,
                                       _("Bind these commands to keys in the desktop's own "
                                         "keyboard settings instead:"),
                                       FromDIP(MessageWidth)));
    sizer->Add(m_commandsIntro, wxSizerFlags().Border(wxLEFT | wxRIGHT));
    m_commands = new wxTextCtrl(this, wxID_ANY, "lapmark --start-stop\nlapmark --split\nlapmark --undo",
                                wxDefaultPosition, wxDefaultSize, wxTE_READONLY | wxTE_MULTILINE);
    m_commands->SetName(_("Commands"));
    m_commands->SetMinSize(wxSize(-1, 4 * m_commands->GetCharHeight() + FromDIP(8)));
    sizer->Add(m_commands, wxSizerFlags().Expand().Border());

    auto* grid = new wxFlexGridSizer(4, wxSize(FromDIP(4), FromDIP(4)));
    grid->AddGrowableCol(1);
    const wxString chooseLabels[] = {_("C&hoose..."), _("Ch&oose..."), _("Choo&se...")};
    const wxString clearLabels[] = {_("C&lear"), _("Cl&ear"), _("Clea&r")};
    for (GlobalAction action : GlobalActions)
    {
        const std::size_t i = IndexOf(action);
        grid->Add(new wxStaticText(this, wxID_ANY, ActionName(action)),
                  wxSizerFlags().CenterVertical());
        m_shown[i] = new wxTextCtrl(this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
                                    wxTE_READONLY);
        m_shown[i]->SetName(ActionName(action));
        wxSize text;
        for (const wxString& shown : {wxString(WidestKey), _("Press a key..."), _("None")})
        {
            const wxSize extent = m_shown[i]->GetTextExtent(shown);
            text = wxSize(std::max(text.x, extent.x), std::max(text.y, extent.y));
        }
        // The toolkit's own height for a field falls short as the text grows (GTK at a text
        // scale of 1.25 and more, or a Chinese or Japanese font taller than the Latin one): as
        // tall as its text with the room a field keeps about it.
        m_shown[i]->SetMinSize(wxSize(text.x + FromDIP(FieldRoom),
                                      std::max({m_shown[i]->GetBestSize().y,
                                                m_shown[i]->GetCharHeight() + FromDIP(10),
                                                text.y + FromDIP(10)})));
        grid->Add(m_shown[i], wxSizerFlags().Expand().CenterVertical());
        m_choose[i] = new wxButton(this, wxID_ANY, chooseLabels[i]);
        m_choose[i]->Bind(wxEVT_BUTTON, [this, action](wxCommandEvent&) { Choose(action); });
        grid->Add(m_choose[i], wxSizerFlags().CenterVertical());
        m_clear[i] = new wxButton(this, wxID_ANY, clearLabels[i]);
        m_clear[i]->Bind(wxEVT_BUTTON, [this, action](wxCommandEvent&) { Clear(action); });
        grid->Add(m_clear[i], wxSizerFlags().CenterVertical());
    }
    sizer->Add(grid, wxSizerFlags().Expand().Border());

    m_message = new wxStaticText(this, wxID_ANY, wxString());
    sizer->Add(m_message, wxSizerFlags().Expand().Border());
    m_configure = new wxButton(this, wxID_ANY, _("&Desktop Settings..."));
    m_configure->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { m_grab.Configure(); });
    sizer->Add(m_configure, wxSizerFlags().Border(wxLEFT | wxRIGHT));
    sizer->Add(CreateStdDialogButtonSizer(wxCLOSE), wxSizerFlags().Expand().Border());
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EndModal(wxID_CLOSE); }, wxID_CLOSE);
    SetEscapeId(wxID_CLOSE);
    Bind(wxEVT_CHAR_HOOK, &GlobalKeysDlg::OnCharHook, this);
    ShowKeys();
    // Room for the longest message, wrapped.
    ShowMessage(RefusalReason(GlobalKey{wxACCEL_SHIFT, WXK_SPACE}));
    SetSizerAndFit(sizer);
    ShowMessage(wxString());
    ShowReach();
    m_grab.OnChange([this] {
        ShowKeys();
        ShowReach();
    });
}

GlobalKeysDlg::~GlobalKeysDlg()
{
    m_grab.OnChange(nullptr);
}

void GlobalKeysDlg::ShowReach()
{
    const KeyReach reach = m_grab.Reach();
    m_reach->SetLabel(WrapText(*m_reach, ReachText(reach), FromDIP(MessageWidth)));
    const bool elsewhere = reach == KeyReach::X11WindowsOnly || reach == KeyReach::Nowhere;
    m_commandsIntro->Show(elsewhere);
    m_commands->Show(elsewhere);
    m_configure->Show(m_grab.CanConfigure());
    GrowToFit();
}

void GlobalKeysDlg::GrowToFit()
{
    if (wxSizer* sizer = GetSizer())
    {
        const wxSize least = sizer->ComputeFittingClientSize(this);
        const wxSize now = GetClientSize();
        if (least.x > now.x || least.y > now.y)
            SetClientSize(wxSize(std::max(least.x, now.x), std::max(least.y, now.y)));
        Layout();
    }
}

void GlobalKeysDlg::ShowKeys()
{
    for (GlobalAction action : GlobalActions)
    {
        const std::size_t i = IndexOf(action);
        // The key being chosen says so until it is.
        if (action != m_choosing)
        {
            const wxString shown = ShownWithDesktop(m_keys[action], m_grab.DesktopTrigger(action),
                                                    m_grab.HeldElsewhere(action));
            m_shown[i]->ChangeValue(shown);
            // The desktop's key beside it may need more room than the dialog was made for.
            const int width = m_shown[i]->GetTextExtent(shown).x + FromDIP(FieldRoom);
            if (width > m_shown[i]->GetMinSize().x)
                m_shown[i]->SetMinSize(wxSize(width, m_shown[i]->GetMinSize().y));
        }
        m_clear[i]->Enable(m_keys[action].IsSet());
    }
    GrowToFit();
}

void GlobalKeysDlg::ShowMessage(const wxString& message)
{
    m_message->SetLabel(WrapText(*m_message, message, FromDIP(MessageWidth)));
    // A message of more lines than the dialog was made for makes it taller.
    GrowToFit();
}

void GlobalKeysDlg::Choose(GlobalAction action)
{
    m_pause();
    m_choosing = action;
    m_shown[IndexOf(action)]->ChangeValue(_("Press a key..."));
    // The grab of another program takes its key before the dialog sees it.
    ShowMessage(_("Press the key with its modifiers, or Escape to keep the key as it is.") + "\n" +
                _("If a key does nothing here, another program may hold it."));
}

void GlobalKeysDlg::EndModal(int code)
{
    // Closed while it waits for a key: as Escape, the key stays as it was.
    if (m_choosing)
        StopChoosing(wxString());
    wxDialog::EndModal(code);
}

void GlobalKeysDlg::Clear(GlobalAction action)
{
    m_keys[action] = GlobalKey();
    StopChoosing(wxString());
    // Clearing took the focus's button away: the next Choose is where the keyboard goes on.
    Navigate();
}

void GlobalKeysDlg::StopChoosing(const wxString& message)
{
    m_choosing.reset();
    // Applied first, so the keys shown say which of them another program holds.
    m_apply(m_keys);
    ShowKeys();
    ShowMessage(message);
}

std::optional<GlobalAction> GlobalKeysDlg::ChooseKey(const wxKeyEvent& event) const
{
    const int code = event.GetKeyCode();
    const bool plain = !event.AltDown() && !event.RawControlDown() && !event.ShiftDown();
    for (GlobalAction action : GlobalActions)
    {
        const wxButton& button = *m_choose[IndexOf(action)];
        if (plain && (code == WXK_SPACE || code == WXK_RETURN || code == WXK_NUMPAD_ENTER) &&
            FindFocus() == &button)
            return action;
        wxString text;
        const int at = wxControl::FindAccelIndex(button.GetLabel(), &text);
        if (event.AltDown() && !event.RawControlDown() && at != wxNOT_FOUND &&
            wxToupper(text[at]) == wxToupper(code))
            return action;
    }
    return std::nullopt;
}

void GlobalKeysDlg::OnCharHook(wxKeyEvent& event)
{
    if (!m_choosing)
    {
        // Choose waits from the moment its key goes down, not a quarter second later when the
        // toolkit would press the button: the key to be chosen may follow at once.
        if (const std::optional<GlobalAction> action = ChooseKey(event))
            Choose(*action);
        else
            event.Skip();
        return;
    }
    GlobalKey key;
    key.keyCode = event.GetKeyCode();
    if (event.RawControlDown())
        key.modifiers |= wxACCEL_CTRL;
    if (event.AltDown())
        key.modifiers |= wxACCEL_ALT;
    if (event.ShiftDown())
        key.modifiers |= wxACCEL_SHIFT;
    if (key.keyCode == WXK_ESCAPE && key.modifiers == 0)
    {
        StopChoosing(wxString());
        return;
    }
    switch (RefusalOf(key))
    {
    case KeyRefusal::ModifierOnly:
        return; // the key it goes with comes next
    case KeyRefusal::TakesTyping:
    case KeyRefusal::ProgramShortcut:
    case KeyRefusal::Unnamed:
        // Refused: the dialog waits for another key.
        ShowMessage(RefusalReason(key));
        return;
    case KeyRefusal::None:
        break;
    }
    // One key does one thing: given to this action, it leaves the other.
    for (GlobalAction other : GlobalActions)
        if (other != *m_choosing && m_keys[other] == key)
            m_keys[other] = GlobalKey();
    m_keys[*m_choosing] = key;
    StopChoosing(wxString());
}
