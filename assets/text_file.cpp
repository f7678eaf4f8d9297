#include "assets/text_file.h"

#include <cmath>
#include <cfloat>
#include <vector>

#include "assets/text_utils.h"
#include "platform/files.h"

namespace {
// Space, tab, CR, LF and the other control bytes separate numbers. Bytes
// above 127 are code page 1250 letters, never blanks.
bool IsBlank(char c) { return static_cast<unsigned char>(c) <= 32; }
}  // namespace

bool TextFile::Open(std::string_view gamePath) {
  std::vector<uint8_t> bytes;
  pos_ = 0;
  if (!ReadWholeFile(gamePath, bytes)) {
    data_.clear();
    failed_ = true;
    return false;
  }
  data_.assign(bytes.begin(), bytes.end());
  failed_ = false;
  return true;
}

void TextFile::OpenBytes(std::string_view content) {
  data_.assign(content);
  pos_ = 0;
  failed_ = false;
}

void TextFile::NextLine() {
  size_t end = data_.find('\n', pos_);
  pos_ = end == std::string::npos ? data_.size() : end + 1;
}

bool TextFile::ReadToken(std::string_view& token) {
  if (failed_) return false;
  while (pos_ < data_.size() && IsBlank(data_[pos_])) ++pos_;
  if (pos_ >= data_.size()) {
    failed_ = true;
    return false;
  }
  size_t start = pos_;
  while (pos_ < data_.size() && !IsBlank(data_[pos_])) ++pos_;
  token = std::string_view(data_).substr(start, pos_ - start);
  return true;
}

bool TextFile::ReadInt(int32_t& value) {
  std::string_view token;
  if (!ReadToken(token)) return false;
  int32_t parsed = 0;
  if (!ParseInt(token, parsed)) {
    failed_ = true;
    return false;
  }
  value = parsed;
  return true;
}

bool TextFile::ReadFloat(float& value) {
  std::string_view token;
  if (!ReadToken(token)) return false;
  double parsed = 0;
  // A number too large for a float is as malformed as one that is no number.
  if (!ParseFloat(token, parsed) || std::fabs(parsed) > FLT_MAX) {
    failed_ = true;
    return false;
  }
  value = static_cast<float>(parsed);
  return true;
}

bool TextFile::ReadChar(char& c) {
  if (failed_) return false;
  if (pos_ >= data_.size()) {
    failed_ = true;
    return false;
  }
  c = data_[pos_];
  // A line end is reported but left in place for NextLine / ReadLine. Moving
  // past a lone LF would make the NextLine that usually follows skip a whole
  // line, so LF files would read differently from CR LF ones.
  bool lineEnd = c == '\n' || (c == '\r' && pos_ + 1 < data_.size() && data_[pos_ + 1] == '\n');
  if (!lineEnd) ++pos_;
  return true;
}

bool TextFile::ReadRestOfLine(std::string& line) {
  if (failed_) return false;
  size_t end = data_.find('\n', pos_);
  if (end == std::string::npos) end = data_.size();
  size_t textEnd = end;
  if (textEnd > pos_ && data_[textEnd - 1] == '\r') --textEnd;  // CR of CR LF
  line.assign(data_, pos_, textEnd - pos_);
  pos_ = textEnd;
  return true;
}

bool TextFile::ReadLine(std::string& line) {
  if (failed_) return false;
  if (pos_ >= data_.size()) {
    failed_ = true;
    return false;
  }
  ReadRestOfLine(line);
  NextLine();
  return true;
}
