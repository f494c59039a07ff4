#include "shown_text.h"

namespace {

TTextTranslation& Translation() {
  static TTextTranslation translation;
  return translation;
}

}  // namespace

void SetTextTranslation(TTextTranslation translation) {
  Translation() = std::move(translation);
}

std::string ShownText(const char* context, const char* source) {
  const TTextTranslation& translation = Translation();
  return translation ? translation(context, source) : std::string(source);
}

std::string FillText(std::string_view text, const std::vector<std::string>& values) {
  std::string filled;
  for (size_t i = 0; i < text.size(); ++i) {
    const size_t digit = i + 1 < text.size() ? static_cast<size_t>(text[i + 1] - '1') : 99;
    if (text[i] == '%' && digit < values.size() && digit < 9) {
      filled += values[digit];
      ++i;
    } else {
      filled += text[i];
    }
  }
  return filled;
}
