#include "l10n/line_breaks.h"

#include <gtest/gtest.h>

TEST(LineBreaks, AtSpacesOrAsChineseAndJapaneseBreakNeverBeforeClosingOrAfterOpening)
{
    const struct
    {
        const char* text;
        int width; // in characters: each is one wide here
        const char* lines;
    } cases[] = {
        {"Hold Ctrl or Alt with it", 9, "Hold Ctrl\nor Alt\nwith it"},
        {"abcdefgh", 3, "abc\ndef\ngh"},                  // no space: anywhere
        {"abc. def", 3, "abc.\ndef"},                     // the stop stays with its word
        {"(abc", 1, "(a\nb\nc"},                          // an opening one stays with what follows
        {"你好世界", 2, "你好\n世界"},
        // No line starts with "，" or "。": the character before goes down with it.
        {"你好，世界。", 2, "你\n好，\n世\n界。"},
        {"请选择。", 3, "请选\n择。"},
        {"按「开始」键", 2, "按\n「开\n始」\n键"},         // "「" ends no line, "」" starts none
        {"キーを選んでください。", 4, "キーを選\nんでくだ\nさい。"},
        {"（スプリット）です", 6, "（スプリッ\nト）です"},
        {"占用了 F8，因此无法", 5, "占用了\nF8，因此\n无法"},
        {"first line\nsecond", 20, "first line\nsecond"}, // its own breaks kept
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        const wxString wrapped = BreakLines(wxString::FromUTF8(c.text), c.width,
                                            [](const wxString& line) { return static_cast<int>(line.length()); });
        EXPECT_EQ(wrapped.utf8_string(), c.lines);
    }
}
