// When a click on a shop thing counts, and whether it shows the thing's card or runs its second-click
// action: a second click on the same thing within 6 s runs the action, and every click restarts the 6 s.
export const thingClickSlop = 6;
export const secondClickMs = 6000;

export interface ThingClickGate {
  /** The click handling has seen the scene and camera. */
  seen: boolean;
  arranging: boolean;
  /** Pixels moved since pointer-down. */
  moved: number;
  clickables: number;
}

export function thingClickCounts(gate: ThingClickGate): boolean {
  return gate.seen && !gate.arranging && gate.moved <= thingClickSlop && gate.clickables > 0;
}

export class SecondClicks {
  private readonly last = new Map<string, number>();

  /** 'act' when this is a repeat click on a thing with an act, else 'show'. */
  click(id: string, now: number, hasAct: boolean): 'act' | 'show' {
    const before = this.last.get(id);
    this.last.set(id, now);
    return before !== undefined && now - before < secondClickMs && hasAct ? 'act' : 'show';
  }
}
