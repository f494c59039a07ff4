// An INI file read and written with the conventions of the Windows profile functions, so
// that config.cfg means the same on both systems.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

class TProfileFile {
 public:
  // Loads path; a missing or unreadable file reads as empty.
  explicit TProfileFile(std::string path);
  // A file held in memory only (tests, fuzzing).
  static TProfileFile FromBytes(const std::string& bytes);

  const std::string& Path() const { return FilePath; }
  // Why a file that is there could not be read, naming it ("<path>: not a regular file",
  // "cannot read <path>: Permission denied"); empty when it was read or is missing. Such a
  // file reads as empty and is never written over.
  const std::string& LoadProblem() const { return LoadError; }

  // The value as the profile functions return it, nullopt when the key is missing.
  // Names match without regard to letter case; text is UTF-8.
  std::optional<std::string> ReadRaw(const std::string& section, const std::string& key) const;
  std::string ReadString(const std::string& section, const std::string& key,
                         const std::string& def) const;
  int32_t ReadInteger(const std::string& section, const std::string& key, int32_t def) const;
  bool ReadBool(const std::string& section, const std::string& key, bool def) const;

  void WriteString(const std::string& section, const std::string& key, const std::string& value);
  void WriteInteger(const std::string& section, const std::string& key, int32_t value);
  void WriteBool(const std::string& section, const std::string& key, bool value);
  void EraseSection(const std::string& section);

  // The file's bytes as they would be written.
  std::string Serialize() const;
  // Replaces the file on disk atomically. On failure the old file stays whole and
  // error (when given) receives the reason.
  bool UpdateFile(std::string* error = nullptr) const;
  // Removes the temporaries that UpdateFile left beside the file at path when its process
  // was killed mid-write: only ours by name and owner, and only of processes that are gone.
  static void RemoveStaleTemporaries(const std::string& path);

  // The key names of the first section of that name, in file order.
  std::vector<std::string> KeyNames(const std::string& section) const;

 private:
  struct TLine {
    std::string Text;    // UTF-8, without its line end
    std::string Ending;  // "\r\n", "\n"; on the last line also CRs alone or none
  };
  struct TSection {
    bool HasHeader = false;    // false only for the lines before the first header
    std::string Name;          // lower case
    std::vector<TLine> Lines;  // Lines[0] is the header when there is one
    std::unordered_map<std::string, size_t> Keys;  // lower-case key -> its first line
    size_t LastFilled = 0;                         // the last line that is not blank
  };

  TProfileFile() = default;
  void Parse(const std::string& bytes);
  void AddLine(TSection& section, std::string text, std::string ending);
  void IndexSections();
  const TSection* FindSection(const std::string& section) const;
  void Terminate(TLine& line) const;
  void GiveLastLineAnEnding();

  std::string FilePath;
  std::string LoadError;  // why an existing file could not be read
  bool Cp1252 = false;    // the file was not valid UTF-8
  bool Bom = false;       // a UTF-8 byte-order mark led the file
  std::string Eol = "\r\n";
  std::vector<TSection> Sections;  // Sections[0] holds the lines before the first header
  std::unordered_map<std::string, size_t> SectionIndex;  // lower-case name -> first section
};

// The program's Int rule: decimal, or hexadecimal after 0x/0X (text longer than two
// characters) or $; nullopt for anything else, an empty text or a value out of range.
std::optional<int32_t> ParseProfileInt(const std::string& text);
