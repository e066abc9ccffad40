// The locked saver: ending it goes through the password prompt when protection is on. The
// right password in any letter case ends it with 0; a wrong one, a damaged stored entry, Cancel,
// a prompt that cannot open, system commands and further input leave it animating behind the
// prompt and its message; settings that cannot be read at the key keep it locked.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <vector>

#include "common/dialog_ids.h"
#include "common/shell_state.h"
#include "dialog_program.h"
#include "password/password_prompt.h"
#include "platform/user/controls/edit.h"
#include "platform/user/user.h"

namespace {

using user_input::Press;
using user_input::Type;
using PasswordPrompt = DialogProgram;

// Protection counts as off in each of these cases, even where a password is stored: the key press
// must end the saver with no prompt on the way.
TEST_F(PasswordPrompt, WithoutProtectionTheSaverEndsAtOnce) {
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"no control.ini", ""},
      {"protection off", "[ScreenSaver.KAVRIN]\nPWProtected=0\n[ScreenSaver]\nPassword=ABC\n"},
      {"no protection key", "[ScreenSaver.KAVRIN]\nWAVE=1\n"},
  };
  for (const auto& [name, ini] : cases) {
    SCOPED_TRACE(name);
    freshRun();
    // A case with no text writes nothing, and since freshRun removed control.ini, the program then
    // starts without the file.
    if (!ini.empty()) writeIni(ini);
    askToEnd("key on the saver");
    EXPECT_EQ(runScript("/s"), 0);
    EXPECT_EQ(promptsOpened, 0);
    expectNothingLive(true);
  }
}

struct RightPassword {
  const char* name;
  const char* stored;  // null: protection on and no password key
  const char* typed;
  bool storedCaseSwapped = false;  // the stored entry's letters in the other case
};

// The text with each letter A to Z in the other case.
std::string CaseSwapped(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') {
      c = char(c - 'a' + 'A');
    } else if (c >= 'A' && c <= 'Z') {
      c = char(c - 'A' + 'a');
    }
  }
  return text;
}

TEST_F(PasswordPrompt, TheRightPasswordInAnyLetterCaseEndsTheSaver) {
  const RightPassword cases[] = {
      {"as set", "Kavrin7", "Kavrin7"},
      {"upper case", "Kavrin7", "KAVRIN7"},
      {"lower case", "Kavrin7", "kavrin7"},
      {"no password stored, empty field", nullptr, ""},
      {"empty password stored, empty field", "", ""},
      // The entries are compared without regard to case, stored form against typed form.
      {"stored entry in the other case", "Kavrin7", "Kavrin7", true},
  };
  for (const RightPassword& c : cases) {
    SCOPED_TRACE(c.name);
    freshRun();
    if (c.storedCaseSwapped) {
      const std::string stored = CaseSwapped(Encoded(c.stored));
      ASSERT_NE(stored, Encoded(c.stored)) << "the stored form has letters";
      writeIni("[ScreenSaver.KAVRIN]\nPWProtected=1\n[ScreenSaver]\nPassword=" + stored + "\n");
    } else if (c.stored != nullptr) {
      protectWith(c.stored);
    } else {
      writeIni("[ScreenSaver.KAVRIN]\nPWProtected=1\n");
    }
    askToEnd("key on the saver");
    answerPrompt("password", c.typed);
    EXPECT_EQ(runScript("/s"), 0);
    EXPECT_EQ(promptsOpened, 1);
    expectNothingLive(true);
  }
}

// Holds the raw control.ini text rather than a password, so that a case can spoil the stored entry
// after encoding it.
struct WrongPassword {
  const char* name;
  std::string ini;
  std::string typed;
};

