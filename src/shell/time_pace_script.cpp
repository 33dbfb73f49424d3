#include "shell/time_pace_script.hpp"

#include <fmt/format.h>

namespace vudi::shell {

std::string time_pace_script(int pace) {
  // Page time = the time at load + the real time since, times the pace. The frames and
  // performance.now keep real time: the page judges its drawing speed by them.
  return fmt::format(R"JS((() => {{
  const k = {};
  const RealDate = Date;
  const realNow = RealDate.now.bind(RealDate);
  const fromReal = realNow();
  const wall = () => fromReal + (realNow() - fromReal) * k;
  globalThis.Date = new Proxy(RealDate, {{
    construct: (target, args, newTarget) => Reflect.construct(target, args.length ? args : [wall()], newTarget),
    apply: () => new RealDate(wall()).toString(),
    get: (target, key) => (key === 'now' ? wall : Reflect.get(target, key)),
  }});
  const later = globalThis.setTimeout;
  const every = globalThis.setInterval;
  globalThis.setTimeout = (fn, ms, ...rest) => later(fn, (Number(ms) || 0) / k, ...rest);
  globalThis.setInterval = (fn, ms, ...rest) => every(fn, Math.max(4, Number(ms) || 0) / k, ...rest);
}})();
)JS",
                     pace);
}

}  // namespace vudi::shell
