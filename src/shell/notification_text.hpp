#pragma once
// The page's notification texts carry outside text (product titles, store and customer
// names). Desktop notification daemons read the body (and some the title) as markup, where
// "<", ">" and "&" start tags and entities: a product title could show as a live link or
// bold text, and a bare "&" makes the whole body unreadable. So both go out escaped.
#include <string>
#include <string_view>

namespace vudi::shell {

/** The text with "&", "<" and ">" written as entities. */
std::string escape_markup_text(std::string_view text);

}  // namespace vudi::shell
