// A new piece flies in from its card, or lands at once when it cannot or must not fly.
import { describe, expect, it, vi } from 'vitest';
import { fly, flightKeyframes, type Box, type FlyDeps } from '../../../../web/features/fly/fly';

const box: Box = { left: 100, top: 200, width: 40, height: 40 };

function deps(over: Partial<FlyDeps> = {}) {
  const steps: string[] = [];
  const d: FlyDeps = {
    pictureBox: () => box,
    reducedMotion: () => false,
    addAccessory: vi.fn(async (_id: string, hidden: boolean) => {
      steps.push(`add hidden=${hidden}`);
      return { x: 620, y: 420 };
    }),
    flyCopy: vi.fn(async () => { steps.push('fly'); }),
    land: () => { steps.push('land'); },
    ...over,
  };
  return { d, steps };
}

describe('fly', () => {
  it('flies the picture to where the piece lands, then shows the piece', async () => {
    const { d, steps } = deps();
    expect(await fly('cactus', d)).toBe('flew');
    expect(steps).toEqual(['add hidden=true', 'fly', 'land']);
    expect(d.flyCopy).toHaveBeenCalledWith(box, { x: 620, y: 420 });
  });

  it.each([
    ['without a picture', { pictureBox: () => null }, 'add hidden=false'],
    ['under reduced motion', { reducedMotion: () => true }, 'add hidden=false'],
    ['without a landing point', { addAccessory: async () => null }, null],
  ] as Array<[string, Partial<FlyDeps>, string | null]>)('lands at once %s', async (_name, over, added) => {
    const { d, steps } = deps(over);
    expect(await fly('cactus', d)).toBe('landed');
    expect(d.flyCopy).not.toHaveBeenCalled();
    expect(steps).toEqual(added ? [added, 'land'] : ['land']);
  });

  it('shows the piece even when the flight fails', async () => {
    const { d, steps } = deps({ flyCopy: async () => { throw new Error('no animation'); } });
    await expect(fly('cactus', d)).rejects.toThrow('no animation');
    expect(steps).toEqual(['add hidden=true', 'land']);
  });

  it('arcs 70px above halfway at 108 %, ending at the point at half size', () => {
    const frames = flightKeyframes(box, { x: 320, y: 420 });
    expect(frames).toEqual([
      { offset: 0, transform: 'translate(0px, 0px) scale(1)', opacity: 1 },
      { offset: 0.45, transform: 'translate(100px, 30px) scale(1.08)', opacity: 1 },
      { offset: 1, transform: 'translate(200px, 200px) scale(0.5)', opacity: 0.85 },
    ]);
  });
});