// The wrong try is acknowledged, the prompt closes, the saver animates behind both all along;
// a second prompt then takes the right password.
TEST_F(PasswordPrompt, AWrongPasswordIsReportedAndTheSaverGoesOn) {
  const std::string longest = "abcdefghijklmnopqrst";  // 20 characters
  const std::string protectedSection = "[ScreenSaver.KAVRIN]\nPWProtected=1\n";
  const std::vector<WrongPassword> cases = {
      {"another text", protectedSection + "[ScreenSaver]\nPassword=" + Encoded("Kavrin7") + "\n",
       "Kavrin"},
      {"empty field", protectedSection + "[ScreenSaver]\nPassword=" + Encoded("Kavrin7") + "\n",
       ""},
      {"text with none stored", protectedSection, "x"},
      {"stored entry longer than a field",
       protectedSection + "[ScreenSaver]\nPassword=" + Encoded(longest.c_str()) + "XYZ\n", longest},
      {"stored entry with stray bytes",
       protectedSection + "[ScreenSaver]\nPassword=" + Encoded("Kavrin7") + "\x01\x7f\xfe\n",
       "Kavrin7"},
  };
  for (const WrongPassword& c : cases) {
    SCOPED_TRACE(c.name);
    freshRun();
    writeIni(c.ini);
    askToEnd("key on the saver");
    driver().then("time passes with the prompt up", [this] { return framesWhere(true, false) >= 20; },
                  [&] { return Type(c.typed) + Press(VK_RETURN); });
    HWND message;
    driver().then("the message is up", [&] { return bool(message = InvalidPasswordUp()); }, [&] {
      EXPECT_EQ(screen_view::Caption(message), "");
      EXPECT_NE(screen_view::StaticTexts(message).find("Incorrect password;"), std::string::npos);
      // The typed password is gone from the prompt's field before the message shows.
      std::span<const char> field = user::controls::editBufferOf(
          screen_view::Control(screen_view::Owner(message), kIdPromptPassword));
      EXPECT_FALSE(field.empty());
      EXPECT_TRUE(std::all_of(field.begin(), field.end(), [](char byte) { return byte == 0; }));
      return std::vector<host::Event>{};
    });
    // Time passes with the message up before it is acknowledged.
    driver().then("acknowledged", [&] { return framesWhere(false, true) >= 20; },
                [] { return Press(VK_RETURN); });
    driver().then("the prompt closed with its message", [] { return !InvalidPasswordUp(); }, [] {
      EXPECT_FALSE(PromptUp());
      return std::vector<host::Event>{};
    });
    runOnThenStop("after the message");
    EXPECT_EQ(runScript("/s"), 0);
    EXPECT_GE(framesWhere(true, false), 20u) << "no frame behind the prompt";
    EXPECT_GE(framesWhere(false, true), 20u) << "no frame behind the message";
    expectNothingLive(true);
  }
}

// The wrong try lacks only the final 7. Escape dismisses the message, which closes the first
// prompt too, so the second key press opens a new one and the count reaches 2.
TEST_F(PasswordPrompt, AfterAWrongTryTheNextPromptTakesTheRightPassword) {
  protectWith("Kavrin7");
  askToEnd("key on the saver");
  answerPrompt("wrong password", "kavrin");
  driver().then("acknowledged", [] { return bool(InvalidPasswordUp()); },
              [] { return Press(VK_ESCAPE); });
  askToEnd("key on the saver again");
  answerPrompt("right password", "kavrin7");
  EXPECT_EQ(runScript("/s"), 0);
  EXPECT_EQ(promptsOpened, 2);
  expectNothingLive(true);
}

// Tab once round the prompt, over OK and Cancel, back to the field: Enter is OK there.
TEST_F(PasswordPrompt, TheRightPasswordAfterTabbingRoundThePromptEndsTheSaver) {
  protectWith("Kavrin7");
  askToEnd("key on the saver");
  driver().then("Tab round, the password, Enter", [] { return bool(PromptUp()); }, [] {
    return Press(VK_TAB) + Press(VK_TAB) + Press(VK_TAB) + Type("Kavrin7") + Press(VK_RETURN);
  });
  EXPECT_EQ(runScript("/s"), 0);
  EXPECT_EQ(promptsOpened, 1);
  expectNothingLive(true);
}

