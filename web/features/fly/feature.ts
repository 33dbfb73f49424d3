// The Shop drawer's add: the piece flies from its card's picture into the shop. The drawer
// calls `fly` with the id and the card's picture.
import type { Feature } from '../../app/page-context';
import { interactionOf } from '../../app/stage-interaction';
import { reducedMotion } from '../../ui/format';
import { fly, flight, flightKeyframes, type Box, type FlyOutcome } from './fly';

export interface FlyService {
  fly(id: string, picture: HTMLElement | null): Promise<FlyOutcome>;
}

declare module '../../app/page-services' {
  interface PageServices {
    fly: FlyService;
  }
}

/** The picture's box when it shows on the page. */
function shownBox(picture: HTMLElement | null): Box | null {
  if (!picture || !picture.isConnected) return null;
  const r = picture.getBoundingClientRect();
  return r.width > 0 && r.height > 0 ? { left: r.left, top: r.top, width: r.width, height: r.height } : null;
}

export const flyFeature: Feature = {
  name: 'fly',
  start(ctx) {
    const { doc, services, life } = ctx;
    const flyCopy = (picture: HTMLElement) => (box: Box, point: { x: number; y: number }): Promise<void> => {
      const copy = picture.cloneNode(true) as HTMLElement;
      copy.removeAttribute('id');
      copy.classList.add('acc-fly');
      Object.assign(copy.style, { left: `${box.left}px`, top: `${box.top}px`, width: `${box.width}px`, height: `${box.height}px`, margin: '0' });
      doc.body.append(copy);
      return new Promise<void>((arrived) => {
        life.after(flight.waitAtMostMs, arrived);
        const animation = typeof copy.animate === 'function'
          ? copy.animate(flightKeyframes(box, point), { duration: flight.durationMs, easing: flight.easing, fill: 'forwards' })
          : null;
        if (!animation) arrived();
        else animation.finished.then(() => arrived(), () => arrived());
      }).finally(() => copy.remove());
    };
    life.onStop(services.provide('fly', {
      fly: (id, picture) => {
        const stage = () => interactionOf(services.need('shop')?.stage ?? null);
        return fly(id, {
          pictureBox: () => shownBox(picture),
          reducedMotion,
          addAccessory: (piece, hidden) => stage().addAccessory?.(piece, hidden) ?? null,
          flyCopy: (box, point) => (picture ? flyCopy(picture)(box, point) : Promise.resolve()),
          land: () => stage().land?.(),
        });
      },
    }));
  },
};
