// The interface glyphs of the Phosphor icon set (regular weight, MIT licence, packaged as
// /licences/phosphor-MIT.txt), under the program's own keys. Only these sources are bundled.
// The glyphs are imported as text at build time; the markup is read once by `glyphPaths`.
import move from '@phosphor-icons/core/regular/arrows-out-cardinal.svg?raw';
import cog from '@phosphor-icons/core/regular/gear.svg?raw';
import close from '@phosphor-icons/core/regular/x.svg?raw';
import bell from '@phosphor-icons/core/regular/bell.svg?raw';
import bellOff from '@phosphor-icons/core/regular/bell-slash.svg?raw';
import sound from '@phosphor-icons/core/regular/speaker-high.svg?raw';
import soundOff from '@phosphor-icons/core/regular/speaker-slash.svg?raw';
import chevron from '@phosphor-icons/core/regular/caret-down.svg?raw';
import eye from '@phosphor-icons/core/regular/eye.svg?raw';
import eyeOff from '@phosphor-icons/core/regular/eye-slash.svg?raw';
import solo from '@phosphor-icons/core/regular/frame-corners.svg?raw';
import users from '@phosphor-icons/core/regular/users.svg?raw';
import user from '@phosphor-icons/core/regular/user.svg?raw';
import cart from '@phosphor-icons/core/regular/shopping-cart.svg?raw';
import bag from '@phosphor-icons/core/regular/shopping-bag.svg?raw';
import tag from '@phosphor-icons/core/regular/tag.svg?raw';
import coin from '@phosphor-icons/core/regular/coin.svg?raw';
import play from '@phosphor-icons/core/regular/play.svg?raw';
import pause from '@phosphor-icons/core/regular/pause.svg?raw';
import gauge from '@phosphor-icons/core/regular/gauge.svg?raw';
import palette from '@phosphor-icons/core/regular/palette.svg?raw';
import spark from '@phosphor-icons/core/regular/sparkle.svg?raw';
import activity from '@phosphor-icons/core/regular/pulse.svg?raw';
import check from '@phosphor-icons/core/regular/check.svg?raw';
import phone from '@phosphor-icons/core/regular/device-mobile.svg?raw';
import desktop from '@phosphor-icons/core/regular/desktop.svg?raw';
import star from '@phosphor-icons/core/regular/star.svg?raw';
import returning from '@phosphor-icons/core/regular/clock-counter-clockwise.svg?raw';
import store from '@phosphor-icons/core/regular/storefront.svg?raw';
import info from '@phosphor-icons/core/regular/info.svg?raw';
import reset from '@phosphor-icons/core/regular/arrow-counter-clockwise.svg?raw';
import turn from '@phosphor-icons/core/regular/arrow-clockwise.svg?raw';
import refresh from '@phosphor-icons/core/regular/arrows-clockwise.svg?raw';
import download from '@phosphor-icons/core/regular/download-simple.svg?raw';
import trash from '@phosphor-icons/core/regular/trash.svg?raw';
import plus from '@phosphor-icons/core/regular/plus.svg?raw';
import follow from '@phosphor-icons/core/regular/crosshair.svg?raw';
import stairs from '@phosphor-icons/core/regular/stairs.svg?raw';
import dollar from '@phosphor-icons/core/regular/currency-dollar.svg?raw';
import alert from '@phosphor-icons/core/regular/warning.svg?raw';
import hourglass from '@phosphor-icons/core/regular/hourglass.svg?raw';
import moon from '@phosphor-icons/core/regular/moon.svg?raw';
import coffee from '@phosphor-icons/core/regular/coffee.svg?raw';
import rabbit from '@phosphor-icons/core/regular/rabbit.svg?raw';
import hanger from '@phosphor-icons/core/regular/coat-hanger.svg?raw';
import sofa from '@phosphor-icons/core/regular/couch.svg?raw';
import headphones from '@phosphor-icons/core/regular/headphones.svg?raw';
import food from '@phosphor-icons/core/regular/fork-knife.svg?raw';
import car from '@phosphor-icons/core/regular/car.svg?raw';
import music from '@phosphor-icons/core/regular/music-notes.svg?raw';
import scissors from '@phosphor-icons/core/regular/scissors.svg?raw';
import ball from '@phosphor-icons/core/regular/soccer-ball.svg?raw';
import paw from '@phosphor-icons/core/regular/paw-print.svg?raw';
import blocks from '@phosphor-icons/core/regular/lego.svg?raw';
import arrowRight from '@phosphor-icons/core/regular/arrow-right.svg?raw';
import street from '@phosphor-icons/core/regular/signpost.svg?raw';
import door from '@phosphor-icons/core/regular/door.svg?raw';
import lock from '@phosphor-icons/core/regular/lock.svg?raw';
import timer from '@phosphor-icons/core/regular/timer.svg?raw';
import hammer from '@phosphor-icons/core/regular/hammer.svg?raw';

/** Key → the SVG source of its glyph, on a 256-unit grid. */
export const phosphorSources = {
  move, cog, close, bell, bellOff, sound, soundOff, chevron, eye, eyeOff, solo, users, user, cart, bag, tag,
  coin, play, pause, gauge, palette, spark, activity, check, phone, desktop, star, returning, store, info,
  reset, turn, refresh, download, trash, plus, follow, stairs, dollar, alert, hourglass, moon, coffee, rabbit,
  hanger, sofa, headphones, food, car, music, scissors, ball, paw, blocks, arrowRight, street, door, lock,
  timer, hammer,
} as const;