// Keys typed as fast as a host can hand them out, from the key that wakes the saver to the
// Return after the password: all of them wait until the prompt is up and reach its field in
// order, and only the wake key's own character stays with the saver.
TEST_F(PasswordPrompt, ThePasswordTypedAheadOfThePromptEndsTheSaver) {
  struct TypeAhead {
    const char* name;
    DWORD gap;             // virtual milliseconds between one event and the next
    bool wakeCharacter;    // the wake key comes with its typed character, as keyboards give it
    bool keysWithLetters;  // each letter of the password comes with its key down and up
  };
  const TypeAhead cases[] = {
      {"all at one instant", 0, true, true},
      {"a millisecond apart", 1, true, true},
      {"a few milliseconds apart", 4, true, false},
      {"a wake key without a character", 0, false, true},
  };
  for (const TypeAhead& c : cases) {
    SCOPED_TRACE(c.name);
    freshRun();
    protectWith("Kavrin7");
    std::vector<host::Event> typed = {events::Key('Q')};
    if (c.wakeCharacter) typed = typed + Type("q");
    typed.push_back(host::Event{.type = host::EventType::kKeyUp, .virtualKey = 'Q'});
    for (char letter : std::string("Kavrin7")) {
      const WORD key = WORD(letter >= 'a' && letter <= 'z' ? letter - 'a' + 'A' : letter);
      if (c.keysWithLetters) typed.push_back(events::Key(key));
      typed = typed + Type(std::string(1, letter));
      if (c.keysWithLetters) {
        typed.push_back(host::Event{.type = host::EventType::kKeyUp, .virtualKey = key});
      }
    }
    typed = typed + Press(VK_RETURN);
    DWORD when = 3000;
    for (const host::Event& event : typed) {
      screen().schedule(when, event);
      when += c.gap;
    }
    EXPECT_EQ(runScript("/s"), 0);
    EXPECT_EQ(promptsOpened, 1);
    EXPECT_EQ(framesWhere(false, true), 0u) << "the password was refused";
    expectNothingLive(true);
  }
}

// The third way types the right password first and then tabs from the field past OK to Cancel.
// Enter must press the focused button, not the default one, and the correct text in the field must
// not end the saver.
TEST_F(PasswordPrompt, CancelKeepsTheSaverRunning) {
  const std::vector<std::pair<const char*, std::function<std::vector<host::Event>()>>> cancels = {
      {"Escape", [] { return Press(VK_ESCAPE); }},
      {"the Cancel button",
       [] { return user_input::Click(screen_view::Control(PromptUp(), IDCANCEL)); }},
      {"Tab to Cancel and Enter",
       [] { return Type("Kavrin7") + Press(VK_TAB) + Press(VK_TAB) + Press(VK_RETURN); }},
  };
  for (const auto& [name, cancel] : cancels) {
    SCOPED_TRACE(name);
    freshRun();
    protectWith("Kavrin7");
    askToEnd("key on the saver");
    // The condition guarantees a prompt when the action runs, which the button case needs because
    // it looks the control up only then.
    driver().then("cancel", [] { return bool(PromptUp()); }, cancel);
    driver().then("no message", [] { return !PromptUp(); }, [] {
      EXPECT_FALSE(InvalidPasswordUp());
      return std::vector<host::Event>{};
    });
    runOnThenStop("after Cancel");
    EXPECT_EQ(runScript("/s"), 0);
    // Covers the whole run, so even a message that appeared briefly between two steps is caught if
    // a frame was recorded under it.
    EXPECT_EQ(framesWhere(false, true), 0u);
    expectNothingLive(true);
  }
}

