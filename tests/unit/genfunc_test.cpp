#include <gtest/gtest.h>

#include "gen_func.h"

namespace {

struct TOSCase {
  TOSVersion Version;
  uint8_t Class;
  bool Passes;
};

TEST(GetOSClass, TableAndGate) {
  const TOSCase cases[] = {
      {{4, 0, 1381, 2}, 3, false},   // NT 4.0
      {{5, 0, 2195, 2}, 10, true},   // 2000
      {{5, 1, 2600, 2}, 11, true},   // XP
      {{5, 2, 3790, 2}, 0, true},    // Server 2003: 0 from the table, passes by version
      {{6, 1, 7601, 2}, 0, true},    // 7
      {{10, 0, 19045, 2}, 0, true},  // 10
      {{3, 51, 1057, 2}, 0, false},  // NT 3.51
      {{4, 0, 950, 1}, 1, false},    // 95
      {{4, 0, 1111, 1}, 2, false},   // 95 OSR2
      {{4, 10, 1998, 1}, 4, false},  // 98
      {{4, 10, 2222, 1}, 5, false},  // 98 SE
      {{4, 90, 3000, 1}, 7, false},  // Me
      {{9, 90, 1, 1}, 7, false},     // the major version is not looked at off NT
      {{4, 0, 951, 1}, 0, false},    // any other non-NT case
  };
  for (const TOSCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Version.PlatformId << " " << c.Version.Major << "."
                                    << c.Version.Minor << " build " << c.Version.Build);
    EXPECT_EQ(GetOSClass(c.Version), c.Class);
    EXPECT_EQ(GatePasses(c.Version), c.Passes);
  }
}

// The result runs up to and including the last slash, without a leading quote. An empty path stays
// empty.
TEST(GetExeDir, Cases) {
  EXPECT_EQ(GetExeDir(""), "");
  EXPECT_EQ(GetExeDir("/opt/dawnrook/dawnrook"), "/opt/dawnrook/");
  EXPECT_EQ(GetExeDir("\"/opt/dawnrook/dawnrook"), "/opt/dawnrook/");
  EXPECT_EQ(GetExeDir("/dawnrook"), "/");
}

// The width is a minimum, so longer numbers are not cut. A minus sign counts as a character and
// the padding goes before it: -5 at width 3 gives "0-5".
TEST(PadNumber, Cases) {
  EXPECT_EQ(PadNumber(7, 2, '0'), "07");
  EXPECT_EQ(PadNumber(7, 2, ' '), " 7");
  EXPECT_EQ(PadNumber(123, 2, '0'), "123");
  EXPECT_EQ(PadNumber(0, 3, '0'), "000");
  EXPECT_EQ(PadNumber(-5, 3, '0'), "0-5");
  EXPECT_EQ(PadNumber(42, 0, '0'), "42");
}

// The key is the base; the first two flags together add 3000, the third 4000 and the fourth 8000.
// So 88 with the first two gives 3088, and 112 with the third gives 4112.
TEST(HotKeyCode, EncodeExamples) {
  EXPECT_EQ(EncodeHotKey(0, 0, 0, 0, 0), 0);
  EXPECT_EQ(EncodeHotKey(88, 1, 1, 0, 0), 3088);
  EXPECT_EQ(EncodeHotKey(112, 0, 0, 1, 0), 4112);
  EXPECT_EQ(EncodeHotKey(123, 0, 0, 0, 1), 8123);
  EXPECT_EQ(EncodeHotKey(116, 0, 0, 0, 0), 116);
  // All four flags overflow 16 bits, as the stored form always did.
  EXPECT_EQ(EncodeHotKey(255, 1, 1, 1, 1), static_cast<uint16_t>(15255));
}

// Keys stay below 1000, so they cannot run into the flag part of the number. Backspace is left out
// because decoding drops it. The four low bits of the counter are the four flags; flags 5, for
// example, sets the first and the third.
TEST(HotKeyCode, RoundTripEveryKeyAndFlagSet) {
  for (int key = 0; key < 256; ++key) {
    if (key == VK_BACK) continue;
    for (int flags = 0; flags < 16; ++flags) {
      const THotKeyRec rec{static_cast<uint16_t>(key), flags & 1, (flags >> 1) & 1,
                           (flags >> 2) & 1, (flags >> 3) & 1};
      // ASSERT ends the test at the first mismatch; otherwise a broken codec could report up to
      // 4080 of them.
      ASSERT_EQ(DecodeHotKey(EncodeHotKey(rec)), rec) << key << " flags " << flags;
    }
  }
}

