// The dialog template layout: what the builder writes the parser reads back field for field,
// and every way a template can be cut short or malformed is refused.
#include <gtest/gtest.h>

#include <vector>

#include "platform/user/dialog_template.h"
#include "platform/user/dialog_template_builder.h"
#include "platform/user/user.h"

namespace {

using user::DialogClass;
using user::DialogTemplateBuilder;

// Between them the four controls use predefined classes, a class given by name, an ordinal in
// place of the text, and creation data. The offsets further down are counted from these strings
// and fields, so a change here has to be carried over to them.
std::vector<BYTE> sampleTemplate() {
  const BYTE data[] = {1, 2, 3};
  return DialogTemplateBuilder(WS_POPUP | WS_CAPTION | DS_MODALFRAME, 8, 16, 174, 79, "Title")
      .font(8, "MS Sans Serif")
      .control(DialogClass::kStatic, 100, "&Old Password:", WS_CHILD | WS_GROUP, 4, 3, 80, 14)
      .control(DialogClass::kEdit, 104, "", WS_CHILD | WS_TABSTOP | ES_PASSWORD, 84, 3, 80, 14)
      .control("Custom", 0xFFFF, "x", WS_CHILD, -2, 0, 0, 0, data)
      .controlWithOrdinal(DialogClass::kStatic, 108, 100, WS_CHILD | SS_ICON, 3, 3, 32, 32)
      .bytes();
}

TEST(DialogTemplate, WhatTheBuilderWritesReadsBack) {
  std::optional<user::DialogTemplate> t = user::parseDialogTemplate(sampleTemplate());
  ASSERT_TRUE(t);
  // DS_SETFONT is not among the styles the sample passes in. It comes with the font call, and the
  // parser needs it to know that a point size and a face name follow the caption.
  EXPECT_EQ(t->style, WS_POPUP | WS_CAPTION | DS_MODALFRAME | DS_SETFONT);
  EXPECT_EQ((std::vector<int>{t->x, t->y, t->cx, t->cy}), (std::vector<int>{8, 16, 174, 79}));
  EXPECT_TRUE(t->menu.empty());
  EXPECT_TRUE(t->className.empty());
  EXPECT_EQ(t->caption, "Title");
  EXPECT_EQ(t->pointSize, WORD(8));
  EXPECT_EQ(t->faceName, "MS Sans Serif");
  ASSERT_EQ(t->items.size(), 4u);
  EXPECT_EQ(t->items[0].className, "STATIC");
  EXPECT_EQ(t->items[0].text.text, "&Old Password:");
  EXPECT_EQ(t->items[0].id, 100);
  EXPECT_EQ(t->items[0].style, WS_CHILD | WS_GROUP);
  EXPECT_EQ(t->items[1].className, "EDIT");
  EXPECT_EQ((std::vector<int>{t->items[1].x, t->items[1].y, t->items[1].cx, t->items[1].cy}),
            (std::vector<int>{84, 3, 80, 14}));
  EXPECT_EQ(t->items[2].className, "Custom");
  // Positions are signed, so a control may start left of the dialog's edge, while a negative size
  // is refused.
  EXPECT_EQ(t->items[2].x, -2);
  // The id is unsigned: 0xFFFF must not come back as -1.
  EXPECT_EQ(t->items[2].id, 0xFFFF);
  EXPECT_EQ(t->items[2].creationData, (std::vector<BYTE>{1, 2, 3}));
  EXPECT_EQ(t->items[3].text.ordinal, WORD(100));
  EXPECT_TRUE(t->items[3].text.text.empty());
}

TEST(DialogTemplate, NamesMayBeOrdinalsAndTheFontIsReadOnlyWithDsSetFont) {
  // style, count 0, box, menu ordinal 5, class "Mine", caption "", no font.
  const std::vector<BYTE> bytes = {0, 0, 0, 0x80, 0, 1, 0, 2, 0, 3, 0, 4, 0,
                                   0xFF, 5, 0, 'M', 'i', 'n', 'e', 0, 0, 8, 0};
  // The style bytes 0, 0, 0, 0x80 are 0x80000000, low byte first, without DS_SETFONT. The closing
  // 8, 0 would read as point size 8, so a parser that took the font whatever the flag says would
  // fail the pointSize check.
  std::optional<user::DialogTemplate> t = user::parseDialogTemplate(bytes);
  ASSERT_TRUE(t);
  EXPECT_EQ(t->menu.ordinal, WORD(5));
  EXPECT_EQ(t->className.text, "Mine");
  EXPECT_FALSE(t->pointSize);
  EXPECT_TRUE(t->items.empty());
}

// Offsets into sampleTemplate(): the header is 4 + 1 + 8 bytes, then menu, class, caption.
constexpr std::size_t kHeader = 13;
// Menu and class are absent, one zero byte each, so the caption starts at 15.
constexpr std::size_t kCaption = kHeader + 2;
// "Title" with its terminator takes 6 bytes and the point size 2, which gives 23.
constexpr std::size_t kFaceName = kCaption + 6 + 2;
// The face name is 13 characters and a terminator, which gives 37.
constexpr std::size_t kFirstItem = kFaceName + 14;
// An item opens with its box (8), id (2) and style (4), so its class byte is at 51.
constexpr std::size_t kFirstClass = kFirstItem + 8 + 2 + 4;

TEST(DialogTemplate, CutOrMalformedTemplatesAreRefused) {
  const std::vector<BYTE> good = sampleTemplate();
  // The undamaged template has to parse, or the refusals below would prove nothing.
  ASSERT_TRUE(user::parseDialogTemplate(good));
  struct Case {
    const char* name;
    std::vector<BYTE> bytes;
  };
  auto cut = [&](std::size_t size) { return std::vector<BYTE>(good.begin(), good.begin() + long(size)); };
  // Changes one byte and keeps the length. At kHeader - 3, the high byte of the width, 0x80 turns
  // 174 (0x00AE) into 0x80AE, negative as a signed word.
  auto with = [&](std::size_t at, BYTE value) {
    std::vector<BYTE> b = good;
    b[at] = value;
    return b;
  };
  // The caption without its terminator: every byte after it made non-zero.
  std::vector<BYTE> endless(good.begin(), good.begin() + long(kCaption));
  endless.insert(endless.end(), 40, 'a');
  const Case cases[] = {
      {"empty", {}},
      {"inside the style", cut(3)},
      {"inside the box", cut(9)},
      {"before the menu", cut(kHeader)},
      {"menu ordinal cut", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 5}},
      {"caption never ends", endless},
      {"inside the point size", cut(kCaption + 6 + 1)},
      {"face name cut", cut(kFaceName + 5)},
      {"no items where the count says", cut(kFirstItem)},
      {"item cut inside its style", cut(kFirstItem + 12)},
      {"unknown class byte", with(kFirstClass, 0x86)},
      {"empty class name", with(kFirstClass, 0x00)},
      {"negative width", with(kHeader - 3, 0x80)},
      {"negative item height", with(kFirstItem + 7, 0xFF)},
      {"creation data past the end", cut(good.size() - 1)},
      {"count larger than the items", with(4, 5)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(user::parseDialogTemplate(c.bytes));
  }
}

TEST(DialogTemplate, BytesAfterTheLastControlAreIgnored) {
  std::vector<BYTE> padded = sampleTemplate();
  // The count byte still says four, so parsing stops after the fourth control.
  padded.insert(padded.end(), {0, 0, 0xFF});
  std::optional<user::DialogTemplate> t = user::parseDialogTemplate(padded);
  ASSERT_TRUE(t);
  EXPECT_EQ(t->items.size(), 4u);
}

}  // namespace
