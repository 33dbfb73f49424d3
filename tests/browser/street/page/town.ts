// Review page for the town and the street: a real stage in one look (query "look"), with
// hooks the browser test drives: the hour of the day, the street with n stores, the way back.
// Never packaged.
import { Stage } from '../../../../web/stage/core/stage';
import type { StreetHouse } from '../../../../web/stage/street/streetLabels';

declare global {
  interface Window {
    town?: {
      ready: boolean;
      picked: string[];
      error?: string;
      hour(h: number | null): void;
      street(houses: StreetHouse[] | null): void;
      room(px: number): void;
      night(): { now: number; to: number };
      info(): { houses: number; models: number; blockPeople: number; folk: number; labels: number };
    };
  }
}

const look = new URLSearchParams(location.search).get('look') === 'village' ? 'village' : 'soft-clay';
const picked: string[] = [];
const nothing = () => {};
const stage = new Stage(document.getElementById('stage')!, {
  onActivity: nothing, onSelect: nothing, onAssistant: nothing, onHover: nothing, onFollow: nothing,
  onStreetPick: (id: string) => picked.push(id), onSign: nothing, onStation: nothing, onDelight: nothing,
  onThing: nothing, onPicked: nothing, onLevel: nothing,
}, { reducedMotion: () => true });
window.town = {
  ready: false,
  picked,
  // The hour takes effect at once, so the pictures need not wait for the evening to ease in.
  hour: (h) => {
    stage.setDaylight(h);
    stage.night = stage.nightTo;
  },
  street: (houses) => stage.showStreet(houses),
  room: (px) => { stage.streetRoom = px; },
  night: () => ({ now: stage.night, to: stage.nightTo }),
  info: () => ({
    houses: stage.backdrop?.plan?.houses.length ?? 0,
    models: stage.backdrop?.plan?.models.length ?? 0,
    blockPeople: stage.backdrop?.plan?.blockPeople ?? 0,
    folk: stage.backdrop?.folk.length ?? 0,
    labels: document.querySelectorAll('#stage .lots .lot').length,
  }),
};
stage.build(look).then(() => { window.town!.ready = true; }, (e: unknown) => { window.town!.error = String(e); });
