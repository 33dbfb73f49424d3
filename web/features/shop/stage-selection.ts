// The page's selection put on the shop's stage. Every panel selects over the page bus; the
// stage reports its own selections (a click on a shopper) through onSelect. A selection the
// page puts on the stage is not reported back, so the bus hears each selection once.
import type { PersonLike } from '../../app/stage-events';
import type { Stage } from '../../stage/core/stage';

type SelectingStage = Pick<Stage, 'selected' | 'people' | 'select'>;

interface StageSelection {
  /** Whether the stage's onSelect is news for the page, rather than the page's own selection coming back. */
  readonly fromStage: boolean;
  /** Puts the page's selection on the stage when the stage's differs. */
  put(person: PersonLike | null): void;
}

export function stageSelection(stage: () => SelectingStage | null): StageSelection {
  let putting = false;
  return {
    get fromStage() {
      return !putting;
    },
    put(person) {
      const shop = stage();
      if (!shop) return;
      // The stage selects its own figure of the visitor; one that has gone selects nobody.
      const next = person ? shop.people.get(person.visitor.id) ?? null : null;
      if (shop.selected === next) return;
      putting = true;
      try {
        shop.select(next);
      } finally {
        putting = false;
      }
    },
  };
}
