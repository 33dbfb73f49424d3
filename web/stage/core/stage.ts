// The three-dimensional shop of one window: the renderer, the camera, the lights, the shop,
// its shop assistants and shoppers. `ingest` is the one way shopper events enter the shop;
// the stage answers through its `events`.
import type { ShopperEvent } from '../../service/events';
import type { StageEvents } from '../../boot/stage-events';

export interface StageStore {
  name: string;
  logo?: string | null;
  domain?: string | null;
  color?: string | null;
  handle?: string | null;
}

export class Stage {
  readonly host: HTMLElement;
  readonly events: StageEvents;
  /** Most shoppers shown at once; the page keeps it equal to the shopper setting. */
  maxPeople = 30;
  readonly people = new Map<string, unknown>();
  selected: unknown = null;
  alone = false;
  level = 0;
  frames = 0;
  drawMs = 0;
  quality = 2;
  holdQuality = false;
  private readonly waiting: ShopperEvent[] = [];

  constructor(host: HTMLElement, events: StageEvents) {
    this.host = host;
    this.events = events;
  }

  /** Takes one shopper event in. */
  ingest(event: ShopperEvent): void {
    this.waiting.push(event);
  }

  /** Loads a look's models and rebuilds everything; the newest build wins. */
  async build(_look: string): Promise<void> {}

  setStore(_store: StageStore): void {}
  setStoreType(_type: string): void {}
  setDaylight(_hour: number | null): void {}
  productImage(_handle: string, _address: string | null): void {}
  showProducts(_products: Array<{ image?: string | null }>): void {}
  showLastOrder(_order: { title?: string; image?: string | null; amount?: number } | null): void {}
  setTrophies(_trophies: Array<{ id: string }>): void {}
  setQuality(_level: number, _save = true): void {}
  /** One simulation step of dt seconds. */
  step(_dt: number): void {}
}
