// Pictograms for the event kinds and stats, drawn in a 100 x 100 box with the current
// stroke and fill styles. Each is a small function of marks; icons compose them.
export const marks = {
  cart(c) {
    c.beginPath(); c.moveTo(14, 24); c.lineTo(26, 24); c.lineTo(36, 64); c.lineTo(76, 64); c.lineTo(84, 36); c.lineTo(30, 36); c.stroke();
    dot(c, 40, 76, 6); dot(c, 72, 76, 6);
  },
  bag(c) {
    rrect(c, 24, 36, 52, 46, 8); c.fill(); c.stroke();
    c.beginPath(); c.arc(50, 36, 13, Math.PI, 0); c.stroke();
  },
  magnifier(c, x = 44, y = 44, r = 20) {
    c.beginPath(); c.arc(x, y, r, 0, Math.PI * 2); c.stroke();
    c.beginPath(); c.moveTo(x + r * 0.72, y + r * 0.72); c.lineTo(x + r * 1.75, y + r * 1.75); c.stroke();
  },
  eye(c) {
    c.beginPath(); c.moveTo(12, 50); c.quadraticCurveTo(50, 14, 88, 50); c.quadraticCurveTo(50, 86, 12, 50); c.closePath(); c.stroke();
    dot(c, 50, 50, 12);
  },
  heart(c, x = 50, y = 52, s = 1) {
    c.beginPath(); c.moveTo(x, y + 26 * s);
    c.bezierCurveTo(x - 40 * s, y - 2 * s, x - 22 * s, y - 34 * s, x, y - 14 * s);
    c.bezierCurveTo(x + 22 * s, y - 34 * s, x + 40 * s, y - 2 * s, x, y + 26 * s); c.fill(); c.stroke();
  },
  star(c, x = 50, y = 52, r = 32) {
    c.beginPath();
    for (let i = 0; i < 10; i++) { const a = -Math.PI / 2 + (i * Math.PI) / 5, rr = i % 2 ? r * 0.45 : r; c.lineTo(x + Math.cos(a) * rr, y + Math.sin(a) * rr); }
    c.closePath(); c.fill(); c.stroke();
  },
  door(c) { rrect(c, 30, 16, 40, 70, 4); c.stroke(); dot(c, 60, 52, 4); },
  arrowIn(c) { line(c, 8, 50, 46, 50); line(c, 36, 40, 46, 50); line(c, 36, 60, 46, 50); },
  arrowOut(c) { line(c, 56, 50, 94, 50); line(c, 84, 40, 94, 50); line(c, 84, 60, 94, 50); },
  box(c) { rrect(c, 22, 34, 56, 46, 5); c.fill(); c.stroke(); line(c, 22, 48, 78, 48); line(c, 50, 34, 50, 48); },
  gift(c) { rrect(c, 22, 40, 56, 42, 5); c.fill(); c.stroke(); line(c, 50, 40, 50, 82); line(c, 22, 54, 78, 54); c.beginPath(); c.ellipse(42, 33, 9, 6, 0.4, 0, Math.PI * 2); c.ellipse(58, 33, 9, 6, -0.4, 0, Math.PI * 2); c.stroke(); },
  tag(c) { c.beginPath(); c.moveTo(20, 20); c.lineTo(52, 20); c.lineTo(84, 52); c.lineTo(52, 84); c.lineTo(20, 52); c.closePath(); c.fill(); c.stroke(); dot(c, 34, 34, 5, true); },
  page(c) { rrect(c, 26, 14, 48, 72, 5); c.fill(); c.stroke(); for (let i = 0; i < 3; i++) line(c, 36, 34 + i * 14, 64, 34 + i * 14); },
  grid(c) { for (const [x, y] of [[20, 20], [54, 20], [20, 54], [54, 54]]) { rrect(c, x, y, 26, 26, 5); c.fill(); c.stroke(); } },
  funnel(c) { c.beginPath(); c.moveTo(16, 22); c.lineTo(84, 22); c.lineTo(58, 54); c.lineTo(58, 80); c.lineTo(42, 70); c.lineTo(42, 54); c.closePath(); c.fill(); c.stroke(); },
  house(c) { c.beginPath(); c.moveTo(16, 50); c.lineTo(50, 20); c.lineTo(84, 50); c.stroke(); rrect(c, 26, 46, 48, 38, 3); c.fill(); c.stroke(); rrect(c, 44, 60, 12, 24, 2); c.stroke(); },
  bolt(c, x = 0, y = 0, s = 1) { c.beginPath(); [[56, 10], [30, 54], [48, 54], [40, 90], [70, 42], [52, 42], [62, 10]].forEach(([a, b]) => c.lineTo(x + a * s, y + b * s)); c.closePath(); c.fill(); c.stroke(); },
  cross(c, x = 72, y = 72, r = 12) { line(c, x - r, y - r, x + r, y + r); line(c, x + r, y - r, x - r, y + r); },
  plus(c, x = 74, y = 26, r = 12) { line(c, x - r, y, x + r, y); line(c, x, y - r, x, y + r); },
  minus(c, x = 74, y = 26, r = 12) { line(c, x - r, y, x + r, y); },
  check(c, x = 0, y = 0, s = 1) { c.beginPath(); c.moveTo(x + 30 * s, y + 52 * s); c.lineTo(x + 44 * s, y + 66 * s); c.lineTo(x + 70 * s, y + 38 * s); c.stroke(); },
  arrowRight(c) { line(c, 24, 50, 76, 50); line(c, 60, 34, 76, 50); line(c, 60, 66, 76, 50); },
  arrowUp(c, x = 50) { line(c, x, 80, x, 22); line(c, x - 16, 38, x, 22); line(c, x + 16, 38, x, 22); },
  swatches(c) { for (const [x, col] of [[28, '#e5806a'], [50, '#5fb3ab'], [72, '#f2c45a']]) { c.save(); c.fillStyle = col; dot(c, x, 50, 13); c.restore(); c.beginPath(); c.arc(x, 50, 13, 0, Math.PI * 2); c.stroke(); } },
  pointer(c) { c.beginPath(); [[30, 16], [30, 78], [46, 64], [56, 86], [66, 82], [56, 60], [76, 60]].forEach(([a, b]) => c.lineTo(a, b)); c.closePath(); c.fill(); c.stroke(); },
  burst(c) { for (let i = 0; i < 8; i++) { const a = (i / 8) * Math.PI * 2; line(c, 70 + Math.cos(a) * 10, 28 + Math.sin(a) * 10, 70 + Math.cos(a) * 20, 28 + Math.sin(a) * 20); } },
  megaphone(c) { c.beginPath(); c.moveTo(20, 42); c.lineTo(70, 20); c.lineTo(70, 80); c.lineTo(20, 60); c.closePath(); c.fill(); c.stroke(); rrect(c, 28, 60, 12, 22, 3); c.stroke(); },
  percent(c) { line(c, 30, 74, 70, 26); c.beginPath(); c.arc(34, 32, 8, 0, Math.PI * 2); c.stroke(); c.beginPath(); c.arc(66, 68, 8, 0, Math.PI * 2); c.stroke(); },
  thumb(c) { c.beginPath(); [[22, 46], [36, 46], [36, 84], [22, 84]].forEach(([a, b]) => c.lineTo(a, b)); c.closePath(); c.fill(); c.stroke(); c.beginPath(); [[40, 48], [52, 20], [60, 22], [58, 44], [80, 44], [78, 82], [40, 82]].forEach(([a, b]) => c.lineTo(a, b)); c.closePath(); c.fill(); c.stroke(); },
  reload(c) { c.beginPath(); c.arc(50, 52, 28, -Math.PI * 0.3, Math.PI * 1.45); c.stroke(); line(c, 74, 20, 74, 38); line(c, 56, 38, 74, 38); },
  scroll(c) { rrect(c, 32, 16, 36, 60, 18); c.stroke(); line(c, 50, 28, 50, 40); line(c, 42, 88, 50, 80); line(c, 58, 88, 50, 80); },
  list(c) { for (let i = 0; i < 3; i++) { dot(c, 22, 30 + i * 20, 5); line(c, 34, 30 + i * 20, 70, 30 + i * 20); } },
  ruler(c) { c.save(); c.translate(50, 50); c.rotate(-0.7); rrect(c, -40, -12, 80, 24, 4); c.fill(); c.stroke(); for (let i = -30; i <= 30; i += 10) line(c, i, -12, i, i % 20 ? -4 : 0); c.restore(); },
  sortBars(c) { for (let i = 0; i < 3; i++) line(c, 20, 30 + i * 20, 64 - i * 14, 30 + i * 20); line(c, 78, 22, 78, 78); line(c, 70, 70, 78, 78); line(c, 86, 70, 78, 78); },
  shirt(c) { c.beginPath(); [[36, 18], [20, 28], [12, 44], [26, 50], [30, 44], [30, 84], [70, 84], [70, 44], [74, 50], [88, 44], [80, 28], [64, 18], [58, 26], [42, 26]].forEach(([a, b]) => c.lineTo(a, b)); c.closePath(); c.fill(); c.stroke(); },
  play(c) { c.beginPath(); c.arc(50, 50, 34, 0, Math.PI * 2); c.stroke(); c.beginPath(); c.moveTo(42, 34); c.lineTo(42, 66); c.lineTo(68, 50); c.closePath(); c.fill(); c.stroke(); },
  card(c) { rrect(c, 14, 26, 72, 48, 7); c.fill(); c.stroke(); line(c, 14, 40, 86, 40); line(c, 24, 60, 44, 60); },
  coins(c) { for (let i = 0; i < 3; i++) { c.beginPath(); c.ellipse(50, 70 - i * 14, 26, 9, 0, 0, Math.PI * 2); c.fill(); c.stroke(); } c.beginPath(); c.arc(50, 32, 16, 0, Math.PI * 2); c.fill(); c.stroke(); },
  person(c) { dot(c, 50, 32, 14); c.beginPath(); c.moveTo(22, 84); c.quadraticCurveTo(22, 52, 50, 52); c.quadraticCurveTo(78, 52, 78, 84); c.closePath(); c.fill(); c.stroke(); },
  notFound(c) { marks.page(c); c.save(); c.lineWidth *= 0.8; line(c, 40, 70, 60, 50); line(c, 60, 70, 40, 50); c.restore(); },
  emptyBox(c) { marks.box(c); },
  drawer(c) { rrect(c, 18, 52, 64, 30, 5); c.fill(); c.stroke(); line(c, 42, 66, 58, 66); },
};

