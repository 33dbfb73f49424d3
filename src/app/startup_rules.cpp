/*
 * Neither function keeps state, so they can be called in any order.
 */
#include "app/startup_rules.hpp"

#include <boost/url/parse.hpp>
#include <boost/url/url.hpp>

namespace vudi {

std::optional<std::string> with_selftest_query(std::string_view address) {
  auto parsed = boost::urls::parse_uri_reference(address);
  if (!parsed) return std::nullopt;
  boost::urls::url url(*parsed);
  // Replaces the query and keeps the rest: `a?x=1#b` becomes `a?selftest=1#b`.
  url.set_encoded_query("selftest=1");
  return std::string(url.buffer());
}

bool should_maximise(shell::Size outer, shell::Frame work_area) {
  return outer.width > work_area.width || outer.height > work_area.height;
}

}  // namespace vudi