// Settings that cannot be read at the key are no answer: protection and the password stay as
// they were last read, so the prompt comes and the right password still ends the saver.
TEST_F(PasswordPrompt, SettingsThatCannotBeReadAtTheKeyKeepTheLock) {
  namespace fs = std::filesystem;
  const std::vector<std::pair<const char*, std::function<void(const fs::path&)>>> damages = {
      {"deleted", [](const fs::path& ini) { fs::remove(ini); }},
      {"a folder in its place",
       [](const fs::path& ini) {
         fs::remove(ini);
         fs::create_directory(ini);
       }},
      {"a FIFO in its place",
       [](const fs::path& ini) {
         fs::remove(ini);
         ASSERT_EQ(::mkfifo(ini.c_str(), 0600), 0);
       }},
      {"a dangling link in its place",
       [](const fs::path& ini) {
         fs::remove(ini);
         fs::create_symlink(ini.parent_path() / "gone.ini", ini);
       }},
      {"larger than settings can be",
       [](const fs::path& ini) {
         std::ofstream out(ini, std::ios::binary | std::ios::trunc);
         out << "[ScreenSaver.KAVRIN]\nPWProtected=0\n" << std::string(70000, ';') << "\n";
       }},
  };
  for (const auto& [name, damage] : damages) {
    SCOPED_TRACE(name);
    freshRun();
    protectWith("Kavrin7");
    const fs::path ini = folder / "kavrin" / "control.ini";
    driver().then(
        "damage the settings, then a key on the saver",
        [this] { return drawn.size() >= 30 && screen_view::Active() == gShell.saverWindow; },
        [&ini, &damage] {
          damage(ini);
          return Press('K');
        });
    answerPrompt("password", "kavrin7");
    EXPECT_EQ(runScript("/s"), 0);
    EXPECT_EQ(promptsOpened, 1);
    expectNothingLive(true);
  }
}

TEST_F(PasswordPrompt, APromptThatCannotOpenKeepsTheSaverRunning) {
  protectWith("Kavrin7");
  // Without its edit class the prompt's dialog cannot be made: DialogBox gives -1.
  driver().then("no edit can be made", [this] { return drawn.size() >= 10; }, [] {
    EXPECT_TRUE(UnregisterClass("EDIT", nullptr));
    return std::vector<host::Event>{};
  });
  askToEnd("key on the saver");
  runOnThenStop("after the prompt failed");
  EXPECT_EQ(runScript("/s"), 0);
  EXPECT_EQ(promptsOpened, 0);
  EXPECT_EQ(framesWhere(true, false), 0u);
}

TEST_F(PasswordPrompt, TheFieldTakesTwentyCharacters) {
  const std::string typed = "abcdefghijklmnopqrstuvwxy";  // 25
  // Stores the first 20 of the 25 characters typed. The match therefore succeeds only if the field
  // drops the last five.
  protectWith(typed.substr(0, 20).c_str());
  askToEnd("key on the saver");
  driver().then("type 25 characters", [] { return bool(PromptUp()); },
              [&] { return Type(typed); });
  driver().then("the field holds 20", [] { return bool(PromptUp()); }, [] {
    char text[64] = {};
    // The returned length leaves out the terminator, so a full field gives exactly 20.
    EXPECT_EQ(GetDlgItemText(PromptUp(), kIdPromptPassword, text, sizeof text), 20);
    return Press(VK_RETURN);
  });
  // A termination event also gives 0, as the tests that use runOnThenStop show; it is runScript's
  // time check that proves the password ended this run.
  EXPECT_EQ(runScript("/s"), 0);
  expectNothingLive(true);
}