export function line(c, a, b, x, y) { c.beginPath(); c.moveTo(a, b); c.lineTo(x, y); c.stroke(); }
export function dot(c, x, y, r, hollow = false) { c.beginPath(); c.arc(x, y, r, 0, Math.PI * 2); if (hollow) c.stroke(); else c.fill(); }
export function rrect(c, x, y, w, h, r) {
  c.beginPath(); c.moveTo(x + r, y); c.arcTo(x + w, y, x + w, y + h, r); c.arcTo(x + w, y + h, x, y + h, r);
  c.arcTo(x, y + h, x, y, r); c.arcTo(x, y, x + w, y, r); c.closePath();
}

const m = marks;
const small = (fn) => (c) => { c.save(); c.translate(50, 50); c.scale(0.8, 0.8); c.translate(-50, -44); fn(c); c.restore(); };
/** Kind -> [feed group, list of mark painters]. */
export const kindGlyphs = {
  add_to_cart: ['cart', [small(m.cart), (c) => m.plus(c)]],
  back_in_stock: ['browse', [small(m.box), (c) => m.check(c, 30, -14, 0.8)]],
  best_sellers: ['browse', [(c) => m.star(c)]],
  bundle: ['cart', [m.gift]],
  cart_drawer: ['cart', [small(m.cart), m.drawer]],
  cart_offer: ['cart', [small(m.cart), (c) => { c.save(); c.translate(52, 44); c.scale(0.45, 0.45); m.tag(c); c.restore(); }]],
  cart_page: ['cart', [m.page, (c) => { c.save(); c.translate(30, 40); c.scale(0.4, 0.4); m.cart(c); c.restore(); }]],
  checkout: ['cart', [m.card]],
  collection: ['browse', [m.grid]],
  enter: ['visit', [(c) => { c.save(); c.translate(10, 0); m.door(c); c.restore(); }, m.arrowIn]],
  filter: ['browse', [m.funnel]],
  filter_remove: ['browse', [m.funnel, (c) => m.cross(c, 76, 76, 10)]],
  homepage: ['browse', [m.house]],
  instant_search: ['browse', [(c) => m.magnifier(c, 40, 42, 18), (c) => m.bolt(c, 48, 38, 0.5)]],
  leave: ['visit', [(c) => { c.save(); c.translate(-10, 0); m.door(c); c.restore(); }, m.arrowOut]],
  next_page: ['browse', [(c) => { c.save(); c.translate(-12, 0); m.page(c); c.restore(); }, (c) => { c.save(); c.translate(22, 14); c.scale(0.6, 0.6); m.arrowRight(c); c.restore(); }]],
  no_results: ['problem', [(c) => m.magnifier(c), (c) => m.cross(c, 44, 44, 8)]],
  not_found: ['problem', [m.notFound]],
  option: ['browse', [m.swatches]],
  order: ['order', [m.bag, (c) => m.check(c, 0, 12, 0.8)]],
  product_click: ['browse', [m.pointer]],
  product_view: ['browse', [m.eye]],
  promotion: ['browse', [m.megaphone]],
  rage_click: ['problem', [m.pointer, m.burst]],
  recommendation: ['browse', [m.thumb]],
  reload: ['problem', [m.reload]],
  remove_from_cart: ['cart', [small(m.cart), (c) => m.minus(c)]],
  scroll: ['browse', [m.scroll]],
  search: ['browse', [(c) => m.magnifier(c)]],
  search_results: ['browse', [m.list, (c) => m.magnifier(c, 70, 66, 12)]],
  size_guide: ['browse', [m.ruler]],
  sold_out: ['problem', [small(m.box), (c) => m.cross(c, 74, 28, 11)]],
  sort_change: ['browse', [m.sortBars]],
  upsell: ['cart', [(c) => m.arrowUp(c, 36), (c) => m.plus(c, 70, 60, 14)]],
  variant_preview: ['browse', [m.shirt]],
  video: ['browse', [m.play]],
  wishlist: ['browse', [(c) => m.heart(c)]],
  wishlist_remove: ['browse', [(c) => m.heart(c, 44, 56, 0.85), (c) => m.minus(c, 76, 24, 11)]],
  'stat-carts': ['cart', [m.cart]],
  'stat-orders': ['order', [m.bag]],
  'stat-revenue': ['order', [m.coins]],
  'stat-visitors': ['visit', [m.person]],
};
