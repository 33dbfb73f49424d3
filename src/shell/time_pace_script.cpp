#include "shell/time_pace_script.hpp"

#include <fmt/format.h>

namespace vudi::shell {

std::string time_pace_script(int pace) {
  // Page time = the time at load + the real time since, times the pace.
  return fmt::format(R"JS((() => {{
  const k = {};
  const RealDate = Date;
  const realNow = RealDate.now.bind(RealDate);
  const realPerf = performance.now.bind(performance);
  const fromReal = realNow();
  const fromPerf = realPerf();
  const wall = () => fromReal + (realNow() - fromReal) * k;
  const perf = (t = realPerf()) => fromPerf + (t - fromPerf) * k;
  globalThis.Date = new Proxy(RealDate, {{
    construct: (target, args, newTarget) => Reflect.construct(target, args.length ? args : [wall()], newTarget),
    apply: () => new RealDate(wall()).toString(),
    get: (target, key) => (key === 'now' ? wall : Reflect.get(target, key)),
  }});
  performance.now = () => perf();
  const later = globalThis.setTimeout;
  const every = globalThis.setInterval;
  const frame = globalThis.requestAnimationFrame;
  globalThis.setTimeout = (fn, ms, ...rest) => later(fn, (Number(ms) || 0) / k, ...rest);
  globalThis.setInterval = (fn, ms, ...rest) => every(fn, Math.max(4, Number(ms) || 0) / k, ...rest);
  globalThis.requestAnimationFrame = (fn) => frame((t) => fn(perf(t)));
}})();
)JS",
                     pace);
}

}  // namespace vudi::shell