// While a prompt is up, more input aimed at the saver, a deactivation and the system's ways of
// closing or leaving a window open no second prompt and leave the prompt up.
TEST_F(PasswordPrompt, NothingButThePasswordEndsThePrompt) {
  protectWith("Kavrin7");
  askToEnd("key on the saver");
  std::size_t windowsWithPrompt = 0;
  // Remembered from the first step so that a later one can tell this prompt from another opened in
  // its place.
  HWND prompt;
  driver().then("prompt up", [&] { return bool(prompt = PromptUp()); }, [&] {
    // Counted before the extra input is sent; any window that input opens and leaves up makes the
    // later count differ.
    windowsWithPrompt = user::liveObjects().windows;
    // Posted straight to the saver window, past the activation and focus that would steer real key
    // and mouse input to the prompt. The host events returned below take the ordinary way in.
    PostMessage(gShell.saverWindow, WM_KEYDOWN, 'K', 0);
    PostMessage(gShell.saverWindow, WM_LBUTTONDOWN, 0, 0);
    for (WPARAM command : {SC_CLOSE, SC_TASKLIST, SC_HOTKEY, SC_NEXTWINDOW, SC_PREVWINDOW}) {
      PostMessage(prompt, WM_SYSCOMMAND, command, 0);
    }
    return std::vector<host::Event>{
        events::Move(5, 5),
        events::Move(600, 400),
        events::Key(VK_F4, true),
        events::Key(VK_TAB, true),
        events::Of(host::EventType::kCloseRequested),
        events::Of(host::EventType::kFocusLost),
        events::Of(host::EventType::kFocusGained),
    };
  });
  // Counts frames from the start of the run. askToEnd has already waited for 30, so about 30 more
  // pass if the prompt opened promptly, which gives the posted input time to act.
  driver().then("still the one prompt", [&] { return drawn.size() >= 60; }, [&] {
    // The same handle and the same number of windows together rule out both a replaced prompt and
    // an additional window.
    EXPECT_TRUE(PromptUp() == prompt);
    EXPECT_EQ(user::liveObjects().windows, windowsWithPrompt);
    return std::vector<host::Event>{};
  });
  answerPrompt("right password", "Kavrin7");
  EXPECT_EQ(runScript("/s"), 0);
  EXPECT_EQ(promptsOpened, 1);
  expectNothingLive(true);
}

// An effect would show as a new window, so each half counts the windows, presses F1, lets frames
// go by and counts again.
TEST_F(PasswordPrompt, F1InEitherDialogHasNoVisibleEffect) {
  protectWith("Kavrin7");
  askToEnd("key on the saver");
  std::size_t windows = 0;
  driver().then("F1 in the prompt", [] { return bool(PromptUp()); }, [&] {
    windows = user::liveObjects().windows;
    return Press(VK_F1);
  });
  driver().then("nothing opened", [&] { return drawn.size() >= 60; }, [&] {
    EXPECT_TRUE(PromptUp());
    EXPECT_EQ(user::liveObjects().windows, windows);
    return Type("wrong") + Press(VK_RETURN);
  });
  driver().then("F1 in the message", [] { return bool(InvalidPasswordUp()); }, [&] {
    // Counted afresh because the message is itself a window more than the first count included.
    windows = user::liveObjects().windows;
    return Press(VK_F1);
  });
  driver().then("nothing opened over it", [&] { return framesWhere(false, true) >= 20; }, [&] {
    EXPECT_TRUE(InvalidPasswordUp());
    EXPECT_EQ(user::liveObjects().windows, windows);
    return Press(VK_RETURN);
  });
  askToEnd("key on the saver again");
  answerPrompt("right password", "Kavrin7");
  EXPECT_EQ(runScript("/s"), 0);
  expectNothingLive(true);
}

// Only the window's size and the screen's size decide the origin; the place it starts from does
// not. For 257 by 163 on 640 by 480 the sums are 320 - 128 = 192 and 240 - 81 = 159. Rounding down
// instead would give 191 and 158.
TEST_F(PasswordPrompt, IsCentredByHalvesTruncatedTowardZero) {
  struct Placement {
    int screenWidth, screenHeight;
    RECT window;
    POINT origin;
  };
  // The second row, 256 by 162, lands on the same origin as the first because the odd pixel is
  // dropped. The third drops the odd pixel of the screen as well: 641 / 2 is 320. The last is 271
  // by 200 on 320 by 200, giving 160 - 135 = 25 and 100 - 100 = 0.
  const Placement cases[] = {
      {640, 480, {250, 175, 507, 338}, {192, 159}},  // 257 by 163: halves -128 and -81
      {640, 480, {0, 0, 256, 162}, {192, 159}},
      {641, 481, {10, 20, 267, 183}, {192, 159}},
      {320, 200, {-40, -30, 231, 170}, {25, 0}},
  };
  for (const Placement& c : cases) {
    const POINT origin = CentredPromptOrigin(c.screenWidth, c.screenHeight, c.window);
    EXPECT_EQ(origin.x, c.origin.x);
    EXPECT_EQ(origin.y, c.origin.y);
  }
}

