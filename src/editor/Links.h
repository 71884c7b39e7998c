#pragma once
// The project's two addresses, opened by the Help menu: its web page and its
// feedback mail with the subject filled in. Both lie on the reserved example
// domain until the project has addresses of its own.
namespace brv {

inline constexpr const char* kWebPageLink = "https://bravik.example/";
inline constexpr const char* kFeedbackMailLink = "mailto:feedback@bravik.example?Subject=Bravik: ";

}  // namespace brv
