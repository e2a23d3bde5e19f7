#pragma once

#include "legal/LegalSection.h"

namespace kv::legal {

// The texts the legal pages show while the server's text is pending, when it fails, or
// when it has none for the language. English, or Arabic for every other language.
[[nodiscard]] const std::vector<LegalSection>& builtInAbout(bool english);
[[nodiscard]] const std::vector<FaqItem>& builtInFaq(bool english);
[[nodiscard]] const std::vector<LegalSection>& builtInPrivacy(bool english);
[[nodiscard]] const std::vector<LegalSection>& builtInTerms(bool english);

}  // namespace kv::legal
