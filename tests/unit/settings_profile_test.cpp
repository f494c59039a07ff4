// The Windows profile-file conventions: lookups, value rules, numbers, layout of writes and
// the file's encoding.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "gen_func.h"
#include "profile_file.h"

namespace {

// Checks how TProfileFile reads, changes and serializes Windows profile text, mostly through
// tables of byte strings passed to FromBytes. The read tests compare ReadRaw with an optional, so
// a missing key (nullopt) and an empty value stay apart. The write tests change a parsed file and
// compare Serialize byte for byte, which also covers line ends, blank lines and lines that had to
// stay as they were. The encoding tests rely on values coming out as UTF-8 even when the file's
// bytes are in the Windows code page. Nothing is saved to disk; fixtures are only read.
const std::string kFixtures = std::string(DAWNROOK_FIXTURES) + "/windows-profile/";

// Opens in binary mode so that CR, LF and code page bytes arrive unaltered. A file that can't be
// opened fails the test without stopping it, and the result is then an empty string.
std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  EXPECT_TRUE(in) << path;
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// FromBytes gets the bytes and no path, so a test may change the result without touching the
// fixture.
TProfileFile Fixture(const std::string& name) {
  return TProfileFile::FromBytes(ReadBytes(kFixtures + name));
}

TEST(ProfileRead, HandEditedFileReadsAsWindowsReadsIt) {
  const TProfileFile file = Fixture("hand-edited.cfg");
  std::istringstream expected(ReadBytes(kFixtures + "expected.txt"));
  std::string line;
  int rows = 0;
  while (std::getline(expected, line)) {
    if (line.empty() || line[0] == '#') continue;
    // section | key | value, the value running to the end of the line
    const size_t first = line.find(" | ");
    // In a row without any separator first is npos and first + 3 wraps round to 2; this search
    // then finds nothing either, so the assert below catches that row too.
    const size_t second = line.find(" | ", first + 3);
    ASSERT_NE(second, std::string::npos) << line;
    const std::string section = line.substr(0, first);
    const std::string key = line.substr(first + 3, second - first - 3);
    const std::string value = line.substr(second + 3);
    const auto got = file.ReadRaw(section, key);
    // A row whose value is empty expects a key that exists with an empty value; only this marker
    // expects no key at all.
    if (value == "<missing>") {
      EXPECT_FALSE(got.has_value()) << section << "." << key << " read as " << got.value_or("");
    } else {
      EXPECT_EQ(got, std::optional<std::string>(value)) << section << "." << key;
    }
    ++rows;
  }
  // Without the count, a shortened expected.txt would pass with fewer rows checked. Change it
  // together with the rows of that file.
  EXPECT_EQ(rows, 22);
}

// One lookup in one parsed file. Section and Key go to ReadRaw exactly as written here, so blanks
// and case in them are part of the case.
struct TReadCase {
  const char* Name;
  std::string Bytes;
  const char* Section;
  const char* Key;
  std::optional<std::string> Expected;
};

// A last line without a line end has a rule of its own: "k=" or "k= \t" there counts as missing,
// while "k=\"\"" gives an empty value, and a final CR is enough to make "k=" an empty value as
// well. The section is chosen before the key: with x in [A] and k in a later [a], looking up k in
// A finds nothing, because the second section is not searched.
TEST(ProfileRead, LineEndsNamesAndQuotes) {
  // Blanks around a value go first, then one matching pair of quotes, and what was inside stays as
  // it is. So = " v " gives v with a blank on each side, and ""v"" gives "v" still in quotes.
  const TReadCase cases[] = {
      {"LF", "[A]\nk=v\nl=w\n", "A", "l", "w"},
      {"CRLF", "[A]\r\nk=v\r\nl=w\r\n", "A", "k", "v"},
      {"mixed line ends", "[A]\r\nk=v\nl=w\r\n", "A", "l", "w"},
      {"lone CR stays in the value", "[A]\nk=a\rb\n", "A", "k", "a\rb"},
      {"section case", "[SeCtIoN]\nk=v\n", "section", "k", "v"},
      {"key case", "[A]\nKeY=v\n", "A", "kEy", "v"},
      {"blanks and tabs around names", " \t[ \tA \t] \t\n \tk \t= \tv \t\n", "A", "k", "v"},
      {"caller's blanks", "[A]\nk=v\n", " A ", " k ", "v"},
      {"text after the bracket", "[A] junk\nk=v\n", "A", "k", "v"},
      {"no bracket: not a section", "[A\nk=v\n", "A", "k", std::nullopt},
      {"before any section", "k=v\n[A]\n", "A", "k", std::nullopt},
      {"line without =", "[A]\nk\n", "A", "k", std::nullopt},
      {"first key wins", "[A]\nk=1\nK=2\n", "A", "k", "1"},
      {"first section wins", "[A]\nx=1\n[a]\nk=2\n", "A", "k", std::nullopt},
      {"= inside the value", "[A]\nk=a=b\n", "A", "k", "a=b"},
      {"double quotes", "[A]\nk=\"v w\"\n", "A", "k", "v w"},
      {"single quotes", "[A]\nk='v'\n", "A", "k", "v"},
      {"blanks inside quotes kept", "[A]\nk= \" v \" \n", "A", "k", " v "},
      {"one pair only", "[A]\nk=\"\"v\"\"\n", "A", "k", "\"v\""},
      {"unmatched quotes kept", "[A]\nk=\"v'\n", "A", "k", "\"v'"},
      {"a lone quote kept", "[A]\nk=\"\n", "A", "k", "\""},
      {"empty quotes", "[A]\nk=\"\"\n", "A", "k", ""},
      {"empty value", "[A]\nk=\r\n", "A", "k", ""},
      {"last line without line end", "[A]\r\nk=v", "A", "k", "v"},
      {"empty last line without line end", "[A]\r\nk=", "A", "k", std::nullopt},
      {"blank last line without line end", "[A]\r\nk= \t", "A", "k", std::nullopt},
      {"quoted empty last line", "[A]\r\nk=\"\"", "A", "k", ""},
      {"CR at the very end", "[A]\nk=6\r", "A", "k", "6"},
      {"empty last line with a CR", "[A]\nk=\r", "A", "k", ""},
      {"earlier key beats the last line", "[A]\r\nk=1\r\nk=", "A", "k", "1"},
      {"UTF-8 name", "[A]\nk=Caf\xC3\xA9\n", "A", "k", "Caf\xC3\xA9"},
  };
  for (const TReadCase& c : cases) {
    const TProfileFile file = TProfileFile::FromBytes(c.Bytes);
    EXPECT_EQ(file.ReadRaw(c.Section, c.Key), c.Expected) << c.Name;
  }
}

TEST(ProfileRead, TextIsCutAt2047Characters) {
  const std::string ascii(3000, 'a');
  EXPECT_EQ(TProfileFile::FromBytes("[A]\nk=" + ascii + "\n").ReadRaw("A", "k"),
            std::string(2047, 'a'));

  std::string accents;
  for (int i = 0; i < 2100; ++i) accents += "\xC3\xA9";  // é, two bytes each
  const auto cut = TProfileFile::FromBytes("[A]\nk=" + accents + "\n").ReadRaw("A", "k");
  ASSERT_TRUE(cut.has_value());
  // The limit counts characters, so 2047 of them take 4094 bytes here. A limit of 2047 bytes would
  // keep 1023 whole characters and half of the next, which the UTF-8 check below would also catch.
  EXPECT_EQ(*cut, accents.substr(0, 2 * 2047));
  EXPECT_TRUE(IsValidUtf8(*cut));

  // A file in the Windows code page counts the same characters.
  const auto cp = TProfileFile::FromBytes("[A]\nk=" + std::string(3000, '\xE9') + "\n");
  EXPECT_EQ(cp.ReadRaw("A", "k"), accents.substr(0, 2 * 2047));
}

// Decimal text may have a sign and must fit in int32_t. Hex after 0x, 0X or $ takes no sign and is
// read as a 32-bit pattern, so 0xFFFFFFFF is -1 and 0x80000000 is INT32_MIN. Leading zeros do not
// count towards the size: 0x0000000000ff is 255, but 0x100000000 needs 33 bits and is refused. The
// whole text must be a number; even a leading blank makes it invalid.
TEST(ProfileInt, ParsesTheProgramsNumberRules) {
  const std::pair<const char*, std::optional<int32_t>> cases[] = {
      {"0", 0},
      {"42", 42},
      {"+7", 7},
      {"-300", -300},
      {"-0", 0},
      {"00012", 12},
      {"2147483647", 2147483647},
      {"-2147483648", INT32_MIN},
      {"2147483648", std::nullopt},
      {"-2147483649", std::nullopt},
      {"99999999999999999999", std::nullopt},
      {"0x20", 32},
      {"0X20", 32},
      {"0x7fffffff", 2147483647},
      {"0xFFFFFFFF", -1},
      {"0x80000000", INT32_MIN},
      {"0x0000000000ff", 255},
      {"0x100000000", std::nullopt},
      {"$1074", 0x1074},
      {"$ff", 255},
      {"$FFFFFFFF", -1},
      {"0x", std::nullopt},
      {"0x1g", std::nullopt},
      {"$", std::nullopt},
      {"$-1", std::nullopt},
      {"-0x10", std::nullopt},
      {"-$10", std::nullopt},
      {"", std::nullopt},
      {"-", std::nullopt},
      {"+", std::nullopt},
      {"abc", std::nullopt},
      {"12abc", std::nullopt},
      {"1 2", std::nullopt},
      {" 5", std::nullopt},
      {"1.5", std::nullopt},
  };
  for (const auto& [text, expected] : cases) {
    EXPECT_EQ(ParseProfileInt(text), expected) << '"' << text << '"';
  }
}

TEST(ProfileInt, MissingEmptyOrGarbageGivesTheDefault) {
  // None of the stored numbers is 5, so a 5 below can only be the default.
  const TProfileFile file = TProfileFile::FromBytes(
      "[A]\nempty=\nword=yes\nhex=0x20\nquoted=\"12\"\nzero=0\nseven=7\nbig=99999999999\n");
  EXPECT_EQ(file.ReadInteger("A", "missing", 5), 5);
  EXPECT_EQ(file.ReadInteger("B", "hex", 5), 5);
  EXPECT_EQ(file.ReadInteger("A", "empty", 5), 5);
  EXPECT_EQ(file.ReadInteger("A", "word", 5), 5);
  EXPECT_EQ(file.ReadInteger("A", "big", 5), 5);
  EXPECT_EQ(file.ReadInteger("A", "hex", 5), 32);
  // The quotes are gone before the text is parsed as a number.
  EXPECT_EQ(file.ReadInteger("A", "quoted", 5), 12);
  // Bool is an Int with the default 1 or 0; any number but 0 is true.
  EXPECT_TRUE(file.ReadBool("A", "missing", true));
  EXPECT_FALSE(file.ReadBool("A", "missing", false));
  EXPECT_TRUE(file.ReadBool("A", "word", true));
  EXPECT_FALSE(file.ReadBool("A", "empty", false));
  EXPECT_FALSE(file.ReadBool("A", "zero", true));
  EXPECT_TRUE(file.ReadBool("A", "seven", false));
  EXPECT_EQ(file.ReadString("A", "missing", "def"), "def");
  // An empty value counts as present for a string, although ReadInteger falls back to its default
  // for the same key.
  EXPECT_EQ(file.ReadString("A", "empty", "def"), "");
}

TEST(ProfileWrite, UnchangedFilesKeepTheirBytes) {
  for (const char* name :
       {"hand-edited.cfg", "written-by-windows.cfg", "cp1252-name.cfg", "with-new-options.cfg"}) {
    EXPECT_EQ(Fixture(name).Serialize(), ReadBytes(kFixtures + name)) << name;
  }
  for (const std::string bytes :
       {"", "\n", "\r\n\r\n", "x", "[A]", "[A]\rk=v\r", "\r\r", "\xEF\xBB\xBF"}) {
    EXPECT_EQ(TProfileFile::FromBytes(bytes).Serialize(), bytes);
  }
}

// One WriteString call applied to Before; After is the whole serialized file, not just the changed
// line.
struct TWriteCase {
  const char* Name;
  std::string Before;
  const char* Section;
  const char* Key;
  const char* Value;
  std::string After;
};

// A rewritten line takes the caller's spelling and loses its blanks: " x = 1 " written as X
// becomes "X=5". A new key goes after the last non-blank line of the first matching section, so
// the blank lines before the next section stay where they were. Added lines follow the file's own
// line end, and an empty file gets CRLF. A value with outer blanks or its own pair of quotes is
// wrapped in double quotes, because reading strips one pair.
TEST(ProfileWrite, ChangesOnlyTheLinesItMust) {
  const TWriteCase cases[] = {
      {"changed key rewritten in place", "; note\r\n[A]\r\n x = 1 \r\ny=2\r\n", "a", "X", "5",
       "; note\r\n[A]\r\nX=5\r\ny=2\r\n"},
      {"first of duplicate keys", "[A]\nk=1\nk=2\n", "A", "k", "3", "[A]\nk=3\nk=2\n"},
      {"new key after the last non-empty line", "[A]\r\nx=1\r\n\r\n \r\n[B]\r\n", "A", "y", "2",
       "[A]\r\nx=1\r\ny=2\r\n\r\n \r\n[B]\r\n"},
      {"a comment counts as a line", "[A]\r\nx=1\r\n;c\r\n\r\n", "A", "y", "2",
       "[A]\r\nx=1\r\n;c\r\ny=2\r\n\r\n"},
      {"into the first of duplicate sections", "[A]\nx=1\n[B]\n[A]\nz=3\n", "A", "y", "2",
       "[A]\nx=1\ny=2\n[B]\n[A]\nz=3\n"},
      {"into an empty section", "[A]\r\n[B]\r\n", "A", "y", "2", "[A]\r\ny=2\r\n[B]\r\n"},
      {"new section at the end", "[A]\r\nx=1\r\n\r\n", "B", "y", "2",
       "[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n"},
      {"new file", "", "B", "y", "2", "[B]\r\ny=2\r\n"},
      {"LF file stays LF", "[A]\nx=1\n", "B", "y", "2", "[A]\nx=1\n[B]\ny=2\n"},
      {"line end added before a new section", "[A]\nx=1", "B", "y", "2", "[A]\nx=1\n[B]\ny=2\n"},
      {"line end added before a new key", "[A]\r\nx=1", "A", "y", "2", "[A]\r\nx=1\r\ny=2\r\n"},
      {"CR at the very end becomes the file's line end", "[A]\nx=1\r", "B", "y", "2",
       "[A]\nx=1\n[B]\ny=2\n"},
      {"CRs at the very end become the file's line end", "\n\r\r", "B", "y", "2", "\n\n[B]\ny=2\n"},
      {"empty last line without line end rewritten", "[A]\r\nVisible=", "A", "visible", "0",
       "[A]\r\nvisible=0\r\n"},
      {"lines before any section untouched", "k=1\r\n", "A", "k", "2", "k=1\r\n[A]\r\nk=2\r\n"},
      {"value with padding quoted", "[A]\n", "A", "k", " x ", "[A]\nk=\" x \"\n"},
      {"quoted value quoted again", "[A]\n", "A", "k", "'x'", "[A]\nk=\"'x'\"\n"},
      {"inner quotes unchanged", "[A]\n", "A", "k", "say \"hi\" now", "[A]\nk=say \"hi\" now\n"},
      {"line break in a value", "[A]\n", "A", "k", "a\nb", "[A]\nk=a b\n"},
  };
  for (const TWriteCase& c : cases) {
    TProfileFile file = TProfileFile::FromBytes(c.Before);
    file.WriteString(c.Section, c.Key, c.Value);
    EXPECT_EQ(file.Serialize(), c.After) << c.Name;
  }
}

TEST(ProfileWrite, WrittenValuesReadBackUnchanged) {
  for (const std::string value :
       {"", " ", "  lead", "trail\t", "\"q\"", "'q'", "\"", "\"\"", "a\rb", "end\r", "x=y",
        "[not a section]", ";not a comment", "Caf\xC3\xA9 \xE2\x82\xAC"}) {
    // The three starts make the write create the section, add the key to an existing section, and
    // rewrite a last line that has no line end.
    for (const std::string before : {"", "[A]\n", "[A]\r\nk=old"}) {
      TProfileFile file = TProfileFile::FromBytes(before);
      file.WriteString("A", "k", value);
      // A line after k shows whether a value such as "end\r" or "[not a section]" disturbs what
      // follows it.
      file.WriteString("A", "after", "1");
      // Parsing the serialized bytes again tests what a later load would see, not what the object
      // still holds in memory.
      const TProfileFile again = TProfileFile::FromBytes(file.Serialize());
      EXPECT_EQ(again.ReadRaw("A", "k"), value) << '"' << value << "\" into \"" << before << '"';
      EXPECT_EQ(again.ReadRaw("A", "after"), "1");
    }
  }
}

TEST(ProfileWrite, NumbersAndBools) {
  TProfileFile file = TProfileFile::FromBytes("");
  // The magnitude of INT32_MIN does not fit in int32_t, so code that negates first and then prints
  // would fail here.
  file.WriteInteger("A", "min", INT32_MIN);
  file.WriteInteger("A", "neg", -300);
  file.WriteBool("A", "yes", true);
  file.WriteBool("A", "no", false);
  EXPECT_EQ(file.Serialize(), "[A]\r\nmin=-2147483648\r\nneg=-300\r\nyes=1\r\nno=0\r\n");
  EXPECT_EQ(file.ReadInteger("A", "min", 0), INT32_MIN);
}

TEST(ProfileWrite, EraseSectionRemovesEverySectionOfThatName) {
  // The three sections differ in case, and the last one ends without a line end.
  TProfileFile file = TProfileFile::FromBytes(
      "; top\r\n[Alarms]\r\nCount=3\r\n0Caption=a\r\n[Keep]\r\nk=1\r\n\r\n"
      "[ALARMS]\r\n5Time=07:00\r\n[Tail]\r\nt=2\r\n[alarms]\r\nx=1");
  file.EraseSection("Alarms");
  // The blank line before [ALARMS] belongs to [Keep], so it stays.
  EXPECT_EQ(file.Serialize(), "; top\r\n[Keep]\r\nk=1\r\n\r\n[Tail]\r\nt=2\r\n");
  EXPECT_FALSE(file.ReadRaw("Alarms", "Count").has_value());
  // With every section of that name gone, the write starts a new one at the end of the file.
  file.WriteInteger("Alarms", "Count", 0);
  EXPECT_EQ(file.Serialize(),
            "; top\r\n[Keep]\r\nk=1\r\n\r\n[Tail]\r\nt=2\r\n[Alarms]\r\nCount=0\r\n");
  file.EraseSection("Missing");
  EXPECT_EQ(file.ReadRaw("Tail", "t"), "2");
}

// Names lose their blanks but keep their case. A line starting with a semicolon still yields a
// name if it has an equals sign, so ";c" is listed, while "no key" is not. The second [A] is
// ignored, which leaves out d.
TEST(ProfileWrite, KeyNamesInFileOrder) {
  const TProfileFile file =
      TProfileFile::FromBytes("[A]\n b =1\nA=2\nB=3\n;c=4\nno key\n[A]\nd=5\n");
  EXPECT_EQ(file.KeyNames("a"), (std::vector<std::string>{"b", "A", ";c"}));
  EXPECT_TRUE(file.KeyNames("none").empty());
}

// UTF-8 form of the fixture's 0Caption; the é and the middle dot take two bytes each.
const std::string kCafeUtf8 = "Caf\xC3\xA9 au lait \xC2\xB7 7 Uhr";

TEST(ProfileEncoding, WindowsCodePageFileLoadsAndKeepsItsBytes) {
  const std::string bytes = ReadBytes(kFixtures + "cp1252-name.cfg");
  // If the fixture were valid UTF-8, the code page path would not be tested at all.
  ASSERT_FALSE(IsValidUtf8(bytes));
  TProfileFile file = TProfileFile::FromBytes(bytes);
  EXPECT_EQ(file.ReadRaw("Alarms", "0Caption"), kCafeUtf8);

  // A change in the code page keeps the file in it.
  file.WriteString("Alarms", "1Caption", "\xE2\x82\xAC 5 \xC3\xBC");  // "€ 5 ü"
  const std::string written = file.Serialize();
  // This expects the new line straight after the old bytes, so the fixture must end with a line
  // end and have [Alarms] last, with no blank lines after it.
  EXPECT_EQ(written, bytes + "1Caption=\x80 5 \xFC\r\n");
  EXPECT_EQ(TProfileFile::FromBytes(written).ReadRaw("Alarms", "1Caption"),
            "\xE2\x82\xAC 5 \xC3\xBC");
}

TEST(ProfileEncoding, CharacterOutsideTheCodePageSwitchesTheFileToUtf8) {
  TProfileFile file = Fixture("cp1252-name.cfg");
  file.WriteString("Alarms", "1Caption", "\xE6\x97\xA5\xE6\x9C\xAC");  // two CJK characters
  const std::string written = file.Serialize();
  EXPECT_TRUE(IsValidUtf8(written));
  const TProfileFile again = TProfileFile::FromBytes(written);
  // The older caption must be converted along with the new one, or the file would mix two
  // encodings.
  EXPECT_EQ(again.ReadRaw("Alarms", "0Caption"), kCafeUtf8);
  EXPECT_EQ(again.ReadRaw("Alarms", "1Caption"), "\xE6\x97\xA5\xE6\x9C\xAC");
}

TEST(ProfileEncoding, CodePageTextThatWouldPassForUtf8IsNotMisread) {
  // The only byte that is not UTF-8 goes; the rest ("Ã©" in the code page) looks like "é".
  TProfileFile file = TProfileFile::FromBytes("[A]\r\nx=\xC3\xA9\r\n[B]\r\ny=\xFF\r\n");
  // The \xFF in [B] makes the whole file code page text, so \xC3 and \xA9 are two characters, each
  // two bytes long in UTF-8.
  ASSERT_EQ(file.ReadRaw("A", "x"), "\xC3\x83\xC2\xA9");
  file.EraseSection("B");
  // Written back in the code page, the remaining bytes would be valid UTF-8 and load as a single
  // é. Only the reloaded value is checked, not the bytes that achieve it.
  EXPECT_EQ(TProfileFile::FromBytes(file.Serialize()).ReadRaw("A", "x"), "\xC3\x83\xC2\xA9");
}

TEST(ProfileEncoding, ByteOrderMarkIsNotPartOfTheFirstSection) {
  const std::string bytes = "\xEF\xBB\xBF[OSD]\r\nEnable=0\r\n";
  TProfileFile file = TProfileFile::FromBytes(bytes);
  // With the mark left on the first line, that line would not begin with a bracket and the section
  // would not be found.
  EXPECT_EQ(file.ReadRaw("OSD", "Enable"), "0");
  file.WriteBool("OSD", "Enable", true);
  EXPECT_EQ(file.Serialize(), "\xEF\xBB\xBF[OSD]\r\nEnable=1\r\n");
}

TEST(ProfileEncoding, ValueThatIsNotUtf8IsTakenAsCodePage) {
  TProfileFile file = TProfileFile::FromBytes("");
  // \xE9 with nothing after it is not valid UTF-8, so it is read as the code page's é and stored
  // as \xC3\xA9.
  file.WriteString("A", "k", "Caf\xE9");
  EXPECT_EQ(file.ReadRaw("A", "k"), "Caf\xC3\xA9");
  EXPECT_TRUE(IsValidUtf8(file.Serialize()));
}

}  // namespace