// Decoding splits the low 16 bits by 1000: 3008 gives 3, the first two flags, and the remainder 8,
// which is Backspace and becomes no key while the flags stay.
TEST(HotKeyCode, DecodeOddCodes) {
  EXPECT_EQ(DecodeHotKey(8), THotKeyRec{});
  EXPECT_EQ(DecodeHotKey(0), THotKeyRec{});
  EXPECT_EQ(DecodeHotKey(3008), (THotKeyRec{0, 1, 1, 0, 0}));           // Backspace never stays
  EXPECT_EQ(DecodeHotKey(16000), (THotKeyRec{0, 1, 1, 1, 1}));          // q = 16 sets all four
  EXPECT_EQ(DecodeHotKey(65536 + 116), (THotKeyRec{116, 0, 0, 0, 0}));  // low 16 bits
  EXPECT_EQ(DecodeHotKey(-1), DecodeHotKey(65535));
}

// The four flags map in order to control, alt, shift and win, and the key has no part in the mask.
TEST(HotKeyModifiers, Flags) {
  EXPECT_EQ(HotKeyModifiers({88, 1, 1, 0, 0}), MOD_CONTROL | MOD_ALT);
  EXPECT_EQ(HotKeyModifiers({112, 0, 0, 1, 1}), MOD_SHIFT | MOD_WIN);
  EXPECT_EQ(HotKeyModifiers({116, 0, 0, 0, 0}), 0u);
}

TEST(KeyName, Table) {
  // Letters and digits are named by the character of their code, as 65 is "A", while a code such
  // as 186 needs an entry of its own to become ";".
  const std::pair<uint16_t, const char*> cases[] =
      {
          {3, "Break"},       {8, "None"},        {9, "Tab"},       {12, "Center"},
          {13, "Enter"},      {19, "Pause"},      {20, "C-Lock"},   {27, "Esc"},
          {32, "Space"},      {33, "PgUp"},       {34, "PgDown"},   {35, "End"},
          {36, "Home"},       {37, "Left Arrow"}, {38, "Up Arrow"}, {39, "Right Arrow"},
          {40, "Down Arrow"}, {45, "Ins"},        {46, "Del"},      {93, "Menu"},
          {95, "Sleep"},      {96, "Num 0"},      {105, "Num 9"},   {106, "Num *"},
          {107, "Num +"},     {109, "Num -"},     {110, "Num ."},   {111, "Num /"},
          {112, "F1"},        {123, "F12"},       {144, "N-Lock"},  {145, "S-Lock"},
          {255, "Power"},     {186, ";"},         {187, "="},       {188, "<"},
          {189, "-"},         {190, ">"},         {191, "/"},       {192, "`"},
          {219, "["},         {220, "\\"},        {221, "]"},       {222, "'"},
          {65, "A"},          {90, "Z"},          {48, "0"},        {57, "9"},
          {124, "|"},  // F13 and above have no name: the character of the code
      };
  for (const auto& [code, name] : cases) EXPECT_EQ(KeyName(code), name) << code;
}

TEST(HotKeyText, Cases) {
  EXPECT_EQ(HotKeyText({88, 1, 1, 0, 0}), "Ctrl + Alt + X");
  EXPECT_EQ(HotKeyText({116, 0, 0, 0, 0}), "F5");
  // Without a key the modifiers do not count: the text is "None" even with all four set.
  EXPECT_EQ(HotKeyText({0, 1, 1, 1, 1}), "None");
  EXPECT_EQ(HotKeyText({112, 1, 1, 1, 1}), "Ctrl + Alt + Shift + Win + F1");
  EXPECT_EQ(HotKeyText({112, 0, 0, 1, 1}), "Shift + Win + F1");
}

// The hot-key field: each row is a key event and the text it leaves.
struct TKeyEvent {
  bool Down;
  uint16_t Key;
  const char* Text;
};

