// The reading rules of every text data file of the game.
//
// A file is read whole into memory and then consumed with the primitives the
// loaders use: numbers separated by blanks, tabs and line ends; single
// characters; the rest of a line; skipping to the next line. Lines end with
// LF or CR LF. Numbers always use '.' as the decimal separator.
//
// Once a read fails (end of data, a malformed number) the file stays failed:
// every later read returns false, so a loader can check once at the end or
// after each step, as its format requires.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class TextFile {
 public:
  // Opens a game path ('\' separators, any letter case). False when the file
  // cannot be read; the object is then failed.
  bool Open(std::string_view gamePath);
  // Uses the given bytes as the file's content (tests, in-memory data).
  void OpenBytes(std::string_view content);

  bool Failed() const { return failed_; }
  // True when the position is at the end of the data.
  bool AtEnd() const { return pos_ >= data_.size(); }

  // Discards the rest of the current line, including its line end.
  void NextLine();
  // Skips blanks, tabs and line ends (every byte of code 32 or less), reads
  // the following run of non-blank characters and converts it with ParseInt /
  // ParseFloat. The character after the number is not consumed. A malformed
  // number (or, for ReadFloat, one beyond the float range) or the end of the
  // data fails the file; `value` is then left unchanged.
  bool ReadInt(int32_t& value);
  bool ReadFloat(float& value);
  // Exactly one character, no skipping. At a line end it gives the line end's
  // first byte (LF, or the CR of CR LF) but stays in front of the line end,
  // so that a following NextLine goes to the next line in LF and CR LF files
  // alike. Fails at the end of the data.
  bool ReadChar(char& c);
  // All characters up to (not including) the line end; the line end stays.
  // At the end of the data this is an empty text (a last line need not end
  // with a line end); false only when the file has already failed.
  bool ReadRestOfLine(std::string& line);
  // The rest of the current line, then moves past its line end. False at the
  // end of the data (an empty last line after a final line end is not a line)
  // and when the file has already failed.
  bool ReadLine(std::string& line);

 private:
  bool ReadToken(std::string_view& token);

  std::string data_;
  size_t pos_ = 0;
  bool failed_ = false;
};
