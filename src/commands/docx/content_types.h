// [Content_Types].xml of a package: which content type a part has (its
// Override, else the Default of its extension, compared without regard to
// ASCII case) and declaring parts copied in from another package.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vellicor {

// How a part's content type is declared.
struct DeclaredType {
  std::string type;
  bool by_default = false;  // by the Default of its extension, not an Override
};

// The type of the part (an entry name such as "word/media/image1.png")
// declared in the content-types text, or nothing.
std::optional<DeclaredType> declared_type(std::string_view types, std::string_view part);

// The content-types text in which `part` has the type `wanted`: unchanged
// when it already has it; else a Default for the part's extension when the
// type came from a Default in its source package and the text has none for
// that extension; else an Override for the part. New elements go just
// before the last "</Types>"; without it the text is left as it is.
std::string declare_part(std::string types, std::string_view part, const DeclaredType& wanted);

}  // namespace vellicor