// At 96 dpi the prompt's 170 by 96 dialog units at the platform's 6 by 13 pixels to 4 by 8
// units: a client area of 255 by 156 pixels, and a window of 263 by 182 with its modal frame
// (4 pixels each side) and its caption (18 rows).
TEST_F(PasswordPrompt, At96DpiItsSizeIsItsTemplatesUnitsInThePlatformsPixels) {
  protectWith("Kavrin7");
  askToEnd("key on the saver");
  driver().then("prompt up", [] { return bool(PromptUp()); }, [] {
    const HWND prompt = PromptUp();
    RECT units{0, 0, 4, 8};
    MapDialogRect(prompt, &units);
    EXPECT_EQ(units.right, 6);
    EXPECT_EQ(units.bottom, 13);
    RECT client;
    GetClientRect(prompt, &client);
    EXPECT_EQ(client.right - client.left, 255);
    EXPECT_EQ(client.bottom - client.top, 156);
    RECT window;
    GetWindowRect(prompt, &window);
    EXPECT_EQ(window.right - window.left, 263);
    EXPECT_EQ(window.bottom - window.top, 182);
    return Press(VK_ESCAPE);
  });
  runOnThenStop("after Escape");
  EXPECT_EQ(runScript("/s"), 0);
  expectNothingLive(true);
}

// The prompt as it is shown: centred, empty caption, the exclamation icon, Close greyed; the
// message at its template place with the stop icon.
TEST_F(PasswordPrompt, ShowsCentredWithItsIconsAndEmptyCaptions) {
  protectWith("Kavrin7");
  askToEnd("key on the saver");
  driver().then("prompt up", [] { return bool(PromptUp()); }, [] {
    const HWND prompt = PromptUp();
    RECT rect;
    GetWindowRect(prompt, &rect);
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    // Half of the 640 by 480 host plus half of the negated size, negated and narrowed to 16 bits
    // before dividing, so the division truncates toward zero as in the placement cases above.
    EXPECT_EQ(rect.left, 320 + std::int16_t(-width) / 2);
    EXPECT_EQ(rect.top, 240 + std::int16_t(-height) / 2);
    EXPECT_EQ(screen_view::Caption(prompt), "");
    // The static control hands back the icon it shows, which must be the very handle the system
    // gives for the exclamation icon.
    EXPECT_TRUE(HICON(WORD(SendDlgItemMessage(prompt, kIdDialogIcon, STM_GETICON, 0, 0))) ==
                LoadIcon(nullptr, IDI_EXCLAMATION));
    // The focus must already be in the field, or the text typed at the end of this step would not
    // reach it.
    EXPECT_TRUE(GetFocus() == GetDlgItem(prompt, kIdPromptPassword));
    EXPECT_NE(GetWindowLong(GetDlgItem(prompt, kIdPromptPassword), GWL_STYLE) & ES_PASSWORD, 0);
    return Type("wrong") + Press(VK_RETURN);
  });
  driver().then("message up", [] { return bool(InvalidPasswordUp()); }, [] {
    const HWND message = InvalidPasswordUp();
    EXPECT_EQ(screen_view::Caption(message), "");
    EXPECT_TRUE(HICON(WORD(SendDlgItemMessage(message, kIdDialogIcon, STM_GETICON, 0, 0))) ==
                LoadIcon(nullptr, IDI_HAND));
    return Press(VK_RETURN);
  });
  // The wrong password leaves the saver running, so the script has to stop the run itself.
  runOnThenStop("after the message");
  EXPECT_EQ(runScript("/s"), 0);
  expectNothingLive(true);
}

}  // namespace