// The record is changed in place, so a second call goes on from where the first ended. The
// counter, from 0, names the event that failed.
void RunSequence(THotKeyRec& rec, std::initializer_list<TKeyEvent> events) {
  int n = 0;
  for (const TKeyEvent& e : events) {
    const std::string text = e.Down ? HotKeyKeyDown(e.Key, rec) : HotKeyKeyUp(e.Key, rec);
    EXPECT_EQ(text, e.Text) << "event " << n << (e.Down ? " down " : " up ") << e.Key;
    ++n;
  }
}

// A key is named on its release, not on its press: X stays out of the text until its up event.
// Once it is in, releasing the modifiers changes nothing.
TEST(HotKeyField, SequencesFromTheTable) {
  THotKeyRec rec;
  RunSequence(rec, {{true, 17, "Ctrl +  "},
                    {true, 18, "Ctrl + Alt +  "},
                    {true, 88, "Ctrl + Alt +  "},
                    {false, 88, "Ctrl + Alt + X"},
                    {false, 18, "Ctrl + Alt + X"},
                    {false, 17, "Ctrl + Alt + X"}});
  EXPECT_EQ(EncodeHotKey(rec), 3088);
  // The record still holds the finished Ctrl + Alt + X; pressing Shift has to start a new
  // combination, not add to the old one.
  RunSequence(rec, {{true, 16, "Shift +  "},
                    {true, 112, "Shift +  "},
                    {false, 112, "Shift + F1"},
                    {false, 16, "Shift + F1"}});
  EXPECT_EQ(EncodeHotKey(rec), 4112);
  RunSequence(rec, {{true, 116, " "}, {false, 116, "F5"}});
  EXPECT_EQ(EncodeHotKey(rec), 116);
  RunSequence(rec, {{true, 8, " "}, {false, 8, "None"}});
  EXPECT_EQ(EncodeHotKey(rec), 0);

  // A modifier released before any key was pressed leaves nothing behind, so the text returns to
  // "None" and the code to 0.
  THotKeyRec lone;
  RunSequence(lone, {{true, 17, "Ctrl +  "}, {false, 17, "None"}});
  EXPECT_EQ(EncodeHotKey(lone), 0);

  // Releasing one of two held modifiers takes away just that one.
  THotKeyRec twoModifiers;
  RunSequence(twoModifiers, {{true, 17, "Ctrl +  "},
                             {true, 18, "Ctrl + Alt +  "},
                             {false, 17, "Alt +  "},
                             {false, 18, "None"}});
  EXPECT_EQ(EncodeHotKey(twoModifiers), 0);
}

TEST(HotKeyField, WindowsKeysAndReplacements) {
  THotKeyRec rec;
  // The right Windows key sets the same flag as the record's last field, and the flag stays after
  // the key is let go.
  RunSequence(rec, {{true, 92, "Win +  "},
                    {true, 65, "Win +  "},
                    {false, 65, "Win + A"},
                    {false, 92, "Win + A"}});
  EXPECT_EQ(rec, (THotKeyRec{65, 0, 0, 0, 1}));
  // A plain key after a combination with modifiers replaces it.
  RunSequence(rec, {{true, 66, " "}, {false, 66, "B"}});
  EXPECT_EQ(rec, (THotKeyRec{66, 0, 0, 0, 0}));
  ClearHotKey(rec);
  EXPECT_EQ(rec, THotKeyRec{});
}

TEST(Cp1252, RoundTrip) {
  // The byte 80 is the euro sign in Windows-1252 but a control code in Latin-1, so it tells the
  // two apart: it must become E2 82 AC.
  const std::string bytes = "Caf\xE9 au lait \xB7 7 Uhr \x80";
  const std::string utf8 = Cp1252ToUtf8(bytes);
  EXPECT_EQ(utf8, "Caf\xC3\xA9 au lait \xC2\xB7 7 Uhr \xE2\x82\xAC");
  EXPECT_TRUE(IsValidUtf8(utf8));
  // The byte E9 opens a three-byte sequence in UTF-8, but a space follows it, so the original
  // bytes are not valid.
  EXPECT_FALSE(IsValidUtf8(bytes));
  std::string back;
  EXPECT_TRUE(Utf8ToCp1252(utf8, back));
  EXPECT_EQ(back, bytes);
  EXPECT_FALSE(Utf8ToCp1252("\xE6\x97\xA5", back));  // no Windows-1252 form
  // One character of three bytes leaves one question mark, and the earlier contents of the output
  // are replaced, not extended.
  EXPECT_EQ(back, "?");
}

}  // namespace
