// The shop's things in a drawn frame: today's data for the live displays when it changed, what
// the screens say, and the van's and the birds' movement.
import type { Bird } from '../outside/streetBirds';
import type { ShopBuild } from '../room/buildShop';
import { tickDisplays } from '../things/displayPass';
import type { LiveRounds } from '../things/liveRounds';
import { todaySource } from '../things/thingViews';

/** What the screens show, kept from the shopper events. */
export interface ScreenWords {
  path: string | null;
  met: ReadonlySet<string>;
  words: string | null;
  results: number | null;
  offer: string | null;
}

export interface ThingsFrame {
  rounds: LiveRounds;
  said: ScreenWords;
  reducedMotion: boolean;
  birds: readonly Bird[];
}

/** Gives the shop's things today's data when it changed, and their frame of `seconds`. */
export function stepThings(shop: ShopBuild, seconds: number, frame: ThingsFrame): void {
  const today = todaySource();
  const now = performance.now();
  if (shop.live.length && frame.rounds.due(today.version, now)) {
    const version = today.version;
    const data = today.data();
    for (const display of shop.live) {
      try {
        display.update(data);
      } catch {
        // One broken thing must not keep the others from their data.
      }
    }
    frame.rounds.ran(version, now, data.fresh.day || data.fresh.hour || data.fresh.once);
  }
  const screens = shop.screens;
  if (screens) {
    const said = frame.said;
    screens.setBroken(said.path, said.met.size);
    screens.setSearch(said.words, said.results);
    screens.setOffer(said.offer);
    screens.tick(seconds, frame.reducedMotion);
  } else {
    tickDisplays(seconds, frame.reducedMotion);
  }
  shop.van?.step(seconds);
  for (const bird of frame.birds) bird.step(seconds);
}
