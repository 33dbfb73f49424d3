/*
 * Supplies the page's half of the bridge as one script text, with the drag listener put in at a
 * marker when it is allowed. In the page, invoke and emit wrap their data as JSON text, post it to
 * the native handler and settle a promise from the reply. Events travel the other way through
 * __vudiDeliver to callbacks kept per event name.
 */
#include "shell/bridge_script.hpp"

namespace vudi::shell {
namespace {

// The script does nothing without the native handler or when a bridge already exists, so running
// it twice keeps the first one's listeners. The name handlers.vudi must match kBridgeHandlerName.
// Omitted arguments are sent as '{}', but a value JSON.stringify cannot express, such as a
// function, goes as 'null'. deliver walks a copy of the set, so a callback may unlisten meanwhile,
// and an error in one callback is thrown again from a timer so that the others still run.
constexpr const char* kBridge = R"js((() => {
  'use strict';
  const handlers = window.webkit && window.webkit.messageHandlers;
  const handler = handlers && handlers.vudi;
  if (!handler || window.vudiBridge) return;
  const post = handler.postMessage.bind(handler);
  const listeners = new Map();
  const isBytes = (v) => v instanceof ArrayBuffer || ArrayBuffer.isView(v);

  // Host text is read with every "__proto__" key left out, so none becomes a prototype later.
  const read = (text) => JSON.parse(text, (key, value) => (key === '__proto__' ? undefined : value));

  const send = (message) => post(JSON.stringify(message)).then((text) => {
    const reply = read(text);
    if (reply.ok) return reply.value;
    throw reply.error;
  });

  function invoke(name, args) {
    if (typeof name !== 'string') return Promise.reject('Command ' + String(name) + ' not found');
    if (isBytes(args)) return send({ kind: 'invoke', name, bytes: true });
    let text;
    try {
      text = args === undefined ? '{}' : JSON.stringify(args);
    } catch (error) {
      return Promise.reject('the arguments could not be sent: ' + String(error));
    }
    return send({ kind: 'invoke', name, args: text === undefined ? 'null' : text });
  }

  function listen(event, callback) {
    const key = String(event);
    let set = listeners.get(key);
    if (!set) listeners.set(key, (set = new Set()));
    set.add(callback);
    return Promise.resolve(() => { set.delete(callback); });
  }

  function emit(event, payload, target) {
    let text;
    try {
      text = payload === undefined ? 'null' : JSON.stringify(payload);
    } catch (error) {
      return Promise.reject('the payload could not be sent: ' + String(error));
    }
    return send({ kind: 'emit', event: String(event), payload: text === undefined ? 'null' : text,
                  target: target === undefined ? null : target });
  }

  function deliver(event, text) {
    const set = listeners.get(event);
    if (!set) return;
    let payload;
    try { payload = read(text); } catch { return; }
    for (const callback of [...set]) {
      try { callback(payload, event); } catch (error) { setTimeout(() => { throw error; }); }
    }
  }

  const freeze = (name, value) => Object.defineProperty(window, name,
    { value, writable: false, configurable: false, enumerable: false });
  freeze('vudiBridge', Object.freeze({ invoke, listen, emit }));
  freeze('__vudiDeliver', deliver);
  @DRAG@
})();
)js";

// Uses send from the surrounding script, so it works only when placed inside it. Only the main
// mouse button drags, and a press on a control within the region is left to that control. A
// control that merely encloses the region does not stop the drag, because region.contains is then
// false. The final true selects the capture phase, ahead of handlers on the pressed element.
constexpr const char* kDrag = R"js(
  document.addEventListener('mousedown', (e) => {
    if (e.button !== 0 || !(e.target instanceof Element)) return;
    const region = e.target.closest('[data-drag-region]');
    if (!region) return;
    const control = e.target.closest('button, a, input, select, textarea, label, [role="button"], [contenteditable]');
    if (control && region.contains(control)) return;
    e.preventDefault();
    send({ kind: 'drag' }).catch(() => {});
  }, true);
)js";

}  // namespace

std::string bridge_user_script(bool window_dragging) {
  std::string script = kBridge;
  const std::string marker = "@DRAG@";
  // The marker must stay in kBridge: without it find gives npos and replace throws. When dragging
  // is off it is replaced by nothing, since the bare marker would be a syntax error in the page.
  script.replace(script.find(marker), marker.size(), window_dragging ? kDrag : "");
  return script;
}

}  // namespace vudi::shell
